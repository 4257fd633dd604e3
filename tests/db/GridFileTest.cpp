/*
 * Tests the two text formats behind the data files. A grid file holds a column count, a row count
 * and then one line per cell, column by column; a line list is just lines, without counts. The
 * grid tests fix the exact bytes written, the variations in layout that a load accepts, and the
 * faults that make it refuse the file and leave the caller's grid alone. Saving goes through a
 * temporary file beside the target, so a failed save keeps the old one.
 */
#include "db/GridFile.h"

#include "base/Errors.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace veltrano::db {
namespace {

using test::TempFolder;

TextGrid MakeGrid(int columns, int rows, std::initializer_list<const char*> cellsColumnMajor) {
    TextGrid grid(columns, rows);
    // One iterator runs through both loops, filling each column from top to bottom before the
    // next. With 2 columns of 3 rows the fourth text goes to column 1, row 0. A short list leaves
    // the remaining cells as constructed.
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

    // An empty cell still takes a line, so the smallest grid is three lines.
    SaveGridFile(TextGrid(1, 1), folder / "one.dat");
    EXPECT_EQ(folder.Read("one.dat"), "1\r\n1\r\n\r\n");
}

TEST(GridFile, SaveThenLoadGivesBackTheSameTable) {
    TempFolder folder;
    // Blanks at either end of a cell, and a cell of blanks alone, must come back unchanged.
    const TextGrid saved = MakeGrid(3, 2, {" lead", "trail ", "", "x y", "-2.5", "  "});
    SaveGridFile(saved, folder / "t.dat");
    // Starts with another size, so the load has to take both counts from the file.
    TextGrid loaded(7, 9);
    LoadGridFile(loaded, folder / "t.dat");
    EXPECT_EQ(loaded, saved);
    EXPECT_FALSE(folder.Exists("t.dat.tmp"));
}

// Text after a count is ignored when a blank separates them. One empty line too many at the end is
// accepted after a last cell with text: "keep" plus an empty line still makes one row. A lone CR
// does not start a new line, but the cell ends there, so "a\rb" is read as "a".
TEST(GridFile, LoadIsTolerantOfLayout) {
    const struct {
        const char* name;
        const char* bytes;
        int columns;
        int rows;
        std::vector<std::string> cells; // column-major
    } cases[] = {
        {"lone LF", "1\n2\na\nb\n", 1, 2, {"a", "b"}},
        {"blanks and text around counts",
         "  2 columns\r\n\t1 trailing\r\nx\r\ny\r\n",
         2,
         1,
         {"x", "y"}},
        {"blank lines before a count", "\r\n\r\n1\r\n\r\n1\r\nz\r\n", 1, 1, {"z"}},
        {"one empty line at the end", "1\r\n1\r\nkeep\r\n\r\n", 1, 1, {"keep"}},
        {"last line without break", "1\r\n2\r\na\r\nb", 1, 2, {"a", "b"}},
        {"empty last cell", "1\r\n2\r\na\r\n\r\n", 1, 2, {"a", ""}},
        {"lone CR stays inside the line", "1\r\n1\r\na\rb\r\n", 1, 1, {"a"}},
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
        // Walks the expected cells in file order. The size assertions above keep the index inside
        // the list.
        std::size_t i = 0;
        for (int col = 0; col < c.columns; ++col) {
            for (int row = 0; row < c.rows; ++row)
                EXPECT_EQ(grid.Cell(col, row), c.cells[i++]) << col << "," << row;
        }
    }
}

// A file whose body does not match its counts has lost or gained lines, and every cell after
// the fault would land in another row: such a file is refused whole and the grid is untouched.
TEST(GridFile, DamagedFilesAreRefusedAndLeaveTheGridAsItWas) {
    // The counterpart of the tolerated layouts. "31x" is refused because no blank ends the number.
    // The spare empty line is not accepted after an empty last cell, where it can't be told from a
    // cell: "a" and two empty lines are 3 lines for 2 rows. The huge counts go past what integers
    // hold: 50000 * 50000 is 2.5e9, above the 32-bit limit, and the last product is about 3.5e19,
    // above 2^64, so a multiplication that wraps must not pass for a match.
    const struct {
        const char* name;
        const char* bytes;
        // The whole text is compared. Lines are counted from 1, and a count that is missing is
        // reported as '' on the line where the search ended.
        const char* message;
    } cases[] = {
        {"empty file", "", "t.dat is empty"},
        {"only blanks", " \r\n", "t.dat line 2: column count '' is not a positive whole number"},
        {"negative count", "-31\r\n2\r\n",
         "t.dat line 1: column count '-31' is not a positive whole number"},
        {"zero rows", "1\r\n0\r\nq\r\n",
         "t.dat line 2: row count '0' is not a positive whole number"},
        {"count run into text", "31x\r\n2\r\n",
         "t.dat line 1: column count '31x' is not a positive whole number"},
        {"row count missing", "3\r\n", "t.dat line 2: row count '' is not a positive whole number"},
        {"row count not a number", "3\r\nabc\r\n",
         "t.dat line 2: row count 'abc' is not a positive whole number"},
        {"truncated", "2\r\n2\r\na\r\n",
         "t.dat: 2 columns of 2 rows do not match the 1 cell lines that follow the counts"},
        {"line inserted", "1\r\n2\r\na\r\nnew\r\nb\r\n",
         "t.dat: 1 columns of 2 rows do not match the 3 cell lines that follow the counts"},
        {"an empty line after an empty last cell", "1\r\n2\r\na\r\n\r\n\r\n",
         "t.dat: 1 columns of 2 rows do not match the 3 cell lines that follow the counts"},
        {"two empty lines at the end", "1\r\n1\r\nkeep\r\n\r\n\r\n",
         "t.dat: 1 columns of 1 rows do not match the 3 cell lines that follow the counts"},
        {"a full line at the end", "1\r\n1\r\nkeep\r\nmore\r\n",
         "t.dat: 1 columns of 1 rows do not match the 2 cell lines that follow the counts"},
        {"lone CR line ends", "1\r1\ra\r",
         "t.dat line 2: row count '' is not a positive whole number"},
        {"huge columns", "2000000000\r\n31\r\n",
         "t.dat: 2000000000 columns of 31 rows do not match the 0 cell lines that follow the "
         "counts"},
        {"huge rows", "31\r\n2000000000\r\nx\r\n",
         "t.dat: 31 columns of 2000000000 rows do not match the 1 cell lines that follow the "
         "counts"},
        {"huge product", "50000\r\n50000\r\n",
         "t.dat: 50000 columns of 50000 rows do not match the 0 cell lines that follow the counts"},
        {"product beyond 64 bits", "123\r\n288555555555588802\r\nx\r\n",
         "t.dat: 123 columns of 288555555555588802 rows do not match the 1 cell lines that "
         "follow the counts"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("t.dat", c.bytes);
        TextGrid grid(2, 2);
        // The last cell is marked, so a load that resized or cleared the grid before finding the
        // fault would show.
        grid.SetCell(1, 1, "kept");
        try {
            LoadGridFile(grid, folder / "t.dat");
            ADD_FAILURE() << "loaded";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_EQ(grid.ColumnCount(), 2);
        EXPECT_EQ(grid.RowCount(), 2);
        EXPECT_EQ(grid.Cell(1, 1), "kept");
    }
}

TEST(GridFile, MissingFileIsAnError) {
    TempFolder folder;
    TextGrid grid;
    // A missing file throws here, while LoadDataTables takes a folder without files as a fresh
    // start.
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

// Unlike in grid files, a lone CR ends a line here, and so do LF and CR LF, the pair counting as
// one break. An empty file has no lines, while two breaks alone give two empty ones. A last line
// without a break still counts.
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
    // An empty list is written as a file of no bytes, which loads as an empty list again.
    SaveLineList({}, folder / "g.dat");
    EXPECT_EQ(folder.Read("g.dat"), "");
}

} // namespace
} // namespace veltrano::db
