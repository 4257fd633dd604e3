/*
 * Tests how the five data files of a folder are loaded, saved as one set, and recovered after
 * damage or a save that stopped half-way. A save writes temporaries, then a commit record, then
 * renames the temporaries into place and removes the record; that record decides whether the next
 * start finishes the save or discards it. Failures are provoked through a step hook, planted files
 * or a file size limit, and SavedSet compares the folder's bytes before and after. A second
 * DataFiles on the same folder plays the part of the next start.
 */
#include "db/DataFiles.h"

#include "base/Errors.h"
#include "db/GridFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>

#include <sys/resource.h>

namespace veltrano::db {
namespace {

using test::TempFolder;
using namespace std::string_literals;

TEST(DataFiles, FreshFolderSavesTheTablesAsCreated) {
    TempFolder folder;
    DataFiles files(folder.Path());
    DataTables tables;
    LoadDataTables(files, tables);
    EXPECT_TRUE(files.TakeMessages().empty());
    // The two blank grids end up in pfgroups.dat (5 by 90) and settings.dat (10 by 30).
    SaveAllData(files, tables, TextGrid(5, 90), TextGrid(10, 30));

    EXPECT_EQ(folder.Read("games.dat"), "");
    EXPECT_EQ(folder.Read("playerplot.dat"), "1\r\n1\r\n\r\n");
    const std::string players = folder.Read("players.dat");
    // 31 columns of 2 rows, stored column by column: the first column is two empty lines, the
    // second has its header in row 0 and an empty row 1, and so on.
    const std::string start = "31\r\n2\r\n\r\n\r\nNamn\r\n\r\nProfit\r\n";
    EXPECT_EQ(players.substr(0, start.size()), start);
    EXPECT_EQ(std::count(players.begin(), players.end(), '\n'), 2 + 31 * 2);
    const std::string settings = folder.Read("settings.dat");
    // Two count lines, then 10 * 30 cells of one line each.
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 302);
}

TEST(DataFiles, LoadsAndWritesHeadersOverTheFile) {
    TempFolder folder;
    TextGrid old(31, 3);
    old.SetCell(ColName, 0, "OldHeader");
    old.SetCell(ColName, 2, "Bob");
    SaveGridFile(old, folder / "players.dat");
    // The last id has no line break after it and must still be loaded.
    folder.Write("games.dat", "111\r\n222");
    DataFiles files(folder.Path());
    DataTables tables;
    LoadDataTables(files, tables);
    // Row 0 of the file is replaced by the current headers, while Bob keeps row 2 even though row
    // 1 is blank.
    EXPECT_EQ(tables.spelardata.Cell(ColName, 0), "Namn");
    EXPECT_EQ(FindPlayerRow(tables, "Bob"), 2);
    EXPECT_TRUE(tables.scannedgames.Contains("222"));
}

// A folder holding one saved set of all five files, with the bytes of each.
struct SavedSet {
    std::map<std::string, std::string> bytes;

