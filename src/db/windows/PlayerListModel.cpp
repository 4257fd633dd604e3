/*
 * Feeds a Qt list view from the live tables without copying the names. The view asks `data` for a
 * row, which reads it through `Name` from the chosen source. Only the row count is cached, and
 * `Show` and `Follow` change it between the begin and end calls Qt requires.
 */
#include "db/windows/PlayerListModel.h"

#include "app/TextConversion.h"
#include "db/PlayerDatabase.h"

namespace veltrano::db {

PlayerListModel::PlayerListModel(const DataTables& tables, QObject* parent)
    : QAbstractListModel(parent), m_tables(tables) {}

void PlayerListModel::Show(Source source) {
    beginResetModel();
    m_source = source;
    m_rows = SourceCount();
    endResetModel();
}

void PlayerListModel::Follow() {
    const int rows = SourceCount();
    // The assumed players change as a whole; the database only grows between resets, and a
    // counted hand may also write a name into an empty row above the new ones.
    if (m_source == Source::CurrentPlayers || rows < m_rows || m_rows == 0) {
        // An empty list must come this way, since the repaint below needs a valid last index.
        Show(m_source);
        return;
    }
    const int shown = m_rows;
    if (rows > shown) {
        // Both ends are inclusive: growing from 5 to 7 rows inserts rows 5 to 6.
        beginInsertRows({}, shown, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    emit dataChanged(index(0), index(shown - 1), {Qt::DisplayRole});
}

std::string PlayerListModel::Name(int row) const {
    if (row < 0 || row >= m_rows)
        return {};
    // Table row 0 is not listed, so list row 0 reads table row 1.
    if (m_source == Source::AllPlayers)
        return m_tables.spelardata.Cell(ColName, row + 1);
    const LineList& players = m_tables.assumedplayers;
    return static_cast<std::size_t>(row) < players.size() ? players[static_cast<std::size_t>(row)]
                                                          : std::string();
}

int PlayerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

QVariant PlayerListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows)
        return {};
    return app::FromWindows1252(Name(index.row()));
}

int PlayerListModel::SourceCount() const {
    if (m_source == Source::AllPlayers)
        return m_tables.spelardata.RowCount() - 1;
    return static_cast<int>(m_tables.assumedplayers.size());
}

} // namespace veltrano::db
