#pragma once

#include "base/Errors.h"
#include "db/GridFile.h"
#include "db/LineList.h"
#include "db/PlayerDatabase.h"
#include "db/TextGrid.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano::db {

// The data files, by their names in the data folder.
inline constexpr std::string_view PlayersFile = "players.dat";
inline constexpr std::string_view PfgroupsFile = "pfgroups.dat";
inline constexpr std::string_view GamesFile = "games.dat";
inline constexpr std::string_view PlayerplotFile = "playerplot.dat";
inline constexpr std::string_view SettingsFile = "settings.dat";
inline constexpr std::string_view UpdateFile = "update.dat";
// How far each followed hand-history file has been counted: one line a file, "offset", a tab,
// "line", a tab and the file's path (offset the byte and line the line where the next hand
// begins). Saved with the player database, so that the two always agree.
inline constexpr std::string_view HistoriesFile = "histories.dat";
// The prints of the counted hands: one line for each line of games.dat, in its order, the
// hand's print in hexadecimal, or "0" for none (a dealer key, or a hand counted without one).
// Saved with games.dat once a hand has a print.
inline constexpr std::string_view HandprintsFile = "handprints.dat";

// The record of a save in progress: written once every new file of the save is on disk, and
// removed once they have all replaced the old ones.
inline constexpr std::string_view CommitFile = "commit.dat";

// The data folder and what this run may do with its files. Saves replace the files as one set:
// every new file is written beside its target as NAME.tmp and flushed, then the commit record
// is written, then the new files are renamed over the old ones; a save interrupted before its
// record is discarded at the next start, one interrupted after it is finished. A file that
// failed to load is moved aside (players.dat.bad, players.dat.bad2, ...) so that saving never
// writes over the only copy.
class DataFiles {
public:
    enum class LoadResult { Missing, Loaded, Failed };

    // Called before each step of a save with the step's text ("write players.dat", "write
    // commit.dat", "rename players.dat", "remove commit.dat"). A hook that throws Error makes
    // the step fail as a failing disk would; tests use it to stop a save at every point.
    using StepHook = std::function<void(std::string_view step)>;

    explicit DataFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path PathOf(std::string_view name) const;
    bool Exists(std::string_view name) const;

    // At start-up, before anything is loaded: finishes a save whose commit record is complete
    // and removes the temporary files of one that did not get so far. When the folder cannot be
    // brought to one set, a message is queued and no data file is written in this run.
    void RecoverInterruptedSave();

    // Loads the file into the grid when it exists; the grid changes only when the whole file
    // loads. On a fault the file is moved aside and a message for the user is queued.
    LoadResult LoadGrid(TextGrid& grid, std::string_view name);

    // Loads the file into target through load(file, target) when it exists; target changes
    // only when load returns. On a fault, Failed with the fault's text in failure; nothing is
    // moved.
    template <typename Target, typename Load>
    LoadResult TryLoad(Target& target, std::string_view name, Load&& load, std::string& failure);

    // Moves the named files that exist aside under one suffix (.bad, .bad2, ...) that is free
    // for all of them, and queues one message: the reason and the names they were kept under.
    // When one cannot be moved, none of the named files is written in this run.
    void SetAside(const std::vector<std::string_view>& names, const std::string& reason);

    bool MayWrite(std::string_view name) const;

    // Writes the files as one set (see above). Throws FileError when the save failed: the
    // last saved set is then still in place, or, when the failure came after the commit
    // record, the save is finished by the next save or start.
    void CommitFiles(const std::vector<std::pair<std::string_view, FileContents>>& files) const;

    void SetStepHook(StepHook hook) { m_stepHook = std::move(hook); }

    // Messages about damaged files, each to be shown to the user once; the queue is emptied.
    std::vector<std::string> TakeMessages();

private:
    void FinishInterruptedSave() const;
    void Step(const std::string& step) const;

    std::filesystem::path m_folder;
    std::set<std::string, std::less<>> m_untouched;
    bool m_writesBarred = false;
    std::vector<std::string> m_messages;
    StepHook m_stepHook;
};

template <typename Target, typename Load>
DataFiles::LoadResult DataFiles::TryLoad(Target& target, std::string_view name, Load&& load,
                                         std::string& failure) {
    if (!Exists(name))
        return LoadResult::Missing;
    try {
        Target loaded = target;
        load(PathOf(name), loaded);
        target = std::move(loaded);
        return LoadResult::Loaded;
    } catch (const Error& error) {
        failure = error.what();
        return LoadResult::Failed;
    }
}

// Loads the data holder's files (players.dat, games.dat, playerplot.dat) and writes the header
// texts. The three describe one state: when one of them cannot be loaded, all three are moved
// aside together and the tables start as created. A players.dat narrower than today's table
// is widened.
void LoadDataTables(DataFiles& files, DataTables& tables);

// Writes players.dat, pfgroups.dat, games.dat, playerplot.dat and settings.dat as one set,
// leaving out files that must be left untouched. Throws FileError when the save failed.
void SaveAllData(const DataFiles& files, const DataTables& tables, const TextGrid& groupvars,
                 const TextGrid& settings);

// Deletes the named files in the data folder, and first a commit record and the named files'
// temporary files, so that no unfinished save brings them back; missing files are ignored.
void DeleteDataFiles(const DataFiles& files, const std::vector<std::string_view>& names);

} // namespace veltrano::db
