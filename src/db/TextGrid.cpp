/*
 * Stores a grid of texts with one word per cell: 0 for an empty cell, the value itself for a small
 * plain whole number, otherwise a reference to a slot in `m_texts`. Encode and Text convert
 * between texts and words, and Release returns a slot to the free list for later cells. Rows lie
 * in blocks, so changing the row count resizes only the blocks at the end. One column may be the
 * key column, whose hash index lets FindLastRow avoid a scan. Any change to a key cell must take
 * the row out of the index while the old text is still in place.
 */
#include "db/TextGrid.h"

#include "db/TextHash.h"

#include <algorithm>
#include <charconv>

namespace veltrano::db {

namespace {

// The value of a text that is a whole number written plainly: an optional "-", then "0" or
// digits without a leading zero ("-0" is not plain), of at most ten digits.
std::optional<long long> PlainNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Only text that formats back to the same characters may become a number, so "007" and "-0"
    // stay texts. The limit of ten digits also keeps the sum below from overflowing.
    if (digits.empty() || digits.size() > 10 || (digits.front() == '0' && digits.size() > 1) ||
        (negative && digits == "0"))
        return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// A store slot's number is kept shifted, so that every text word is even and not 0.
std::size_t TextIndex(std::uint32_t word) {
    // Undoes the packing at the end of Encode: slot 0 is kept as word 2, slot 1 as word 4.
    return (word >> 1) - 1;
}

} // namespace

TextGrid::TextGrid(int columns, int rows, int fixedColumns, int fixedRows)
    : m_fixedColumns(fixedColumns), m_fixedRows(fixedRows) {
    // A single cell is put in place first so that SetColumnCount has a row to widen. Columns are
    // set before rows because SetRowCount sizes the blocks by `m_columns`.
    m_blocks.emplace_back(1, 0);
    SetColumnCount(columns);
    SetRowCount(rows);
}

// The view points into `buffer` for a number and into the text store otherwise, so it holds only
// until the buffer is reused or the slot changes. Two texts needed at once take two buffers.
std::string_view TextGrid::Text(Word word, CellBuffer& buffer) const {
    if (word == 0)
        return {};
    if (IsNumberWord(word)) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(CellBuffer), NumberOf(word));
        return {buffer, static_cast<std::size_t>(end - buffer)};
    }
    return m_texts[TextIndex(word)].View();
}

// Text that does not fit in a word goes into the slot of `reuse` when that is a text word, else
// into a freed slot, else into a new one. Reusing a slot overwrites its old text at once and
// returns the same word.
TextGrid::Word TextGrid::Encode(std::string_view text, Word reuse) {
    if (text.empty())
        return 0;
    if (const auto number = PlainNumber(text);
        number && *number >= SmallestInWord && *number <= LargestInWord)
        return NumberWord(*number);
    if (reuse != 0 && !IsNumberWord(reuse)) {
        m_texts[TextIndex(reuse)].Assign(text);
        return reuse;
    }
    std::size_t index = 0;
    if (!m_freeTexts.empty()) {
        index = TextIndex(m_freeTexts.back());
        m_freeTexts.pop_back();
        m_texts[index].Assign(text);
    } else {
        index = m_texts.size();
        m_texts.emplace_back(text);
    }
    return static_cast<Word>((index + 1) << 1);
}

// The caller must overwrite the cell's word afterwards. A word left behind, or released twice,
// would let two cells share one slot.
void TextGrid::Release(Word word) {
    if (word == 0 || IsNumberWord(word))
        return;
    CompactText& text = m_texts[TextIndex(word)];
    if (text.capacity() > 64)
        text.Release();
    else
        text.Clear();
    m_freeTexts.push_back(word);
}

void TextGrid::Store(Word& cell, std::string_view text) {
    const Word old = cell;
    const Word word = Encode(text, old);
    // An equal word means that Encode wrote into the old slot or that nothing changed; releasing
    // it then would free a slot still in use.
    if (word != old)
        Release(old);
    cell = word;
}

