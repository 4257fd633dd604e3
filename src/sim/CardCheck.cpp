/*
 * Keeps a log of what a card reader read, tick by tick, and judges it against the cards a recorded
 * game really showed. CardsLog appends a reading when it differs from the last one written,
 * LoadCardsLog turns the file back into runs of readings, and CompareCards matches those runs with
 * the recorded hands by game id and slot. CardsReadLine and ParseReading are two halves of one
 * line format and must change together. Since unchanged ticks are not written, the time a reading
 * lasted is worked out from the tick of the one after it.
 */
#include "sim/CardCheck.h"

#include "base/Errors.h"
#include "base/Numbers.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>

namespace veltrano::sim {

namespace {

constexpr std::string_view RunLine = "veltrano cards read 1";
constexpr std::string_view GameWord = " game ";

// Leaves the tick out, unlike CardsRead's own ==. With the tick compared, a table standing still
// would add a line at every tick.
bool SameReading(const CardsRead& a, const CardsRead& b) {
    return a.street == b.street && a.cards == b.cards && a.gameId == b.gameId;
}

using base::ReadWhole;

// A line "tick N street S cards C1 .. C7 game ID"; nothing when it has another form.
std::optional<CardsRead> ParseReading(const std::string& line) {
    // The first " game " is the separator because the fields before it hold no such word. An id
    // that contains " game " itself therefore stays whole.
    const std::size_t game = line.find(GameWord);
    if (game == std::string::npos)
        return std::nullopt;
    CardsRead read;
    read.gameId = line.substr(game + GameWord.size());
    std::istringstream fields(line.substr(0, game));
    std::string tickWord;
    std::string tick;
    std::string streetWord;
    std::string street;
    std::string cardsWord;
    fields >> tickWord >> tick >> streetWord >> street >> cardsWord;
    // Street 4, equal to StreetCount, is accepted: it stands for a tick at which no street was
    // followed.
    if (tickWord != "tick" || streetWord != "street" || cardsWord != "cards" ||
        !ReadWhole(tick, read.tick) || !ReadWhole(street, read.street) || read.street < 0 ||
        read.street > StreetCount)
        return std::nullopt;
    // Slots count from 1, so index 0 stays empty. Seven words must follow "cards", with "-"
    // holding the place of an empty slot; an eighth is caught by the check after the loop.
    for (std::size_t slot = 1; slot < read.cards.size(); ++slot) {
        std::string card;
        if (!(fields >> card))
            return std::nullopt;
        if (card != "-")
            read.cards[slot] = card;
    }
    std::string rest;
    if (fields >> rest)
        return std::nullopt;
    return read;
}

} // namespace

CardsLog::CardsLog(const std::filesystem::path& file) : m_file(file), m_out(file, std::ios::app) {
    // The run line is flushed at once, so a file that could not be opened fails here and not at
    // the first reading. A run without readings still loads as an empty run.
    m_out << RunLine << '\n' << std::flush;
    if (!m_out)
        throw FileError("cannot write " + file.string());
}

void CardsLog::See(const CardsRead& read) {
    // After a failed write the log stays silent, so the caller gets one exception and not one per
    // tick.
    if (m_failed || (m_last && SameReading(*m_last, read)))
        return;
    m_last = read;
    m_out << CardsReadLine(read) << '\n' << std::flush;
    if (!m_out) {
        m_failed = true;
        throw FileError("cannot write " + m_file.string());
    }
}

std::string CardsReadLine(const CardsRead& read) {
    std::string line =
        "tick " + std::to_string(read.tick) + " street " + std::to_string(read.street) + " cards";
    for (std::size_t slot = 1; slot < read.cards.size(); ++slot)
        line += ' ' + (read.cards[slot].empty() ? std::string("-") : read.cards[slot]);
    return line + std::string(GameWord) + read.gameId;
}

std::vector<std::vector<CardsRead>> LoadCardsLog(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError("cannot read " + file.string());
    std::vector<std::vector<CardsRead>> runs;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        // The file is read in binary mode, so a line ended by CR LF keeps its CR, which would
        // spoil both the run line and the game id.
        if (line.ends_with('\r'))
            line.pop_back();
        if (line == RunLine) {
            runs.emplace_back();
            continue;
        }
        const std::optional<CardsRead> read = ParseReading(line);
        // A reading ahead of the first run line is refused too, since it would have no run to
        // belong to.
        if (!read || runs.empty())
            throw FileError(file.filename().string() + " line " + std::to_string(number) + ": '" +
                            line + "' is not " +
                            (runs.empty() ? "'" + std::string(RunLine) + "'" : "a reading"));
        runs.back().push_back(*read);
    }
    return runs;
}

