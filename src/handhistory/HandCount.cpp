#include "handhistory/HandCount.h"

#include "db/HandJournal.h"
#include "db/PlayerDatabase.h"
#include "db/TextHash.h"
#include "history/HandCounter.h"
#include "history/PlayersChart.h"

#include <algorithm>

namespace veltrano::handhistory {

namespace {

using history::HandEvent;

double Amount(Money money) {
    // The same double as the amount's decimal text reads as: a correctly rounded quotient.
    return static_cast<double>(money) / MoneyUnit;
}

bool IsBlind(ActionKind kind) {
    return kind == ActionKind::SmallBlind || kind == ActionKind::BigBlind ||
           kind == ActionKind::DeadBlind;
}

} // namespace

char SiteKey(Site site) {
    switch (site) {
    case Site::PokerStars:
        return 'S';
    case Site::Party:
        return 'P';
    case Site::FullTilt:
        return 'F';
    case Site::Pacific:
        return '8';
    }
    return '?';
}

std::uint32_t HandHistoryPrint(const HandHistory& hand) {
    std::uint64_t hash = db::Fnv1aStart;
    const auto add = [&hash](std::string_view text) { hash = db::Fnv1a(text, hash); };
    // Numbers go in whole, as one more step of the same mixing.
    const auto addNumber = [&hash](long long value) {
        hash = (hash ^ static_cast<std::uint64_t>(value)) * 1099511628211ULL;
    };
    for (const Seat& seat : hand.seats) {
        addNumber(seat.seat);
        add(seat.name);
        add("\n");
    }
    for (const Action& action : hand.actions) {
        addNumber(static_cast<int>(action.street));
        addNumber(static_cast<int>(action.kind));
        addNumber(action.amount);
        addNumber(action.allIn ? 1 : 0);
        add(action.player);
        add("\n");
    }
    return db::HandPrint(hash);
}

CountOutcome CountHandHistory(db::DataTables& tables, const HandHistory& hand, int playmoney,
                              history::PlayersChart* chart, std::string* skipReason) {
    if (playmoney == 0 && (hand.playMoney || hand.tournament)) {
        if (skipReason != nullptr)
            *skipReason = hand.tournament ? "tournament (play money and tournaments not tracked)"
                                          : "play money (play money and tournaments not tracked)";
        return CountOutcome::Skipped;
    }
    const char site = SiteKey(hand.site);
    if (db::IsKnownHand(tables, site, hand.number)) {
        const std::uint32_t counted = db::HandPrintOf(tables, db::HandKey(site, hand.number));
        if (counted == 0 || counted == HandHistoryPrint(hand))
            return CountOutcome::Known;
        if (skipReason != nullptr)
            *skipReason = std::string(SiteName(hand.site)) + " hand #" + hand.number;
        return CountOutcome::Different;
    }

    // The user's own row is named as table discovery names it from the table window.
    if (tables.spelardata.Cell(db::ColName, 1).empty() && !hand.hero.empty())
        tables.spelardata.SetCell(db::ColName, 1, hand.hero);
    history::ClearHandTable(tables);
    tables.tempspelardata.SetCell(db::ColName, 1, tables.spelardata.Cell(db::ColName, 1));
    const int block = chart != nullptr ? history::FindTableBlock(*chart, hand.table) : -1;

    history::HandTally tally(tables);
    // The small blind's rows come first, as the dealer text's hand selection finds them.
    const auto smallBlind = std::ranges::find(hand.actions, ActionKind::SmallBlind, &Action::kind);
    if (smallBlind != hand.actions.end()) {
        tally.PlayerRow(smallBlind->player);
        tally.HandRow(smallBlind->player);
    }
    tally.Begin();
    tally.isTournament = hand.tournament;
    tally.bigBlindAmount = Amount(hand.bigBlind != 0 ? hand.bigBlind : hand.smallBet);

    for (const Action& action : hand.actions) {
        const int street = static_cast<int>(action.street);
        while (tally.scanStreet < street)
            tally.EnterStreet(tally.scanStreet + 1);
        const double amount = Amount(action.amount);
        switch (action.kind) {
        case ActionKind::SmallBlind:
        case ActionKind::BigBlind:
        case ActionKind::DeadBlind:
        case ActionKind::Ante:
            tally.Event(HandEvent::Post, action.player, -amount, IsBlind(action.kind));
            break;
        case ActionKind::Fold:
            tally.Event(HandEvent::Fold, action.player, 0);
            break;
        case ActionKind::Check:
            tally.UpdateCurrentPlayers();
            tally.Event(HandEvent::Check, action.player, 0);
            break;
        case ActionKind::Call:
        case ActionKind::Bet:
        case ActionKind::Raise: {
            // The dealer text writes every all-in as such, whatever it was.
            const HandEvent event = action.allIn                      ? HandEvent::AllIn
                                    : action.kind == ActionKind::Call ? HandEvent::Call
                                    : action.kind == ActionKind::Bet  ? HandEvent::Bet
                                                                      : HandEvent::Raise;
            tally.Event(event, action.player, -amount);
            break;
        }
        case ActionKind::Returned: {
            // Money given back is the player's again, never a showdown win.
            const int atStreet = tally.scanStreet;
            tally.scanStreet = std::min(atStreet, history::ShowdownStreet - 1);
            tally.Event(HandEvent::Win, action.player, amount);
            tally.scanStreet = atStreet;
            break;
        }
        case ActionKind::Collects:
            tally.Event(HandEvent::Win, action.player, amount);
            break;
        case ActionKind::Shows:
        case ActionKind::Mucks:
            break;
        case ActionKind::Leaves:
            tally.SeatNotice(action.player);
            break;
        }
    }
    tally.UpdateCurrentPlayers();
    history::CloseHand(tables, chart, block, tally.taken());
    std::string key = db::HandKey(site, hand.number);
    db::RecordHandKey(tables, key);
    db::RecordHandPrint(tables, key, HandHistoryPrint(hand));
    db::JournalHand(tables);
    return CountOutcome::Counted;
}

} // namespace veltrano::handhistory
