#include "db/DataFiles.h"

#include "db/GridFile.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace veltrano::db {

namespace fs = std::filesystem;

namespace {

// Every file a save may write, in the saving order.
constexpr std::array<std::string_view, 7> SavedFiles = {PlayersFile,    PfgroupsFile, GamesFile,
                                                        PlayerplotFile, SettingsFile, HistoriesFile,
                                                        HandprintsFile};

// The last line of a complete commit record.
constexpr std::string_view CommitEnd = "end";

fs::path Temporary(const fs::path& file) {
    fs::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

std::string ListedNames(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += i + 1 == names.size() ? " and " : ", ";
        out += names[i];
    }
    return out;
}

// Removes a file left by a save; a missing file is fine, and a file that cannot be removed only
// waits for the next try. Folders are never removed.
void RemoveIfPresent(const fs::path& file) {
    platform::RemoveFile(file);
}

void Rename(const fs::path& from, const fs::path& to) {
    if (const std::error_code error = platform::RenameOver(from, to))
        throw FileError("cannot rename " + from.filename().string() + " to " +
                        to.filename().string() + ": " + error.message());
}

void RemoveCommitRecord(const fs::path& record) {
    if (const std::error_code error = platform::RemoveFile(record))
        throw FileError("cannot remove " + std::string(CommitFile) + ": " + error.message());
}

// The files named by a commit record: one name per line, then the end line. Throws FileError
// when the record is not whole or names a file that no save writes.
std::vector<std::string_view> ParseCommitRecord(const LineList& lines) {
    if (lines.empty() || lines.back() != CommitEnd)
        throw FileError(std::string(CommitFile) + " does not end with its '" +
                        std::string(CommitEnd) + "' line");
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto known = std::ranges::find(SavedFiles, lines[i]);
        if (known == SavedFiles.end())
            throw FileError(std::string(CommitFile) + " line " + std::to_string(i + 1) + ": '" +
                            lines[i] + "' is not a data file");
        names.push_back(*known);
    }
    return names;
}

// A game id is at most GameIdLength bytes of dealer text, which holds no control bytes: a line
// that does not fit is damage, not an id.
void CheckGameIds(const LineList& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = std::string(GamesFile) + " line " + std::to_string(i + 1);
        if (line.size() > GameIdLength)
            throw FileError(where + ": " + std::to_string(line.size()) +
                            " bytes are more than a game id holds (" +
                            std::to_string(GameIdLength) + ")");
        const auto control =
            std::ranges::find_if(line, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (control != line.end()) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(*control));
            throw FileError(where + ": control byte " + code + " cannot be part of a game id");
        }
    }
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

void DataFiles::Step(const std::string& step) const {
    if (m_stepHook)
        m_stepHook(step);
}

void DataFiles::FinishInterruptedSave() const {
    const fs::path record = PathOf(CommitFile);
    if (Exists(CommitFile)) {
        // The record was written after every new file was flushed, so each file it names is
        // either still waiting as NAME.tmp or already renamed into place.
        for (std::string_view name : ParseCommitRecord(LoadLineList(record))) {
            const fs::path temporary = Temporary(PathOf(name));
            std::error_code ec;
            if (fs::exists(temporary, ec))
                Rename(temporary, PathOf(name));
        }
        SyncFolder(m_folder);
        RemoveCommitRecord(record);
        SyncFolder(m_folder);
    }
    // Without a record, temporary files belong to a save that never committed.
    RemoveIfPresent(Temporary(record));
    for (std::string_view name : SavedFiles)
        RemoveIfPresent(Temporary(PathOf(name)));
}

void DataFiles::RecoverInterruptedSave() {
    try {
        FinishInterruptedSave();
    } catch (const Error& error) {
        m_writesBarred = true;
        m_messages.push_back("The last save could not be finished: " + std::string(error.what()) +
                             ". No data file will be written in this run.");
    }
}

DataFiles::LoadResult DataFiles::LoadGrid(TextGrid& grid, std::string_view name) {
    std::string failure;
    const LoadResult result = TryLoad(
        grid, name, [](const fs::path& file, TextGrid& into) { LoadGridFile(into, file); },
        failure);
    if (result == LoadResult::Failed)
        SetAside({name}, std::string(name) + " could not be loaded: " + failure + ".");
    return result;
}

