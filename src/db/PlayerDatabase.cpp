/*
 * Finds, reads and changes the rows of the player and hand tables, and keeps the lists that tell
 * which hands were counted. Both tables share the same row helpers, in which row 0 holds the
 * headers and doubles as the answer for "no such player". Hands are known by game ids or by
 * compact keys made by HandKey, and each kind has its own list. Prints lie in arrays beside those
 * lists, under the same index, so an id has to be in its list before its print can be recorded.
 */
#include "db/PlayerDatabase.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "db/TextHash.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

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

// An empty name is answered at once, as it would otherwise match rows that have no name yet.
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
    // The table grows by one row first, so there is an empty name cell to find. An earlier row
    // without a name is taken before the new one, so the result need not be the last row.
    const int target = grid.FindFirstEmptyRow(ColName);
    grid.SetCell(ColName, target, name);
    grid.SetWholeNumber(ColTag, last, 0);
    // The name was nowhere below row 0, so the row it went to is the only one holding it.
    return target >= 1 ? target : 0;
}

// Counters are mostly short whole numbers, which the grid keeps as numbers and gives without a
// text.
double GetNumber(TextGrid& grid, int column, int row) {
    if (const auto number = grid.WholeNumber(column, row))
        return static_cast<double>(*number);
    // Reading an empty cell also stores 0 in it, which is why the getters take the tables as
    // non-const.
    if (grid.CellIsEmpty(column, row)) {
        grid.SetWholeNumber(column, row, 0);
        return 0;
    }
    return base::ParseNumber(grid.Cell(column, row));
}

// A whole value is stored as the number it is (its shortest decimal form is its digits).
void SetNumber(TextGrid& grid, int column, int row, double value) {
    if (const auto whole = base::WholeValue(value))
        grid.SetWholeNumber(column, row, *whole);
    else
        grid.SetCell(column, row, base::FormatNumber(value));
}

} // namespace

DataTables::DataTables() {
    // The hand table holds one hand's players: walking its few rows costs less than keeping
    // an index of them for every hand.
    spelardata.IndexColumn(ColName);
}

void WriteHeaders(DataTables& tables) {
    // Starts at column 1, as column 0 has no header text.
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
    SetNumber(tables.spelardata, column, row, value);
}

void SetHandNumber(DataTables& tables, int column, int row, double value) {
    SetNumber(tables.tempspelardata, column, row, value);
}

// The row's profit must be up to date before the call, since the point is read from the table and
// not passed in. Rows of 0 or less, the answer for an unknown player, are ignored.
void AppendProfitPoint(DataTables& tables, int row) {
    if (row <= 0)
        return;
    TextGrid& series = tables.newgraphprofit;
    // Series rows match player rows by number, so the series table is first brought to the same
    // length, each new row beginning with the start text.
    while (series.RowCount() < tables.spelardata.RowCount()) {
        series.SetRowCount(series.RowCount() + 1);
        series.SetCell(0, series.RowCount() - 1, std::string(NewProfitSeries));
    }
    const double profit = GetPlayerNumber(tables, ColProfit, row);
    std::string point = base::FormatNumber(profit);
    point += ' ';
    series.AppendToCell(0, row, point);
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
    // Columns before ColProfit keep their content. The emptied counters read as 0 again through
    // GetPlayerNumber.
    for (int column = ColProfit; column < PlayerColumnCount; ++column)
        tables.spelardata.SetCell(column, row, "");
}

std::string_view GameIdOf(std::string_view line) {
    // Without a "#" the id is taken from the line's start, as the position arithmetic gives.
    const std::size_t hash = line.find('#');
    return line.substr(hash == std::string_view::npos ? 0 : hash + 1, GameIdLength);
}

// Not a plain question: a new id is recorded at once, so a second call with the same id returns
// false.
bool IsNewGame(DataTables& tables, std::string_view line) {
    const std::string_view id = GameIdOf(line);
    if (tables.scannedgames.Contains(id))
        return false;
    tables.scannedgames.Append(std::string(id));
    tables.newgamesscanned.emplace_back(id);
    return true;
}

namespace {

constexpr std::string_view KeySites = "SPF8";
constexpr int KeyDigits = 10;
constexpr char FirstKeyDigit = '!';
// 94 to the power of 10 is above 2 to the power of 64, so ten digits hold any 64-bit value.
constexpr int KeyBase = '~' - '!' + 1; // 94

} // namespace

