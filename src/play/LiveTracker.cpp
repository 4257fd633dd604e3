#include "play/LiveTracker.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/TextPositions.h"
#include "capture/CaptureState.h"
#include "db/PlayerDatabase.h"
#include "history/ChatScan.h"
#include "history/DealerParser.h"
#include "history/LineHelpers.h"
#include "history/RoomKeywords.h"
#include "play/Advisor.h"
#include "ui/Settings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltrano::play {

namespace {

using history::LineAt;
using history::LineHasKeyword;

// The hand table's columns by street: folds and raises (pre-flop .. river), the called-without-
// raising flags and the check-in-early-position flags (flop .. river).
constexpr std::array<int, 4> FoldColumns = {db::ColPfFolds, db::ColFFolds, db::ColTFolds,
                                            db::ColRFolds};
constexpr std::array<int, 4> RaiseColumns = {db::ColPfRaises, db::ColFRaises, db::ColTRaises,
                                             db::ColRRaises};
constexpr std::array<int, 4> CheckColumns = {0, db::HandColFCh1Pos, db::HandColTCh1Pos,
                                             db::HandColRCh1Pos};

// Rows 1 to this owe money at a Paradise fixed-limit table also before they are in the table.
constexpr int OwedRows = 15;

} // namespace

// What a run over the current hand's lines keeps besides the tables.
struct TrackerCarry {
    double heroBlinds = 0;    // money the user posted as blinds (positive)
    double heroStreetBet = 0; // money the user put in on this street by his actions (positive)
    // Money owed by rows 1..15 that the hand table does not have yet.
    std::array<std::optional<double>, OwedRows + 1> owedBeyond{};
    // The names the rules took out of the assumed players, in order.
    db::LineList unassumed;
};

namespace {

// One run over the current hand's lines.
class HandTracker {
public:
    HandTracker(PlayContext& context, int handStart, TrackerCarry carry = {})
        : heroBlinds(carry.heroBlinds), heroStreetBet(carry.heroStreetBet), m_c(context),
          m_live(context.play.live), m_tables(context.tables), m_lines(context.tables.spelhistoria),
          m_keys(history::KeywordsOf(context.capture.roomFamily)),
          m_paradise(context.capture.roomFamily == capture::RoomFamily::Paradise),
          m_fixedLimit(m_paradise && context.scan.isFixedLimit),
          m_bigBlind(context.scan.bigBlindAmount), m_handStart(handStart),
          m_owedBeyond(carry.owedBeyond), m_unassumed(std::move(carry.unassumed)) {}

    // Applies the lines from `from` (the hand's start line on a first run) to the end; gives
    // the first line not taken for good: 0 when every line was, or a player's chat line at
    // the end, whose partner line is not printed yet.
    int Run(int from);
    TrackerCarry Carry() const { return {heroBlinds, heroStreetBet, m_owedBeyond, m_unassumed}; }
    double heroBlinds = 0;    // money the user posted as blinds (positive)
    double heroStreetBet = 0; // money the user put in on this street by his actions (positive)

private:
    bool Has(std::string_view keyword, int n) const {
        return LineHasKeyword(m_lines, keyword, n) > 0;
    }
    std::string NameBefore(std::string_view keyword, int n) const {
        return std::string(history::CutName(LineAt(m_lines, n), keyword));
    }
    double Amount(int n) const {
        return history::LineAmount(m_lines, m_c.capture.roomFamily, m_c.settings.playmoney, n);
    }
    // The amount of a line into which the tracker wrote the amount itself.
    double WrittenAmount(int n) const {
        return history::LineAmount(m_lines, m_c.capture.roomFamily, WrittenPlaymoney(), n);
    }
    int WrittenPlaymoney() const {
        return history::PlaymoneyForWrittenAmount(m_c.settings.playmoney, m_c.capture.isPlayMoney);
    }
    int Row(const std::string& name);
    double Number(int column, int row) { return db::GetHandNumber(m_tables, column, row); }
    void AddNumber(int column, int row, double value) {
        db::SetHandNumber(m_tables, column, row, Number(column, row) + value);
    }
    void ClearColumn(int column);
    double HaveToCall(int row);
    void SetHaveToCall(int row, double amount);
    double BetUnit() const { return m_live.street <= Flop ? m_bigBlind : 2 * m_bigBlind; }
    void StreetReset();
    void PutIn(int row, const std::string& name, double amount, bool toBluffs);
    void ApplyRules(int n);