void DataFiles::SetAside(const std::vector<std::string_view>& names, const std::string& reason) {
    std::vector<std::string_view> present;
    for (std::string_view name : names) {
        if (Exists(name))
            present.push_back(name);
    }
    // One suffix for all, so that files that belong together stay recognisable as a set.
    std::string suffix = ".bad";
    for (int n = 2;
         std::ranges::any_of(present,
                             [&](std::string_view name) {
                                 std::error_code ec;
                                 return fs::exists(PathOf(std::string(name) + suffix), ec);
                             });
         ++n)
        suffix = ".bad" + std::to_string(n);

    std::vector<std::string> moved;
    std::vector<std::string> kept;
    std::string failure;
    for (std::string_view name : present) {
        const std::string aside = std::string(name) + suffix;
        std::error_code ec;
        fs::rename(PathOf(name), PathOf(aside), ec);
        if (ec) {
            failure = std::string(name) + " could not be moved aside (" + ec.message() + ")";
            break;
        }
        moved.emplace_back(name);
        kept.push_back(aside);
    }

    std::string message = reason;
    if (!moved.empty()) {
        message += " " + ListedNames(moved) + (moved.size() == 1 ? " was" : " were") + " kept as " +
                   ListedNames(kept) + ".";
    }
    if (failure.empty()) {
        message += names.size() == 1
                       ? " A new " + std::string(names[0]) + " will be written."
                       : " A new set of " + ListedNames({names.begin(), names.end()}) +
                             " will be written.";
    } else {
        message += " " + failure + ", so " + ListedNames({names.begin(), names.end()}) +
                   " will not be written in this run.";
        for (std::string_view name : names)
            m_untouched.emplace(name);
    }
    m_messages.push_back(std::move(message));
}

bool DataFiles::MayWrite(std::string_view name) const {
    return !m_writesBarred && !m_untouched.contains(name);
}

void DataFiles::CommitFiles(
    const std::vector<std::pair<std::string_view, FileContents>>& files) const {
    // A record left by a save that failed after committing is finished first, and temporary
    // files of one that did not commit are dropped, so this save starts from one set.
    FinishInterruptedSave();

    const fs::path record = PathOf(CommitFile);
    std::string recordText;
    try {
        for (const auto& [name, contents] : files) {
            Step("write " + std::string(name));
            WriteFileDurably(Temporary(PathOf(name)), contents);
            recordText += std::string(name) + "\r\n";
        }
        recordText += std::string(CommitEnd) + "\r\n";
        SyncFolder(m_folder);
        Step("write " + std::string(CommitFile));
        WriteFileDurably(Temporary(record), recordText);
        Rename(Temporary(record), record);
    } catch (const Error& error) {
        RemoveIfPresent(Temporary(record));
        for (const auto& file : files)
            RemoveIfPresent(Temporary(PathOf(file.first)));
        throw FileError("The data files were not saved: " + std::string(error.what()) +
                        ". The files of the last save are kept.");
    }

    // From here on the save is decided: whatever stops it, the next save or start finishes it.
    try {
        SyncFolder(m_folder);
        for (const auto& file : files) {
            Step("rename " + std::string(file.first));
            Rename(Temporary(PathOf(file.first)), PathOf(file.first));
        }
        SyncFolder(m_folder);
        Step("remove " + std::string(CommitFile));
        RemoveCommitRecord(record);
        SyncFolder(m_folder);
    } catch (const Error& error) {
        throw FileError("The save of the data files was interrupted: " + std::string(error.what()) +
                        ". It will be finished by the next save or start.");
    }
}

std::vector<std::string> DataFiles::TakeMessages() {
    return std::exchange(m_messages, {});
}

