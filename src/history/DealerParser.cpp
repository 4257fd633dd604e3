#include "history/DealerParser.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "db/LineStore.h"
#include "db/PlayerDatabase.h"
#include "db/TextHash.h"
#include "history/HandCounter.h"
#include "history/LineHelpers.h"
#include "history/RoomKeywords.h"

#include <string>
#include <utility>

namespace veltrano::history {

namespace {

using base::Copy;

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
    const auto value = base::TryParseNumber(text);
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

std::string HandNumberOf(const db::LineStore& lines, capture::RoomFamily family, int olderStart) {
    const std::string_view gameId = KeywordsOf(family).gameId;
    for (int n = olderStart; n >= 1; --n) {
        if (LineHasKeyword(lines, gameId, n) == 0)
            continue;
        const std::string_view line = LineAt(lines, n);
        const std::size_t hash = line.find('#');
        std::size_t end = hash + 1;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9')
            ++end;
        return std::string(line.substr(hash + 1, end - hash - 1));
    }
    return {};
}

std::uint32_t DealerHandPrint(const db::LineStore& lines, capture::RoomFamily family,
                              int olderStart) {
    const std::string_view handStart = KeywordsOf(family).handStart;
    std::uint64_t hash = db::Fnv1aStart;
    for (int n = olderStart; n >= 1; --n) {
        if (n < olderStart && LineHasKeyword(lines, handStart, n) > 0)
            break;
        hash = db::Fnv1a(LineAt(lines, n), hash);
        hash = db::Fnv1a("\n", hash);
    }
    return db::HandPrint(hash);
}

double HandWalk::HaveToCall(int row) {
    if (row < tables.tempspelardata.RowCount())
        return db::GetHandNumber(tables, db::HandColHaveToCall, row);
    if (row <= PresetRows) {
        std::string& owed = m_owedBeyond[static_cast<std::size_t>(row)];
        if (owed.empty())
            owed = "0";
        return base::ParseNumber(owed);
    }
    return 0;
}

void HandWalk::SetHaveToCall(int row, double amount) {
    if (row < tables.tempspelardata.RowCount())
        db::SetHandNumber(tables, db::HandColHaveToCall, row, amount);
    else if (row <= PresetRows)
        m_owedBeyond[static_cast<std::size_t>(row)] = base::FormatNumber(amount);
}

void HandWalk::PresetHaveToCall() {
    for (int row = 1; row <= PresetRows; ++row)
        SetHaveToCall(row, tally.bigBlindAmount);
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
    return tally.scanStreet <= 1 ? tally.bigBlindAmount : 2 * tally.bigBlindAmount;
}

HandWalk::HandWalk(db::DataTables& tables_) : tables(tables_), tally(tables_) {
    tally.afterHandRow = [this] { TakeOverOwed(); };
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

        // Street markers, each overriding the one before.
        for (const auto& [keyword, street] :
             {std::pair{keys.flop, 1}, std::pair{keys.turn, 2}, std::pair{keys.river, 3}}) {
            if (LineHasKeyword(lines, keyword, n) == 0)
                continue;
            tally.EnterStreet(street);
            if (fixedLimit)
                ClearOwedOnTable();
        }
        if (LineHasKeyword(lines, keys.shows, n) > 0)
            tally.EnterStreet(ShowdownStreet);

        tally.UpdateCurrentPlayers();

        if (LineHasKeyword(lines, " cannot enter", n) > 0)
            tally.SeatNotice(CutName(LineAt(lines, n), "cannot"));
        if (LineHasKeyword(lines, " left the", n) > 0)
            tally.SeatNotice(CutName(LineAt(lines, n), "left"));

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
    // An event whose name cuts to nothing names nobody and is not counted.
    auto event = [&](HandEvent kind, std::string_view keyword, bool blindPost, auto&& writeAmount) {
        const std::string name = nameBefore(keyword);
        if (name.empty())
            return;
        const HandPlayer p = tally.Take(kind, name, blindPost);
        tally.Count(kind, p, writeAmount(p));
    };

    if (has(keys.fold))
        event(HandEvent::Fold, has(keys.timedOut) ? keys.timedOut : keys.fold, false,
              [](const HandPlayer&) { return 0.0; });
    if (has(keys.call)) {
        event(HandEvent::Call, keys.call, false, [&](const HandPlayer& p) {
            if (!fixedLimit)
                return amount();
            AppendAmountToLine(lines, n, HaveToCall(p.handRow));
            SetHaveToCall(p.handRow, 0);
            return writtenAmount();
        });
    }
    if (has(keys.post)) {
        const bool blind = has(keys.smallBlind) || has(keys.bigBlind);
        event(HandEvent::Post, keys.post, blind, [&](const HandPlayer& p) {
            if (!paradise)
                return amount();
            const double bigBlind = tally.bigBlindAmount;
            const double posted = has(keys.smallBlind) ? bigBlind / 2 : bigBlind;
            AppendAmountToLine(lines, n, posted);
            SetHaveToCall(p.handRow, HaveToCall(p.handRow) - posted);
            return writtenAmount();
        });
    }
    if (has(keys.allIn)) {
        event(HandEvent::AllIn, keys.allIn, false, [&](const HandPlayer& p) {
            if (!fixedLimit)
                return amount();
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
            return writtenAmount();
        });
    }
    if (has(keys.raise)) {
        event(HandEvent::Raise, keys.raise, false, [&](const HandPlayer& p) {
            if (!fixedLimit)
                return amount();
            const double unit = BetUnit();
            AppendAmountToLine(lines, n, HaveToCall(p.handRow) + unit);
            RaiseEveryoneOwed(unit);
            SetHaveToCall(p.handRow, 0);
            return writtenAmount();
        });
    }
    // Paradise's all-in wording holds its bet wording: the all-in rule alone counts such a
    // line, or one all-in would count twice and its amount would read as two numbers run
    // together.
    if (has(keys.bet) && !has(keys.allIn)) {
        event(HandEvent::Bet, keys.bet, false, [&](const HandPlayer& p) {
            if (!fixedLimit)
                return amount();
            const double unit = BetUnit();
            AppendAmountToLine(lines, n, unit);
            RaiseEveryoneOwed(unit);
            SetHaveToCall(p.handRow, 0);
            return writtenAmount();
        });
    }
    if (WinLine win =
            ReadWinLine(LineAt(lines, n), family, playmoney, writtenPlaymoney, tally.potTotal);
        win.found) {
        if (!win.rewritten.empty())
            SetLineAt(lines, n, win.rewritten);
        tally.Event(HandEvent::Win, win.name, win.amount);
    }
    if (has(keys.check))
        event(HandEvent::Check, keys.check, false, [](const HandPlayer&) { return 0.0; });
}

} // namespace veltrano::history