// Writes the number in base 94, from the last digit back, over a key already filled with '!', the
// zero digit: 93 ends in "~" and 94 ends in "\"!". The key is 12 characters long whatever the
// number. The number is expected to hold decimal digits only.
std::string HandKey(char site, std::string_view number) {
    std::uint64_t value = 0;
    // Any 19 digits fit in 64 bits, while 20 may not, so longer numbers are hashed instead.
    if (number.size() <= 19) {
        for (const char c : number)
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
    } else {
        value = Fnv1a(number);
    }
    std::string key(2 + KeyDigits, FirstKeyDigit);
    key[0] = '#';
    key[1] = site;
    for (int i = KeyDigits - 1; i >= 0 && value > 0; --i) {
        key[static_cast<std::size_t>(2 + i)] = static_cast<char>(FirstKeyDigit + value % KeyBase);
        value /= KeyBase;
    }
    return key;
}

// Must accept whatever HandKey makes for these sites, because PrintsOf uses it to tell keys from
// game ids.
bool IsHandKey(std::string_view line) {
    return line.size() == 2 + KeyDigits && line[0] == '#' &&
           (line[1] == DealerSite || KeySites.find(line[1]) != std::string_view::npos) &&
           std::ranges::all_of(line.substr(2), [](char c) { return c >= '!' && c <= '~'; });
}

// A hand counts as known from its own site's key or from a dealer key with the same number.
bool IsKnownHand(const DataTables& tables, char site, std::string_view number) {
    return tables.handkeys.Contains(HandKey(site, number)) ||
           tables.dealerkeys.Contains(HandKey(DealerSite, number));
}

bool IsKnownDealerNumber(const DataTables& tables, std::string_view number) {
    if (number.empty())
        return false;
    if (tables.dealerkeys.Contains(HandKey(DealerSite, number)))
        return true;
    // The dealer number comes without a site, so it is tried under each letter of KeySites.
    return std::ranges::any_of(
        KeySites, [&](char site) { return tables.handkeys.Contains(HandKey(site, number)); });
}

// Append does not look for duplicates, so callers check first whether the key is known; a second
// copy in handkeys would raise CountedHands.
void RecordHandKey(DataTables& tables, std::string key) {
    if (key.size() > 1 && key[1] == DealerSite)
        tables.dealerkeys.Append(std::move(key));
    else
        tables.handkeys.Append(std::move(key));
}

std::uint32_t HandPrint(std::uint64_t hash) {
    // Folds the upper half of the hash into the lower: 0x0000000100000002 gives 3. Equal halves
    // give 0, which means "no print" elsewhere, so 1 is used instead.
    const auto print = static_cast<std::uint32_t>(hash ^ (hash >> 32));
    return print == 0 ? 1 : print;
}

namespace {

// The list an id is kept in and its prints, or nulls for a dealer key.
template <typename Tables> auto PrintsOf(Tables& tables, std::string_view id) {
    using Prints = decltype(&tables.gameprints);
    // Anything not shaped like a hand key is taken to be a game id.
    if (!IsHandKey(id))
        return std::pair<const IndexedLineList*, Prints>{&tables.scannedgames, &tables.gameprints};
    if (id[1] == DealerSite)
        return std::pair<const IndexedLineList*, Prints>{nullptr, nullptr};
    return std::pair<const IndexedLineList*, Prints>{&tables.handkeys, &tables.keyprints};
}

} // namespace

void RecordHandPrint(DataTables& tables, std::string_view id, std::uint32_t print) {
    const auto [list, prints] = PrintsOf(tables, id);
    // A dealer key has no list here and so ends up as npos, which returns before the null prints
    // pointer is used.
    const std::size_t index = list != nullptr ? list->IndexOf(id) : std::string_view::npos;
    if (index == std::string_view::npos)
        return;
    // Lines without a print get 0 in the gap: for index 5 and 2 prints so far, places 2 to 4
    // become 0.
    if (prints->size() <= index)
        prints->resize(index + 1, 0);
    (*prints)[index] = print;
}

std::uint32_t HandPrintOf(const DataTables& tables, std::string_view id) {
    const auto [list, prints] = PrintsOf(tables, id);
    if (list == nullptr)
        return 0;
    const std::size_t index = list->IndexOf(id);
    // For an unknown id the index is npos, which is past the end of any array and so gives 0.
    return index < prints->size() ? (*prints)[index] : 0;
}

// Dealer keys are not part of the sum.
std::size_t CountedHands(const DataTables& tables) {
    return tables.scannedgames.Count() + tables.handkeys.Count();
}

} // namespace veltrano::db