void TextGrid::SetColumnCount(int columns) {
    columns = std::max(columns, 1);
    // At least one column always stays outside the fixed ones; SetRowCount does the same for rows.
    if (columns <= m_fixedColumns)
        m_fixedColumns = columns - 1;
    if (m_keyColumn >= columns) {
        m_keyColumn = -1;
        m_index.clear();
        m_indexed = 0;
    }
    if (columns == m_columns)
        return;
    const auto wide = static_cast<std::size_t>(m_columns);
    const auto narrow = static_cast<std::size_t>(columns);
    // `wide` is the old column count and `narrow` the new one, even when the grid grows. Words
    // move unchanged, so their texts stay in their slots: going from 3 columns to 2, the first
    // cell of row 1 moves from position 3 to 2. Words of dropped columns are released.
    for (std::vector<Word>& block : m_blocks) {
        const std::size_t rows = block.size() / wide;
        std::vector<Word> cells(rows * narrow, 0);
        for (std::size_t r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < wide; ++c) {
                const Word word = block[r * wide + c];
                if (c < narrow)
                    cells[r * narrow + c] = word;
                else
                    Release(word);
            }
        }
        block.swap(cells);
    }
    m_columns = columns;
}

void TextGrid::SetRowCount(int rows) {
    rows = std::max(rows, 1);
    if (rows <= m_fixedRows)
        m_fixedRows = rows - 1;
    // The index finds an entry by the text in the cell, so the dropped rows must leave it before
    // their texts are released below.
    if (m_keyColumn >= 0) {
        for (int r = rows; r < m_rows; ++r)
            IndexRemove(r);
    }
    const auto columns = static_cast<std::size_t>(m_columns);
    for (int r = rows; r < m_rows; ++r) {
        const Word* cells = &WordAt(0, r);
        for (std::size_t c = 0; c < columns; ++c) {
            if (HoldsText(cells[c]))
                Release(cells[c]);
        }
    }
    // Rounded up, so a last block that is only partly used still counts; it is sized below to just
    // the rows it holds.
    const auto blocks = static_cast<std::size_t>((rows + RowsPerBlock - 1) / RowsPerBlock);
    // Only the blocks from the one that held the last row on change size.
    const std::size_t firstChanged =
        std::min(m_blocks.empty() ? 0 : m_blocks.size() - 1, blocks == 0 ? 0 : blocks - 1);
    m_blocks.resize(blocks);
    for (std::size_t b = firstChanged; b < blocks; ++b) {
        const std::size_t first = b * RowsPerBlock;
        const std::size_t held =
            std::min<std::size_t>(RowsPerBlock, static_cast<std::size_t>(rows) - first);
        m_blocks[b].resize(held * columns, 0);
    }
    m_rows = rows;
    // Every row before `m_filledKeyRows` has a filled key cell, so the mark may not pass the end
    // of the grid.
    m_filledKeyRows = std::min(m_filledKeyRows, m_rows);
}

std::string TextGrid::Cell(int column, int row) const {
    if (!Inside(column, row))
        return {};
    CellBuffer buffer;
    return std::string(Text(WordAt(column, row), buffer));
}

void TextGrid::SetCell(int column, int row, std::string_view text) {
    if (!Inside(column, row))
        return;
    Word& cell = WordAt(column, row);
    if (column != m_keyColumn) {
        Store(cell, text);
        return;
    }
    CellBuffer buffer;
    if (Text(cell, buffer) == text)
        return;
    // The order matters: IndexRemove hashes the old text still in the cell, and IndexAdd hashes
    // the new one.
    IndexRemove(row);
    Store(cell, text);
    IndexAdd(row);
    // An emptied key cell may now be the first gap, so the mark moves back for FindFirstEmptyRow.
    if (text.empty())
        m_filledKeyRows = std::min(m_filledKeyRows, row);
}

