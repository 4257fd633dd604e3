/*
 * Builds the reference record of a practice game: the cards each hand showed, the ids of the hands
 * a tracker should count, and each player's figures. RecordKeeper is fed the client's lines one at
 * a time through SeeLine, which updates the cards first and settles a hand when the next one
 * starts. SaveGameRecord and LoadGameRecord carry the record through three files in a folder, and
 * CompareWithRecord lists where a tracker's database departs from it. The order of lines matters,
 * since both the street and the length of a hand are derived from it.
 */
#include "sim/GameRecord.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "db/GridFile.h"
#include "db/PlayerDatabase.h"
#include "db/TextGrid.h"
#include "eval/Cards.h"

#include <map>
#include <sstream>
#include <string_view>

namespace veltrano::sim {

namespace {

// The reader finds a hand's start within the last 151 lines; a hand of more lines is never
// counted.
constexpr std::size_t ReaderLineReach = 151;

constexpr const char* GamesFile = "record-games.dat";
constexpr const char* PlayersFile = "record-players.dat";
constexpr const char* CardsFile = "record-cards.dat";
constexpr std::string_view CardsHeader = "veltrano card record ";
// Compared as text with whatever follows the header, which is why the header ends in a blank.
constexpr std::string_view CardsVersion = "1";

void WriteFigures(db::TextGrid& grid, int row, const PlayerFigures& f) {
    auto put = [&](int column, double value) {
        grid.SetCell(column, row, base::FormatNumber(value));
    };
    // Counts go through double, which holds whole numbers exactly up to 2^53.
    auto count = [&](int column, long long value) { put(column, static_cast<double>(value)); };
    put(db::ColProfit, f.profit);
    count(db::ColGames, f.games);
    count(db::ColHands, f.hands);
    count(db::ColWins, f.showdownWins);
    // The three arrays run pre-flop, flop, turn, river, the order in which the street index of the
    // figures runs.
    const int folds[] = {db::ColPfFolds, db::ColFFolds, db::ColTFolds, db::ColRFolds};
    const int raises[] = {db::ColPfRaises, db::ColFRaises, db::ColTRaises, db::ColRRaises};
    const int hands[] = {db::ColPfHands, db::ColFHands, db::ColTHands, db::ColRHands};
    for (std::size_t s = 0; s < StreetCount; ++s) {
        count(folds[s], f.folds[s]);
        count(raises[s], f.raises[s]);
        count(hands[s], f.streetHands[s]);
    }
}

// After the id and a tab come seven slots such as "h14:01 s13:01 - - - - -", where the digits name
// the streets the card stayed shown through. A card that lasted through none is written with a
// bare colon, as "h14:", and ParseCardsLine accepts that.
std::string CardsLine(const HandCards& hand) {
    std::string line = hand.gameId + '\t';
    for (std::size_t slot = 1; slot < hand.cards.size(); ++slot) {
        if (slot > 1)
            line += ' ';
        if (hand.cards[slot].empty()) {
            line += '-';
            continue;
        }
        line += hand.cards[slot] + ':';
        for (int street = 0; street < StreetCount; ++street) {
            if ((hand.wholeStreets[slot] >> street) & 1u)
                line += static_cast<char>('0' + street);
        }
    }
    return line;
}

// Reads back what CardsLine writes and throws FileError on another form. `number` serves the
// messages alone.
HandCards ParseCardsLine(const std::string& line, std::size_t number) {
    const auto fault = [&](const std::string& what) {
        return FileError(std::string(CardsFile) + " line " + std::to_string(number) + ": " + what);
    };
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
        throw fault("no tab after the game id");
    HandCards hand;
    hand.gameId = line.substr(0, tab);
    std::istringstream slots(line.substr(tab + 1));
    std::string slot;
    std::size_t at = 1;
    for (; slots >> slot; ++at) {
        if (at >= hand.cards.size())
            throw fault("more than seven slots");
        if (slot == "-")
            continue;
        const std::size_t colon = slot.find(':');
        const std::string card = slot.substr(0, colon);
        // Without a colon the card is the whole word, and the throw here keeps the street loop
        // from running on a missing position.
        if (colon == std::string::npos || eval::ScreenCardToCardCode(card).empty())
            throw fault("slot " + std::to_string(at) + " '" + slot + "' is not a card and streets");
        hand.cards[at] = card;
        for (const char street : std::string_view(slot).substr(colon + 1)) {
            if (street < '0' || street >= '0' + StreetCount)
                throw fault("slot " + std::to_string(at) + " '" + slot + "' has no street '" +
                            street + "'");
            // Digits "01" set bits 0 and 1, giving 3; a repeated digit changes nothing.
            hand.wholeStreets[at] |= static_cast<std::uint8_t>(1u << (street - '0'));
        }
    }
    // `at` ends one past the last slot read, so seven slots leave it at 8, the size of the array
    // with its unused slot 0.
    if (at != hand.cards.size())
        throw fault(std::to_string(at - 1) + " slots instead of seven");
    return hand;
}

} // namespace

// Party's number is followed by " starts." on its line, and the id is cut from that text by
// length, so it can take in part of the word, as in "100000001 st". The other families give bare
// digits, cut to the same length.
std::string ShownGameId(capture::RoomFamily room, std::uint64_t number) {
    if (room == capture::RoomFamily::Party)
        return (std::to_string(number) + " starts.").substr(0, db::GameIdLength);
    return std::to_string(number).substr(0, db::GameIdLength);
}

// At Party a hand is expected under the number of the hand that follows it. The card record uses
// the hand's own number instead, so the two kinds of id must not be matched with each other.
std::string ExpectedGameId(capture::RoomFamily room, std::uint64_t number,
                           std::uint64_t nextNumber) {
    return ShownGameId(room, room == capture::RoomFamily::Party ? nextNumber : number);
}

void RecordKeeper::SeeCards(const PracticeClient& client) {
    const TableEvent& event = client.LastEvent();
    const bool opens = client.LastLineOpensEvent();
    // An event may print two lines. Testing for the opening line keeps the second line of a hand
    // start from adding the hand again.
    if (opens && event.kind == EventKind::HandStart) {
        m_record.cards.push_back({ShownGameId(m_rules.room, event.gameNumber), {}, {}});
        // Starting from "no street" makes the hole-cards line count as a change of street, which
        // is what lets pre-flop bits be set below.
        m_street = StreetCount;
    }
    // Lines seen before the first hand start have no hand to go to.
    if (m_record.cards.empty())
        return;
    // The street as the live tracker reads it off the dealer text: its dealing lines open the
    // streets, a shown hand or a win ends the hand.
    int street = m_street;
    if (opens) {
        switch (event.kind) {
        case EventKind::HoleCards:
            street = 0;
            break;
        case EventKind::Flop:
            street = 1;
            break;
        case EventKind::Turn:
            street = 2;
            break;
        case EventKind::River:
            street = 3;
            break;
        case EventKind::Shows:
        case EventKind::Wins:
            street = StreetCount;
            break;
        default:
            break;
        }
    }
    HandCards& hand = m_record.cards.back();
    const std::array<std::string, 8> shown = client.ShownCards();
    for (std::size_t slot = 1; slot < shown.size(); ++slot) {
        // A card that disappears keeps its last value here; its absence shows in wholeStreets
        // alone.
        if (!shown[slot].empty())
            hand.cards[slot] = shown[slot];
        // Once the hand has ended, cards are still noted, but there is no street whose bit could
        // be set.
        if (street >= StreetCount)
            continue;
        const auto bit = static_cast<std::uint8_t>(1u << street);
        // A card counts as shown through a street when it was there at the street's first line
        // and at every line after it.
        if (street != m_street && !shown[slot].empty())
            hand.wholeStreets[slot] |= bit;
        else if (shown[slot].empty())
            hand.wholeStreets[slot] &= static_cast<std::uint8_t>(~bit);
    }
    // Stored after the slot loop, which needs the old street to recognise the first line of a new
    // one. A bit cleared in mid-street thus cannot come back when the card does.
    m_street = street;
}

// A hand is judged at the start line of the next, so the last hand of a game stays out of the ids
// and figures, though its cards are kept.
void RecordKeeper::SeeLine(const PracticeClient& client, const PracticeGame& game) {
    ++m_linesInHand;
    SeeCards(client);
    if (client.LastEvent().kind != EventKind::HandStart || !client.LastLineOpensEvent())
        return;
    ++m_starts;
    // The lines of the hand that just ended, without this start line.
    const std::size_t lines = m_linesInHand - 1;
    // The start line already belongs to the new hand. A hand of 40 lines brings the counter to 41
    // here, gives 40 above and leaves 1.
    m_linesInHand = 1;
    const auto& hands = game.hands();
    if (m_starts < 2 || hands.size() < 2)
        return;
    // Hands played for chips outside a tournament count when the rules have play money switched
    // on.
    const bool countable = m_rules.dollarLines || m_rules.tournament || m_rules.playmoney != 0;
    // A hand of 148 lines is still counted (150 is below 151); one of 149 is not.
    if (!countable || lines + 2 >= ReaderLineReach)
        return;
    // The last entry is taken as the hand just started, so the finished one stands before it.
    const HandRecord& hand = hands[hands.size() - 2];
    m_record.gameIds.push_back(
        ExpectedGameId(m_rules.room, hand.gameNumber, hands.back().gameNumber));
    CountByTheRules(hand, m_rules, m_record.figures);
}

void SaveGameRecord(const GameRecord& record, const std::filesystem::path& folder) {
    // Row 0 is left without a player: three players need four rows and fill rows 1 to 3.
    db::TextGrid players(db::PlayerColumnCount, static_cast<int>(record.figures.size()) + 1, 1, 1);
    int row = 1;
    for (const auto& [name, figures] : record.figures) {
        players.SetCell(db::ColName, row, name);
        WriteFigures(players, row, figures);
        ++row;
    }
    db::SaveGridFile(players, folder / PlayersFile);
    db::SaveLineList(record.gameIds, folder / GamesFile);
    db::LineList cards{std::string(CardsHeader) + std::string(CardsVersion)};
    for (const HandCards& hand : record.cards)
        cards.push_back(CardsLine(hand));
    db::SaveLineList(cards, folder / CardsFile);
}

GameRecord LoadGameRecord(const std::filesystem::path& folder) {
    GameRecord record;
    db::TextGrid players(db::PlayerColumnCount, 2, 1, 1);
    db::LoadGridFile(players, folder / PlayersFile);
    for (int row = 1; row < players.RowCount(); ++row) {
        const std::string name = players.Cell(db::ColName, row);
        if (!name.empty())
            record.figures[name] = FiguresOfRow(players, row);
    }
    record.gameIds = db::LoadLineList(folder / GamesFile);
    // The flag tells a record saved without a card file apart from one whose card file lists no
    // hands.
    if (!std::filesystem::exists(folder / CardsFile)) {
        record.cardsRecorded = false;
        return record;
    }
    const db::LineList cards = db::LoadLineList(folder / CardsFile);
    if (cards.empty() || !cards.front().starts_with(CardsHeader))
        throw FileError(std::string(CardsFile) + ": the first line is not '" +
                        std::string(CardsHeader) + std::string(CardsVersion) + "'");
    // Checked apart from the header so that a card file of another version gets a message naming
    // that version.
    if (const std::string version = cards.front().substr(CardsHeader.size());
        version != CardsVersion)
        throw FileError(std::string(CardsFile) + ": version " + version + " is not " +
                        std::string(CardsVersion));
    for (std::size_t line = 1; line < cards.size(); ++line)
        record.cards.push_back(ParseCardsLine(cards[line], line + 1));
    return record;
}

// An empty result means agreement. Players are looked up from the record's side, so a database row
// for somebody else is not reported.
std::vector<std::string> CompareWithRecord(const GameRecord& record, const db::DataTables& data) {
    std::vector<std::string> differences;
    std::map<std::string, int> counted;
    for (const std::string& id : data.scannedgames.Lines())
        ++counted[id];
    for (const std::string& id : record.gameIds) {
        const int times = counted.contains(id) ? counted[id] : 0;
        if (times != 1)
            differences.push_back("game " + id + " counted " + std::to_string(times) + " times");
        // Removing each expected id leaves the unexpected ones for the next loop. An id listed
        // twice in the record would be found 0 times on its second turn, so the ids must be
        // distinct.
        counted.erase(id);
    }
    for (const auto& [id, times] : counted)
        differences.push_back("game " + id + " counted but not in the record");
    for (const auto& [name, want] : record.figures) {
        const int row = db::FindPlayerRow(data, name);
        if (row < 1) {
            differences.push_back("player " + name + " has no row in the database");
            continue;
        }
        for (const std::string& column : DifferingColumns(want, FiguresOfRow(data.spelardata, row)))
            differences.push_back(name + ": " + column);
    }
    return differences;
}

} // namespace veltrano::sim
