#pragma once

#include "db/CompactText.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::db {

// A table of 8-bit text cells, columns × rows, both at least 1; cells are addressed as
// (column, row) from 0. Optionally one column is a key column: its texts are indexed so that
// the last row holding a text is found without walking the table.
//
// The tables hold hundreds of thousands of players of some thirty counters each, so a cell is a
// 32-bit word: a whole number written plainly (an optional "-", no leading zero, within about a
// billion either way) is kept in the word itself, any other text in a store beside the cells.
// The text of every cell reads back exactly as it was written.
class TextGrid {
public:
    TextGrid(int columns = 1, int rows = 1, int fixedColumns = 0, int fixedRows = 0);

    int ColumnCount() const { return m_columns; }
    int RowCount() const { return m_rows; }
    int FixedColumns() const { return m_fixedColumns; }
    int FixedRows() const { return m_fixedRows; }

    // Resizes the grid; new cells are empty, cells outside the new size are dropped. A count
    // below 1 is taken as 1. Fixed rows and columns shrink to count - 1 when the count would
    // not leave room for them.
    void SetColumnCount(int columns);
    void SetRowCount(int rows);

    // The text of a cell; an empty text for a cell outside the grid.
    std::string Cell(int column, int row) const;
    // Room for the text of any number a cell holds.
    using CellBuffer = char[16];
    // The text of a cell without a copy: a view of the stored text, or of the number's text
    // formed in `buffer`; valid until the grid or the buffer changes.
    std::string_view CellText(int column, int row, CellBuffer& buffer) const {
        return Inside(column, row) ? Text(WordAt(column, row), buffer) : std::string_view{};
    }
    bool CellIsEmpty(int column, int row) const {
        return !Inside(column, row) || WordAt(column, row) == 0;
    }
    // The whole number a cell holds written plainly; nothing for any other text (and for an
    // empty cell or one outside the grid). Counters are read this way without forming a text.
    std::optional<long long> WholeNumber(int column, int row) const {
        if (!Inside(column, row) || !IsNumberWord(WordAt(column, row)))
            return std::nullopt;
        return NumberOf(WordAt(column, row));
    }
    // Writes a cell; a cell outside the grid is ignored.
    void SetCell(int column, int row, std::string_view text);
    // Empties the cells of a row from `firstColumn` on.
    void ClearRow(int row, int firstColumn);
    // Writes a whole number in its plain decimal form.
    void SetWholeNumber(int column, int row, long long value) {
        if (Inside(column, row) && column != m_keyColumn && value >= SmallestInWord &&
            value <= LargestInWord && !HoldsText(WordAt(column, row)))
            WordAt(column, row) = NumberWord(value);
        else
            SetWholeNumberSlowly(column, row, value);
    }
    // Adds a whole number to a cell that holds one written plainly or nothing (read as 0): the
    // counters' step. False, changing nothing, for any other cell or when the sum would not be
    // kept as a number.
    bool AddWholeNumber(int column, int row, long long amount) {
        if (!Inside(column, row) || column == m_keyColumn)
            return false;
        Word& cell = WordAt(column, row);
        if (HoldsText(cell) || amount < SmallestInWord || amount > LargestInWord)
            return false;
        const long long sum = (cell == 0 ? 0 : NumberOf(cell)) + amount;
        if (sum < SmallestInWord || sum > LargestInWord)
            return false;
        cell = NumberWord(sum);
        return true;
    }
    // Appends to a cell in place (a growing series is not copied each time); a cell outside
    // the grid or of the key column is left alone.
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

    bool operator==(const TextGrid& other) const;

private:
    using Word = std::uint32_t;
    // A word holding a number: the number shifted up by one, with the lowest bit set. A word
    // holding a text: the text's place in the store plus one, shifted up by one. 0: empty.
    static constexpr long long SmallestInWord = -(1LL << 30);
    static constexpr long long LargestInWord = (1LL << 30) - 1;
    static bool IsNumberWord(Word word) { return (word & 1U) != 0; }
    static bool HoldsText(Word word) { return word != 0 && (word & 1U) == 0; }
    static long long NumberOf(Word word) { return static_cast<std::int32_t>(word) >> 1; }
    static Word NumberWord(long long value) { return (static_cast<Word>(value) << 1) | 1U; }
    void SetWholeNumberSlowly(int column, int row, long long value);

    // Rows are kept in blocks of RowsPerBlock, row by row within a block: a table that grows
    // a row at a time never copies its cells and keeps at most one block's rows to spare.
    static constexpr int RowsPerBlock = 1024;
    Word& WordAt(int column, int row) {
        return m_blocks[static_cast<std::size_t>(row / RowsPerBlock)]
                       [static_cast<std::size_t>(row % RowsPerBlock) *
                            static_cast<std::size_t>(m_columns) +
                        static_cast<std::size_t>(column)];
    }
    Word WordAt(int column, int row) const {
        return const_cast<TextGrid*>(this)->WordAt(column, row);
    }
    bool Inside(int column, int row) const {
        return column >= 0 && row >= 0 && column < m_columns && row < m_rows;
    }
    // The text of a word, formed in `buffer` for a number; valid until the grid changes.
    std::string_view Text(Word word, CellBuffer& buffer) const;
    // The word for a text, storing it when it is not a plain number; `reuse` is a word whose
    // stored text may be overwritten (0 for none).
    Word Encode(std::string_view text, Word reuse);
    void Release(Word word);
    void Store(Word& cell, std::string_view text);

    // The key index: open addressing with linear probing over (hash, row + 1) pairs.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t row = 0; // row + 1; 0 for an empty slot
    };
    static std::uint32_t HashOf(std::string_view text);
    void IndexRemove(int row);
    void IndexAdd(int row);
    void RebuildIndex();

    std::vector<std::vector<Word>> m_blocks;
    std::deque<CompactText> m_texts; // a deque: growing never moves the texts
    std::vector<Word> m_freeTexts;
    int m_columns = 1;
    int m_rows = 1;
    int m_fixedColumns = 0;
    int m_fixedRows = 0;
    int m_keyColumn = -1;
    // Every key cell above this row is non-empty.
    mutable int m_filledKeyRows = 0;
    std::vector<Slot> m_index;
    std::size_t m_indexed = 0;
};

} // namespace veltrano::db
