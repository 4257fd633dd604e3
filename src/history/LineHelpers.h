#pragma once

#include "base/TextPositions.h"
#include "capture/CaptureState.h"
#include "history/RoomKeywords.h"

#include <string>
#include <string_view>

namespace veltrano::db {
class LineStore;
struct DataTables;
} // namespace veltrano::db

namespace veltrano::history {

// Lines of the dealer text are numbered from the end: line 1 is the last line of the store,
// line Count() the first. Line n <= 0 reads as empty; a line n above the count is absent and
// also reads as empty. Positions in lines are 1-based, 0 meaning "not there".

// Line n counted from the end; empty when n <= 0 or n > the line count.
std::string_view LineAt(const db::LineStore& lines, int n);

using base::Pos;

// The position of keyword in line n; 0 when absent, when line n is absent or the keyword empty.
int LineHasKeyword(const db::LineStore& lines, std::string_view keyword, int n);

// True when line n begins with keyword (never for an empty keyword).
bool LineBeginsWith(const db::LineStore& lines, std::string_view keyword, int n);

// The name in a dealer line: from just after the line's first blank up to two characters
// before keyword (the blank before the keyword is dropped). Empty when that leaves nothing.
std::string_view CutName(std::string_view line, std::string_view keyword);

// The row of the player named in line n before keyword, in `spelardata` or `tempspelardata`,
// adding the player when missing. 0 when the cut name is empty.
int FindOrAddPlayerRow(db::DataTables& tables, std::string_view keyword, int n);
int FindOrAddHandRow(db::DataTables& tables, std::string_view keyword, int n);

// The money amount of line n counted from the end: negative for money put in (the line has the
// call, post, raise, all-in or bet keyword), positive otherwise; 0 when the line holds no digit
// in the 99 characters after its keyword, or holds no "$" while `playmoney` is 0. A "," is a
// thousands separator and skipped; a second "." ends the number. Throws ConversionError when
// the characters taken do not form a number.
double LineAmount(const db::LineStore& lines, capture::RoomFamily family, int playmoney, int n);

// The `playmoney` that reads an amount the reader wrote into a line itself (a Paradise blind, a
// fixed-limit action, the pot of an it-is-yours line): such amounts carry no "$", and count at
// a real-money table (`isPlayMoney` 0) whatever the setting says.
constexpr int PlaymoneyForWrittenAmount(int playmoney, int isPlayMoney) {
    return isPlayMoney == 0 ? 1 : playmoney;
}

// A win line: the wins, takes-it-down, take-it-down or it-is-yours keyword, taken in this order.
struct WinLine {
    bool found = false;
    std::string name;      // the winner; empty when no name can be cut
    double amount = 0;     // what he won (0 when no name could be cut)
    std::string rewritten; // the line as rewritten for reading; empty when it stays as it is
};

// Reads a win line. A take-it-down line loses that keyword, an it-is-yours line loses " It's
// yours," and gets " (" + pot + ")" appended; the winner is then the name before the first "("
// and the amount is read from the last "(", whatever digits the name holds. The appended pot is
// read with writtenPlaymoney (see PlaymoneyForWrittenAmount). Throws ConversionError when the
// amount is not a number.
WinLine ReadWinLine(std::string_view line, capture::RoomFamily family, int playmoney,
                    int writtenPlaymoney, double pot);

// Replaces line n (nothing when line n is absent).
void SetLineAt(db::LineStore& lines, int n, std::string_view text);

// Deletes every occurrence of text from line n.
void RemoveFromLine(db::LineStore& lines, int n, std::string_view text);
// Appends text to line n.
void AppendTextToLine(db::LineStore& lines, int n, std::string_view text);
// Appends the number to line n in its shortest form with "." as decimal point, no blank between.
void AppendAmountToLine(db::LineStore& lines, int n, double amount);

// Appends name to `activeplayers` / `scannedplayers` unless a line of it already equals name.
void AddActivePlayer(db::DataTables& tables, std::string_view name);
void AddScannedPlayer(db::DataTables& tables, std::string_view name);
// Deletes the lines equal to name from `scannedplayers` / `assumedplayers`, walking from the
// top; after a deletion the walk goes on at the next index, so of two equal lines in a row only
// the first goes.
void RemoveScannedPlayer(db::DataTables& tables, std::string_view name);
void RemoveAssumedPlayer(db::DataTables& tables, std::string_view name);

// True, recording the hand's id (the 12 characters after the first "#" of line n) in
// `scannedgames` and `newgamesscanned`, when that id has not been counted yet.
bool IsNewGame(db::DataTables& tables, int n);

} // namespace veltrano::history