CardComparison CompareCards(const std::vector<HandCards>& shown,
                            const std::vector<std::vector<CardsRead>>& runs) {
    std::map<std::string, const HandCards*> hands;
    // emplace keeps the first hand when two share a game id.
    for (const HandCards& hand : shown)
        hands.emplace(hand.gameId, &hand);
    // What the reader did in each hand it followed: its ticks on each street, the slots it
    // read a card in, and those it read right.
    struct Followed {
        std::array<std::uint64_t, StreetCount> ticks{};
        std::array<bool, cards::CardSlots> seen{};
        std::array<bool, cards::CardSlots> read{};
    };
    // Keyed by game id and not by run, so a hand followed in two runs adds up its ticks.
    std::map<std::string, Followed> followed;
    // Each card read wrong in a slot of a hand: how many ticks it was read, and what was shown,
    // in the order first read.
    struct Wrong {
        std::string gameId;
        std::size_t slot = 0;
        std::string card;
        std::string shown;
        std::uint64_t firstTick = 0;
        std::uint64_t ticks = 0;
    };
    std::vector<Wrong> wrongs;
    // Finds the entry in `wrongs` for a game, slot and card, so that later ticks add to it while
    // the vector keeps the order of first reading.
    std::map<std::tuple<std::string, std::size_t, std::string>, std::size_t> wrongIndex;
    CardComparison result;

    for (const std::vector<CardsRead>& run : runs) {
        for (std::size_t i = 0; i < run.size(); ++i) {
            const CardsRead& read = run[i];
            // Readings at ticks 17 and 20 make the first last 3 ticks; the last of a run lasts 1.
            // A tick that does not grow counts as 0, because the unsigned subtraction would
            // otherwise wrap to a huge number.
            const std::uint64_t next = i + 1 < run.size() ? run[i + 1].tick : read.tick + 1;
            const std::uint64_t lasted = next > read.tick ? next - read.tick : 0;
            Followed& hand = followed[read.gameId];
            if (read.street < StreetCount)
                hand.ticks[static_cast<std::size_t>(read.street)] += lasted;
            const auto record = hands.find(read.gameId);
            for (std::size_t slot = 1; slot < read.cards.size(); ++slot) {
                const std::string& card = read.cards[slot];
                if (card.empty())
                    continue;
                hand.seen[slot] = true;
                // Stays empty when the game or the slot has no recorded card. The card read is not
                // empty here, so it then counts as wrong.
                const std::string want =
                    record != hands.end() ? record->second->cards[slot] : std::string();
                if (card == want) {
                    hand.read[slot] = true;
                    continue;
                }
                // The size before the push is the index the new entry will get, so the push must
                // follow directly.
                const auto [at, added] =
                    wrongIndex.emplace(std::make_tuple(read.gameId, slot, card), wrongs.size());
                if (added) {
                    wrongs.push_back({read.gameId, slot, card,
                                      record == hands.end()
                                          ? std::string("a game the record does not hold")
                                      : want.empty() ? std::string("shown nothing")
                                                     : "shown '" + want + "'",
                                      read.tick, 0});
                }
                wrongs[at->second].ticks += lasted;
            }
        }
    }
    for (const Wrong& wrong : wrongs) {
        const std::string line = "game '" + wrong.gameId + "' slot " + std::to_string(wrong.slot) +
                                 " read '" + wrong.card + "', " + wrong.shown + " (tick " +
                                 std::to_string(wrong.firstTick) + ")";
        // Ticks of separate readings were summed: the same wrong card seen twice for one tick
        // reaches 2 and is wrong, not fleeting.
        if (wrong.ticks < TicksToBeSeen) {
            ++result.fleeting;
            result.fleetingReads.push_back(line);
            continue;
        }
        ++result.wrong;
        result.differences.push_back(line);
    }

    for (const auto& [id, hand] : followed) {
        const auto record = hands.find(id);
        if (record == hands.end())
            continue;
        for (std::size_t slot = 1; slot < cards::CardSlots; ++slot) {
            const std::string& card = record->second->cards[slot];
            if (card.empty())
                continue;
            // Counted before the test for due, so a card read right on a short street still
            // scores.
            result.read += hand.read[slot] ? 1 : 0;
            std::uint64_t ticks = 0;
            for (std::size_t street = 0; street < StreetCount; ++street) {
                // Sums the streets the card stayed shown through. A flop card with bits 1 to 3 set
                // and ticks 9, 1, 1, 0 gets 1 + 1 + 0 = 2, below TicksToBeDue, and is not due.
                if ((record->second->wholeStreets[slot] >> street) & 1u)
                    ticks += hand.ticks[street];
            }
            if (ticks < TicksToBeDue)
                continue;
            ++result.due;
            // A slot read wrong is counted once, as wrong.
            if (hand.seen[slot])
                continue;
            ++result.missed;
            result.differences.push_back("game '" + id + "' slot " + std::to_string(slot) + ": '" +
                                         card + "' shown for " + std::to_string(ticks) +
                                         " ticks of the reader, never read");
        }
    }
    return result;
}

} // namespace veltrano::sim