    PlayContext& m_c;
    LiveHand& m_live;
    db::DataTables& m_tables;
    db::LineStore& m_lines;
    const history::RoomKeywords& m_keys;
    bool m_paradise;
    bool m_fixedLimit;
    double m_bigBlind;
    int m_handStart;
    std::array<std::optional<double>, OwedRows + 1> m_owedBeyond;
    db::LineList m_unassumed;
    void Unassume(const std::string& name) {
        history::RemoveAssumedPlayer(m_tables, name);
        m_unassumed.push_back(name);
    }
};

int HandTracker::Row(const std::string& name) {
    db::TextGrid& hand = m_tables.tempspelardata;
    const int before = hand.RowCount();
    const int row = db::FindOrAddHandRow(m_tables, name);
    // A player who joins the table takes over what his row already owed.
    for (int r = before; r < hand.RowCount() && r <= OwedRows; ++r) {
        if (auto& owed = m_owedBeyond[static_cast<std::size_t>(r)]) {
            db::SetHandNumber(m_tables, db::HandColHaveToCall, r, *owed);
            owed.reset();
        }
    }
    return row;
}

void HandTracker::ClearColumn(int column) {
    db::TextGrid& hand = m_tables.tempspelardata;
    for (int row = 1; row < hand.RowCount(); ++row)
        hand.SetCell(column, row, {});
}

double HandTracker::HaveToCall(int row) {
    if (row < m_tables.tempspelardata.RowCount())
        return Number(db::HandColHaveToCall, row);
    if (row <= OwedRows)
        return m_owedBeyond[static_cast<std::size_t>(row)].value_or(0);
    return 0;
}

void HandTracker::SetHaveToCall(int row, double amount) {
    if (row < m_tables.tempspelardata.RowCount())
        db::SetHandNumber(m_tables, db::HandColHaveToCall, row, amount);
    else if (row <= OwedRows)
        m_owedBeyond[static_cast<std::size_t>(row)] = amount;
}

void HandTracker::StreetReset() {
    m_live.amountToCall = 0;
    heroStreetBet = 0;
    if (m_fixedLimit) {
        for (int row = 1; row < m_tables.tempspelardata.RowCount(); ++row)
            m_tables.tempspelardata.SetCell(db::HandColHaveToCall, row, "0");
    }
    ClearColumn(db::ColBluffs);
    ClearColumn(db::ColProfit);
}

// The money of a call, all-in, bet or raise line: into the player's street balance and the pot.
void HandTracker::PutIn(int row, const std::string& name, double amount, bool toBluffs) {
    if (toBluffs)
        AddNumber(db::ColBluffs, row, amount);
    AddNumber(db::ColProfit, row, amount);
    history::AddScannedPlayer(m_tables, name);
    m_live.handPot -= amount;
    if (row == 1)
        heroStreetBet -= amount;
}

int HandTracker::Run(int from) {
    // Every seat owes the big blind when a fixed-limit hand begins (as when a hand is counted),
    // so that the amounts written into the pre-flop lines are what each player paid.
    if (m_fixedLimit && from == m_handStart) {
        for (int row = 1; row <= OwedRows; ++row)
            SetHaveToCall(row, m_bigBlind);
    }
    int untaken = 0;
    for (int n = from;; --n) {
        const int examined = n;
        // A line that is not the dealer's is a player's chat: skip it, and take the next line
        // whatever it is.
        if (!history::LineBeginsWith(m_lines, m_keys.dealerPrefix, n) &&
            !history::LineBeginsWith(m_lines, m_keys.gamePrefix, n))
            --n;
        ApplyRules(n);
        if (n <= 0) {
            // Past the last line only the chosen players are set again, which the next run
            // does too; a chat line at the very end is looked at again then.
            untaken = n < examined && examined >= 1 ? examined : 0;
            break;
        }
    }
    return untaken;
}

void HandTracker::ApplyRules(int n) {
    db::DataTables& t = m_tables;
    LiveHand& live = m_live;
    const auto has = [&](std::string_view keyword) { return Has(keyword, n); };

    if (has(m_keys.holeCards)) {
        live.street = Preflop;
        ClearColumn(db::ColBluffs);
    }
    if (has(m_keys.flop)) {
        live.street = Flop;
        m_c.play.preflopCheck = {};
        StreetReset();
    }
    if (has(m_keys.turn)) {
        live.street = Turn;
        StreetReset();
    }
    if (has(m_keys.river)) {
        live.street = River;
        StreetReset();
    }
    if (has(" mucked") || has(" shows ") || has(" show ")) {
        live.street = NoHand;
        live.amountToCall = 0;
    }
    t.currentplayers = live.street != Preflop ? t.scannedplayers : t.assumedplayers;

    // An event whose name cuts to nothing names nobody: it is passed over, as when the hand
    // is counted.
    for (std::string_view keyword : {m_keys.cannotEnter, m_keys.leftTable}) {
        if (!has(keyword))
            continue;
        const std::string name = NameBefore(keyword, n);
        if (name.empty())
            continue;
        history::RemoveScannedPlayer(t, name);
        Unassume(name);
    }
    if (has(m_keys.fold)) {
        const std::string name =
            NameBefore(has(m_keys.timedOut) ? m_keys.timedOut : m_keys.fold, n);
        if (!name.empty()) {
            const int row = Row(name);
            AddNumber(db::ColHands, row, 1);
            if (live.street < NoHand)
                AddNumber(FoldColumns[static_cast<std::size_t>(live.street)], row, 1);
            history::RemoveScannedPlayer(t, name);
            Unassume(name);
        }
    }
    if (has(m_keys.call)) {
        const std::string name = NameBefore(m_keys.call, n);
        if (!name.empty()) {
            const int row = Row(name);
            AddNumber(db::ColHands, row, 1);
            // Called without having bet or raised on the earlier post-flop streets.
            const auto zero = [&](int column) { return Number(column, row) == 0; };
            if (live.street == Flop && zero(db::ColFRaises))
                t.tempspelardata.SetCell(db::HandColFCnr, row, "1");
            if (live.street == Turn && zero(db::ColFRaises) && zero(db::ColTRaises))
                t.tempspelardata.SetCell(db::HandColTCnr, row, "1");
            if (live.street == River && zero(db::ColFRaises) && zero(db::ColTRaises) &&
                zero(db::ColRRaises))
                t.tempspelardata.SetCell(db::HandColRCnr, row, "1");
            if (m_fixedLimit) {
                history::AppendAmountToLine(m_lines, n, HaveToCall(row));
                SetHaveToCall(row, 0);
            }
            PutIn(row, name, m_fixedLimit ? WrittenAmount(n) : Amount(n), false);
        }
    }
    if (has(m_keys.post)) {
        const std::string name = NameBefore(m_keys.post, n);
        if (!name.empty()) {
            const int row = Row(name);
            const bool blind = has(m_keys.smallBlind) || has(m_keys.bigBlind);
            if (m_paradise) {
                const double posted = has(m_keys.smallBlind) ? m_bigBlind / 2 : m_bigBlind;
                history::AppendAmountToLine(m_lines, n, posted);
                SetHaveToCall(row, HaveToCall(row) - posted);
            }
            const double amount = m_paradise ? WrittenAmount(n) : Amount(n);
            AddNumber(db::ColProfit, row, amount);
            if (blind)
                history::AddScannedPlayer(t, name);
            live.handPot -= amount;
            if (row == 1)
                heroBlinds -= amount;
        }
    }
    if (has(m_keys.allIn)) {
        const std::string name = NameBefore(m_keys.allIn, n);
        if (!name.empty()) {
            const int row = Row(name);
            AddNumber(db::ColHands, row, 1);
            if (live.street < NoHand)
                AddNumber(RaiseColumns[static_cast<std::size_t>(live.street)], row, 1);
            if (m_fixedLimit) {
                // All in for what he owes; into an unopened street an all-in is a bet.
                const double owed = HaveToCall(row);
                const double unit = BetUnit();
                history::AppendAmountToLine(m_lines, n, owed > 0 ? owed : unit);
                if (!(owed > 0)) {
                    for (int r = 1; r <= OwedRows; ++r)
                        SetHaveToCall(r, HaveToCall(r) + unit);
                }
                SetHaveToCall(row, 0);
            }
            PutIn(row, name, m_fixedLimit ? WrittenAmount(n) : Amount(n), false);
            // An all-in for less than the bet does not lower what the others must add.
            live.amountToCall = std::max(live.amountToCall, -Number(db::ColProfit, row));
        }
    }
    for (const bool isRaise : {true, false}) {
        const std::string_view keyword = isRaise ? m_keys.raise : m_keys.bet;
        if (!has(keyword))
            continue;
        // Paradise's all-in wording holds its bet wording: the all-in rule alone counts such a
        // line, as the dealer-text reader does.
        if (!isRaise && has(m_keys.allIn))
            continue;
        const std::string name = NameBefore(keyword, n);
        if (name.empty())
            continue;
        const int row = Row(name);
        AddNumber(db::ColHands, row, 1);
        if (live.street < NoHand)
            AddNumber(RaiseColumns[static_cast<std::size_t>(live.street)], row, 1);
        if (m_fixedLimit) {
            const double unit = BetUnit();
            history::AppendAmountToLine(m_lines, n, isRaise ? HaveToCall(row) + unit : unit);
            for (int r = 1; r <= OwedRows; ++r)
                SetHaveToCall(r, HaveToCall(r) + unit);
            SetHaveToCall(row, 0);
        }
        PutIn(row, name, m_fixedLimit ? WrittenAmount(n) : Amount(n), true);
        live.amountToCall = -Number(db::ColProfit, row);
    }
    // A win line ends the hand: nothing is owed and nothing is left to advise. The line is
    // read as the dealer-text reader reads it, but left as it stands.
    if (const history::WinLine win =
            history::ReadWinLine(LineAt(m_lines, n), m_c.capture.roomFamily, m_c.settings.playmoney,
                                 WrittenPlaymoney(), live.handPot);
        win.found && !win.name.empty()) {
        const int row = Row(win.name);
        t.tempspelardata.SetCell(db::HandColWin, row, "1");
        AddNumber(db::ColProfit, row, win.amount);
        live.handPot = 0;
        live.amountToCall = 0;
        live.street = NoHand;
    }
    if (has(m_keys.check)) {
        const std::string name = NameBefore(m_keys.check, n);
        if (!name.empty()) {
            const int row = Row(name);
            if (live.street >= Flop && live.street <= River) {
                const auto& current = t.currentplayers;
                const auto at = std::find(current.begin(), current.end(), name);
                if (at != current.end() && current.end() - at >= 3)
                    t.tempspelardata.SetCell(CheckColumns[static_cast<std::size_t>(live.street)],
                                             row, "1");
            }
            AddNumber(db::ColHands, row, 1);
            history::AddScannedPlayer(t, name);
        }
    }
}

// The players seated for the new hand, from the lines since the previous hand's start: who
// acted stays, who left, was refused entry or was folded by the clock goes.
void LookBack(db::DataTables& t, const history::RoomKeywords& keys, int from) {
    const db::LineStore& lines = t.spelhistoria;
    for (int n = from; n >= 1; --n) {
        // A dozen keywords are looked for in each line, which nothing here changes: it is
        // fetched once.
        const std::string_view line = LineAt(lines, n);
        const auto has = [&](std::string_view keyword) { return base::Pos(keyword, line) > 0; };
        const auto name = [&](std::string_view keyword) {
            return std::string(history::CutName(line, keyword));
        };
        const auto remove = [&](std::string_view keyword) {
            if (const std::string who = name(keyword); !who.empty())
                history::RemoveScannedPlayer(t, who);
        };
        const auto add = [&](std::string_view keyword) {
            if (const std::string who = name(keyword); !who.empty())
                history::AddScannedPlayer(t, who);
        };
        if (has(keys.cannotEnter))
            remove(keys.cannotEnter);
        if (has(keys.leftTable))
            remove(keys.leftTable);
        const bool fold = has(keys.fold);
        const bool timedOut = has(keys.timedOut);
        if (fold && timedOut)
            remove(keys.timedOut);
        if (fold && !timedOut)
            add(keys.fold);
        for (std::string_view keyword : {keys.call, keys.check, keys.raise, keys.bet, keys.allIn,
                                         keys.bigBlind, keys.smallBlind}) {
            if (has(keyword))
                add(keyword);
        }
    }
}

// The game id of the hand starting at line `start`: from the first line at or after the start
// that has the game-id keyword; empty when there is none yet.
std::string GameIdFrom(const db::LineStore& lines, const history::RoomKeywords& keys, int start) {
    for (int n = start; n >= 0; --n) {
        if (LineHasKeyword(lines, keys.gameId, n) > 0)
            return std::string(db::GameIdOf(LineAt(lines, n)));
    }
    return {};
}

} // namespace

