#include "db/TextGrid.h"

#include <algorithm>

namespace veltrano::db {

namespace {
const std::string EmptyText;
}

TextGrid::TextGrid(int columns, int rows, int fixedColumns, int fixedRows)
    : m_fixedColumns(fixedColumns), m_fixedRows(fixedRows) {
    SetColumnCount(columns);
    SetRowCount(rows);
}

void TextGrid::SetColumnCount(int columns) {
    columns = std::max(columns, 1);
    if (columns <= m_fixedColumns)
        m_fixedColumns = columns - 1;
    if (m_keyColumn >= columns) {
        m_keyColumn = -1;
        m_index.clear();
    }
    m_cells.resize(static_cast<std::size_t>(columns),
                   std::vector<std::string>(static_cast<std::size_t>(m_rows)));
}

void TextGrid::SetRowCount(int rows) {
    rows = std::max(rows, 1);
    if (rows <= m_fixedRows)
        m_fixedRows = rows - 1;
    if (m_keyColumn >= 0) {
        for (int r = rows; r < m_rows; ++r)
            IndexRemove(r);
    }
    for (auto& column : m_cells)
        column.resize(static_cast<std::size_t>(rows));
    m_rows = rows;
    m_filledKeyRows = std::min(m_filledKeyRows, m_rows);
}

void TextGrid::AppendToCell(int column, int row, std::string_view text) {
    if (column < 0 || row < 0 || column >= ColumnCount() || row >= m_rows || column == m_keyColumn)
        return;
    m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].append(text);
}

const std::string& TextGrid::Cell(int column, int row) const {
    if (column < 0 || row < 0 || column >= ColumnCount() || row >= m_rows)
        return EmptyText;
    return m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

void TextGrid::SetCell(int column, int row, std::string text) {
    if (column < 0 || row < 0 || column >= ColumnCount() || row >= m_rows)
        return;
    std::string& cell = m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    if (column == m_keyColumn) {
        if (cell == text)
            return;
        IndexRemove(row);
        cell = std::move(text);
        IndexAdd(row);
        if (cell.empty())
            m_filledKeyRows = std::min(m_filledKeyRows, row);
        return;
    }
    cell = std::move(text);
}

void TextGrid::IndexColumn(int column) {
    m_keyColumn = column >= 0 && column < ColumnCount() ? column : -1;
    RebuildIndex();
}

void TextGrid::RebuildIndex() {
    m_index.clear();
    m_filledKeyRows = 0;
    if (m_keyColumn < 0)
        return;
    for (int r = 0; r < m_rows; ++r)
        IndexAdd(r);
}

void TextGrid::IndexAdd(int row) {
    const std::string& key = Cell(m_keyColumn, row);
    if (key.empty())
        return;
    std::vector<int>& rows = m_index[key];
    rows.insert(std::upper_bound(rows.begin(), rows.end(), row), row);
}

void TextGrid::IndexRemove(int row) {
    const std::string& key = Cell(m_keyColumn, row);
    if (key.empty())
        return;
    auto it = m_index.find(key);
    if (it == m_index.end())
        return;
    std::vector<int>& rows = it->second;
    auto pos = std::lower_bound(rows.begin(), rows.end(), row);
    if (pos != rows.end() && *pos == row)
        rows.erase(pos);
    if (rows.empty())
        m_index.erase(it);
}

int TextGrid::FindLastRow(int column, std::string_view text, int firstRow) const {
    if (column == m_keyColumn && !text.empty()) {
        auto it = m_index.find(text);
        if (it == m_index.end() || it->second.back() < firstRow)
            return -1;
        return it->second.back();
    }
    for (int r = m_rows - 1; r >= std::max(firstRow, 0); --r) {
        if (Cell(column, r) == text)
            return r;
    }
    return -1;
}

int TextGrid::FindFirstEmptyRow(int column) const {
    if (column < 0 || column >= ColumnCount())
        return -1;
    const int start = column == m_keyColumn ? m_filledKeyRows : 0;
    for (int r = start; r < m_rows; ++r) {
        if (Cell(column, r).empty()) {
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
    for (auto& column : m_cells)
        std::ranges::fill(column, std::string());
    m_index.clear();
    m_filledKeyRows = 0;
}

} // namespace veltrano::db
