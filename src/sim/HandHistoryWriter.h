#pragma once

#include "sim/PracticeGame.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace veltrano::sim {

// The practice table as a hand-history file names it.
struct HistoryTable {
    std::string name = "Aruba";
    int seats = 6;
    Chips bigBlind = 2; // the small bet; the blinds are half of it and it
    bool dollar = true; // cash in dollars; otherwise chips
    bool tournament = false;
    std::uint64_t tournamentId = 4711;
};

// One finished hand as PokerStars writes it into its hand-history files, each line ended by
// "\n", the hand followed by three blank lines; `when` is the hand's local start time.
std::string PokerStarsHandText(const HandRecord& hand, const std::vector<SeatedPlayer>& seats,
                               const HistoryTable& table, std::time_t when);

// Writes the practice table's finished hands into a PokerStars hand-history file of the folder
// ("HH20261214 Aruba - $1-$2 - USD Limit Hold'em.txt"), each once, as the table plays them.
class HandHistoryWriter {
public:
    // Creates the folder when missing. Throws FileError when it cannot be made.
    HandHistoryWriter(std::filesystem::path folder, HistoryTable table);

    // Appends every hand the game finished since the last call. Throws FileError when the file
    // cannot be written.
    void Update(const PracticeGame& game);

    const std::filesystem::path& file() const { return m_file; }
    std::uint64_t HandsWritten() const { return m_written; }

private:
    std::filesystem::path m_folder;
    HistoryTable m_table;
    std::filesystem::path m_file;
    std::uint64_t m_lastNumber = 0; // the number of the last hand written
    bool m_any = false;
    std::uint64_t m_written = 0;
};

} // namespace veltrano::sim
