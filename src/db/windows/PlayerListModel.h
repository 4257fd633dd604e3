#pragma once

#include <QAbstractListModel>

#include <string>

namespace veltrano::db {

struct DataTables;

// The names of the statistics window's player list, read from the tables as the view asks for
// them: the players assumed at the table (`assumedplayers`, in order) or every player of the
// database (the names of `spelardata` rows 1 to the last, empty names included). The row count
// is taken at Show and Follow only, so the view never sees the tables change under it.
class PlayerListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Source { CurrentPlayers, AllPlayers };

    // Starts empty, listing the current players once shown. The tables must outlive the model.
    explicit PlayerListModel(const DataTables& tables, QObject* parent = nullptr);

    Source ListedSource() const { return m_source; }

    // Lists the source afresh: one model reset, whatever the number of players.
    void Show(Source source);
    // Follows the tables after an event: rows appended to the database are inserted and the
    // names above them repainted; anything else lists the source afresh.
    void Follow();

    // The name of a row as the tables hold it (Windows-1252); empty outside the list.
    std::string Name(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The number of names the source holds now.
    int SourceCount() const;

    const DataTables& m_tables;
    Source m_source = Source::CurrentPlayers;
    int m_rows = 0;
};

} // namespace veltrano::db
