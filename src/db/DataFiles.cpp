#include "db/DataFiles.h"

#include "db/Errors.h"
#include "db/GridFile.h"

#include <utility>

namespace veltrano::db {

namespace fs = std::filesystem;

namespace {

// players.dat.bad, or players.dat.bad2, .bad3, ... when earlier ones are kept.
fs::path FreeBadName(const fs::path& file) {
    fs::path candidate = file;
    candidate += ".bad";
    for (int n = 2; fs::exists(candidate); ++n) {
        candidate = file;
        candidate += ".bad" + std::to_string(n);
    }
    return candidate;
}

} // namespace

DataFiles::DataFiles(fs::path folder) : m_folder(std::move(folder)) {}

fs::path DataFiles::PathOf(std::string_view name) const {
    return m_folder / name;
}

bool DataFiles::Exists(std::string_view name) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

DataFiles::LoadResult
DataFiles::LoadWith(std::string_view name,
                    const std::function<void(const std::filesystem::path&)>& load) {
    if (!Exists(name))
        return LoadResult::Missing;
    try {
        load(PathOf(name));
        return LoadResult::Loaded;
    } catch (const Error& error) {
        const fs::path file = PathOf(name);
        const fs::path aside = FreeBadName(file);
        std::error_code ec;
        fs::rename(file, aside, ec);
        std::string message = std::string(name) + " could not be loaded: " + error.what() + ".";
        if (ec) {
            LeaveUntouched(name);
            message += " It could not be moved aside (" + ec.message() +
                       "), so it will not be written in this run.";
        } else {
            message += " The damaged file was kept as " + aside.filename().string() +
                       " and a new " + std::string(name) + " will be written.";
        }
        m_messages.push_back(std::move(message));
        return LoadResult::Failed;
    }
}

DataFiles::LoadResult DataFiles::LoadGrid(TextGrid& grid, std::string_view name) {
    return LoadWith(name, [&](const fs::path& file) { LoadGridFile(grid, file); });
}

DataFiles::LoadResult DataFiles::LoadLines(IndexedLineList& list, std::string_view name) {
    return LoadWith(name, [&](const fs::path& file) { list.Assign(LoadLineList(file)); });
}

void DataFiles::LeaveUntouched(std::string_view name) {
    if (Exists(name))
        m_untouched.emplace(name);
}

bool DataFiles::MayWrite(std::string_view name) const {
    return !m_untouched.contains(name);
}

std::vector<std::string> DataFiles::TakeMessages() {
    return std::exchange(m_messages, {});
}

void LoadDataTables(DataFiles& files, DataTables& tables) {
    if (files.LoadGrid(tables.spelardata, PlayersFile) == DataFiles::LoadResult::Failed) {
        files.LeaveUntouched(GamesFile);
        files.LeaveUntouched(PlayerplotFile);
        return;
    }
    if (files.LoadLines(tables.scannedgames, GamesFile) == DataFiles::LoadResult::Failed) {
        files.LeaveUntouched(PlayerplotFile);
        return;
    }
    if (files.LoadGrid(tables.newgraphprofit, PlayerplotFile) == DataFiles::LoadResult::Failed)
        return;
    WriteHeaders(tables);
}

void SaveAllData(const DataFiles& files, const DataTables& tables, const TextGrid& groupvars,
                 const TextGrid& settings) {
    if (files.MayWrite(PlayersFile))
        SaveGridFile(tables.spelardata, files.PathOf(PlayersFile));
    if (files.MayWrite(PfgroupsFile))
        SaveGridFile(groupvars, files.PathOf(PfgroupsFile));
    if (files.MayWrite(GamesFile))
        SaveLineList(tables.scannedgames.Lines(), files.PathOf(GamesFile));
    if (files.MayWrite(PlayerplotFile))
        SaveGridFile(tables.newgraphprofit, files.PathOf(PlayerplotFile));
    if (files.MayWrite(SettingsFile))
        SaveGridFile(settings, files.PathOf(SettingsFile));
}

void DeleteDataFiles(const DataFiles& files, const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
        std::error_code ec;
        fs::remove(files.PathOf(name), ec);
    }
}

} // namespace veltrano::db
