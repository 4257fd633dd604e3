#include "db/PlayerDatabase.h"

#include "db/Errors.h"
#include "db/Numbers.h"

#include <array>

namespace veltrano::db {

namespace {

constexpr std::array<const char*, PlayerColumnCount> PlayerHeaders = {
    "",         "Namn",     "Profit",   "Games",     "Hands",     "PF-Folds",  "PF-Raises",
    "F-Folds",  "F-Raises", "T-Folds",  "T-Raises",  "R-Folds",   "R-Raises",  "Bluffs",
    "F-CANR",   "T-CANR",   "R-CANR",   "F-CANRwin", "T-CANRwin", "R-CANRwin", "#Wins",
    "F-CH1POS", "T-CH1POS", "R-CH1POS", "F-CRwin",   "T-CRwin",   "R-CRwin",   "PF-Hands",
    "F-Hands",  "T-Hands",  "R-Hands"};

constexpr std::array<const char*, HandColumnCount> HandHeaders = {
    "",         "Namn",     "Profit",  "Games",     "Hands",    "PF-Folds", "PF-Raises",
    "F-Folds",  "F-Raises", "T-Folds", "T-Raises",  "R-Folds",  "R-Raises", "Bluffs",
    "F-CNR",    "T-CNR",    "R-CNR",   "Win",       "F-CH1POS", "T-CH1POS", "R-CH1POS",
    "PF-hands", "F-hands",  "T-hands", "Havetocall"};

int FindRow(const TextGrid& grid, std::string_view name) {
    if (name.empty())
        return 0;
    const int row = grid.FindLastRow(ColName, name, 1);
    return row < 0 ? 0 : row;
}

int FindOrAddRow(TextGrid& grid, std::string_view name) {
    if (name.empty())
        return 0;
    if (const int row = FindRow(grid, name); row != 0)
        return row;
    grid.SetRowCount(grid.RowCount() + 1);
    const int last = grid.RowCount() - 1;
    grid.SetCell(ColName, grid.FindFirstEmptyRow(ColName), std::string(name));
    grid.SetCell(ColTag, last, "0");
    return FindRow(grid, name);
}

double GetNumber(TextGrid& grid, int column, int row) {
    if (grid.Cell(column, row).empty())
        grid.SetCell(column, row, "0");
    return ParseNumber(grid.Cell(column, row));
}

} // namespace

DataTables::DataTables() {
    spelardata.IndexColumn(ColName);
    tempspelardata.IndexColumn(ColName);
}

void WriteHeaders(DataTables& tables) {
    for (int c = 1; c < PlayerColumnCount; ++c)
        tables.spelardata.SetCell(c, 0, PlayerHeaders[static_cast<std::size_t>(c)]);
    for (int c = 1; c < HandColumnCount; ++c)
        tables.tempspelardata.SetCell(c, 0, HandHeaders[static_cast<std::size_t>(c)]);
}

int FindPlayerRow(const DataTables& tables, std::string_view name) {
    return FindRow(tables.spelardata, name);
}

int FindHandRow(const DataTables& tables, std::string_view name) {
    return FindRow(tables.tempspelardata, name);
}

int FindOrAddPlayerRow(DataTables& tables, std::string_view name) {
    return FindOrAddRow(tables.spelardata, name);
}

int FindOrAddHandRow(DataTables& tables, std::string_view name) {
    return FindOrAddRow(tables.tempspelardata, name);
}

double GetPlayerNumber(DataTables& tables, int column, int row) {
    return GetNumber(tables.spelardata, column, row);
}

double GetHandNumber(DataTables& tables, int column, int row) {
    return GetNumber(tables.tempspelardata, column, row);
}

void SetPlayerNumber(DataTables& tables, int column, int row, double value) {
    tables.spelardata.SetCell(column, row, FormatNumber(value));
}

void SetHandNumber(DataTables& tables, int column, int row, double value) {
    tables.tempspelardata.SetCell(column, row, FormatNumber(value));
}

void AppendProfitPoint(DataTables& tables, int row) {
    if (row <= 0)
        return;
    TextGrid& series = tables.newgraphprofit;
    while (series.RowCount() < tables.spelardata.RowCount()) {
        series.SetRowCount(series.RowCount() + 1);
        series.SetCell(0, series.RowCount() - 1, std::string(NewProfitSeries));
    }
    const double profit = GetPlayerNumber(tables, ColProfit, row);
    series.SetCell(0, row, series.Cell(0, row) + FormatNumber(profit) + " ");
}

void ResetProfitSeries(DataTables& tables, int row) {
    tables.newgraphprofit.SetCell(0, row, std::string(NewProfitSeries));
}

void ResetPlayerRow(DataTables& tables, int row) {
    if (row < 1 || row >= tables.spelardata.RowCount())
        return;
    if (tables.newgraphprofit.RowCount() <= row)
        tables.newgraphprofit.SetRowCount(row + 1);
    ResetProfitSeries(tables, row);
    for (int column = ColProfit; column < PlayerColumnCount; ++column)
        tables.spelardata.SetCell(column, row, "");
}

std::string_view GameIdOf(std::string_view line) {
    // Without a "#" the id is taken from the line's start, as the position arithmetic gives.
    const std::size_t hash = line.find('#');
    return line.substr(hash == std::string_view::npos ? 0 : hash + 1, GameIdLength);
}

bool IsNewGame(DataTables& tables, std::string_view line) {
    const std::string_view id = GameIdOf(line);
    if (tables.scannedgames.Contains(id))
        return false;
    tables.scannedgames.Append(std::string(id));
    tables.newgamesscanned.emplace_back(id);
    return true;
}

} // namespace veltrano::db
