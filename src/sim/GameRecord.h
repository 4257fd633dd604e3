#pragma once

#include "cards/CardReader.h"
#include "db/LineList.h"
#include "sim/HandCheck.h"
#include "sim/PracticeClient.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrano::db {
struct DataTables;
}

namespace veltrano::sim {

// The game id of a hand's own game-id line: the 12 characters after its "#", which the live
// tracker gives the hand it follows.
std::string ShownGameId(capture::RoomFamily room, std::uint64_t number);

// The game id the reader records for a counted hand: the 12 characters after the "#" of the
// first game-id line after the hand's start. Party's start line is its game-id line, so a
// Party hand is recorded under the next hand's number.
std::string ExpectedGameId(capture::RoomFamily room, std::uint64_t number,
                           std::uint64_t nextNumber);

// What the table picture showed of one hand in the card reader's slots (1 and 2 the hero's
// cards, 3..7 the board; slot 0 unused): the card of each slot, empty when none was shown, and
// the streets through which it stayed shown from the dealer line that opened the street to the
// line that closed it (bit s for street s, 0 pre-flop .. 3 river).
struct HandCards {
    std::string gameId; // ShownGameId
    std::array<std::string, cards::CardSlots> cards;
    std::array<std::uint8_t, cards::CardSlots> wholeStreets{};

    bool operator==(const HandCards&) const = default;
};

// What a practice game showed, for a reader that watched it from another process to be checked
// against: the ids of the hands it should have counted, in order, every player's figures as the
// reader's rules count those hands, and the cards of every hand seen, in order. A record written
// before cards were recorded has cardsRecorded false and no cards.
struct GameRecord {
    db::LineList gameIds;
    FigureTable figures;
    std::vector<HandCards> cards;
    bool cardsRecorded = true;
};

// Keeps the record of a practice table line by line: a hand enters the record of counted hands
// when the next hand starts, unless it is too long for the reader to find its start; its cards
// enter the record from its start line on, as the table shows them.
class RecordKeeper {
public:
    explicit RecordKeeper(CountingRules rules) : m_rules(rules) {}

    // Takes the line the client printed last, with the table picture as it stands after it.
    void SeeLine(const PracticeClient& client, const PracticeGame& game);

    // Hands whose end was seen (the first hand's start opens the count).
    std::uint64_t HandsEnded() const { return m_starts > 0 ? m_starts - 1 : 0; }
    const GameRecord& record() const { return m_record; }

private:
    void SeeCards(const PracticeClient& client);

    CountingRules m_rules;
    GameRecord m_record;
    std::uint64_t m_starts = 0;
    std::size_t m_linesInHand = 0;
    int m_street = StreetCount; // the street the dealer text shows; StreetCount: none
};

// Writes the record into a folder as record-games.dat (a line list), record-players.dat (a grid
// with the player database's columns) and record-cards.dat: the line "veltrano card record 1",
// then a line a hand: its game id, a tab, and the seven slots separated by blanks, each "-" for
// no card or the screen card followed by ":" and the digits of the streets it stayed shown
// through ("h14:012"). Throws FileError.
void SaveGameRecord(const GameRecord& record, const std::filesystem::path& folder);

// Reads a record written by SaveGameRecord; one without record-cards.dat (written before cards
// were recorded) loads with cardsRecorded false. Throws FileError, also for a card line that
// does not have the form above or a version other than 1.
GameRecord LoadGameRecord(const std::filesystem::path& folder);

// How a player database that started empty differs from the record of the game it watched: ids
// of the record not counted exactly once, counted ids the record does not hold, players whose
// figures differ.
std::vector<std::string> CompareWithRecord(const GameRecord& record, const db::DataTables& data);

} // namespace veltrano::sim
