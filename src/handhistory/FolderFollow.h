#pragma once

#include "handhistory/Import.h"

#include <filesystem>
#include <string>
#include <vector>

namespace veltrano::db {
struct DataTables;
}
namespace veltrano::history {
struct PlayersChart;
}

namespace veltrano::handhistory {

// What following a folder found in one look.
struct FollowResult {
    ImportSummary summary;
    // The latest hand counted, by the file written to last: its table and the players seated
    // (not sitting out), for a display of the table most recently played.
    std::string table;
    std::vector<std::string> seated;
};

// Follows a folder of hand-history files while a poker client writes them: each look reads what
// was added to its .txt files (subfolders too) since the last look and counts every complete
// hand not counted yet. A hand still being written (its file ends before the hand does) waits
// for the next look. Where each file was read to is kept in `historypositions` of the tables,
// saved with them, so a restart goes on from there; a file that shrank is read again from its
// start (its counted hands are known and not counted twice). A file untouched since the last
// look costs one look at its size. Throws ConversionError when a counter is not a number.
FollowResult FollowFolder(db::DataTables& tables, const std::filesystem::path& folder,
                          int playmoney, history::PlayersChart* chart);

// The same for one file of the folder.
void FollowFile(db::DataTables& tables, const std::filesystem::path& file, int playmoney,
                history::PlayersChart* chart, FollowResult& result);

} // namespace veltrano::handhistory
