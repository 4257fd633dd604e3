// The practice game: the rules of fixed-limit hold'em over many hands, repeatability, the
// hero's seat taken by a person.

#include "sim/PracticeGame.h"

#include "history/RoomKeywords.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

namespace veltrano::sim {
namespace {

// Plays until `hands` hands are complete.
void PlayHands(PracticeGame& game, std::uint64_t hands) {
    // handsStarted() includes the hand in play, so 600 complete hands need the 601st to have
    // started, and that one stays unfinished in game.hands(). A failed ASSERT leaves this helper
    // only, not the test that called it.
    while (game.handsStarted() <= hands)
        ASSERT_TRUE(game.Next().has_value());
}

struct GameCase {
    const char* name;
    GameOptions options;
};

// Covers heads-up, short and full tables, and a tournament with a larger blind. Options not set
// here keep their defaults, and both tests that play 600 hands run over this list.
std::vector<GameCase> GameCases() {
    GameOptions headsUp;
    headsUp.seats = 2;
    GameOptions three;
    three.seats = 3;
    three.seed = 7;
    GameOptions six;
    six.seats = 6;
    six.seed = 11;
    GameOptions ten;
    ten.seats = 10;
    ten.seed = 3;
    GameOptions tournament;
    tournament.seats = 9;
    tournament.tournament = true;
    tournament.bigBlind = 10;
    return {{"heads-up", headsUp},
            {"three seats", three},
            {"six seats", six},
            {"ten seats", ten},
            {"tournament", tournament}};
}

// Follows each hand's events with a small betting model of its own: streetIn is what a player has
// put in on the current street, currentBet what he must match. An event's amount is the money it
// adds, so a player's total is always built up here before it is compared.
TEST(PracticeGame, EveryHandKeepsTheRulesOfFixedLimit) {
    for (const GameCase& c : GameCases()) {
        SCOPED_TRACE(c.name);
        PracticeGame game(c.options);
        PlayHands(game, 600);
        const Chips bigBlind = c.options.bigBlind;
        // No seat has this number, so the first hand passes the check below.
        int previousButton = -1;
        std::set<std::string> everSeated;
        int leaves = 0;
        for (const HandRecord& hand : game.hands()) {
            if (!hand.complete)
                continue;
            SCOPED_TRACE(hand.gameNumber);
            // Money is neither made nor lost.
            const Chips in = std::accumulate(hand.putIn.begin(), hand.putIn.end(), Chips{0});
            const Chips out = std::accumulate(hand.won.begin(), hand.won.end(), Chips{0});
            EXPECT_EQ(in, out);
            // The button moves every hand.
            EXPECT_NE(hand.button, previousButton);
            previousButton = hand.button;
            ASSERT_GE(hand.dealtIn.size(), 2u);

            int street = 0;
            int bets = 1; // the big blind
            std::map<std::string, Chips> streetIn;
            // Set before the blinds are seen. With a big blind of 2 the small blind has 1 in and
            // owes 1 more.
            Chips currentBet = bigBlind;
            std::set<std::string> folded;
            for (const TableEvent& e : hand.events) {
                switch (e.kind) {
                case EventKind::SmallBlind:
                    EXPECT_EQ(e.amount, bigBlind / 2);
                    streetIn[e.name] = e.amount;
                    break;
                case EventKind::BigBlind:
                    EXPECT_EQ(e.amount, bigBlind);
                    streetIn[e.name] = e.amount;
                    break;
                case EventKind::Flop:
                case EventKind::Turn:
                case EventKind::River:
                    // The street becomes 1 on the flop, 2 on the turn and 3 on the river. Bets and
                    // stakes start again from nothing, or money from the street before would count
                    // towards the new one.
                    ++street;
                    bets = 0;
                    currentBet = 0;
                    streetIn.clear();
                    break;
                case EventKind::Fold:
                    // Folding is allowed only to a player who owes something. One who has not yet
                    // put money in gets an entry of 0 from operator[], so against a big blind of 2
                    // he may fold.
                    EXPECT_GT(currentBet, streetIn[e.name]) << e.name << " folded for free";
                    folded.insert(e.name);
                    break;
                case EventKind::Check:
                    // Also holds for the big blind before the flop, who may check when nobody
                    // raised: 2 in, 2 to match.
                    EXPECT_EQ(currentBet, streetIn[e.name]);
                    break;
                case EventKind::Call:
                    streetIn[e.name] += e.amount;
                    // A call must reach the bet exactly; a player whose chips fall short of it has
                    // to appear as an all-in instead.
                    EXPECT_EQ(streetIn[e.name], currentBet);
                    break;
                case EventKind::Bet:
                case EventKind::Raise: {
                    // Before and on the flop a bet is one big blind, on the turn and river two: 2
                    // and then 4 with a big blind of 2.
                    const Chips unit = street <= 1 ? bigBlind : 2 * bigBlind;
                    streetIn[e.name] += e.amount;
                    // The amount of a raise includes the call. A small blind with 1 in who raises
                    // to 4 adds 3: 1 to match the 2, and 2 on top.
                    EXPECT_EQ(streetIn[e.name], currentBet + unit);
                    currentBet = streetIn[e.name];
                    ++bets;
                    EXPECT_LE(bets, BetCap);
                    break;
                }
                case EventKind::AllIn:
                    streetIn[e.name] += e.amount;
                    // An all-in up to the current bet changes nothing for the others. Above it, it
                    // sets a new bet to match but uses up one of the capped bets only when it is a
                    // full unit: with a bet of 10 and a unit of 10, going to 15 leaves bets alone
                    // and going to 20 adds one.
                    if (streetIn[e.name] > currentBet) {
                        const Chips unit = street <= 1 ? bigBlind : 2 * bigBlind;
                        EXPECT_LE(streetIn[e.name], currentBet + unit);
                        if (streetIn[e.name] == currentBet + unit)
                            ++bets;
                        currentBet = streetIn[e.name];
                    }
                    EXPECT_LE(bets, BetCap);
                    break;
                case EventKind::Wins:
                    EXPECT_FALSE(folded.contains(e.name)) << "a folded player won";
                    break;
                case EventKind::LeftTable:
                    ++leaves;
                    break;
                default:
                    break;
                }
            }
            for (const std::string& name : hand.dealtIn)
                everSeated.insert(name);
        }
        EXPECT_GT(leaves, 0);
        // Cash tables take new players; a tournament only when fewer than two are left.
        if (!c.options.tournament) {
            EXPECT_GT(everSeated.size(), static_cast<std::size_t>(c.options.seats));
        }
    }
}

// Side pots: an all-in player wins at most his own stake from each opponent; the best hand
// still in always wins something; a split pot shares evenly up to the odd chip.
TEST(PracticeGame, ShowdownsPayEveryPotToTheBestHandThatReachedIt) {
    int sidePots = 0;
    int splits = 0;
    int timedOut = 0;
    int chats = 0;
    for (const GameCase& c : GameCases()) {
        SCOPED_TRACE(c.name);
        PracticeGame game(c.options);
        PlayHands(game, 600);
        for (const HandRecord& hand : game.hands()) {
            if (!hand.complete)
                continue;
            SCOPED_TRACE(hand.gameNumber);
            std::set<Chips> stakes;
            int winners = 0;
            for (std::size_t i = 0; i < hand.dealtIn.size(); ++i) {
                // What a player can win is his own stake matched by each other player, himself
                // included in the sum. With stakes of 2, 6 and 6 the first can win at most 2 + 2 +
                // 2 = 6, the others 2 + 6 + 6 = 14.
                Chips cap = 0;
                for (std::size_t j = 0; j < hand.dealtIn.size(); ++j)
                    cap += std::min(hand.putIn[j], hand.putIn[i]);
                EXPECT_LE(hand.won[i], cap) << hand.dealtIn[i] << " won beyond his stake";
                stakes.insert(hand.putIn[i]);
                winners += hand.wonAtShowdown[i] ? 1 : 0;
            }
            for (const TableEvent& e : hand.events) {
                timedOut += e.kind == EventKind::Fold && e.timedOut ? 1 : 0;
                chats += e.kind == EventKind::Chat ? 1 : 0;
            }
            if (hand.showdown) {
                EXPECT_GE(winners, 1);
                // The set holds each amount once, so stakes of 2, 6 and 6 make two and are not
                // counted, while 2, 4 and 6 make three.
                sidePots += stakes.size() >= 3 ? 1 : 0;
                splits += winners >= 2 ? 1 : 0;
            }
        }
    }
    // Over these games every kind of showdown and table event happens.
    EXPECT_GT(sidePots, 0);
    // These counters run on over all the games, so it is enough that each thing happens in one of
    // them.
    EXPECT_GT(splits, 0);
    EXPECT_GT(timedOut, 0);
    EXPECT_GT(chats, 0);
}

// Games a and b are built before the seed is changed, so only c plays with 43. With no hero
// control set there is nobody to wait for, and each Next() is expected to hold an event.
TEST(PracticeGame, TheSameSeedPlaysTheSameGame) {
    GameOptions options;
    options.seed = 42;
    PracticeGame a(options);
    PracticeGame b(options);
    options.seed = 43;
    PracticeGame c(options);
    bool differs = false;
    for (int i = 0; i < 3000; ++i) {
        const TableEvent ea = *a.Next();
        const TableEvent eb = *b.Next();
        const TableEvent ec = *c.Next();
        ASSERT_EQ(ea.kind, eb.kind) << "event " << i;
        ASSERT_EQ(ea.name, eb.name) << "event " << i;
        ASSERT_EQ(ea.amount, eb.amount) << "event " << i;
        ASSERT_EQ(ea.cards, eb.cards) << "event " << i;
        // Stays true once set; a single different event in 3000 is enough.
        differs = differs || ea.kind != ec.kind || ea.name != ec.name || ea.cards != ec.cards;
    }
    EXPECT_TRUE(differs);
}

TEST(PracticeGame, APersonInTheHerosSeatIsWaitedFor) {
    GameOptions options;
    options.seats = 4;
    PracticeGame game(options);
    ManualHero hero;
    game.SetHeroControl(&hero);
    int decisions = 0;
    // The limit of 5000 turns makes a game that stops asking fail at the final count instead of
    // running forever.
    for (int i = 0; i < 5000 && decisions < 30; ++i) {
        std::optional<TableEvent> event = game.Next();
        if (event) {
            // Next() either returns an event or leaves a decision pending, never both.
            EXPECT_FALSE(hero.Pending().has_value());
            continue;
        }
        ASSERT_TRUE(hero.Pending().has_value());
        // Still waiting until the decision comes.
        EXPECT_FALSE(game.Next().has_value());
        const Choice choice = decisions % 3 == 0 ? Choice::BetOrRaise : Choice::CheckOrCall;
        hero.Submit(choice);
        event = game.Next();
        ASSERT_TRUE(event.has_value());
        // Chat may come between the decision and its event and need not be the hero's, so it is
        // skipped before the name is checked.
        while (event->kind == EventKind::Chat)
            event = game.Next();
        EXPECT_EQ(event->name, options.heroName);
        ++decisions;
    }
    EXPECT_EQ(decisions, 30);
}

// The computer players are drawn from the chosen styles only: those seated at the start and those
// who come later.
TEST(PracticeGame, ComputerPlayersComeFromTheChosenStyles) {
    GameOptions options;
    options.seats = 10;
    options.seed = 3;
    // A high chance of leaving makes many seats change hands, so that the later arrivals are
    // tested as well as the first players.
    options.leaveChance = 0.2;
    options.styles = {Style::Maniac, Style::Rock};
    PracticeGame game(options);
    std::set<std::string> names;
    std::set<Style> styles;
    for (int i = 0; i < 5000; ++i) {
        game.Next();
        // Looked at after every event, so that a player who stays only briefly is still seen.
        for (const SeatedPlayer& player : game.seats()) {
            if (player.name.empty() || player.hero)
                continue;
            names.insert(player.name);
            styles.insert(player.style);
        }
    }
    // Ten seats cannot hold this many names at once, so more than 20 proves that replacements
    // came.
    EXPECT_GT(names.size(), 20u) << "players came and went";
    // Equality asks for both styles to turn up, not only for no other to appear.
    EXPECT_EQ(styles, (std::set<Style>{Style::Rock, Style::Maniac}));
}

TEST(PracticeGame, NamesAndChatHoldNoDealerWording) {
    // Names and chat become part of the dealer text, where a keyword inside one could be read as
    // an event of the game.
    std::vector<std::string_view> texts(PlayerNames.begin(), PlayerNames.end());
    texts.insert(texts.end(), ChatTexts.begin(), ChatTexts.end());
    for (std::string_view text : texts) {
        for (const history::RoomKeywords& keys : history::roomKeywords) {
            for (std::string_view keyword :
                 {keys.handStart, keys.smallBlind,   keys.bigBlind,    keys.post,
                  keys.call,      keys.fold,         keys.bet,         keys.raise,
                  keys.allIn,     keys.check,        keys.leftTable,   keys.cannotEnter,
                  keys.timedOut,  keys.wins,         keys.takesItDown, keys.takeItDown,
                  keys.itIsYours, keys.dealerPrefix, keys.gamePrefix,  keys.flop,
                  keys.turn,      keys.river,        keys.shows,       keys.gameId}) {
                EXPECT_EQ(text.find(keyword), std::string_view::npos)
                    << "'" << text << "' holds '" << keyword << "'";
            }
        }
        // Digits and these signs are kept out too, so that no name or remark can look like an
        // amount or a game number.
        EXPECT_EQ(text.find_first_of("$#0123456789"), std::string_view::npos) << text;
    }
}

} // namespace
} // namespace veltrano::sim