    static SavedSet Read(const TempFolder& folder) {
        SavedSet set;
        // A missing file gets a text of its own, because an empty games.dat is a valid saved state
        // and the two must not compare equal.
        for (const char* name :
             {"players.dat", "pfgroups.dat", "games.dat", "playerplot.dat", "settings.dat"})
            set.bytes[name] = folder.Exists(name) ? folder.Read(name) : "(missing)";
        return set;
    }
    bool operator==(const SavedSet&) const = default;
};

// The tables after n counted hands, each with its own player, game id and profit point.
DataTables TablesAfter(int hands) {
    // Different hand counts give different tables, which lets a test tell an old set from a new
    // one. The blank grids in Save are the same each time, so pfgroups.dat and settings.dat don't
    // show the difference.
    DataTables tables;
    WriteHeaders(tables);
    for (int i = 0; i < hands; ++i) {
        const int row = FindOrAddPlayerRow(tables, "P" + std::to_string(i));
        SetPlayerNumber(tables, ColGames, row, 1);
        SetPlayerNumber(tables, ColProfit, row, i);
        // The ids differ, so each must be reported as new. EXPECT is used because ASSERT returns
        // without a value and would not compile in a function that returns tables.
        EXPECT_TRUE(IsNewGame(tables, "Game #" + std::to_string(100000 + i)));
        AppendProfitPoint(tables, row);
    }
    return tables;
}

void Save(const DataFiles& files, const DataTables& tables) {
    SaveAllData(files, tables, TextGrid(5, 90), TextGrid(10, 30));
}

// Saves the tables with the save made to fail at the named step, as a failing disk would.
void SaveFailingAt(DataFiles& files, const DataTables& tables, std::string_view failing) {
    // The hook holds references to this function's parameters, so it has to be cleared before the
    // function returns; the callers go on using the same DataFiles.
    files.SetStepHook([&](std::string_view step) {
        if (step == failing)
            throw FileError("Input/output error");
    });
    EXPECT_THROW(Save(files, tables), FileError);
    files.SetStepHook({});
}

// The names in a folder that holds one saved set and nothing else.
const std::vector<std::string> OnlyTheSet = {"games.dat", "pfgroups.dat", "playerplot.dat",
                                             "players.dat", "settings.dat"};

std::vector<std::string> FilesIn(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // The directory iterator gives no fixed order; sorting makes the result comparable with
    // OnlyTheSet, which is listed in ascending order.
    std::ranges::sort(names);
    return names;
}

TEST(DataFiles, OneDamagedFileOfTheSetMovesTheWholeSetAside) {
    const struct {
        const char* damaged;
        // A std::string, not a char pointer, because one case holds NUL bytes: the s suffix keeps
        // them, where a pointer would end the text at the first.
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"players.dat", "-31\r\n2\r\n", "column count '-31' is not a positive whole number"},
        {"players.dat", "", "players.dat is empty"},
        {"games.dat", "100001\r\n1000\0\0\0\0\r\n"s, "control byte 0x00"},
        {"games.dat", "a line far longer than any game id\r\n", "more than a game id holds"},
        {"playerplot.dat", "1\r\n9\r\n\r\n 0 1 \r\n", "do not match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.damaged) + ": " + c.fault);
        TempFolder folder;
        {
            DataFiles files(folder.Path());
            Save(files, TablesAfter(3));
        }
        folder.Write(c.damaged, c.bytes);
        // With this name taken, the whole set must move to .bad2. The three files share one
        // number, although games.dat.bad and playerplot.dat.bad are still free.
        folder.Write("players.dat.bad", "an earlier one");
        // Read after the damage, so the kept copies are compared with the damaged bytes as well as
        // the good ones.
        const SavedSet before = SavedSet::Read(folder);

        DataFiles files(folder.Path());
        DataTables tables;
        LoadDataTables(files, tables);
        const auto messages = files.TakeMessages();
        // ASSERT, since the lines below index messages[0].
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.fault), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("players.dat, games.dat and playerplot.dat were kept as "
                                   "players.dat.bad2, games.dat.bad2 and playerplot.dat.bad2"),
                  std::string::npos)
            << messages[0];
        EXPECT_TRUE(files.TakeMessages().empty()) << "told once";
        for (const char* name : {"players.dat", "games.dat", "playerplot.dat"}) {
            EXPECT_EQ(folder.Read(std::string(name) + ".bad2"), before.bytes.at(name)) << name;
            EXPECT_FALSE(folder.Exists(name)) << name;
        }
        EXPECT_EQ(folder.Read("players.dat.bad"), "an earlier one");