void TextGrid::ClearRow(int row, int firstColumn) {
    if (row < 0 || row >= m_rows)
        return;
    for (int c = std::max(firstColumn, 0); c < m_columns; ++c) {
        Word& cell = WordAt(c, row);
        if (cell == 0)
            continue;
        // The key cell goes through SetCell, which keeps the index and the filled mark in step;
        // the other cells need only their slot released.
        if (c == m_keyColumn) {
            SetCell(c, row, {});
            continue;
        }
        Release(cell);
        cell = 0;
    }
}

void TextGrid::SetWholeNumberSlowly(int column, int row, long long value) {
    if (!Inside(column, row))
        return;
    // A key cell needs the index updated and a value out of range needs a text slot; SetCell
    // handles both.
    if (column == m_keyColumn || value < SmallestInWord || value > LargestInWord) {
        SetCell(column, row, std::to_string(value));
        return;
    }
    Word& cell = WordAt(column, row);
    Release(cell);
    cell = NumberWord(value);
}

void TextGrid::AppendToCell(int column, int row, std::string_view text) {
    if (!Inside(column, row) || column == m_keyColumn || text.empty())
        return;
    Word& at = WordAt(column, row);
    const Word word = at;
    // A short cell is joined and encoded again, since the result may still be a number: "12" with
    // "3" added becomes 123. From 12 characters on that cannot happen, as a plain number has at
    // most 11 with its sign, so the text can grow in place.
    if (word == 0 || IsNumberWord(word) || m_texts[TextIndex(word)].size() < 12) {
        CellBuffer buffer;
        std::string joined(Text(word, buffer));
        joined += text;
        Store(at, joined);
        return;
    }
    // A long series grows by a sixteenth at a time, not by the double a string would take.
    CompactText& cell = m_texts[TextIndex(word)];
    // A text of 160 characters passes 18 here.
    cell.Append(text, cell.size() / 16 + 8);
}

void TextGrid::IndexColumn(int column) {
    // A column outside the grid turns the index off.
    m_keyColumn = column >= 0 && column < m_columns ? column : -1;
    RebuildIndex();
}

std::uint32_t TextGrid::HashOf(std::string_view text) {
    return static_cast<std::uint32_t>(TableHash(text));
}

void TextGrid::RebuildIndex() {
    m_index.clear();
    m_indexed = 0;
    m_filledKeyRows = 0;
    if (m_keyColumn < 0)
        return;
    for (int r = 0; r < m_rows; ++r)
        IndexAdd(r);
}

void TextGrid::IndexAdd(int row) {
    CellBuffer buffer;
    const std::string_view key = Text(WordAt(m_keyColumn, row), buffer);
    if (key.empty())
        return;
    // The table grows once it would be more than three quarters full: with 16 slots, the 13th
    // entry doubles it to 32. The free slots that remain are what ends every probe loop, and sizes
    // that are powers of two let `mask` replace a division.
    if ((m_indexed + 1) * 4 > m_index.size() * 3) {
        std::vector<Slot> old(std::max<std::size_t>(m_index.size() * 2, 16));
        old.swap(m_index);
        const std::size_t mask = m_index.size() - 1;
        for (const Slot& slot : old) {
            if (slot.row == 0)
                continue;
            // Entries are placed again by their stored hash, without reading the cells.
            std::size_t at = slot.hash & mask;
            while (m_index[at].row != 0)
                at = (at + 1) & mask;
            m_index[at] = slot;
        }
    }
    const std::uint32_t hash = HashOf(key);
    const std::size_t mask = m_index.size() - 1;
    std::size_t at = hash & mask;
    while (m_index[at].row != 0)
        at = (at + 1) & mask;
    // The row is stored plus one because 0 marks a free slot. Rows with the same key each get
    // their own entry.
    m_index[at] = {hash, static_cast<std::uint32_t>(row) + 1};
    ++m_indexed;
}

