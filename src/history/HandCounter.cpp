/*
 * Turns the events of a poker hand into counters in two tables: `spelardata`, which keeps totals
 * per player, and `tempspelardata`, which holds the current hand. A HandTally is begun, told of
 * streets and events, finds the rows and keeps the name lists; CountEvent then writes the figures.
 * Profit, raises and folds reach both tables at once, while flags such as the showdown win wait in
 * the hand table until CloseHand adds them to the totals. CloseHand therefore has to run before
 * ClearHandTable and before the next Begin, which empties the lists it reads.
 */
#include "history/HandCounter.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "db/PlayerDatabase.h"
#include "history/LineHelpers.h"
#include "history/PlayersChart.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace veltrano::history {

namespace {

using namespace db;
using namespace base;

constexpr int FoldColumn[] = {ColPfFolds, ColFFolds, ColTFolds, ColRFolds};
constexpr int RaiseColumn[] = {ColPfRaises, ColFRaises, ColTRaises, ColRRaises};
constexpr int StreetHandsColumn[] = {ColPfHands, ColFHands, ColTHands, ColRHands};
// Flags of the hand table per street; the pre-flop has none.
constexpr int CallNoRaiseFlag[] = {-1, HandColFCnr, HandColTCnr, HandColRCnr};
constexpr int FirstCheckFlag[] = {-1, HandColFCh1Pos, HandColTCh1Pos, HandColRCh1Pos};

bool OnStreet(int street) {
    return street >= 0 && street < ShowdownStreet;
}

double Sum(double a, double b, const char* table, int column, int row) {
    const double sum = a + b;
    // Two finite numbers can still add up to infinity. Throwing here, before the caller writes,
    // leaves the cell with its old value.
    if (!std::isfinite(sum))
        throw ConversionError(std::string(table) + " row " + std::to_string(row) + " column " +
                              std::to_string(column) + ": " + FormatNumber(a) + " + " +
                              FormatNumber(b) + " is out of range");
    return sum;
}

void AddBoth(DataTables& tables, int column, int playerRow, int handRow, double amount) {
    AddPlayerNumber(tables, column, playerRow, amount);
    AddHandNumber(tables, column, handRow, amount);
}

// Counts one decision of a player. At the showdown the street column is passed over but ColHands
// still rises. Posts and wins do not come here, so they add nothing to the hands figures.
void CountAction(DataTables& tables, int playerRow, int handRow, int street) {
    if (OnStreet(street))
        AddPlayerNumber(tables, StreetHandsColumn[street], playerRow, 1);
    AddBoth(tables, ColHands, playerRow, handRow, 1);
}

// Expects money put in as a negative amount: -5 lowers the profit by 5 in both tables and raises
// potTotal by 5.
void PutMoneyIn(DataTables& tables, int playerRow, int handRow, double amount, double& potTotal) {
    AddBoth(tables, ColProfit, playerRow, handRow, amount);
    potTotal -= amount;
}

// Looks at the player's own raises in this hand, from the flop up to and including the given
// street. A pre-flop raise does not matter, since the loop starts at 1, and raises by other
// players are not seen.
bool NoRaisesBefore(DataTables& tables, int handRow, int street) {
    for (int s = 1; s <= street; ++s) {
        if (GetHandNumber(tables, RaiseColumn[s], handRow) != 0)
            return false;
    }
    return true;
}

// The checker sits in early position when at least two players of `currentplayers` come after
// him.
bool ChecksFirst(const DataTables& tables, std::string_view name) {
    const LineList& current = tables.currentplayers;
    const auto it = std::ranges::find(current, name);
    // With five names in the list the first three qualify: the third has index 2, and 5 - 2 - 1 =
    // 2. With two names nobody does, and a name not in the list gives false.
    return it != current.end() && current.end() - it - 1 >= 2;
}

} // namespace