namespace {

// games.dat: the dealer text's ids, then the keys of hands by site and number.
void WriteGamesText(const DataTables& tables, const TextWriter& write) {
    const std::array<const IndexedLineList*, 3> lists = {&tables.scannedgames, &tables.dealerkeys,
                                                         &tables.handkeys};
    std::size_t count = 0;
    for (const IndexedLineList* list : lists)
        count += list->Count();
    WriteLineListText(
        count,
        [&](std::size_t i) {
            for (const IndexedLineList* list : lists) {
                if (i < list->Count())
                    return list->Line(i);
                i -= list->Count();
            }
            return std::string_view();
        },
        write);
}

// handprints.dat: the print of each line of games.dat, in its order.
void WriteHandprintsText(const DataTables& tables, const TextWriter& write) {
    const std::size_t ids = tables.scannedgames.Count();
    const std::size_t dealerKeys = tables.dealerkeys.Count();
    const std::size_t count = ids + dealerKeys + tables.handkeys.Count();
    const auto printAt = [](const std::vector<std::uint32_t>& prints, std::size_t i) {
        return i < prints.size() ? prints[i] : 0u;
    };
    char text[9];
    WriteLineListText(
        count,
        [&](std::size_t i) {
            std::uint32_t print = 0;
            if (i < ids)
                print = printAt(tables.gameprints, i);
            else if (i >= ids + dealerKeys)
                print = printAt(tables.keyprints, i - ids - dealerKeys);
            const int size = std::snprintf(text, sizeof text, "%x", print);
            return std::string_view(text, static_cast<std::size_t>(size));
        },
        write);
}

struct Handprints {
    std::vector<std::uint32_t> games;
    std::vector<std::uint32_t> keys;
};

// Reads handprints.dat into the prints of the lists that games.dat's lines went to, `kinds`
// telling for each line of games.dat which list took it. The two are saved together; should
// they still differ in length, the lines they share are taken and the rest have no print.
void LoadHandprints(const fs::path& file, const std::vector<char>& kinds, Handprints& into) {
    const LineList lines = LoadLineList(file);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::uint32_t print = 0;
        const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), print, 16);
        if (ec != std::errc() || end != line.data() + line.size() || line.empty())
            throw FileError(std::string(HandprintsFile) + " line " + std::to_string(i + 1) + ": '" +
                            line + "' is not a print");
        if (i >= kinds.size())
            continue;
        if (kinds[i] == 'g')
            into.games.push_back(print);
        else if (kinds[i] == 'h')
            into.keys.push_back(print);
    }
}

} // namespace