void TextGrid::IndexRemove(int row) {
    CellBuffer buffer;
    const std::string_view key = Text(WordAt(m_keyColumn, row), buffer);
    if (key.empty() || m_index.empty())
        return;
    const std::size_t mask = m_index.size() - 1;
    std::size_t hole = HashOf(key) & mask;
    // Matching on the row rather than the text removes the right entry when several rows share a
    // key.
    while (m_index[hole].row != static_cast<std::uint32_t>(row) + 1) {
        if (m_index[hole].row == 0)
            return;
        hole = (hole + 1) & mask;
    }
    // Backward-shift deletion: a later slot of the run moves into the hole unless its home
    // lies between the hole and it.
    for (std::size_t next = (hole + 1) & mask; m_index[next].row != 0; next = (next + 1) & mask) {
        const std::size_t home = m_index[next].hash & mask;
        // The second form covers a run that wraps past the table's end. With 16 slots, the hole at
        // 15 and `next` at 1, an entry with home 0 stays, while one with home 15 moves into the
        // hole.
        const bool stays =
            hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!stays) {
            m_index[hole] = m_index[next];
            hole = next;
        }
    }
    m_index[hole] = {};
    --m_indexed;
}

int TextGrid::FindLastRow(int column, std::string_view text, int firstRow) const {
    CellBuffer buffer;
    if (column == m_keyColumn && !text.empty()) {
        // Without slots the mask below would be meaningless, and no row has a key anyway.
        if (m_index.empty())
            return -1;
        const std::uint32_t hash = HashOf(text);
        const std::size_t mask = m_index.size() - 1;
        int last = -1;
        // The whole run is walked, as rows with the same key lie in it in no set order and the
        // highest row must win. The text is compared too, because different texts can share a
        // hash.
        for (std::size_t at = hash & mask; m_index[at].row != 0; at = (at + 1) & mask) {
            const Slot& slot = m_index[at];
            const int row = static_cast<int>(slot.row) - 1;
            if (slot.hash == hash && row > last && Text(WordAt(m_keyColumn, row), buffer) == text)
                last = row;
        }
        return last >= firstRow ? last : -1;
    }
    // A column outside the grid reads as empty, as in Cell, so an empty text matches the last row:
    // with 5 rows and `firstRow` 1 the result is 4.
    if (column < 0 || column >= m_columns)
        return text.empty() && m_rows - 1 >= std::max(firstRow, 0) ? m_rows - 1 : -1;
    for (int r = m_rows - 1; r >= std::max(firstRow, 0); --r) {
        if (Text(WordAt(column, r), buffer) == text)
            return r;
    }
    return -1;
}

int TextGrid::FindFirstEmptyRow(int column) const {
    if (column < 0 || column >= m_columns)
        return -1;
    // Starting at the mark spares repeated adds a new scan of the filled rows. The mark is set to
    // the row found, not past it, since that row stays empty until the caller fills it.
    const int start = column == m_keyColumn ? m_filledKeyRows : 0;
    for (int r = start; r < m_rows; ++r) {
        if (WordAt(column, r) == 0) {
            if (column == m_keyColumn)
                m_filledKeyRows = r;
            return r;
        }
    }
    if (column == m_keyColumn)
        m_filledKeyRows = m_rows;
    return -1;
}

void TextGrid::ClearCells() {
    // Each word must become 0 along with the store being emptied, or it would refer to a slot that
    // is gone. The grid's size and its key column are kept.
    for (std::vector<Word>& block : m_blocks)
        std::ranges::fill(block, 0);
    m_texts.clear();
    m_freeTexts.clear();
    m_index.clear();
    m_indexed = 0;
    m_filledKeyRows = 0;
}

bool TextGrid::operator==(const TextGrid& other) const {
    if (m_rows != other.m_rows || m_columns != other.m_columns)
        return false;
    CellBuffer mine;
    CellBuffer theirs;
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        for (std::size_t at = 0; at < m_blocks[b].size(); ++at) {
            // Texts are compared, not words, because the same text can lie in different slots of
            // the two grids. Fixed rows, fixed columns and the key column play no part in
            // equality.
            if (Text(m_blocks[b][at], mine) != other.Text(other.m_blocks[b][at], theirs))
                return false;
        }
    }
    return true;
}

} // namespace veltrano::db
