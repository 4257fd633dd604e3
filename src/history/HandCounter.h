#pragma once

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

// The close of a counted hand: games, showdown wins, first-position checks, check-raise and
// call figures folded from the hand table into the database, the table's chart block kept up
// to date, and a profit point appended for every player of the hand. Names without a database
// row are skipped.
void CloseHand(db::DataTables& tables, PlayersChart& chart, int block);

} // namespace veltrano::history