// What the last pass over the current hand left. The next tick goes on from it when the lines
// it read are still there as they were (and the table reads as it did): the lines since the
// previous hand's start are hashed, and the new ones are applied alone. Everything else is a
// pass from the hand's start, as on the first tick.
struct LivePass {
    // Where the lines stand, counted from the text's first line.
    std::size_t previousStart = 0; // the previous hand's start line
    std::size_t handStart = 0;     // the current hand's start line
    std::size_t end = 0;           // the line count: lines after this are new
    std::size_t untaken = 0;       // the first line to apply on the next tick
    std::string read;              // the lines previousStart .. end - 1, each ended by "\n"
    // What the pass read besides the lines.
    capture::RoomFamily family = capture::RoomFamily::Prima;
    int playmoney = 0;
    int isPlayMoney = 0;
    bool isFixedLimit = false;
    double bigBlind = 0;
    std::string userRow; // the hand table's row 1 before the pass (see UserRow)
    // What it left.
    db::LineList lookedBack; // the seated players as the lines since the previous start say
    db::TextGrid hand;
    db::LineList currentplayers;
    db::LineList scannedplayers;
    int street = NoHand;
    double handPot = 0;
    double amountToCall = 0;
    TrackerCarry carry;
};

namespace {

// The hand table's row 1, its cells each ended by "\n" (no cell holds one).
std::string UserRow(const db::TextGrid& hand) {
    std::string cells;
    db::TextGrid::CellBuffer buffer;
    for (int column = 0; column < hand.ColumnCount(); ++column) {
        cells += hand.CellText(column, 1, buffer);
        cells += '\n';
    }
    return cells;
}

bool UserRowIs(const db::TextGrid& hand, std::string_view cells) {
    std::size_t at = 0;
    db::TextGrid::CellBuffer buffer;
    for (int column = 0; column < hand.ColumnCount(); ++column) {
        const std::string_view cell = hand.CellText(column, 1, buffer);
        if (cells.size() < at + cell.size() + 1 || cells.compare(at, cell.size(), cell) != 0 ||
            cells[at + cell.size()] != '\n')
            return false;
        at += cell.size() + 1;
    }
    return at == cells.size();
}

// Whether lines from .. from + n - 1 are `read`, each ended by "\n".
bool LinesAre(const db::LineStore& lines, std::size_t from, std::size_t to, std::string_view read) {
    std::size_t at = 0;
    for (std::size_t i = from; i < to; ++i) {
        const std::string_view line = lines.Line(i);
        if (read.size() < at + line.size() + 1 || read.compare(at, line.size(), line) != 0 ||
            read[at + line.size()] != '\n')
            return false;
        at += line.size() + 1;
    }
    return at == read.size();
}

void AppendLines(const db::LineStore& lines, std::size_t from, std::size_t to, std::string& read) {
    for (std::size_t i = from; i < to; ++i) {
        read += lines.Line(i);
        read += '\n';
    }
}

// Whether the tick can go on from the last pass: the same hand, table and user row, and the
// lines read then unchanged.
bool GoesOn(const LivePass& pass, const PlayContext& c, std::size_t previousStart,
            std::size_t handStart) {
    const db::LineStore& lines = c.tables.spelhistoria;
    return pass.previousStart == previousStart && pass.handStart == handStart &&
           pass.end <= lines.Count() && pass.family == c.capture.roomFamily &&
           pass.playmoney == c.settings.playmoney && pass.isPlayMoney == c.capture.isPlayMoney &&
           pass.isFixedLimit == c.scan.isFixedLimit && pass.bigBlind == c.scan.bigBlindAmount &&
           UserRowIs(c.tables.tempspelardata, pass.userRow) &&
           LinesAre(lines, previousStart, pass.end, pass.read);
}

} // namespace

