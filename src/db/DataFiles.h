#pragma once

#include "db/LineList.h"
#include "db/PlayerDatabase.h"
#include "db/TextGrid.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::db {

// The data files, by their names in the data folder.
inline constexpr std::string_view PlayersFile = "players.dat";
inline constexpr std::string_view PfgroupsFile = "pfgroups.dat";
inline constexpr std::string_view GamesFile = "games.dat";
inline constexpr std::string_view PlayerplotFile = "playerplot.dat";
inline constexpr std::string_view SettingsFile = "settings.dat";
inline constexpr std::string_view UpdateFile = "update.dat";

// The data folder and what this run may do with its files. A file that failed to load is moved
// aside (players.dat.bad, players.dat.bad2, ...) so that saving never writes over the only copy;
// a file present but left unloaded because an earlier one failed is not written in this run.
class DataFiles {
public:
    enum class LoadResult { Missing, Loaded, Failed };

    explicit DataFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path PathOf(std::string_view name) const;
    bool Exists(std::string_view name) const;

    // Loads the file into the table when it exists. On a fault the cells read so far stay, the
    // file is moved aside and a message for the user is queued.
    LoadResult LoadGrid(TextGrid& grid, std::string_view name);
    LoadResult LoadLines(IndexedLineList& list, std::string_view name);

    // Marks an existing file as not loaded in this run, so that saving leaves it as it is.
    void LeaveUntouched(std::string_view name);
    bool MayWrite(std::string_view name) const;

    // Messages about damaged files, each to be shown to the user once; the queue is emptied.
    std::vector<std::string> TakeMessages();

private:
    LoadResult LoadWith(std::string_view name,
                        const std::function<void(const std::filesystem::path&)>& load);

    std::filesystem::path m_folder;
    std::set<std::string, std::less<>> m_untouched;
    std::vector<std::string> m_messages;
};

// Loads the data holder's files in their order (players.dat, games.dat, playerplot.dat) and
// writes the header texts. A file that fails to load ends the sequence: the later files are
// left untouched on disk and the headers are not written.
void LoadDataTables(DataFiles& files, DataTables& tables);

// Writes players.dat, pfgroups.dat, games.dat, playerplot.dat and settings.dat in this order,
// skipping files that must be left untouched. A failed write throws FileError and the later
// files are not written this time.
void SaveAllData(const DataFiles& files, const DataTables& tables, const TextGrid& groupvars,
                 const TextGrid& settings);

// Deletes the named files in the data folder; missing files are ignored.
void DeleteDataFiles(const DataFiles& files, const std::vector<std::string_view>& names);

} // namespace veltrano::db
