#pragma once

#include "db/LineList.h"
#include "db/LineStore.h"
#include "db/TextGrid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::db {

// Columns of the player database `spelardata`.
enum PlayerColumn : int {
    ColTag = 0,
    ColName = 1,
    ColProfit = 2,
    ColGames = 3,
    ColHands = 4,
    ColPfFolds = 5,
    ColPfRaises = 6,
    ColFFolds = 7,
    ColFRaises = 8,
    ColTFolds = 9,
    ColTRaises = 10,
    ColRFolds = 11,
    ColRRaises = 12,
    ColBluffs = 13,
    ColFCanr = 14,
    ColTCanr = 15,
    ColRCanr = 16,
    ColFCanrWin = 17,
    ColTCanrWin = 18,
    ColRCanrWin = 19,
    ColWins = 20,
    ColFCh1Pos = 21,
    ColTCh1Pos = 22,
    ColRCh1Pos = 23,
    ColFCrWin = 24,
    ColTCrWin = 25,
    ColRCrWin = 26,
    ColPfHands = 27,
    ColFHands = 28,
    ColTHands = 29,
    ColRHands = 30,
};

// Columns of the hand table `tempspelardata` that differ from the database's.
enum HandColumn : int {
    HandColFCnr = 14,
    HandColTCnr = 15,
    HandColRCnr = 16,
    HandColWin = 17,
    HandColFCh1Pos = 18,
    HandColTCh1Pos = 19,
    HandColRCh1Pos = 20,
    HandColHaveToCall = 24,
};

inline constexpr int PlayerColumnCount = 31;
inline constexpr int HandColumnCount = 25;

// The data tables of the program, owned by the data holder for the whole run.
class HandJournal;

struct DataTables {
    TextGrid spelardata{PlayerColumnCount, 2, 1, 1};   // the player database (players.dat)
    TextGrid tempspelardata{HandColumnCount, 2, 1, 1}; // the players of one hand
    TextGrid newgraphprofit{1, 1, 0, 0};               // profit series (playerplot.dat)
    IndexedLineList scannedgames;                      // hands counted (games.dat)
    IndexedLineList dealerkeys; // keys of the hands counted from the dealer text (games.dat)
    IndexedLineList handkeys;   // keys of the hands imported from files (games.dat)
    // A print of each counted hand (see HandPrint), by index in `scannedgames` and in
    // `handkeys` (handprints.dat); shorter than its list when hands were counted without one,
    // and 0 for such a hand.
    std::vector<std::uint32_t> gameprints;
    std::vector<std::uint32_t> keyprints;
    LineList historypositions; // where each followed hand-history file was read to
    LineStore spelhistoria;    // the dealer text as read
    LineList activeplayers;
    LineList currentplayers;
    LineList assumedplayers;
    LineList scannedplayers;
    LineList newgamesscanned; // hands counted in this run
    // Where every counted hand is written as it is counted, when set (see HandJournal).
    HandJournal* journal = nullptr;

    DataTables();
};

// Writes the header texts into row 0 of both player tables, over whatever was there.
void WriteHeaders(DataTables& tables);

// The row whose name cell (column 1) equals name exactly, looking at rows 1 and up; the last
// such row when several hold it; 0 for an empty or unknown name.
int FindPlayerRow(const DataTables& tables, std::string_view name);
int FindHandRow(const DataTables& tables, std::string_view name);

// The row of name, adding the player when missing: one row is added, the name goes into the
// first row (from row 0 down) whose name cell is empty, and column 0 of the new last row gets
// "0". An empty name adds nothing and gives 0.
int FindOrAddPlayerRow(DataTables& tables, std::string_view name);
int FindOrAddHandRow(DataTables& tables, std::string_view name);

// The number in a cell; an empty cell is first set to "0". Throws ConversionError when the cell
// holds text that is not a number.
double GetPlayerNumber(DataTables& tables, int column, int row);
double GetHandNumber(DataTables& tables, int column, int row);
// Stores a number in its shortest decimal form.
void SetPlayerNumber(DataTables& tables, int column, int row, double value);
void SetHandNumber(DataTables& tables, int column, int row, double value);

// The profit series text a new series starts with.
inline constexpr std::string_view NewProfitSeries = " 0 ";

// Appends the player's total profit to the row's profit series, first giving the series table
// as many rows as the database (new rows start a new series). Nothing for a row below 1.
void AppendProfitPoint(DataTables& tables, int row);
// Starts the row's profit series anew.
void ResetProfitSeries(DataTables& tables, int row);
// Forgets what was counted of the player in `row`: the profit series starts anew and every
// counter and the profit (columns 2 to 30) are emptied; the row keeps its tag and name. Nothing
// for a row outside 1 .. last.
void ResetPlayerRow(DataTables& tables, int row);

inline constexpr std::size_t GameIdLength = 12;

// The game id of a hand-start line: the (at most) 12 characters after its first "#" (from
// the line's start when it has none).
std::string_view GameIdOf(std::string_view line);
// True, recording the id in `scannedgames` and `newgamesscanned`, when the game id of the line
// has not been counted yet; false otherwise.
bool IsNewGame(DataTables& tables, std::string_view line);

// Besides the ids above, games.dat knows a counted hand by its site and number: a key of 12
// bytes, so that the file stays readable where a line holds at most an id's 12 bytes: "#", the
// site's letter ("D" a hand counted from the dealer text, which names no site; "S" PokerStars,
// "P" Party, "F" Full Tilt, "8" 888) and the hand number in ten digits of base 94 ("!" to "~").
// A number of more than 19 digits is keyed by a hash of its digits. The dealer text's own id
// stays as it was; no dealer line gives an id of this form. A file's hand is known when its
// site key or its number's dealer key is; a dealer hand when its id, its dealer key or any
// site's key of its number is.
inline constexpr char DealerSite = 'D';
std::string HandKey(char site, std::string_view number);
// Whether a line of games.dat is a key rather than a dealer id.
bool IsHandKey(std::string_view line);
bool IsKnownHand(const DataTables& tables, char site, std::string_view number);
// Whether a hand the dealer text numbers `number` is known by a key (the dealer's or a site's).
bool IsKnownDealerNumber(const DataTables& tables, std::string_view number);
// Records a key in `dealerkeys` or `handkeys` (`newgamesscanned` lists the dealer text's ids).
void RecordHandKey(DataTables& tables, std::string key);

// A hand's print: a hash of its players and actions as its source wrote them, kept beside its
// id so that a later hand under a known id is told apart from the hand counted under it. Prints
// are compared only between hands of one source (the dealer text, or the files of one site), as
// two sources write the same hand differently. Never 0, which stands for "no print".
std::uint32_t HandPrint(std::uint64_t hash);
// Keeps the print of the hand counted under `id` (a dealer id of `scannedgames`, or a site's key
// of `handkeys`; a dealer key keeps none). Nothing when the id is not counted.
void RecordHandPrint(DataTables& tables, std::string_view id, std::uint32_t print);
// The print kept for `id`; 0 when it has none.
std::uint32_t HandPrintOf(const DataTables& tables, std::string_view id);

// Hands counted: every dealer id and every site key (a dealer key stands beside its id).
std::size_t CountedHands(const DataTables& tables);

} // namespace veltrano::db