        // A coherent new set: today's layout, the headers in row 0, nothing counted.
        EXPECT_EQ(tables.spelardata.ColumnCount(), PlayerColumnCount);
        EXPECT_EQ(tables.spelardata.RowCount(), 2);
        EXPECT_EQ(tables.spelardata.Cell(ColName, 0), "Namn");
        // The games list and the profit grid start over even when only players.dat was damaged:
        // counts from one file would not agree with hands known to another.
        EXPECT_EQ(tables.scannedgames.Count(), 0u);
        EXPECT_EQ(tables.newgraphprofit.RowCount(), 1);
        // Row 1 while the user's name is unknown, as in a fresh folder; never the header row.
        EXPECT_EQ(FindOrAddPlayerRow(tables, "First"), 1);
        EXPECT_EQ(tables.spelardata.Cell(ColName, 0), "Namn");
        // Saving the new set must write under the normal names and leave the copies that were set
        // aside alone.
        Save(files, tables);
        EXPECT_EQ(folder.Read("games.dat"), "");
        EXPECT_EQ(folder.Read("players.dat.bad2"), before.bytes.at("players.dat"));
    }
}

TEST(DataFiles, ANarrowerPlayersFileIsWidenedAndCountsNormally) {
    TempFolder folder;
    // 25 columns stand for a players file with fewer columns than PlayerColumnCount. Being narrow
    // is not damage, so no message is expected and nothing is set aside.
    TextGrid old(25, 2);
    old.SetCell(ColName, 1, "Hero");
    old.SetCell(ColGames, 1, "7");
    SaveGridFile(old, folder / "players.dat");
    DataFiles files(folder.Path());
    DataTables tables;
    LoadDataTables(files, tables);
    EXPECT_TRUE(files.TakeMessages().empty());
    EXPECT_EQ(tables.spelardata.ColumnCount(), PlayerColumnCount);
    EXPECT_EQ(tables.spelardata.Cell(ColRHands, 0), "R-Hands");
    EXPECT_EQ(GetPlayerNumber(tables, ColGames, 1), 7);
    // The old file has no value here, and an empty cell reads as 0.
    EXPECT_EQ(GetPlayerNumber(tables, ColRHands, 1), 0);
    const int row = FindOrAddPlayerRow(tables, "Bob");
    // Row 0 holds the headers and row 1 Hero, so the next free row is 2. The save below then
    // writes 31 columns and 3 rows.
    EXPECT_EQ(row, 2);
    SetPlayerNumber(tables, ColRHands, row, 1);
    Save(files, tables);
    EXPECT_TRUE(folder.Read("players.dat").starts_with("31\r\n3\r\n"));
}

TEST(DataFiles, ASingleDamagedFileOutsideTheSetMovesAloneAndTheGridKeepsItsDefaults) {
    TempFolder folder;
    // The counts ask for 5 * 90 = 450 cell lines and only one follows.
    folder.Write("pfgroups.dat", "5\r\n90\r\nhalf\r\n");
    DataFiles files(folder.Path());
    TextGrid groupvars(5, 90);
    groupvars.SetCell(0, 0, "default");
    // A failed load must not touch the grid passed in, as the caller goes on with the defaults it
    // set beforehand.
    EXPECT_EQ(files.LoadGrid(groupvars, PfgroupsFile), DataFiles::LoadResult::Failed);
    EXPECT_EQ(groupvars.Cell(0, 0), "default");
    EXPECT_EQ(groupvars.RowCount(), 90);
    const auto messages = files.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "pfgroups.dat could not be loaded: pfgroups.dat: 5 columns of 90 rows "
                           "do not match the 1 cell lines that follow the counts. pfgroups.dat "
                           "was kept as pfgroups.dat.bad. A new pfgroups.dat will be written.");
    EXPECT_EQ(folder.Read("pfgroups.dat.bad"), "5\r\n90\r\nhalf\r\n");
}

