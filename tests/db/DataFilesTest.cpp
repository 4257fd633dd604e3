#include "db/DataFiles.h"

#include "db/Errors.h"
#include "db/GridFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace veltrano::db {
namespace {

using test::TempFolder;

TEST(DataFiles, FreshFolderSavesTheTablesAsCreated) {
    TempFolder folder;
    DataFiles files(folder.Path());
    DataTables tables;
    LoadDataTables(files, tables);
    EXPECT_TRUE(files.TakeMessages().empty());
    SaveAllData(files, tables, TextGrid(5, 90), TextGrid(10, 30));

    EXPECT_EQ(folder.Read("games.dat"), "");
    EXPECT_EQ(folder.Read("playerplot.dat"), "1\r\n1\r\n\r\n");
    const std::string players = folder.Read("players.dat");
    const std::string start = "31\r\n2\r\n\r\n\r\nNamn\r\n\r\nProfit\r\n";
    EXPECT_EQ(players.substr(0, start.size()), start);
    EXPECT_EQ(std::count(players.begin(), players.end(), '\n'), 2 + 31 * 2);
    const std::string settings = folder.Read("settings.dat");
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 302);
}

TEST(DataFiles, LoadsAndWritesHeadersOverTheFile) {
    TempFolder folder;
    TextGrid old(31, 3);
    old.SetCell(ColName, 0, "OldHeader");
    old.SetCell(ColName, 2, "Bob");
    SaveGridFile(old, folder / "players.dat");
    folder.Write("games.dat", "111\r\n222");
    DataFiles files(folder.Path());
    DataTables tables;
    LoadDataTables(files, tables);
    EXPECT_EQ(tables.spelardata.Cell(ColName, 0), "Namn");
    EXPECT_EQ(FindPlayerRow(tables, "Bob"), 2);
    EXPECT_TRUE(tables.scannedgames.Contains("222"));
}

TEST(DataFiles, DamagedFileIsMovedAsideAndNothingIsWrittenOverIt) {
    TempFolder folder;
    const std::string damaged = "31\r\nnot a count\r\n";
    folder.Write("players.dat", damaged);
    folder.Write("players.dat.bad", "an earlier one");
    folder.Write("games.dat", "111\r\n");
    folder.Write("playerplot.dat", "1\r\n2\r\n\r\n 0 5 \r\n");

    DataFiles files(folder.Path());
    DataTables tables;
    LoadDataTables(files, tables);
    const auto messages = files.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("players.dat.bad2"), std::string::npos) << messages[0];
    EXPECT_TRUE(files.TakeMessages().empty()) << "told once";
    EXPECT_EQ(folder.Read("players.dat.bad2"), damaged);
    EXPECT_EQ(folder.Read("players.dat.bad"), "an earlier one");
    // The later files were not loaded, so this run must not write over them.
    EXPECT_EQ(tables.scannedgames.Count(), 0u);
    EXPECT_EQ(tables.spelardata.Cell(ColName, 0), "") << "headers are not written";

    SaveAllData(files, tables, TextGrid(5, 90), TextGrid(10, 30));
    EXPECT_EQ(folder.Read("games.dat"), "111\r\n");
    EXPECT_EQ(folder.Read("playerplot.dat"), "1\r\n2\r\n\r\n 0 5 \r\n");
    EXPECT_EQ(folder.Read("players.dat.bad2"), damaged);
    EXPECT_TRUE(folder.Exists("players.dat")) << "a fresh players.dat is written";
}

TEST(DataFiles, SavesInTheFixedOrderAndStopsAtAFailure) {
    TempFolder folder;
    DataFiles files(folder.Path());
    DataTables tables;
    // games.dat cannot be replaced while a folder stands in its temporary file's place.
    std::filesystem::create_directory(folder / "games.dat.tmp");
    EXPECT_THROW(SaveAllData(files, tables, TextGrid(5, 90), TextGrid(10, 30)), FileError);
    EXPECT_TRUE(folder.Exists("players.dat"));
    EXPECT_TRUE(folder.Exists("pfgroups.dat"));
    EXPECT_FALSE(folder.Exists("games.dat"));
    EXPECT_FALSE(folder.Exists("playerplot.dat"));
    EXPECT_FALSE(folder.Exists("settings.dat"));
}

} // namespace
} // namespace veltrano::db