void LoadDataTables(DataFiles& files, DataTables& tables) {
    DataTables loaded;
    std::string failure;
    const auto loadGrid = [](const fs::path& file, TextGrid& into) { LoadGridFile(into, file); };
    // games.dat holds the dealer text's ids and, after them, the keys of hands by site and
    // number.
    LineList dealerKeys;
    LineList handKeys;
    std::vector<char> kinds; // which list each line of games.dat went to
    Handprints prints;
    const auto loadGames = [&](const fs::path& file, IndexedLineList& into) {
        LineList lines = LoadLineList(file);
        CheckGameIds(lines);
        LineList ids;
        ids.reserve(lines.size());
        kinds.clear();
        kinds.reserve(lines.size());
        for (std::string& line : lines) {
            if (!IsHandKey(line)) {
                ids.push_back(std::move(line));
                kinds.push_back('g');
            } else if (line[1] == DealerSite) {
                dealerKeys.push_back(std::move(line));
                kinds.push_back('d');
            } else {
                handKeys.push_back(std::move(line));
                kinds.push_back('h');
            }
        }
        into.Assign(std::move(ids));
    };
    using Result = DataFiles::LoadResult;
    std::string_view failed;
    if (files.TryLoad(loaded.spelardata, PlayersFile, loadGrid, failure) == Result::Failed)
        failed = PlayersFile;
    else if (files.TryLoad(loaded.scannedgames, GamesFile, loadGames, failure) == Result::Failed)
        failed = GamesFile;
    else if (files.TryLoad(loaded.newgraphprofit, PlayerplotFile, loadGrid, failure) ==
             Result::Failed)
        failed = PlayerplotFile;

    // The positions in followed hand-history files: a damaged file is set aside alone, since the
    // files are then read again from their start and their known hands are not counted twice.
    if (failed.empty()) {
        std::string historiesFailure;
        const auto loadList = [](const fs::path& file, LineList& into) {
            into = LoadLineList(file);
        };
        if (files.TryLoad(tables.historypositions, HistoriesFile, loadList, historiesFailure) ==
            Result::Failed)
            files.SetAside({HistoriesFile}, std::string(HistoriesFile) +
                                                " could not be loaded: " + historiesFailure + ".");
        // The prints only tell hands apart: damaged ones are set aside alone, and the hands
        // counted so far are kept without them.
        std::string printsFailure;
        const auto loadPrints = [&kinds](const fs::path& file, Handprints& into) {
            LoadHandprints(file, kinds, into);
        };
        if (files.TryLoad(prints, HandprintsFile, loadPrints, printsFailure) == Result::Failed)
            files.SetAside({HandprintsFile}, std::string(HandprintsFile) +
                                                 " could not be loaded: " + printsFailure + ".");
    }
    if (failed.empty()) {
        // An older, narrower players.dat gets today's columns (empty counters read as 0), and
        // always a row for the user.
        loaded.spelardata.SetColumnCount(
            std::max(loaded.spelardata.ColumnCount(), PlayerColumnCount));
        loaded.spelardata.SetRowCount(std::max(loaded.spelardata.RowCount(), 2));
        tables.spelardata = std::move(loaded.spelardata);
        tables.scannedgames = std::move(loaded.scannedgames);
        tables.dealerkeys.Assign(std::move(dealerKeys));
        tables.handkeys.Assign(std::move(handKeys));
        tables.newgraphprofit = std::move(loaded.newgraphprofit);
        tables.gameprints = std::move(prints.games);
        tables.keyprints = std::move(prints.keys);
    } else {
        // The three files describe one state: keeping the others would pair their rows and
        // game ids with a new table, and count the hands of that state again.
        files.SetAside({PlayersFile, GamesFile, PlayerplotFile},
                       std::string(failed) + " could not be loaded: " + failure + ".");
    }
    WriteHeaders(tables);
}

void SaveAllData(const DataFiles& files, const DataTables& tables, const TextGrid& groupvars,
                 const TextGrid& settings) {
    // Each file's text is made as it is written, one block at a time.
    std::vector<std::pair<std::string_view, FileContents>> set;
    const auto grid = [](const TextGrid& table) {
        return [&table](const TextWriter& write) { WriteGridText(table, write); };
    };
    if (files.MayWrite(PlayersFile))
        set.emplace_back(PlayersFile, grid(tables.spelardata));
    if (files.MayWrite(PfgroupsFile))
        set.emplace_back(PfgroupsFile, grid(groupvars));
    if (files.MayWrite(GamesFile))
        set.emplace_back(GamesFile,
                         [&tables](const TextWriter& write) { WriteGamesText(tables, write); });
    if (files.MayWrite(PlayerplotFile))
        set.emplace_back(PlayerplotFile, grid(tables.newgraphprofit));
    // Written only once a folder has been followed, so that the set of a user who never follows
    // one stays as it was.
    if (files.MayWrite(HistoriesFile) &&
        (!tables.historypositions.empty() || files.Exists(HistoriesFile)))
        set.emplace_back(HistoriesFile, [&tables](const TextWriter& write) {
            write(LineListText(tables.historypositions));
        });
    if (files.MayWrite(HandprintsFile) && files.MayWrite(GamesFile) &&
        (!tables.gameprints.empty() || !tables.keyprints.empty() || files.Exists(HandprintsFile)))
        set.emplace_back(HandprintsFile, [&tables](const TextWriter& write) {
            WriteHandprintsText(tables, write);
        });
    if (files.MayWrite(SettingsFile))
        set.emplace_back(SettingsFile, grid(settings));
    if (!set.empty())
        files.CommitFiles(set);
}

void DeleteDataFiles(const DataFiles& files, const std::vector<std::string_view>& names) {
    std::error_code ec;
    fs::remove(files.PathOf(CommitFile), ec);
    for (std::string_view name : names) {
        fs::remove(Temporary(files.PathOf(name)), ec);
        fs::remove(files.PathOf(name), ec);
    }
}

} // namespace veltrano::db
