#pragma once

#include "cards/CardReader.h"
#include "sim/GameRecord.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace veltrano::sim {

// What the card reader read at one capture tick: the tick's number in its run, the street the
// live tracker followed (0 pre-flop .. 3 river, 4 none), the screen card of each slot (1..7;
// empty when none was read) and the game id of the hand followed.
struct CardsRead {
    std::uint64_t tick = 0;
    int street = StreetCount;
    std::array<std::string, cards::CardSlots> cards;
    std::string gameId;

    bool operator==(const CardsRead&) const = default;
};

// The reader's file of what it read, appended to run after run: the line "veltrano cards read 1"
// opens each run, then one line for every tick at which the hand followed, its street or the
// cards read changed: "tick 17 street 1 cards h14 s13 r2 k5 h9 - - game 100000001 st" ("-" for a
// slot read empty; the game id runs to the end of the line).
class CardsLog {
public:
    // Opens the file for appending and starts a run. Throws FileError.
    explicit CardsLog(const std::filesystem::path& file);

    // Writes the tick's reading when it differs from the last one written. Throws FileError
    // when the write fails, once: nothing is written after that.
    void See(const CardsRead& read);

private:
    std::filesystem::path m_file;
    std::ofstream m_out;
    std::optional<CardsRead> m_last;
    bool m_failed = false;
};

// The line of one reading, without its line break.
std::string CardsReadLine(const CardsRead& read);

// The runs of a file written by CardsLog, each its readings in order. Throws FileError when the
// file cannot be read, does not begin with a run's first line, or holds a line of another form.
std::vector<std::vector<CardsRead>> LoadCardsLog(const std::filesystem::path& file);

// A card read wrong for fewer ticks than this is fleeting: the tick fell between the updates of
// the table's text and of its picture, which another program makes one after the other.
inline constexpr std::uint64_t TicksToBeSeen = 2;

// The ticks the reader must have spent on the streets through which a card stayed shown for it
// to be missed when it was never read: the picture may lag the text by one tick when the card
// comes, and the text may move on between reading it and the picture when the card goes.
inline constexpr std::uint64_t TicksToBeDue = 3;

// How the cards read compare with the cards shown. `read` counts the slots of hands read right
// at least once, `wrong` the cards read that the table did not show in that slot of that hand
// (each slot of a hand once per card) for TicksToBeSeen ticks or more, `fleeting` those read so
// for fewer ticks, `missed` the cards of the hands followed that stayed shown through streets on
// which the reader spent at least TicksToBeDue ticks (`due`, read or not) and whose slot was
// never read at all.
struct CardComparison {
    std::uint64_t read = 0;
    std::uint64_t wrong = 0;
    std::uint64_t fleeting = 0;
    std::uint64_t missed = 0;
    std::uint64_t due = 0;
    std::vector<std::string> differences;   // one line for each wrong and each missed card
    std::vector<std::string> fleetingReads; // one line for each fleeting card
};

// Compares the runs of a reader's file with the cards a record holds. A reading lasts from its
// tick up to the next reading's (the last one of a run one tick).
CardComparison CompareCards(const std::vector<HandCards>& shown,
                            const std::vector<std::vector<CardsRead>>& runs);

} // namespace veltrano::sim
