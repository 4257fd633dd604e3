#include "sim/GameRecord.h"

#include "db/GridFile.h"
#include "db/Numbers.h"
#include "db/PlayerDatabase.h"
#include "db/TextGrid.h"

#include <map>

namespace veltrano::sim {

namespace {

// The reader finds a hand's start within the last 151 lines; a hand of more lines is never
// counted.
constexpr std::size_t ReaderLineReach = 151;

constexpr const char* GamesFile = "record-games.dat";
constexpr const char* PlayersFile = "record-players.dat";

void WriteFigures(db::TextGrid& grid, int row, const PlayerFigures& f) {
    auto put = [&](int column, double value) {
        grid.SetCell(column, row, db::FormatNumber(value));
    };
    auto count = [&](int column, long long value) { put(column, static_cast<double>(value)); };
    put(db::ColProfit, f.profit);
    count(db::ColGames, f.games);
    count(db::ColHands, f.hands);
    count(db::ColWins, f.showdownWins);
    const int folds[] = {db::ColPfFolds, db::ColFFolds, db::ColTFolds, db::ColRFolds};
    const int raises[] = {db::ColPfRaises, db::ColFRaises, db::ColTRaises, db::ColRRaises};
    const int hands[] = {db::ColPfHands, db::ColFHands, db::ColTHands, db::ColRHands};
    for (std::size_t s = 0; s < StreetCount; ++s) {
        count(folds[s], f.folds[s]);
        count(raises[s], f.raises[s]);
        count(hands[s], f.streetHands[s]);
    }
}

} // namespace

std::string ExpectedGameId(capture::RoomFamily room, std::uint64_t number,
                           std::uint64_t nextNumber) {
    if (room == capture::RoomFamily::Party)
        return (std::to_string(nextNumber) + " starts.").substr(0, 12);
    return std::to_string(number).substr(0, 12);
}

void RecordKeeper::SeeLine(const PracticeClient& client, const PracticeGame& game) {
    ++m_linesInHand;
    if (client.LastEvent().kind != EventKind::HandStart || !client.LastLineOpensEvent())
        return;
    ++m_starts;
    // The lines of the hand that just ended, without this start line.
    const std::size_t lines = m_linesInHand - 1;
    m_linesInHand = 1;
    const auto& hands = game.hands();
    if (m_starts < 2 || hands.size() < 2)
        return;
    const bool countable = m_rules.dollarLines || m_rules.tournament || m_rules.playmoney != 0;
    if (!countable || lines + 2 >= ReaderLineReach)
        return;
    const HandRecord& hand = hands[hands.size() - 2];
    m_record.gameIds.push_back(
        ExpectedGameId(m_rules.room, hand.gameNumber, hands.back().gameNumber));
    CountByTheRules(hand, m_rules, m_record.figures);
}

void SaveGameRecord(const GameRecord& record, const std::filesystem::path& folder) {
    db::TextGrid players(db::PlayerColumnCount, static_cast<int>(record.figures.size()) + 1, 1, 1);
    int row = 1;
    for (const auto& [name, figures] : record.figures) {
        players.SetCell(db::ColName, row, name);
        WriteFigures(players, row, figures);
        ++row;
    }
    db::SaveGridFile(players, folder / PlayersFile);
    db::SaveLineList(record.gameIds, folder / GamesFile);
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
    return record;
}

std::vector<std::string> CompareWithRecord(const GameRecord& record, const db::DataTables& data) {
    std::vector<std::string> differences;
    std::map<std::string, int> counted;
    for (const std::string& id : data.scannedgames.Lines())
        ++counted[id];
    for (const std::string& id : record.gameIds) {
        const int times = counted.contains(id) ? counted[id] : 0;
        if (times != 1)
            differences.push_back("game " + id + " counted " + std::to_string(times) + " times");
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
