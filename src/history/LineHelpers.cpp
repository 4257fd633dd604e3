/*
 * Reads and rewrites lines of dealer text held in a LineStore, and keeps the name lists of a hand.
 * LineAt is the base: the keyword tests, the row lookups and LineAmount go through it, and
 * SetLineAt writes back by the same count from the end. Amounts pass through AmountInLine, which
 * is told where to start; LineAmount normally starts it at a keyword, and ReadWinLine at a keyword
 * or, for a line it has rewritten itself, at the last bracket.
 */
#include "history/LineHelpers.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "db/LineStore.h"
#include "db/PlayerDatabase.h"

#include <algorithm>
#include <string>

namespace veltrano::history {

namespace {

using base::Copy;

// Digits are looked for only at positions 1 to 99 of the text after the keyword.
constexpr std::size_t DigitSearchLength = 99;

void AddOnce(db::LineList& list, std::string_view name) {
    // The names of a hand mostly differ in their first letter: that is looked at first.
    const auto same = [name](const std::string& line) {
        return line.size() == name.size() && (name.empty() || line.front() == name.front()) &&
               line == name;
    };
    if (std::ranges::none_of(list, same))
        list.emplace_back(name);
}

void RemoveWalking(db::LineList& list, std::string_view name) {
    std::size_t i = 0;
    while (i < list.size()) {
        if (list[i] == name)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        ++i;
    }
}

} // namespace

std::string_view LineAt(const db::LineStore& lines, int n) {
    const auto count = static_cast<long long>(lines.Count());
    if (n <= 0 || n > count)
        return {};
    return lines.Line(static_cast<std::size_t>(count - n));
}

int LineHasKeyword(const db::LineStore& lines, std::string_view keyword, int n) {
    return Pos(keyword, LineAt(lines, n));
}

bool LineBeginsWith(const db::LineStore& lines, std::string_view keyword, int n) {
    return !keyword.empty() && LineAt(lines, n).starts_with(keyword);
}

std::string_view CutName(std::string_view line, std::string_view keyword) {
    const long long blank = Pos(" ", line);
    const long long key = Pos(keyword, line);
    // For "> Bob folds" and "folds" the blank is at 2 and the keyword at 7, so 7 - 2 - 2 = 3
    // characters from position 3 give "Bob". A missing keyword makes the count negative and the
    // name empty.
    return Copy(line, blank + 1, key - blank - 2);
}

int FindOrAddPlayerRow(db::DataTables& tables, std::string_view keyword, int n) {
    return db::FindOrAddPlayerRow(tables, CutName(LineAt(tables.spelhistoria, n), keyword));
}

int FindOrAddHandRow(db::DataTables& tables, std::string_view keyword, int n) {
    return db::FindOrAddHandRow(tables, CutName(LineAt(tables.spelhistoria, n), keyword));
}

namespace {

// The amount of a line looked for from position start (1-based; 0 reads from the line's start).
double AmountInLine(std::string_view line, capture::RoomFamily family, int playmoney,
                    long long start) {
    const RoomKeywords& keys = KeywordsOf(family);
    const std::string_view rest = Copy(line, start, static_cast<long long>(line.size()));
    const std::size_t digit = rest.substr(0, DigitSearchLength).find_first_of("0123456789");
    if (digit == std::string_view::npos)
        return 0;

    std::string number;
    bool point = false;
    // From "[$1,250.50]" this takes "1250.50": the comma is skipped and the bracket ends it. Other
    // characters are taken along, so text such as "5abc" fails in ParseNumber.
    for (std::size_t i = digit; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == ' ' || c == ']' || c == ')')
            break;
        if (c == ',')
            continue;
        if (c == '.') {
            if (point)
                break;
            point = true;
        }
        number += c;
    }

