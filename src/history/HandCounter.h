#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano::db {
struct DataTables;
}

namespace veltrano::history {

struct PlayersChart;

// What a dealer line told about a player.
enum class HandEvent { Fold, Call, Post, AllIn, Raise, Bet, Win, Check };

// Streets of the counted hand; street-indexed columns are not touched at the showdown.
inline constexpr int ShowdownStreet = 4;

// Counts one event of the player whose rows are playerRow in `spelardata` and handRow in
// `tempspelardata` (both at least 1) on the street `scanStreet` (0 pre-flop to 4 showdown).
// `amount` is the line's amount: negative for money put in, which is added to the player's
// profit in both tables and taken off `potTotal`. Throws ConversionError when a counter cell is
// not a number or a sum leaves the range of numbers.
void CountEvent(db::DataTables& tables, HandEvent event, int playerRow, int handRow, double amount,
                int scanStreet, double& potTotal);

// Adds `amount` to a number cell of `spelardata` / `tempspelardata` (an empty cell counts as 0).
// Throws ConversionError, leaving the cell as it was, when the sum is not a finite number.
void AddPlayerNumber(db::DataTables& tables, int column, int row, double amount);
void AddHandNumber(db::DataTables& tables, int column, int row, double amount);

// The rows of a player taking part in a counted hand.
struct HandPlayer {
    int row = 0;     // in `spelardata`
    int handRow = 0; // in `tempspelardata`
};

// The close of a counted hand: games, showdown wins, first-position checks, check-raise and
// call figures folded from the hand table into the database, the table's chart block kept up
// to date, and a profit point appended for every player of the hand. Names without a database
// row are skipped.
// A null chart leaves the players chart alone (hands imported from files). `taken` are the
// players whose rows are known already (a tally's), the others' rows are looked up by name.
void CloseHand(db::DataTables& tables, PlayersChart* chart, int block,
               std::span<const std::pair<std::string, HandPlayer>> taken = {});

// Empties the hand table for the next hand: every cell outside row 0 and column 0, and two rows.
void ClearHandTable(db::DataTables& tables);

// Counts one hand event by event, whichever way the hand arrived (dealer text or a hand-history
// file): the street, the name lists (`activeplayers`, `scannedplayers`, `currentplayers`), the
// players' rows and the counters of CountEvent. Begin it, feed it the hand's events in order,
// then CloseHand.
class HandTally {
public:
    explicit HandTally(db::DataTables& tables_) : tables(tables_) { m_taken.reserve(10); }

    db::DataTables& tables;
    bool isTournament = false;
    double bigBlindAmount = 0; // what a tournament's blinds are worth at the flop
    int scanStreet = 0;        // 0 pre-flop, 1 flop, 2 turn, 3 river, 4 showdown
    double potTotal = 0;       // money put in during the hand
    // Called after every hand row found or added (the dealer walk keeps owed money beside it).
    std::function<void()> afterHandRow;

    // Starts the count of a hand: the last hand's players become `assumedplayers`, the other
    // lists start empty.
    void Begin();

    // A street begins: 1 flop, 2 turn, 3 river, 4 showdown. At a tournament the flop gives the
    // last player named so far the big blind back and the one before him half of it.
    void EnterStreet(int street);

    // `currentplayers` as the hand stands: the assumed players before the flop, the scanned
    // players from the flop on. The first-position check rule reads it.
    void UpdateCurrentPlayers();

    // Takes the player named by an event into the lists (a fold leaves `scannedplayers`, a win
    // touches only `activeplayers`, a post only when it is a blind) and gives his rows, adding
    // them when missing. Nothing for an empty name.
    HandPlayer Take(HandEvent event, std::string_view name, bool blindPost = false);

    // Counts the event of a player taken with Take (CountEvent at this street).
    void Count(HandEvent event, const HandPlayer& player, double amount);

    // Take and Count in one, for events whose amount is known. Nothing for an empty name.
    void Event(HandEvent event, std::string_view name, double amount, bool blindPost = false);

    // A seat notice (left the table, cannot enter): the player's hand-table row only.
    void SeatNotice(std::string_view name);

    int PlayerRow(std::string_view name);
    int HandRow(std::string_view name);

    // The players taken so far with their rows, for CloseHand.
    const std::vector<std::pair<std::string, HandPlayer>>& taken() const { return m_taken; }

private:
    // The rows of the players taken so far in this hand: rows are only ever added, so a
    // player's rows stay his for the hand.
    std::vector<std::pair<std::string, HandPlayer>> m_taken;
};

} // namespace veltrano::history
