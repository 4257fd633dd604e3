/*
 * Checks how a practice table's setup becomes button captions, a turn text, game and client
 * options, and window titles. Captions are tested twice: against a fixed table of decisions, and
 * by playing a seeded game in which each pressed caption is compared with the event that follows.
 * The option tests feed a setup and a fresh seed through OptionsOf. The title test goes on from
 * there, building a client's title and cutting the table name out again with the capture code.
 */
#include "sim/PracticeSetup.h"

#include "capture/TableDiscovery.h"
#include "sim/DealerLines.h"

#include <gtest/gtest.h>

#include <charconv>

namespace veltrano::sim {
namespace {

TEST(PracticeSetup, ActionsOfferWhatTheGameAllows) {
    struct Case {
        const char* name;
        Chips toCall, betUnit, stack;
        bool canRaise, dollar;
        // In the order fold, check or call, bet or raise; an empty caption means that the action
        // is not open.
        HeroActions expected;
    };
    // A raise names the call plus one bet unit, cut down to the stack: facing 2 with a unit of 4
    // gives 6, while facing 4 with a unit of 4 and a stack of 6 gives 6 all-in instead of 8. Once
    // the call takes the whole stack no raise is offered, even with canRaise set.
    const Case cases[] = {
        {"a free check", 0, 2, 50, true, true, {"", "Check", "Bet $2"}},
        {"facing a bet", 2, 4, 50, true, true, {"Fold", "Call $2", "Raise $6"}},
        {"at the cap", 4, 4, 50, false, true, {"Fold", "Call $4", ""}},
        {"calling takes the stack", 4, 4, 3, true, true, {"Fold", "Call $3 all-in", ""}},
        {"calling takes it exactly", 4, 4, 4, true, true, {"Fold", "Call $4 all-in", ""}},
        {"a short raise", 4, 4, 6, true, true, {"Fold", "Call $4", "Raise $6 all-in"}},
        {"a short bet", 0, 4, 3, true, true, {"", "Check", "Bet $3 all-in"}},
        {"chips", 10, 10, 500, true, false, {"Fold", "Call 10", "Raise 20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionView view;
        view.toCall = c.toCall;
        view.betUnit = c.betUnit;
        view.stack = c.stack;
        view.canRaise = c.canRaise;
        EXPECT_EQ(ActionsFor(view, c.dollar), c.expected);
    }
    // The part about calling appears only when there is something to call, and the flag decides on
    // the dollar signs alone.
    DecisionView view;
    view.pot = 14;
    view.stack = 60;
    EXPECT_EQ(TurnText(view, true), "Your turn  |  pot $14  |  stack $60");
    view.toCall = 2;
    EXPECT_EQ(TurnText(view, false), "Your turn  |  pot 14  |  2 to call  |  stack 60");
}

// The amount in a caption ("Raise $6 all-in" gives 6).
Chips CaptionAmount(const std::string& caption) {
    // Captions without a digit, Fold and Check, give 0, which is also the amount expected of their
    // events. Parsing stops at the first character after the digits, so a trailing "all-in" does
    // no harm.
    const std::size_t digit = caption.find_first_of("0123456789");
    Chips amount = 0;
    if (digit != std::string::npos)
        std::from_chars(caption.data() + digit, caption.data() + caption.size(), amount);
    return amount;
}

// Whatever the user presses, the dealer line that follows is the action and the amount the
// button named: over many decisions of a game of small stacks, with all-ins among them.
TEST(PracticeSetup, ButtonsNameWhatTheGamePutsIn) {
    GameOptions options;
    options.seats = 5;
    options.seed = 21;
    // The event right after a choice is taken to be the hero's action, so chat and time-outs are
    // kept out of the game.
    options.chatChance = 0;
    options.timeOutChance = 0;
    PracticeGame game(options);
    ManualHero hero;
    game.SetHeroControl(&hero);
    int decisions = 0;
    int allIns = 0;
    // The bound on i ends the loop if the hero is asked too rarely; the count of decisions is
    // checked afterwards.
    for (int i = 0; i < 200000 && decisions < 600; ++i) {
        // No event means that the game is waiting for the hero, so a decision must be pending
        // below.
        if (game.Next())
            continue;
        ASSERT_TRUE(hero.Pending().has_value());
        const DecisionView view = *hero.Pending();
        const HeroActions actions = ActionsFor(view, true);
        // Raise when open, otherwise call; fold now and then so that hands end early too.
        const bool fold = !actions.fold.empty() && decisions % 7 == 3;
        // Folding goes first: decision 10 is even but leaves 3 when divided by 7, so it folds if a
        // fold is open, and decision 12 raises if it can.
        const bool raise = !fold && !actions.betOrRaise.empty() && decisions % 2 == 0;
        const std::string& caption = fold    ? actions.fold
                                     : raise ? actions.betOrRaise
                                             : actions.checkOrCall;
        hero.Submit(fold ? Choice::Fold : raise ? Choice::BetOrRaise : Choice::CheckOrCall);
        const std::optional<TableEvent> event = game.Next();
        ASSERT_TRUE(event.has_value());
        SCOPED_TRACE(caption);
        EXPECT_EQ(event->name, options.heroName);
        // Used only in failure messages; the checks compare the event itself.
        const std::string line = DealerLines(*event, capture::RoomFamily::Prima, LineMoney{})[0];
        const bool allIn = caption.ends_with("all-in");
        allIns += allIn ? 1 : 0;
        // All-in is tested first, because "Call $3 all-in" also starts with "Call" but must give
        // an AllIn event.
        const EventKind expected = allIn                          ? EventKind::AllIn
                                   : caption.starts_with("Fold")  ? EventKind::Fold
                                   : caption.starts_with("Check") ? EventKind::Check
                                   : caption.starts_with("Call")  ? EventKind::Call
                                   : caption.starts_with("Bet")   ? EventKind::Bet
                                                                  : EventKind::Raise;
        EXPECT_EQ(event->kind, expected) << line;
        EXPECT_EQ(event->amount, CaptionAmount(caption)) << line;
        ++decisions;
    }
    EXPECT_EQ(decisions, 600);
    EXPECT_GT(allIns, 0) << "no all-in came up: the short-stack captions went unchecked";
}

TEST(PracticeSetup, OptionsFollowTheSetup) {
    struct Case {
        TableMoney money;
        bool tournament, playMoney;
        Chips bigBlind;
    };
    for (const Case& c :
         {Case{TableMoney::Cash, false, false, 2}, Case{TableMoney::PlayMoney, false, true, 2},
          Case{TableMoney::Tournament, true, false, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.money));
        TableSetup setup;
        setup.room = capture::RoomFamily::Paradise;
        setup.money = c.money;
        setup.styles = {Style::Maniac};
        // The setup names no seed of its own here, so the fresh seed 77 must reach the game.
        const TableOptions options = OptionsOf(setup, 77);
        EXPECT_EQ(options.client.room, capture::RoomFamily::Paradise);
        EXPECT_EQ(options.client.tournament, c.tournament);
        EXPECT_EQ(options.client.playMoney, c.playMoney);
        EXPECT_EQ(options.game.tournament, c.tournament);
        EXPECT_EQ(options.game.bigBlind, c.bigBlind);
        EXPECT_EQ(options.game.seed, 77u);
        EXPECT_EQ(options.game.styles, setup.styles);
    }
    TableSetup setup;
    setup.seed = 3;
    // Seat counts out of range are brought to the nearest limit, not refused.
    setup.seats = 1;
    EXPECT_EQ(OptionsOf(setup, 77).game.seed, 3u) << "a chosen seed wins over a fresh one";
    EXPECT_EQ(OptionsOf(setup, 77).game.seats, MinSeats);
    setup.seats = 11;
    EXPECT_EQ(OptionsOf(setup, 77).game.seats, MaxSeats);
    // The setup still holds seed 3, which wins over the 0, so this compares the names for seeds 3
    // and 4.
    EXPECT_NE(OptionsOf(setup, 0).client.tableName, OptionsOf(TableSetup{}, 4).client.tableName)
        << "different seeds may give different tables";
}

// Every table name comes back whole from every family's title, as the capture cuts it.
TEST(PracticeSetup, TableNamesAreCutFromEveryTitle) {
    for (std::string_view name : TableNames) {
        for (const auto room : {capture::RoomFamily::Prima, capture::RoomFamily::Party,
                                capture::RoomFamily::Paradise}) {
            for (const TableMoney money :
                 {TableMoney::Cash, TableMoney::PlayMoney, TableMoney::Tournament}) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(static_cast<int>(room)) +
                             " " + std::to_string(static_cast<int>(money)));
                TableSetup setup;
                setup.room = room;
                setup.money = money;
                // The seed has already picked a table name; the next line replaces it so that
                // every name gets its turn.
                ClientOptions client = OptionsOf(setup, 0).client;
                client.tableName = name;
                const ClientTexts texts = MakeClientTexts(client, "Hero", 2);
                // The title's writer and its reader are separate code, so a change to the title
                // format in just one of them shows up here.
                EXPECT_EQ(capture::CutTableName(texts.title, room), name);
            }
        }
    }
}

} // namespace
} // namespace veltrano::sim