// Every step of a save is made to fail in turn, as a full disk or a failing rename would: the
// save either leaves the last saved set in place or, once its commit record is written, is
// finished by the next start. The set is never mixed and no temporary file is left.
TEST(DataFiles, ASaveStoppedAtAnyStepLeavesTheOldSetOrTheNewOneAfterTheNextStart) {
    std::vector<std::string> steps;
    {
        TempFolder folder;
        DataFiles files(folder.Path());
        // This first hook only records. The list drives the loop below, so each step that a save
        // reports gets its turn to fail.
        files.SetStepHook([&](std::string_view step) { steps.emplace_back(step); });
        Save(files, TablesAfter(1));
    }
    const std::vector<std::string> expected = {
        "write players.dat",     "write pfgroups.dat",  "write games.dat",
        "write playerplot.dat",  "write settings.dat",  "write commit.dat",
        "rename players.dat",    "rename pfgroups.dat", "rename games.dat",
        "rename playerplot.dat", "rename settings.dat", "remove commit.dat"};
    // The order matters to the rest of the test: "write commit.dat" is step 5, and failing > 5
    // below means that the record is in place. A step added or moved has to be matched there.
    ASSERT_EQ(steps, expected);

    for (std::size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE(steps[failing]);
        TempFolder folder;
        SavedSet oldSet;
        SavedSet newSet;
        {
            // A separate folder shows what the new set looks like when its save runs undisturbed.
            TempFolder reference;
            Save(DataFiles(reference.Path()), TablesAfter(4));
            newSet = SavedSet::Read(reference);
        }
        {
            DataFiles files(folder.Path());
            Save(files, TablesAfter(2));
            oldSet = SavedSet::Read(folder);
            // Counting starts after the first save, so step 0 is the first step of the second one.
            // The count goes on after the throw, so the hook fails one step only.
            std::size_t step = 0;
            files.SetStepHook([&](std::string_view) {
                if (step++ == failing)
                    throw FileError("No space left on device");
            });
            try {
                Save(files, TablesAfter(4));
                ADD_FAILURE() << "the save did not fail";
            } catch (const FileError& error) {
                const std::string text = error.what();
                // A failure in step 5 itself still counts as not committed, since the record was
                // not written.
                const bool committed = failing > 5;
                EXPECT_NE(text.find(committed ? "It will be finished by the next save or start"
                                              : "The files of the last save are kept"),
                          std::string::npos)
                    << text;
                // Before the record the old files are untouched and can be compared at once. After
                // it the folder may be half renamed: failing at "rename games.dat" leaves
                // players.dat and pfgroups.dat new and the others old, so the check waits for the
                // recovery.
                if (!committed) {
                    EXPECT_EQ(SavedSet::Read(folder), oldSet);
                }
            }
        }
        DataFiles next(folder.Path());
        // When "remove commit.dat" was the failing step, the five renames are already done and
        // only the record remains, so the recovery has to accept that the temporaries are gone.
        next.RecoverInterruptedSave();
        EXPECT_TRUE(next.TakeMessages().empty());
        const SavedSet after = SavedSet::Read(folder);
        EXPECT_TRUE(after == oldSet || after == newSet);
        EXPECT_EQ(after == newSet, failing > 5) << "the commit record decides";
        EXPECT_EQ(FilesIn(folder), OnlyTheSet);
    }
}

TEST(DataFiles, AFailedSaveAfterTheRecordIsFinishedByTheNextSave) {
    TempFolder folder;
    DataFiles files(folder.Path());
    Save(files, TablesAfter(1));
    // Two files are renamed by now; the other three wait as temporaries listed in the record.
    SaveFailingAt(files, TablesAfter(2), "rename games.dat");
    EXPECT_TRUE(folder.Exists("commit.dat"));
    // A save after that must not write its temporaries under the waiting record.
    Save(files, TablesAfter(3));
    TempFolder reference;
    Save(DataFiles(reference.Path()), TablesAfter(3));
    // No recovery is called here: the save itself must deal with the waiting record first, and the
    // result must equal a folder that only ever saw the third set.
    EXPECT_TRUE(SavedSet::Read(folder) == SavedSet::Read(reference));
    EXPECT_FALSE(folder.Exists("commit.dat"));
}