void TrackLiveHand(PlayContext& context) {
    LiveHand& live = context.play.live;
    db::DataTables& t = context.tables;
    const history::RoomKeywords& keys = history::KeywordsOf(context.capture.roomFamily);
    capture::StatusView& status = context.capture.status;
    const bool handCounted = context.scan.handsCounted != live.handsCountedSeen;
    live.handsCountedSeen = context.scan.handsCounted;
    // A counted hand lets the card reader's Paradise deck message show once more.
    if (handCounted)
        context.play.cardReader.paradiseMessageArmed = true;

    live.handPot = 0;
    live.amountToCall = 0;

    const db::LineStore& lines = t.spelhistoria;
    const std::size_t count = lines.Count();
    const history::HandStarts previous =
        history::FindHandStarts(t.spelhistoria, context.capture.roomFamily);
    int current = -1;
    for (int n = 0; n < history::HandStartWindow; ++n) {
        if (LineHasKeyword(t.spelhistoria, keys.handStart, n) > 0) {
            current = n;
            break;
        }
    }
    const bool tracked = previous.found == 2 && current >= 0;
    const std::size_t previousStart = count - static_cast<std::size_t>(previous.olderStart);
    const std::size_t handStart = count - static_cast<std::size_t>(std::max(current, 0));
    std::shared_ptr<LivePass> pass = std::move(live.pass);
    const bool goesOn = tracked && pass && GoesOn(*pass, context, previousStart, handStart);
    db::TextGrid& hand = t.tempspelardata;
    t.assumedplayers.clear();
    t.scannedplayers.clear();
    if (goesOn) {
        t.scannedplayers = std::move(pass->lookedBack);
        LookBack(t, keys, static_cast<int>(count - pass->end));
    } else {
        LookBack(t, keys, previous.olderStart);
    }
    db::LineList lookedBack = t.scannedplayers;
    t.assumedplayers = t.scannedplayers;

    for (int row = 2; row < hand.RowCount(); ++row) {
        for (int column = 0; column < hand.ColumnCount(); ++column)
            hand.SetCell(column, row, {});
    }
    hand.SetRowCount(2);

    if (!t.assumedplayers.empty())
        std::rotate(t.assumedplayers.begin(), t.assumedplayers.begin() + 1, t.assumedplayers.end());
    t.currentplayers.clear();
    t.scannedplayers.clear();

    double heroBlinds = 0;
    double heroStreetBet = 0;
    if (tracked) {
        // The tick that counted a hand keeps saying so until the next tick.
        if (!handCounted)
            status.staticText2.clear();
        live.seatPercent = 0;
        live.gameId = GameIdFrom(t.spelhistoria, keys, current);
        std::string userRow = UserRow(hand);
        int from = current;
        TrackerCarry carry;
        if (goesOn) {
            // The players the rules took out are out of the players assumed anew.
            for (const std::string& name : pass->carry.unassumed)
                history::RemoveAssumedPlayer(t, name);
            hand = std::move(pass->hand);
            t.currentplayers = std::move(pass->currentplayers);
            t.scannedplayers = std::move(pass->scannedplayers);
            live.street = pass->street;
            live.handPot = pass->handPot;
            live.amountToCall = pass->amountToCall;
            carry = std::move(pass->carry);
            from = static_cast<int>(count - pass->untaken);
        } else {
            live.street = NoHand;
            live.amountToCall = context.scan.bigBlindAmount;
        }
        HandTracker tracker(context, current, std::move(carry));
        const int untaken = tracker.Run(from);
        heroBlinds = tracker.heroBlinds;
        heroStreetBet = tracker.heroStreetBet;

        auto next = std::make_shared<LivePass>();
        next->previousStart = previousStart;
        next->handStart = handStart;
        // An empty last line is where the next line will be printed: it is left to the next
        // tick, which reads it whatever it then holds.
        const std::size_t settled = count - (count > 0 && lines.Line(count - 1).empty() ? 1 : 0);
        next->end = settled;
        next->untaken = std::min(count - static_cast<std::size_t>(untaken), settled);
        if (goesOn) {
            next->read = std::move(pass->read);
            AppendLines(lines, pass->end, settled, next->read);
        } else {
            AppendLines(lines, previousStart, settled, next->read);
        }
        next->family = context.capture.roomFamily;
        next->playmoney = context.settings.playmoney;
        next->isPlayMoney = context.capture.isPlayMoney;
        next->isFixedLimit = context.scan.isFixedLimit;
        next->bigBlind = context.scan.bigBlindAmount;
        next->userRow = std::move(userRow);
        next->lookedBack = std::move(lookedBack);
        next->hand = hand;
        next->currentplayers = t.currentplayers;
        next->scannedplayers = t.scannedplayers;
        next->street = live.street;
        next->handPot = live.handPot;
        next->amountToCall = live.amountToCall;
        next->carry = tracker.Carry();
        live.pass = std::move(next);
    } else {
        live.street = NoHand;
        live.gameId.clear();
        status.staticText2 = WaitingForNewGames;
    }

    const std::string& alias = hand.Cell(db::ColName, 1);
    const db::LineList& players = t.currentplayers;
    const auto at = std::find(players.begin(), players.end(), alias);
    if (at != players.end() && players.size() >= 2) {
        const double index = static_cast<double>(at - players.begin());
        live.seatPercent =
            static_cast<int>(base::RoundRatio(index, static_cast<double>(players.size() - 1), 100));
    }

    // What the user has put in on this street counts against what he owes: before the flop his
    // blinds and his own calls and raises. A finished hand owes nothing.
    if (live.street == Preflop)
        live.amountToCall -= heroBlinds + heroStreetBet;
    else if (live.street != NoHand)
        live.amountToCall -= heroStreetBet;
}

void LiveTrack(PlayContext& context) {
    try {
        TrackLiveHand(context);
        Advise(context, context.play.live.street);
        context.play.live.reportedFault.clear();
    } catch (const ConversionError& error) {
        // The dealer text is re-read every tick, so a faulty line stays in view for many ticks:
        // show the fault once, and let the following ticks end quietly while it lasts.
        if (error.what() == context.play.live.reportedFault)
            return;
        context.play.live.reportedFault = error.what();
        throw;
    }
}

} // namespace veltrano::play