    // The whole line is searched, not just the part after start. The break keeps a line with two
    // of these keywords from getting two minus signs.
    for (std::string_view keyword : {keys.call, keys.post, keys.raise, keys.allIn, keys.bet}) {
        if (Pos(keyword, line) > 0) {
            number.insert(0, 1, '-');
            break;
        }
    }
    // Comes before parsing, so with playmoney 0 a line without "$" gives 0 even when its
    // characters form no number.
    if (line.find('$') == std::string_view::npos && playmoney == 0)
        return 0;
    try {
        return base::ParseNumber(number);
    } catch (const ConversionError& error) {
        throw ConversionError("dealer line '" + std::string(line) + "': " + error.what());
    }
}

void EraseAll(std::string& line, std::string_view text) {
    // A search for an empty text succeeds at each position and erases nothing, so the loop would
    // never end.
    if (text.empty())
        return;
    for (std::size_t at = line.find(text); at != std::string::npos; at = line.find(text, at))
        line.erase(at, text.size());
}

double AmountAfterKeyword(std::string_view line, capture::RoomFamily family, int playmoney) {
    const RoomKeywords& keys = KeywordsOf(family);
    // The amount follows the keyword; a "takes it down" line keeps it after the keyword too,
    // so a winner's name with digits in it is never read as the amount.
    int start = 0;
    // There is no break: when several keywords are present, the last one in this order sets the
    // start, wherever it stands in the line. With none, start stays 0 and the line is read from
    // its beginning.
    for (std::string_view keyword :
         {keys.call, keys.post, keys.raise, keys.allIn, keys.bet, keys.wins, keys.takesItDown}) {
        if (const int at = Pos(keyword, line); at > 0)
            start = at;
    }
    if (family == capture::RoomFamily::Paradise && line.find('#') != std::string_view::npos)
        start = Pos("(", line);
    return AmountInLine(line, family, playmoney, start);
}

} // namespace

double LineAmount(const db::LineStore& lines, capture::RoomFamily family, int playmoney, int n) {
    return AmountAfterKeyword(LineAt(lines, n), family, playmoney);
}

WinLine ReadWinLine(std::string_view line, capture::RoomFamily family, int playmoney,
                    int writtenPlaymoney, double pot) {
    const RoomKeywords& keys = KeywordsOf(family);
    WinLine win;
    for (std::string_view keyword : {keys.wins, keys.takesItDown}) {
        if (Pos(keyword, line) == 0)
            continue;
        win.found = true;
        win.name = CutName(line, keyword);
        if (!win.name.empty())
            win.amount = AmountAfterKeyword(line, family, playmoney);
        return win;
    }
    int amountPlaymoney = playmoney;
    if (Pos(keys.takeItDown, line) > 0) {
        win.rewritten = line;
        EraseAll(win.rewritten, keys.takeItDown);
    } else if (Pos(keys.itIsYours, line) > 0) {
        win.rewritten = std::string(line) + " (" + base::FormatNumber(pot) + ")";
        // With a pot of 40, "Dealer: It's yours, Bob" becomes "Dealer: Bob (40)", from which
        // CutName gets "Bob".
        EraseAll(win.rewritten, ItIsYoursText);
        amountPlaymoney = writtenPlaymoney;
    } else {
        return win;
    }
    win.found = true;
    win.name = CutName(win.rewritten, "(");
    if (!win.name.empty()) {
        // A bracket is certain here: without "(" CutName would have given an empty name. rfind
        // counts from 0 and AmountInLine from 1, hence the + 1.
        const std::size_t bracket = win.rewritten.rfind('(');
        win.amount = AmountInLine(win.rewritten, family, amountPlaymoney,
                                  static_cast<long long>(bracket) + 1);
    }
    return win;
}

void SetLineAt(db::LineStore& lines, int n, std::string_view text) {
    const auto count = static_cast<long long>(lines.Count());
    if (n > 0 && n <= count)
        lines.SetLine(static_cast<std::size_t>(count - n), text);
}

void RemoveFromLine(db::LineStore& lines, int n, std::string_view text) {
    std::string line(LineAt(lines, n));
    EraseAll(line, text);
    SetLineAt(lines, n, line);
}

void AppendTextToLine(db::LineStore& lines, int n, std::string_view text) {
    std::string line(LineAt(lines, n));
    line += text;
    SetLineAt(lines, n, line);
}

void AppendAmountToLine(db::LineStore& lines, int n, double amount) {
    std::string text = base::FormatNumber(amount);
    // AmountInLine skips commas, so "2,5" would be read back as 25.
    std::ranges::replace(text, ',', '.');
    AppendTextToLine(lines, n, text);
}

// A name already listed keeps its place. HandTally::EnterStreet relies on this order when it takes
// the last two names for the blinds.
void AddActivePlayer(db::DataTables& tables, std::string_view name) {
    AddOnce(tables.activeplayers, name);
}

void AddScannedPlayer(db::DataTables& tables, std::string_view name) {
    AddOnce(tables.scannedplayers, name);
}

void RemoveScannedPlayer(db::DataTables& tables, std::string_view name) {
    RemoveWalking(tables.scannedplayers, name);
}

void RemoveAssumedPlayer(db::DataTables& tables, std::string_view name) {
    RemoveWalking(tables.assumedplayers, name);
}

bool IsNewGame(db::DataTables& tables, int n) {
    // The store's line is copied first: recording the id must not depend on the line's storage.
    const std::string line(LineAt(tables.spelhistoria, n));
    return db::IsNewGame(tables, line);
}

} // namespace veltrano::history
