#include "db/GridFile.h"

#include "db/Errors.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace veltrano::db {
namespace {

using test::TempFolder;

TextGrid MakeGrid(int columns, int rows, std::initializer_list<const char*> cellsColumnMajor) {
    TextGrid grid(columns, rows);
    auto it = cellsColumnMajor.begin();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows && it != cellsColumnMajor.end(); ++r, ++it)
            grid.SetCell(c, r, *it);
    }
    return grid;
}

TEST(GridFile, WritesCountsThenCellsColumnByColumnWithCrLf) {
    TempFolder folder;
    SaveGridFile(MakeGrid(2, 3, {"a", "b", "c", "", "1", "2"}), folder / "t.dat");
    EXPECT_EQ(folder.Read("t.dat"), "2\r\n3\r\na\r\nb\r\nc\r\n\r\n1\r\n2\r\n");
    EXPECT_EQ(folder.Read("t.dat").size(), 23u);

    SaveGridFile(TextGrid(1, 1), folder / "one.dat");
    EXPECT_EQ(folder.Read("one.dat"), "1\r\n1\r\n\r\n");
}

TEST(GridFile, SaveThenLoadGivesBackTheSameTable) {
    TempFolder folder;
    const TextGrid saved = MakeGrid(3, 2, {" lead", "trail ", "", "x y", "-2.5", "  "});
    SaveGridFile(saved, folder / "t.dat");
    TextGrid loaded(7, 9);
    LoadGridFile(loaded, folder / "t.dat");
    EXPECT_EQ(loaded, saved);
    EXPECT_FALSE(folder.Exists("t.dat.tmp"));
}

TEST(GridFile, LoadIsTolerantOfLayout) {
    const struct {
        const char* name;
        const char* bytes;
        int columns;
        int rows;
        std::vector<std::string> cells; // column-major
    } cases[] = {
        {"empty file", "", 1, 1, {""}},
        {"lone LF", "1\n2\na\nb\n", 1, 2, {"a", "b"}},
        {"blanks and text around counts",
         "  2 columns\r\n\t1 trailing\r\nx\r\ny\r\n",
         2,
         1,
         {"x", "y"}},
        {"blank lines before a count", "\r\n\r\n1\r\n\r\n1\r\nz\r\n", 1, 1, {"z"}},
        {"extra lines ignored", "1\r\n1\r\nkeep\r\nignored\r\nignored\r\n", 1, 1, {"keep"}},
        {"missing lines empty", "2\r\n2\r\na\r\n", 2, 2, {"a", "", "", ""}},
        {"last line without break", "1\r\n2\r\na\r\nb", 1, 2, {"a", "b"}},
        {"lone CR stays inside the line", "1\r\n1\r\na\rb\r\n", 1, 1, {"a"}},
        {"counts below 1 become 1", "0\r\n-4\r\nq\r\n", 1, 1, {"q"}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("t.dat", c.bytes);
        TextGrid grid(5, 5);
        grid.SetCell(0, 0, "old");
        LoadGridFile(grid, folder / "t.dat");
        ASSERT_EQ(grid.ColumnCount(), c.columns);
        ASSERT_EQ(grid.RowCount(), c.rows);
        std::size_t i = 0;
        for (int col = 0; col < c.columns; ++col) {
            for (int row = 0; row < c.rows; ++row)
                EXPECT_EQ(grid.Cell(col, row), c.cells[i++]) << col << "," << row;
        }
    }
}

TEST(GridFile, BadCountsFailAndKeepWhatWasRead) {
    TempFolder folder;
    TextGrid grid(2, 2);
    grid.SetCell(1, 1, "kept");

    folder.Write("t.dat", "31x\r\n2\r\n");
    EXPECT_THROW(LoadGridFile(grid, folder / "t.dat"), FileError);
    EXPECT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.Cell(1, 1), "kept");

    // The column count was read before the row count failed.
    folder.Write("t.dat", "3\r\nabc\r\n");
    try {
        LoadGridFile(grid, folder / "t.dat");
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "t.dat line 2: row count 'abc' is not a whole number");
    }
    EXPECT_EQ(grid.ColumnCount(), 3);
}

TEST(GridFile, HugeCountsAreRefusedBeforeAllocating) {
    TempFolder folder;
    TextGrid grid(1, 1);
    folder.Write("t.dat", "2000000000\r\n31\r\n");
    EXPECT_THROW(LoadGridFile(grid, folder / "t.dat"), FileError);
    folder.Write("t.dat", "31\r\n2000000000\r\n");
    EXPECT_THROW(LoadGridFile(grid, folder / "t.dat"), FileError);
    folder.Write("t.dat", "123\r\n288555555555588802\r\n"); // a product beyond 64 bits
    EXPECT_THROW(LoadGridFile(grid, folder / "t.dat"), FileError);
    folder.Write("t.dat", "50000\r\n50000\r\n");
    EXPECT_THROW(LoadGridFile(grid, folder / "t.dat"), FileError);
    EXPECT_LE(static_cast<long long>(grid.ColumnCount()) * grid.RowCount(), 100000);
}

TEST(GridFile, MissingFileIsAnError) {
    TempFolder folder;
    TextGrid grid;
    EXPECT_THROW(LoadGridFile(grid, folder / "none.dat"), FileError);
}

TEST(GridFile, FailedSaveLeavesTheOldFileWhole) {
    TempFolder folder;
    SaveGridFile(MakeGrid(1, 1, {"old"}), folder / "t.dat");
    // A folder standing where the temporary file must go makes the save fail.
    std::filesystem::create_directory(folder / "t.dat.tmp");
    EXPECT_THROW(SaveGridFile(MakeGrid(1, 1, {"new"}), folder / "t.dat"), FileError);
    EXPECT_EQ(folder.Read("t.dat"), "1\r\n1\r\nold\r\n");
}

TEST(LineListFile, LoadAndSave) {
    TempFolder folder;
    const struct {
        const char* bytes;
        LineList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        folder.Write("g.dat", c.bytes);
        EXPECT_EQ(LoadLineList(folder / "g.dat"), c.lines);
    }
    SaveLineList({"123456789012", "x"}, folder / "g.dat");
    EXPECT_EQ(folder.Read("g.dat"), "123456789012\r\nx\r\n");
    SaveLineList({}, folder / "g.dat");
    EXPECT_EQ(folder.Read("g.dat"), "");
}

} // namespace
} // namespace veltrano::db