namespace {

// Adds a whole amount to a cell that the table keeps as a number (or that is empty), as the
// general reading, adding and writing would: the sum of two such whole numbers is exact.
bool AddWhole(TextGrid& grid, int column, int row, double amount) {
    const auto whole = WholeValue(amount);
    return whole && grid.AddWholeNumber(column, row, *whole);
}

// A cell that adding 0 leaves as it is: a whole number as the cells write one.
bool KeepsItsText(const std::string& cell) {
    const std::size_t sign = !cell.empty() && cell.front() == '-' ? 1 : 0;
    // Up to 15 digits fit a double exactly. Refused are an empty cell, a lone "-", leading zeros
    // as in "007", and "-0", since writing their value anew could change the text.
    if (cell.size() == sign || cell.size() - sign > 15 || (cell[sign] == '0' && cell.size() > 1))
        return false;
    return std::all_of(cell.begin() + static_cast<std::ptrdiff_t>(sign), cell.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The general sums, for a cell holding text or a sum beyond what a cell keeps as a number: out
// of line, so that the counters' step stays small enough to be inlined where hands are counted.
[[gnu::noinline]] void AddPlayerNumberSlowly(DataTables& tables, int column, int row,
                                             double amount) {
    if (amount == 0 && KeepsItsText(tables.spelardata.Cell(column, row)))
        return;
    SetPlayerNumber(tables, column, row,
                    Sum(GetPlayerNumber(tables, column, row), amount, "spelardata", column, row));
}

[[gnu::noinline]] void AddHandNumberSlowly(DataTables& tables, int column, int row, double amount) {
    SetHandNumber(tables, column, row,
                  Sum(GetHandNumber(tables, column, row), amount, "tempspelardata", column, row));
}

} // namespace

void AddPlayerNumber(DataTables& tables, int column, int row, double amount) {
    if (!AddWhole(tables.spelardata, column, row, amount))
        AddPlayerNumberSlowly(tables, column, row, amount);
}

void AddHandNumber(DataTables& tables, int column, int row, double amount) {
    if (!AddWhole(tables.tempspelardata, column, row, amount))
        AddHandNumberSlowly(tables, column, row, amount);
}

void CountEvent(DataTables& tables, HandEvent event, int playerRow, int handRow, double amount,
                int street, double& potTotal) {
    switch (event) {
    case HandEvent::Fold:
        CountAction(tables, playerRow, handRow, street);
        if (OnStreet(street))
            AddBoth(tables, FoldColumn[street], playerRow, handRow, 1);
        break;
    case HandEvent::Call:
        CountAction(tables, playerRow, handRow, street);
        // Marks a call by a player who has not raised since the flop. The flag is set, not added,
        // so a second call on the street leaves it at 1.
        if (street >= 1 && street <= 3 && NoRaisesBefore(tables, handRow, street))
            tables.tempspelardata.SetCell(CallNoRaiseFlag[street], handRow, "1");
        PutMoneyIn(tables, playerRow, handRow, amount, potTotal);
        break;
    case HandEvent::Post:
        PutMoneyIn(tables, playerRow, handRow, amount, potTotal);
        break;
    case HandEvent::AllIn:
    case HandEvent::Raise:
    case HandEvent::Bet:
        // Bets and all-ins count as raises too, so any of the three, made from the flop on, makes
        // NoRaisesBefore false for the player's later calls in this hand.
        if (OnStreet(street))
            AddBoth(tables, RaiseColumn[street], playerRow, handRow, 1);
        CountAction(tables, playerRow, handRow, street);
        PutMoneyIn(tables, playerRow, handRow, amount, potTotal);
        break;
    case HandEvent::Win:
        // Only a win at the showdown sets the flag; a pot taken earlier adds to the profit alone.
        // potTotal stays as it is, since it counts money put in.
        if (street == ShowdownStreet)
            tables.tempspelardata.SetCell(HandColWin, handRow, "1");
        AddBoth(tables, ColProfit, playerRow, handRow, amount);
        break;
    case HandEvent::Check:
        // Reads `currentplayers`, so HandTally::UpdateCurrentPlayers has to run before the check
        // is counted; otherwise the position is judged from an old list, or from the empty one
        // Begin leaves.
        if (street >= 1 && street <= 3 &&
            ChecksFirst(tables, tables.tempspelardata.Cell(ColName, handRow)))
            tables.tempspelardata.SetCell(FirstCheckFlag[street], handRow, "1");
        CountAction(tables, playerRow, handRow, street);
        break;
    }
}

// Adds the hand's flags to the totals. Profit, folds and raises are left out because CountEvent
// has already put them into `spelardata`; adding them here would count them twice.
void CloseHand(DataTables& tables, PlayersChart* chart, int block,
               std::span<const std::pair<std::string, HandPlayer>> taken) {
    // Closing adds no player, so the rows found first serve to the end; a player the tally took
    // has his rows at hand, the others are looked up.
    auto rowOf = [&](std::string_view name) {
        for (const auto& [player, rows] : taken) {
            if (player == name)
                return rows.row;
        }
        return FindPlayerRow(tables, name);
    };
    auto rowOfHandRow = [&](int handRow) {
        for (const auto& [player, rows] : taken) {
            if (rows.handRow == handRow)
                return rows.row;
        }
        return FindPlayerRow(tables, tables.tempspelardata.Cell(ColName, handRow));
    };
    std::vector<int> activeRows;
    activeRows.reserve(tables.activeplayers.size());
    for (const std::string& name : tables.activeplayers) {
        const int row = rowOf(name);
        activeRows.push_back(row);
        if (row >= 1)
            AddPlayerNumber(tables, ColGames, row, 1);
    }

    // Row 0 of the hand table holds the headers, not a player: a player whose name equals the
    // name header must not have the header texts read as his figures.
    for (int handRow = 1; handRow < tables.tempspelardata.RowCount(); ++handRow) {
        const int row = rowOfHandRow(handRow);
        if (row < 1)
            continue;
        auto hand = [&](int column) { return GetHandNumber(tables, column, handRow); };
        const bool won = hand(HandColWin) == 1;

        AddPlayerNumber(tables, ColWins, row, hand(HandColWin));
        AddPlayerNumber(tables, ColFCh1Pos, row, hand(HandColFCh1Pos));
        AddPlayerNumber(tables, ColTCh1Pos, row, hand(HandColTCh1Pos));
        AddPlayerNumber(tables, ColRCh1Pos, row, hand(HandColRCh1Pos));
        // A check-raise win needs three things in the hand row: the showdown flag, at least one
        // raise on the street and the first-check flag, whose 1 is what gets added. Without that
        // check the raise adds 0.
        if (won) {
            if (hand(ColFRaises) > 0)
                AddPlayerNumber(tables, ColFCrWin, row, hand(HandColFCh1Pos));
            if (hand(ColTRaises) > 0)
                AddPlayerNumber(tables, ColTCrWin, row, hand(HandColTCh1Pos));
            if (hand(ColRRaises) > 0)
                AddPlayerNumber(tables, ColRCrWin, row, hand(HandColRCh1Pos));
        }
        AddPlayerNumber(tables, ColFCanr, row, hand(HandColFCnr));
        AddPlayerNumber(tables, ColTCanr, row, hand(HandColTCnr));
        AddPlayerNumber(tables, ColRCanr, row, hand(HandColRCnr));
        if (won) {
            AddPlayerNumber(tables, ColFCanrWin, row, hand(HandColFCnr));
            AddPlayerNumber(tables, ColTCanrWin, row, hand(HandColTCnr));
            AddPlayerNumber(tables, ColRCanrWin, row, hand(HandColRCnr));
        }
    }

    if (chart != nullptr)
        UpdateTableBlock(*chart, tables, block);

    for (const int row : activeRows)
        AppendProfitPoint(tables, row);
}

void ClearHandTable(DataTables& tables) {
    TextGrid& hand = tables.tempspelardata;
    hand.SetRowCount(2);
    hand.ClearRow(1, 1);
}

void HandTally::Begin() {
    // The copy has to come before the clear: UpdateCurrentPlayers uses the last hand's players
    // until the flop.
    tables.assumedplayers = tables.activeplayers;
    tables.activeplayers.clear();
    tables.currentplayers.clear();
    tables.scannedplayers.clear();
    scanStreet = 0;
    potTotal = 0;
    // The rows of the last hand must go: once ClearHandTable has run, an old handRow could belong
    // to another player.
    m_taken.clear();
}

// Credits the blinds each time it is called with street 1 at a tournament, so the flop must be
// entered once per hand. With bigBlindAmount 100 the last of `activeplayers` gets 100 and the one
// before him 50, in `spelardata` only; the hand table and potTotal keep the posts as counted.
void HandTally::EnterStreet(int street) {
    scanStreet = street;
    if (street != 1 || !isTournament)
        return;
    // The blinds of a tournament hand go back to their posters at the flop.
    const LineList& active = tables.activeplayers;
    const std::size_t count = active.size();
    if (count >= 1) {
        if (const int row = FindPlayerRow(tables, active[count - 1]); row >= 1)
            AddPlayerNumber(tables, ColProfit, row, bigBlindAmount);
    }
    if (count >= 2) {
        if (const int row = FindPlayerRow(tables, active[count - 2]); row >= 1)
            AddPlayerNumber(tables, ColProfit, row, bigBlindAmount / 2);
    }
}

// The list is a copy: after a fold or a new street it is out of date until this is called again.
void HandTally::UpdateCurrentPlayers() {
    tables.currentplayers = scanStreet == 0 ? tables.assumedplayers : tables.scannedplayers;
}

int HandTally::PlayerRow(std::string_view name) {
    return FindOrAddPlayerRow(tables, name);
}

int HandTally::HandRow(std::string_view name) {
    const int row = FindOrAddHandRow(tables, name);
    if (afterHandRow)
        afterHandRow();
    return row;
}

HandPlayer HandTally::Take(HandEvent event, std::string_view name, bool blindPost) {
    if (name.empty())
        return {};
    // The lists are updated before the row lookup because an event can change them even for a
    // player whose rows are already known: a fold after a call takes him out of `scannedplayers`.
    switch (event) {
    case HandEvent::Fold:
        AddActivePlayer(tables, name);
        RemoveScannedPlayer(tables, name);
        break;
    case HandEvent::Post:
        if (blindPost) {
            AddActivePlayer(tables, name);
            AddScannedPlayer(tables, name);
        }
        break;
    case HandEvent::Win:
        AddActivePlayer(tables, name);
        break;
    case HandEvent::Call:
    case HandEvent::AllIn:
    case HandEvent::Raise:
    case HandEvent::Bet:
    case HandEvent::Check:
        AddActivePlayer(tables, name);
        AddScannedPlayer(tables, name);
        break;
    }
    for (const auto& [taken, rows] : m_taken) {
        if (taken.size() == name.size() && taken.front() == name.front() && taken == name)
            return rows;
    }
    const int row = PlayerRow(name);
    const HandPlayer rows{row, HandRow(name)};
    m_taken.emplace_back(name, rows);
    return rows;
}

void HandTally::Count(HandEvent event, const HandPlayer& player, double amount) {
    if (player.row < 1 || player.handRow < 1)
        return;
    CountEvent(tables, event, player.row, player.handRow, amount, scanStreet, potTotal);
}

void HandTally::Event(HandEvent event, std::string_view name, double amount, bool blindPost) {
    if (name.empty())
        return;
    Count(event, Take(event, name, blindPost), amount);
}

void HandTally::SeatNotice(std::string_view name) {
    // Leaves m_taken and the name lists alone, so unless an event names him too, CloseHand looks
    // this player up by name and counts no game for him.
    HandRow(name);
}

} // namespace veltrano::history
