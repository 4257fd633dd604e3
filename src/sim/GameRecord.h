#pragma once

#include "db/LineList.h"
#include "sim/HandCheck.h"
#include "sim/PracticeClient.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace veltrano::db {
struct DataTables;
}

namespace veltrano::sim {

// The game id the reader records for a counted hand: the 12 characters after the "#" of the
// first game-id line after the hand's start. Party's start line is its game-id line, so a
// Party hand is recorded under the next hand's number.
std::string ExpectedGameId(capture::RoomFamily room, std::uint64_t number,
                           std::uint64_t nextNumber);

// What a practice game showed, for a reader that watched it from another process to be checked
// against: the ids of the hands it should have counted, in order, and every player's figures
// as the reader's rules count those hands.
struct GameRecord {
    db::LineList gameIds;
    FigureTable figures;
};

// Keeps the record of a practice table line by line: a hand enters the record when the next
// hand starts, unless it is too long for the reader to find its start.
class RecordKeeper {
public:
    explicit RecordKeeper(CountingRules rules) : m_rules(rules) {}

    // Takes the line the client printed last.
    void SeeLine(const PracticeClient& client, const PracticeGame& game);

    // Hands whose end was seen (the first hand's start opens the count).
    std::uint64_t HandsEnded() const { return m_starts > 0 ? m_starts - 1 : 0; }
    const GameRecord& record() const { return m_record; }

private:
    CountingRules m_rules;
    GameRecord m_record;
    std::uint64_t m_starts = 0;
    std::size_t m_linesInHand = 0;
};

// Writes the record into a folder as record-games.dat (a line list) and record-players.dat
// (a grid with the player database's columns). Throws FileError.
void SaveGameRecord(const GameRecord& record, const std::filesystem::path& folder);

// Reads a record written by SaveGameRecord. Throws FileError.
GameRecord LoadGameRecord(const std::filesystem::path& folder);

// How a player database that started empty differs from the record of the game it watched: ids
// of the record not counted exactly once, counted ids the record does not hold, players whose
// figures differ.
std::vector<std::string> CompareWithRecord(const GameRecord& record, const db::DataTables& data);

} // namespace veltrano::sim
