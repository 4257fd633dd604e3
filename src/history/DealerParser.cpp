#include "history/DealerParser.h"

#include "db/Errors.h"
#include "db/LineStore.h"
#include "db/Numbers.h"
#include "db/PlayerDatabase.h"
#include "history/HandCounter.h"
#include "history/LineHelpers.h"
#include "history/RoomKeywords.h"

#include <string>

namespace veltrano::history {

namespace {

using db::Copy;

char At(std::string_view text, long long position) {
    return text[static_cast<std::size_t>(position - 1)];
}

} // namespace

HandStarts FindHandStarts(const db::LineStore& lines, capture::RoomFamily family) {
    const std::string_view handStart = KeywordsOf(family).handStart;
    HandStarts starts;
    for (int n = 0; n < HandStartWindow; ++n) {
        if (LineHasKeyword(lines, handStart, n) == 0)
            continue;
        if (++starts.found == 2) {
            starts.olderStart = n;
            break;
        }
    }
    return starts;
}

bool IsFixedLimitTitle(std::string_view title) {
    return title.find("No Limit") == std::string_view::npos;
}

double TitleBigBlind(std::string_view title, bool fixedLimit) {
    // Walk back from the first blank (no-limit) or the first "/" (fixed-limit) to the nearest
    // "$" (or blank, at fixed-limit); the walk stops at the title's start.
    const long long end = fixedLimit ? Pos("/", title) : Pos(" ", title);
    long long i = end - 1;
    while (i >= 1 && At(title, i) != '$' && !(fixedLimit && At(title, i) == ' '))
        --i;
    const std::string_view text = Copy(title, i + 1, end - i - 1);
    const auto value = db::TryParseNumber(text);
    if (!value)
        throw ConversionError("table title '" + std::string(title) + "': '" + std::string(text) +
                              "' is not a valid number");
    return fixedLimit ? *value : *value / 100;
}

double PostedBigBlind(const db::LineStore& lines, capture::RoomFamily family, int playmoney,
                      int from) {
    const std::string_view bigBlind = KeywordsOf(family).bigBlind;
    for (int n = from; n >= 1; --n) {
        if (LineHasKeyword(lines, bigBlind, n) > 0)
            return -LineAmount(lines, family, playmoney, n);
    }
    return 0;
}

int FindGameIdLine(const db::LineStore& lines, capture::RoomFamily family, int olderStart) {
    const std::string_view gameId = KeywordsOf(family).gameId;
    for (int n = olderStart - 1; n >= 1; --n) {
        if (LineHasKeyword(lines, gameId, n) > 0)
            return n;
    }
    return 0;
}

double HandWalk::HaveToCall(int row) {
    if (row < tables.tempspelardata.RowCount())
        return db::GetHandNumber(tables, db::HandColHaveToCall, row);
    if (row <= PresetRows) {
        std::string& owed = m_owedBeyond[static_cast<std::size_t>(row)];
        if (owed.empty())
            owed = "0";
        return db::ParseNumber(owed);
    }
    return 0;
}

void HandWalk::SetHaveToCall(int row, double amount) {
    if (row < tables.tempspelardata.RowCount())
        db::SetHandNumber(tables, db::HandColHaveToCall, row, amount);
    else if (row <= PresetRows)
        m_owedBeyond[static_cast<std::size_t>(row)] = db::FormatNumber(amount);
}

void HandWalk::PresetHaveToCall() {
    for (int row = 1; row <= PresetRows; ++row)
        SetHaveToCall(row, bigBlindAmount);
}

void HandWalk::TakeOverOwed() {
    db::TextGrid& hand = tables.tempspelardata;
    for (int row = 1; row <= PresetRows && row < hand.RowCount(); ++row) {
        std::string& owed = m_owedBeyond[static_cast<std::size_t>(row)];
        if (owed.empty())
            continue;
        if (hand.Cell(db::HandColHaveToCall, row).empty())
            hand.SetCell(db::HandColHaveToCall, row, owed);
        owed.clear();
    }
}

void HandWalk::RaiseEveryoneOwed(double unit) {
    for (int row = 1; row <= PresetRows; ++row)
        SetHaveToCall(row, HaveToCall(row) + unit);
}

void HandWalk::ClearOwedOnTable() {
    for (int row = 1; row < tables.tempspelardata.RowCount(); ++row)
        db::SetHandNumber(tables, db::HandColHaveToCall, row, 0);
}

double HandWalk::BetUnit() const {
    return scanStreet <= 1 ? bigBlindAmount : 2 * bigBlindAmount;
}

int HandWalk::PlayerRow(std::string_view name) {
    return db::FindOrAddPlayerRow(tables, name);
}

int HandWalk::HandRow(std::string_view name) {
    const int row = db::FindOrAddHandRow(tables, name);
    TakeOverOwed();
    return row;
}

bool HandWalk::Run(int olderStart) {
    const RoomKeywords& keys = KeywordsOf(family);
    const db::LineStore& lines = tables.spelhistoria;
    const bool fixedLimit = family == capture::RoomFamily::Paradise && isFixedLimit;
    int n = olderStart;
    for (;;) {
        --n;
        // A line that is not the dealer's is a player's chat: skip it, and take the next line
        // whatever it is.
        if (!LineBeginsWith(lines, keys.dealerPrefix, n) &&
            !LineBeginsWith(lines, keys.gamePrefix, n))
            --n;

        if (LineHasKeyword(lines, keys.flop, n) > 0) {
            scanStreet = 1;
            if (isTournament) {
                // The blinds of a tournament hand go back to their posters at the flop.
                const db::LineList& active = tables.activeplayers;
                const std::size_t count = active.size();
                if (count >= 1) {
                    if (const int row = db::FindPlayerRow(tables, active[count - 1]); row >= 1)
                        AddPlayerNumber(tables, db::ColProfit, row, bigBlindAmount);
                }
                if (count >= 2) {
                    if (const int row = db::FindPlayerRow(tables, active[count - 2]); row >= 1)
                        AddPlayerNumber(tables, db::ColProfit, row, bigBlindAmount / 2);
                }
            }
            if (fixedLimit)
                ClearOwedOnTable();
        }
        if (LineHasKeyword(lines, keys.turn, n) > 0) {
            scanStreet = 2;
            if (fixedLimit)
                ClearOwedOnTable();
        }
        if (LineHasKeyword(lines, keys.river, n) > 0) {
            scanStreet = 3;
            if (fixedLimit)
                ClearOwedOnTable();
        }
        if (LineHasKeyword(lines, keys.shows, n) > 0)
            scanStreet = ShowdownStreet;

        tables.currentplayers = scanStreet == 0 ? tables.assumedplayers : tables.scannedplayers;

        if (LineHasKeyword(lines, " cannot enter", n) > 0)
            HandRow(std::string(CutName(LineAt(lines, n), "cannot")));
        if (LineHasKeyword(lines, " left the", n) > 0)
            HandRow(std::string(CutName(LineAt(lines, n), "left")));

        ApplyRules(n);

        if (LineHasKeyword(lines, keys.handStart, n) > 0)
            return true;
        if (n <= 0)
            return false;
    }
}

void HandWalk::ApplyRules(int n) {
    const RoomKeywords& keys = KeywordsOf(family);
    db::LineStore& lines = tables.spelhistoria;
    const bool paradise = family == capture::RoomFamily::Paradise;
    const bool fixedLimit = paradise && isFixedLimit;
    auto has = [&](std::string_view keyword) { return LineHasKeyword(lines, keyword, n) > 0; };
    auto nameBefore = [&](std::string_view keyword) {
        return std::string(CutName(LineAt(lines, n), keyword));
    };
    auto amount = [&] { return LineAmount(lines, family, playmoney, n); };
    // What the reader wrote into the line itself counts at a real-money table.
    const int writtenPlaymoney = PlaymoneyForWrittenAmount(playmoney, isPlayMoney);
    auto writtenAmount = [&] { return LineAmount(lines, family, writtenPlaymoney, n); };

    // A player who both acts and keeps his seat: added to both lists, then counted. An event
    // whose name cuts to nothing names nobody and is not counted.
    struct Player {
        int row = 0;
        int handRow = 0;
    };
    auto seat = [&](const std::string& name, bool scanned) {
        AddActivePlayer(tables, name);
        if (scanned)
            AddScannedPlayer(tables, name);
        return Player{PlayerRow(name), HandRow(name)};
    };

    if (has(keys.fold)) {
        const std::string name = nameBefore(has(keys.timedOut) ? keys.timedOut : keys.fold);
        if (!name.empty()) {
            AddActivePlayer(tables, name);
            RemoveScannedPlayer(tables, name);
            const Player p{PlayerRow(name), HandRow(name)};
            CountEvent(tables, HandEvent::Fold, p.row, p.handRow, 0, scanStreet, potTotal);
        }
    }
    if (has(keys.call)) {
        const std::string name = nameBefore(keys.call);
        if (!name.empty()) {
            const Player p = seat(name, true);
            if (fixedLimit) {
                AppendAmountToLine(lines, n, HaveToCall(p.handRow));
                SetHaveToCall(p.handRow, 0);
            }
            CountEvent(tables, HandEvent::Call, p.row, p.handRow,
                       fixedLimit ? writtenAmount() : amount(), scanStreet, potTotal);
        }
    }
    if (has(keys.post)) {
        const std::string name = nameBefore(keys.post);
        if (!name.empty()) {
            Player p;
            if (has(keys.smallBlind) || has(keys.bigBlind)) {
                p = seat(name, true);
            } else {
                p = Player{PlayerRow(name), HandRow(name)};
            }
            if (paradise) {
                const double blind = has(keys.smallBlind) ? bigBlindAmount / 2 : bigBlindAmount;
                AppendAmountToLine(lines, n, blind);
                SetHaveToCall(p.handRow, HaveToCall(p.handRow) - blind);
            }
            CountEvent(tables, HandEvent::Post, p.row, p.handRow,
                       paradise ? writtenAmount() : amount(), scanStreet, potTotal);
        }
    }
    if (has(keys.allIn)) {
        const std::string name = nameBefore(keys.allIn);
        if (!name.empty()) {
            const Player p = seat(name, true);
            if (fixedLimit) {
                // All in for what he owes; into an unopened street an all-in is a bet.
                const double owed = HaveToCall(p.handRow);
                if (owed > 0) {
                    AppendAmountToLine(lines, n, owed);
                } else {
                    const double unit = BetUnit();
                    AppendAmountToLine(lines, n, unit);
                    RaiseEveryoneOwed(unit);
                }
                SetHaveToCall(p.handRow, 0);
            }
            CountEvent(tables, HandEvent::AllIn, p.row, p.handRow,
                       fixedLimit ? writtenAmount() : amount(), scanStreet, potTotal);
        }
    }
    if (has(keys.raise)) {
        const std::string name = nameBefore(keys.raise);
        if (!name.empty()) {
            const Player p = seat(name, true);
            if (fixedLimit) {
                const double unit = BetUnit();
                AppendAmountToLine(lines, n, HaveToCall(p.handRow) + unit);
                RaiseEveryoneOwed(unit);
                SetHaveToCall(p.handRow, 0);
            }
            CountEvent(tables, HandEvent::Raise, p.row, p.handRow,
                       fixedLimit ? writtenAmount() : amount(), scanStreet, potTotal);
        }
    }
    // Paradise's all-in wording holds its bet wording: the all-in rule alone counts such a
    // line, or one all-in would count twice and its amount would read as two numbers run
    // together.
    if (has(keys.bet) && !has(keys.allIn)) {
        const std::string name = nameBefore(keys.bet);
        if (!name.empty()) {
            const Player p = seat(name, true);
            if (fixedLimit) {
                const double unit = BetUnit();
                AppendAmountToLine(lines, n, unit);
                RaiseEveryoneOwed(unit);
                SetHaveToCall(p.handRow, 0);
            }
            CountEvent(tables, HandEvent::Bet, p.row, p.handRow,
                       fixedLimit ? writtenAmount() : amount(), scanStreet, potTotal);
        }
    }
    if (WinLine win = ReadWinLine(LineAt(lines, n), family, playmoney, writtenPlaymoney, potTotal);
        win.found) {
        if (!win.rewritten.empty())
            SetLineAt(lines, n, win.rewritten);
        if (!win.name.empty()) {
            const Player p = seat(win.name, false);
            CountEvent(tables, HandEvent::Win, p.row, p.handRow, win.amount, scanStreet, potTotal);
        }
    }
    if (has(keys.check)) {
        const std::string name = nameBefore(keys.check);
        if (!name.empty()) {
            const Player p = seat(name, true);
            CountEvent(tables, HandEvent::Check, p.row, p.handRow, 0, scanStreet, potTotal);
        }
    }
}

} // namespace veltrano::history
