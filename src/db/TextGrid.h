#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace veltrano::db {

// A table of 8-bit text cells, columns × rows, both at least 1; cells are addressed as
// (column, row) from 0. Optionally one column is a key column: its texts are indexed so that
// the last row holding a text is found without walking the table.
class TextGrid {
public:
    TextGrid(int columns = 1, int rows = 1, int fixedColumns = 0, int fixedRows = 0);

    int ColumnCount() const { return static_cast<int>(m_cells.size()); }
    int RowCount() const { return m_rows; }
    int FixedColumns() const { return m_fixedColumns; }
    int FixedRows() const { return m_fixedRows; }

    // Resizes the grid; new cells are empty, cells outside the new size are dropped. A count
    // below 1 is taken as 1. Fixed rows and columns shrink to count - 1 when the count would
    // not leave room for them.
    void SetColumnCount(int columns);
    void SetRowCount(int rows);

    // The text of a cell; an empty text for a cell outside the grid.
    const std::string& Cell(int column, int row) const;
    // Writes a cell; a cell outside the grid is ignored.
    void SetCell(int column, int row, std::string text);
    // Appends to a cell in place (a growing series is not copied); a cell outside the grid or
    // of the key column is left alone.
    void AppendToCell(int column, int row, std::string_view text);

    // Turns on the index of a key column (only one column can be the key).
    void IndexColumn(int column);
    // The last row at or after firstRow whose key cell equals text exactly; -1 when none. A
    // grid without a key column walks the rows. Rows below firstRow are never reported.
    int FindLastRow(int column, std::string_view text, int firstRow) const;

    // The first row, from row 0 down, whose cell in the column is empty; -1 when none. Fast for
    // the key column, which remembers how far down every cell is known to be filled.
    int FindFirstEmptyRow(int column) const;

    // Empties every cell, keeping the size.
    void ClearCells();

    bool operator==(const TextGrid& other) const {
        return m_rows == other.m_rows && m_cells == other.m_cells;
    }

private:
    void IndexRemove(int row);
    void IndexAdd(int row);
    void RebuildIndex();

    std::vector<std::vector<std::string>> m_cells; // m_cells[column][row]
    int m_rows = 1;
    int m_fixedColumns = 0;
    int m_fixedRows = 0;
    int m_keyColumn = -1;
    // Every key cell above this row is non-empty.
    mutable int m_filledKeyRows = 0;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // For each key text, the rows holding it in ascending order.
    std::unordered_map<std::string, std::vector<int>, TextHash, std::equal_to<>> m_index;
};

} // namespace veltrano::db