TEST(DataFiles, StartUpDiscardsTemporariesWithoutACompleteRecord) {
    TempFolder folder;
    Save(DataFiles(folder.Path()), TablesAfter(1));
    const SavedSet saved = SavedSet::Read(folder);
    folder.Write("players.dat.tmp", "31\r\n2\r\n");
    folder.Write("games.dat.tmp", "999\r\n");
    // A record cut off while being written still has its temporary name, so it commits nothing and
    // the temporaries beside it are dropped.
    folder.Write("commit.dat.tmp", "players.dat\r\ngam");
    DataFiles files(folder.Path());
    files.RecoverInterruptedSave();
    EXPECT_TRUE(files.TakeMessages().empty());
    EXPECT_TRUE(SavedSet::Read(folder) == saved);
    EXPECT_FALSE(folder.Exists("players.dat.tmp"));
    EXPECT_FALSE(folder.Exists("games.dat.tmp"));
    EXPECT_FALSE(folder.Exists("commit.dat.tmp"));
}

TEST(DataFiles, ADamagedCommitRecordStopsAllWritingInThisRun) {
    TempFolder folder;
    Save(DataFiles(folder.Path()), TablesAfter(1));
    const SavedSet saved = SavedSet::Read(folder);
    // The record ends properly but names an unknown file, so it can be neither followed nor
    // discarded.
    folder.Write("commit.dat", "players.dat\r\nsomething.dat\r\nend\r\n");
    DataFiles files(folder.Path());
    files.RecoverInterruptedSave();
    const auto messages = files.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The last save could not be finished: commit.dat line 2: "
                           "'something.dat' is not a data file. No data file will be written in "
                           "this run.");
    // This save must return without an exception and leave the folder's files as they were.
    Save(files, TablesAfter(2));
    EXPECT_TRUE(SavedSet::Read(folder) == saved);
}

// A real failing write: the file size limit makes the largest file's write fail part-way, after
// the smaller files before it were written, as a disk that fills up in the middle of a save.
TEST(DataFiles, AWriteThatFailsPartWayKeepsTheLastSavedSet) {
    TempFolder folder;
    DataFiles files(folder.Path());
    Save(files, TablesAfter(2));
    const SavedSet saved = SavedSet::Read(folder);

    DataTables tables = TablesAfter(3);
    // A long profit series makes playerplot.dat the largest file, written fourth.
    std::string series(" 0 ");
    for (int i = 0; i < 4000; ++i)
        series += "12.5 ";
    tables.newgraphprofit.SetCell(0, 1, series);
    // 100 bytes short of the full text, so the write gets most of the way before it fails. The
    // assertion below makes sure that players.dat, written earlier, still fits.
    const auto limit = static_cast<rlim_t>(GridFileText(tables.newgraphprofit).size() - 100);
    ASSERT_GT(limit, GridFileText(tables.spelardata).size());

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = limit;
    // By default this signal ends the process. Ignored, it lets the write fail with "File too
    // large" instead, which the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        Save(files, tables);
    } catch (const FileError& error) {
        message = error.what();
    }
    // The limit applies to the whole process, so it is lifted before the checks. Only the soft
    // limit was lowered, and that may be raised again up to the hard one.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The message stays empty if the save did not throw, so this also catches a save that went
    // through.
    EXPECT_EQ(message, "The data files were not saved: cannot write playerplot.dat.tmp: File too "
                       "large. The files of the last save are kept.");
    EXPECT_TRUE(SavedSet::Read(folder) == saved);
    EXPECT_EQ(FilesIn(folder), OnlyTheSet);
}

TEST(DataFiles, DeletingTheFilesAlsoDropsAWaitingSave) {
    TempFolder folder;
    DataFiles files(folder.Path());
    Save(files, TablesAfter(1));
    // Failing at the first rename leaves the record and all five temporaries behind, the most that
    // a waiting save can hold.
    SaveFailingAt(files, TablesAfter(2), "rename players.dat");
    // Deleting just the five named files would not do: with the record still there, the next start
    // would rename the temporaries into place and bring the data back.
    DeleteDataFiles(files, {PfgroupsFile, PlayersFile, SettingsFile, GamesFile, PlayerplotFile});
    DataFiles next(folder.Path());
    next.RecoverInterruptedSave();
    EXPECT_TRUE(FilesIn(folder).empty()) << "nothing comes back after a reset";
}

} // namespace
} // namespace veltrano::db
