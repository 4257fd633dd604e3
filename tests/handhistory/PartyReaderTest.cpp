#include "handhistory/HistoryText.h"
#include "handhistory/ReaderTestSupport.h"
#include "handhistory/Readers.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace veltrano::handhistory::party {
namespace {

// The fixtures are real Party files, kept as they were written:
//   lhe-2005-2-4.txt, plo-2005-side-pot.txt: gitpan/Games-Poker-HistoryParser t/Sites_Party.t,
//     t/Sites_Party_PLO.t
//   lhe-2011-15-30.txt, lo8-2012-20-40.txt, nlhe-2010-eur.txt, nlhe-2010-joined-players.txt:
//     jejellyroll-fr/fpdb-3 regression-test-files/cash/PartyPoker/Flop/
//   the others: HHSmithy/PokerHandHistoryParser
//     HandHistories.Parser.UnitTests/SampleHandHistories/PartyPoker/
// Party writes the betting lines of every game alike, so a few tests read a hand of another
// game as fixed-limit Hold'em to check the money of situations no limit hand of the fixtures has.

std::string Fixture(const std::string& name) {
    return FixtureText("party", name);
}

// The hands of a file, cut at their first lines as a file reader would.
std::vector<HandOfFile> SplitHands(std::string_view text) {
    return handhistory::SplitHands(text, IsPartyHandStart);
}

// The only hand of a fixture, read.
ReadResult ReadOnly(const std::string& text) {
    const std::vector<HandOfFile> hands = SplitHands(text);
    EXPECT_EQ(hands.size(), 1u);
    if (hands.empty())
        return {};
    return ReadPartyHand(hands[0].text, hands[0].firstLine);
}

// The game line's game written as fixed-limit Hold'em.
std::string AsLimitHoldem(const std::string& text, std::string_view game) {
    return Replace(text, game, "FL Texas Hold'em");
}

void ExpectLedger(const HandHistory& hand, const std::string& player, Money putIn, Money returned,
                  Money won) {
    SCOPED_TRACE(player);
    const auto ledgers = LedgersOf(hand);
    const auto it = ledgers.find(player);
    const Ledger ledger = it == ledgers.end() ? Ledger{} : it->second;
    EXPECT_EQ(ledger.putIn, putIn);
    EXPECT_EQ(ledger.returned, returned);
    EXPECT_EQ(ledger.won, won);
}

void ExpectCounted(const ReadResult& result) {
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    EXPECT_EQ(CheckSums(result.hand), std::nullopt);
}

// The only hand of a fixture of another game, read as fixed-limit Hold'em (AsLimitHoldem); a
// test failure unless it is counted and adds up.
ReadResult ReadCountedAsLimitHoldem(const std::string& file, std::string_view game) {
    const ReadResult result = ReadOnly(AsLimitHoldem(Fixture(file), game));
    ExpectCounted(result);
    return result;
}

// Hand `index` of plo-2013-five-hands.txt, read as fixed-limit Hold'em at its own line; a test
// failure unless the file holds five hands and this one is counted and adds up.
ReadResult ReadCountedOfFiveHands(std::size_t index) {
    const std::vector<HandOfFile> hands = SplitHands(Fixture("plo-2013-five-hands.txt"));
    EXPECT_EQ(hands.size(), 5u);
    if (index >= hands.size())
        return {};
    const ReadResult result =
        ReadPartyHand(AsLimitHoldem(hands[index].text, "PL Omaha"), hands[index].firstLine);
    ExpectCounted(result);
    return result;
}

TEST(PartyReader, HandStartIsTheBannerAlone) {
    ExpectHandStarts(IsPartyHandStart,
                     {
                         {"***** Hand History for Game 10398176832 *****", true},
                         {"***** Hand History for Game 0000000000 *****  ", true},
                         {"***** Hand History For Game 9423586142 *****", true},
                         {"#Game No : 10398176832", false},
                         {"Game #10398176832 starts.", false},
                         {"***** 888poker Hand History for Game 738293395 *****", false},
                         {"***** Hand history for game #75065769 *****", false},
                         {"***** Hand History for Game 1770659766668adeb0h5qfm *****", false},
                         {"***** Hand History for Game  *****", false},
                         {"***** Hand History for Game 123", false},
                         {"PokerStars Hand #105024000105: Hold'em Limit ($2/$4 USD)", false},
                         {"", false},
                     });
}

TEST(PartyReader, FileOfHandsSplitsAtBanners) {
    const std::vector<HandOfFile> hands = SplitHands(Fixture("plo-2013-five-hands.txt"));
    ASSERT_EQ(hands.size(), 5u);
    const int firstLines[] = {4, 33, 56, 91, 133};
    const std::string_view numbers[] = {"1458965856", "1458965857", "1458965856", "1458965856",
                                        "1458965856"};
    for (std::size_t i = 0; i < hands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hands[i].firstLine, firstLines[i]);
        const ReadResult result = ReadPartyHand(hands[i].text, hands[i].firstLine);
        EXPECT_EQ(result.status, ReadStatus::Skipped);
        EXPECT_EQ(result.reason, "PL Omaha");
        EXPECT_EQ(result.hand.number, numbers[i]);
        EXPECT_EQ(result.hand.game, Game::Other);
        EXPECT_EQ(result.hand.firstLine, firstLines[i]);
    }
}

TEST(PartyReader, OtherGamesAreSkippedWithTheirNames) {
    struct Case {
        std::string file;
        std::string reason;
        Game game;
        bool tournament;
    };
    const Case cases[] = {
        {"nlhe-2010-eur.txt", "NL Texas Hold'em", Game::HoldemNoLimit, false},
        {"nlhe-2011-heads-up-all-in.txt", "NL Texas Hold'em", Game::HoldemNoLimit, false},
        {"lo8-2012-20-40.txt", "FL Omaha Hi-Lo", Game::Other, false},
        {"plo-2005-side-pot.txt", "PL Omaha", Game::Other, false},
        {"mtt-2016-antes.txt", "NL Texas Hold'em", Game::HoldemNoLimit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ReadResult result = ReadOnly(Fixture(c.file));
        EXPECT_EQ(result.status, ReadStatus::Skipped);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(result.hand.game, c.game);
        EXPECT_EQ(result.hand.tournament, c.tournament);
    }
    // A pot-limit Hold'em game line is named as written too.
    const ReadResult pl = ReadOnly(Replace(Fixture("nlhe-2010-eur.txt"), "NL Texas", "PL Texas"));
    EXPECT_EQ(pl.status, ReadStatus::Skipped);
    EXPECT_EQ(pl.reason, "PL Texas Hold'em");
    EXPECT_EQ(pl.hand.game, Game::HoldemPotLimit);
}

TEST(PartyReader, ShowdownHandOf2011) {
    const ReadResult result = ReadOnly(Fixture("lhe-2011-15-30.txt"));
    ExpectCounted(result);
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.site, Site::Party);
    EXPECT_EQ(hand.number, "10398176832");
    EXPECT_EQ(hand.firstLine, 4);
    EXPECT_EQ(hand.table, "Table  125413");
    EXPECT_EQ(hand.game, Game::HoldemLimit);
    EXPECT_EQ(hand.currency, "USD");
    EXPECT_FALSE(hand.playMoney);
    EXPECT_FALSE(hand.tournament);
    EXPECT_EQ(hand.smallBet, 1500);
    EXPECT_EQ(hand.bigBet, 3000);
    EXPECT_EQ(hand.smallBlind, 1000);
    EXPECT_EQ(hand.bigBlind, 1500);
    EXPECT_EQ(hand.button, 3);
    ASSERT_EQ(hand.seats.size(), 4u);
    EXPECT_EQ(hand.seats[3].seat, 4);
    EXPECT_EQ(hand.seats[3].name, "Player2");
    EXPECT_EQ(hand.seats[3].stack, 63850);
    EXPECT_EQ(hand.board, (std::vector<std::string>{"Ah", "2h", "Kh", "5h", "7c"}));

    // Preflop 10 + 5 + 15, flop 30 + 15, turn 30, river 30 for Player1; Hero 15 + 15, 15 + 30,
    // 30, 30. Party writes no rake: 280 went in and 278 was won.
    ExpectLedger(hand, "Player1", 13500, 0, 27800);
    ExpectLedger(hand, "Hero", 13500, 0, 0);
    ExpectLedger(hand, "Player2", 1000, 0, 0);
    ExpectLedger(hand, "Player0", 0, 0, 0);
    EXPECT_EQ(hand.rake, 200);
    EXPECT_EQ(hand.totalPot, 0);

    // The second small blind comes in out of turn, and stays live: Player1 calls 5 more.
    const auto blinds = ActionsOf(hand, ActionKind::DeadBlind);
    ASSERT_EQ(blinds.size(), 1u);
    EXPECT_EQ(blinds[0]->player, "Player1");
    EXPECT_EQ(blinds[0]->amount, 1000);
    const auto raises = ActionsOf(hand, ActionKind::Raise);
    ASSERT_EQ(raises.size(), 3u);
    EXPECT_EQ(raises[0]->street, Street::Preflop);
    EXPECT_EQ(raises[0]->amount, 1500);
    EXPECT_EQ(raises[0]->raiseTo, 3000);
    EXPECT_EQ(raises[1]->player, "Player1");
    EXPECT_EQ(raises[1]->street, Street::Flop);
    EXPECT_EQ(raises[1]->raiseTo, 3000);
    EXPECT_EQ(raises[2]->player, "Hero");
    EXPECT_EQ(raises[2]->amount, 3000);
    EXPECT_EQ(raises[2]->raiseTo, 4500);
    EXPECT_EQ(raises[2]->line, 26);

    const auto shows = ActionsOf(hand, ActionKind::Shows);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]->player, "Player1");
    EXPECT_EQ(shows[0]->street, Street::Showdown);
    EXPECT_EQ(shows[0]->cards, (std::vector<std::string>{"Th", "5c"}));
    const auto mucks = ActionsOf(hand, ActionKind::Mucks);
    ASSERT_EQ(mucks.size(), 1u);
    EXPECT_EQ(mucks[0]->player, "Hero");
    EXPECT_EQ(mucks[0]->cards, (std::vector<std::string>{"9c", "Ad"}));
    const auto wins = ActionsOf(hand, ActionKind::Collects);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]->street, Street::Showdown);
    EXPECT_EQ(wins[0]->pot, 0);
    EXPECT_EQ(wins[0]->line, 38);
    EXPECT_TRUE(ActionsOf(hand, ActionKind::Returned).empty());
    for (const Action& action : hand.actions)
        EXPECT_FALSE(action.allIn) << action.line;
}

// A ten may be written "10h"; anything else that is not a card damages the hand at its line.
TEST(PartyReader, ShownCardsAreReadAsCards) {
    const std::string text = Fixture("lhe-2011-15-30.txt");
    struct Case {
        std::string_view written;
        std::vector<std::string> cards; // empty: the hand is damaged
    };
    const Case cases[] = {
        {"[ 10h, 5c ]", {"Th", "5c"}}, {"[  Th 5c ]", {"Th", "5c"}}, {"[ 1h, 5c ]", {}},
        {"[ 100h, 5c ]", {}},          {"[ Th, 5x ]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const ReadResult result = ReadOnly(
            Replace(text, "Player1 shows [ Th, 5c ]", "Player1 shows " + std::string(c.written)));
        if (c.cards.empty()) {
            EXPECT_EQ(result.status, ReadStatus::Damaged);
            EXPECT_EQ(result.reason, "cards not understood");
            EXPECT_EQ(result.line, 36);
            continue;
        }
        ExpectCounted(result);
        const auto shows = ActionsOf(result.hand, ActionKind::Shows);
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0]->cards, c.cards);
    }
}

TEST(PartyReader, RaisesWriteWhatTheRaiserAdds) {
    // $10/$20: allenb1 raises to 20, the small blind adds 25 to make it 30, allenb1 calls 10.
    const ReadResult result = ReadOnly(Fixture("lhe-2012-10-20.txt"));
    ExpectCounted(result);
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.smallBet, 1000);
    EXPECT_EQ(hand.bigBet, 2000);
    EXPECT_EQ(hand.firstLine, 1);
    const auto raises = ActionsOf(hand, ActionKind::Raise);
    ASSERT_EQ(raises.size(), 3u);
    EXPECT_EQ(raises[0]->amount, 2000);
    EXPECT_EQ(raises[0]->raiseTo, 2000);
    EXPECT_EQ(raises[1]->player, "Urajerk123");
    EXPECT_EQ(raises[1]->amount, 2500);
    EXPECT_EQ(raises[1]->raiseTo, 3000);
    EXPECT_EQ(raises[2]->street, Street::River);
    EXPECT_EQ(raises[2]->raiseTo, 4000);
    ExpectLedger(hand, "allenb1", 10000, 0, 20800);
    ExpectLedger(hand, "Urajerk123", 10000, 0, 0);
    ExpectLedger(hand, "Rocketphant", 1000, 0, 0);
    EXPECT_EQ(hand.rake, 200);
}

TEST(PartyReader, OlderFileEndsItsLinesWithPeriods) {
    const ReadResult result = ReadOnly(Fixture("lhe-2005-2-4.txt"));
    ExpectCounted(result);
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.number, "0000000000");
    EXPECT_EQ(hand.firstLine, 2);
    EXPECT_EQ(hand.gameText, "Hold'em");
    EXPECT_EQ(hand.table, "Bad Beat Jackpot #1000000");
    EXPECT_EQ(hand.currency, "USD");
    EXPECT_EQ(hand.smallBet, 200);
    EXPECT_EQ(hand.bigBet, 400);
    EXPECT_EQ(hand.button, 10);
    EXPECT_EQ(hand.seats.size(), 9u);
    EXPECT_EQ(ActionsOf(hand, ActionKind::Fold).size(), 6u);
    ExpectLedger(hand, "Player_4", 400, 0, 1000);
    ExpectLedger(hand, "Player_1", 400, 0, 0);
    ExpectLedger(hand, "Player_6", 200, 0, 0);
    EXPECT_EQ(hand.rake, 0);
    EXPECT_EQ(ActionsOf(hand, ActionKind::Shows).size(), 2u);
    EXPECT_EQ(ActionsOf(hand, ActionKind::Collects)[0]->line, 40);
}

TEST(PartyReader, UncalledBetIsTakenOutOfTheWin) {
    // A capped preflop (10, 20, 40, 60, 80), then the turn bet of 40 that nobody calls: Party
    // writes 239 won, the 200 pot less 1 of rake plus the 40 back.
    const ReadResult result = ReadCountedAsLimitHoldem("lo8-2012-20-40.txt", "FL Omaha Hi-Lo");
    const HandHistory& hand = result.hand;
    const auto raises = ActionsOf(hand, ActionKind::Raise);
    ASSERT_EQ(raises.size(), 3u);
    EXPECT_EQ(raises[0]->raiseTo, 4000);
    EXPECT_EQ(raises[1]->raiseTo, 6000);
    EXPECT_EQ(raises[2]->raiseTo, 8000);
    ExpectLedger(hand, "Player1", 14000, 4000, 19900);
    ExpectLedger(hand, "Player0", 10000, 0, 0);
    EXPECT_EQ(hand.rake, 100);
    const auto returned = ActionsOf(hand, ActionKind::Returned);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0]->street, Street::Turn);
    // After the fold, before the pot is won.
    ASSERT_GE(hand.actions.size(), 3u);
    EXPECT_EQ(hand.actions[hand.actions.size() - 3].kind, ActionKind::Fold);
    EXPECT_EQ(hand.actions[hand.actions.size() - 2].kind, ActionKind::Returned);
    EXPECT_EQ(hand.actions.back().kind, ActionKind::Collects);
    EXPECT_EQ(hand.board.size(), 4u);
}

TEST(PartyReader, AllInExcessWrittenAsASidePotIsReturned) {
    // WillmaF1cken puts in 3,431.11 and Slask17 1,198.95: the 2,232.16 over is the "side pot 1".
    const ReadResult result =
        ReadCountedAsLimitHoldem("nlhe-2011-heads-up-all-in.txt", "NL Texas Hold'em");
    const HandHistory& hand = result.hand;
    ExpectLedger(hand, "WillmaF1cken", 343111, 223216, 239690);
    ExpectLedger(hand, "Slask17", 119895, 0, 0);
    EXPECT_EQ(hand.rake, 100);
    const auto wins = ActionsOf(hand, ActionKind::Collects);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0]->pot, 0);
    const auto returned = ActionsOf(hand, ActionKind::Returned);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0]->street, Street::Preflop);
    EXPECT_EQ(returned[0]->line, 21);
    // "is all-In" is a raise over the bet, or a call of it for less.
    const Action& raise = hand.actions[5];
    EXPECT_EQ(raise.kind, ActionKind::Raise);
    EXPECT_TRUE(raise.allIn);
    EXPECT_EQ(raise.amount, 334111);
    EXPECT_EQ(raise.raiseTo, 343111);
    const Action& call = hand.actions[6];
    EXPECT_EQ(call.kind, ActionKind::Call);
    EXPECT_TRUE(call.allIn);
    EXPECT_EQ(call.amount, 97895);
    EXPECT_EQ(SeatNamed(hand, "Slask17")->stack, 119895);
}

TEST(PartyReader, ThreeWayAllInWithTwoSidePots) {
    const ReadResult result = ReadCountedOfFiveHands(4);
    const HandHistory& hand = result.hand;
    // Player1 4.06 all in, Player7 3.96 all in, Player8 1.50 all in: side pot 2 is Player1's own
    // 0.10, side pot 1 the 2 x 2.46 of the two deeper stacks, the main pot 3 x 1.50 and 0.28.
    ExpectLedger(hand, "Player1", 406, 10, 0);
    ExpectLedger(hand, "Player7", 396, 0, 922);
    ExpectLedger(hand, "Player8", 150, 0, 0);
    ExpectLedger(hand, "Player2", 14, 0, 0);
    ExpectLedger(hand, "Player3", 14, 0, 0);
    EXPECT_EQ(hand.rake, 48);
    const auto wins = ActionsOf(hand, ActionKind::Collects);
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(wins[0]->pot, 1);
    EXPECT_EQ(wins[0]->amount, 467);
    EXPECT_EQ(wins[1]->pot, 0);
    EXPECT_EQ(wins[1]->amount, 455);
    const auto allIns = std::count_if(hand.actions.begin(), hand.actions.end(),
                                      [](const Action& action) { return action.allIn; });
    EXPECT_EQ(allIns, 3);
    const auto raises = ActionsOf(hand, ActionKind::Raise);
    ASSERT_EQ(raises.size(), 3u);
    EXPECT_EQ(raises[2]->player, "Player1");
    EXPECT_EQ(raises[2]->raiseTo, 392);
    EXPECT_EQ(ActionsOf(hand, ActionKind::Mucks).size(), 1u);
}

TEST(PartyReader, OldSidePotWordingAndSittingOut) {
    const ReadResult result = ReadCountedAsLimitHoldem("plo-2005-side-pot.txt", "PL Omaha");
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.currency, "USD");
    ExpectLedger(hand, "BrainerdBun", 1850, 95, 3410);
    ExpectLedger(hand, "PRAISEJESUS", 1755, 0, 0);
    ExpectLedger(hand, "Acetylcholin", 25, 0, 0);
    EXPECT_EQ(hand.rake, 175);
    const Seat* out = SeatNamed(hand, "jmiquel1");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->sittingOut);
    const auto leaves = ActionsOf(hand, ActionKind::Leaves);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]->player, "jmiquel1");
}

TEST(PartyReader, ChoppedPotHasTwoWinners) {
    const ReadResult result = ReadCountedAsLimitHoldem("plo-2012-chopped-pot.txt", "PL Omaha");
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.table, "Table  167035 (No DP)");
    ExpectLedger(hand, "aceofsamurai", 2059, 0, 2009);
    ExpectLedger(hand, "trotylion", 2059, 0, 2009);
    EXPECT_EQ(hand.rake, 100);
    for (const Action* win : ActionsOf(hand, ActionKind::Collects))
        EXPECT_EQ(win->pot, 0);
    const auto raises = ActionsOf(hand, ActionKind::Raise);
    ASSERT_EQ(raises.size(), 3u);
    EXPECT_EQ(raises[2]->player, "aceofsamurai");
    EXPECT_TRUE(raises[2]->allIn);
    EXPECT_EQ(raises[2]->raiseTo, 1909);
}

TEST(PartyReader, SittingOutPlayerAndUncalledRiverBet) {
    const ReadResult result = ReadCountedAsLimitHoldem("plo-2018-sitting-out.txt", "PL Omaha");
    const HandHistory& hand = result.hand;
    EXPECT_TRUE(SeatNamed(hand, "Mirrion")->sittingOut);
    EXPECT_FALSE(SeatNamed(hand, "p1")->sittingOut);
    EXPECT_EQ(SeatNamed(hand, "zani")->stack, 135291);
    ExpectLedger(hand, "p2", 7550, 4650, 6200);
    ExpectLedger(hand, "p1", 2900, 0, 0);
    EXPECT_EQ(hand.rake, 300);
    const auto returned = ActionsOf(hand, ActionKind::Returned);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0]->street, Street::River);
    EXPECT_EQ(ActionsOf(hand, ActionKind::Collects)[0]->street, Street::River);
}

TEST(PartyReader, DeadBlindIsLiveOnlyForTheBigBlind) {
    // Peacli posts 3 (2 live, 1 dead) and raises 2 more to 4: peace_da_ball calls 2.
    const ReadResult result =
        ReadCountedAsLimitHoldem("nlhe-2015-dead-blind.txt", "NL Texas Hold'em");
    const HandHistory& hand = result.hand;
    const auto dead = ActionsOf(hand, ActionKind::DeadBlind);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0]->player, "Peacli");
    EXPECT_EQ(dead[0]->amount, 300);
    const auto raises = ActionsOf(hand, ActionKind::Raise);
    ASSERT_EQ(raises.size(), 1u);
    EXPECT_EQ(raises[0]->raiseTo, 400);
    ExpectLedger(hand, "Peacli", 2612, 0, 0);
    ExpectLedger(hand, "peace_da_ball", 2512, 0, 4963);
    ExpectLedger(hand, "StreetsAhead", 100, 0, 0);
    EXPECT_TRUE(ActionsOf(hand, ActionKind::Returned).empty());
    EXPECT_EQ(hand.rake, 261);
}

TEST(PartyReader, PlayerWhoJoinedPlaysWithoutASeatLine) {
    const ReadResult result =
        ReadCountedAsLimitHoldem("nlhe-2010-joined-players.txt", "NL Texas Hold'em");
    const HandHistory& hand = result.hand;
    const Seat* joined = SeatNamed(hand, "Player7");
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->seat, 0);
    EXPECT_EQ(SeatNamed(hand, "Player8"), nullptr); // joined, did nothing
    EXPECT_EQ(ActionsOf(hand, ActionKind::BigBlind).size(), 1u);
    EXPECT_EQ(ActionsOf(hand, ActionKind::DeadBlind).size(), 2u);
    ExpectLedger(hand, "Player7", 16, 12, 16);
    ExpectLedger(hand, "Player3", 4, 0, 0);
    ExpectLedger(hand, "Hero", 4, 0, 0);
    EXPECT_EQ(hand.rake, 0);
}

TEST(PartyReader, TournamentHandWithAntesInChips) {
    const ReadResult result = ReadCountedAsLimitHoldem("mtt-2016-antes.txt", "NL Texas Hold'em");
    const HandHistory& hand = result.hand;
    EXPECT_TRUE(hand.tournament);
    EXPECT_EQ(hand.tournamentId, "125049467");
    EXPECT_EQ(hand.currency, "");
    EXPECT_EQ(hand.seats[0].stack, 12604300);
    EXPECT_EQ(ActionsOf(hand, ActionKind::Ante).size(), 6u);
    EXPECT_EQ(hand.smallBlind, 120000);
    EXPECT_EQ(hand.bigBlind, 240000);
    EXPECT_EQ(hand.smallBet, 240000);
    EXPECT_EQ(hand.bigBet, 480000);
    // Everybody folds to the big blind: the small blind's 1,200 calls half the big one.
    ExpectLedger(hand, "smultrontutten", 280000, 120000, 480000);
    ExpectLedger(hand, "saboniiplz", 160000, 0, 0);
    EXPECT_EQ(hand.rake, 0);
}

TEST(PartyReader, Currencies) {
    const ReadResult euro = ReadCountedAsLimitHoldem("nlhe-2010-eur.txt", "NL Texas Hold'em");
    EXPECT_EQ(euro.hand.currency, "EUR");
    ExpectLedger(euro.hand, "Hero", 218, 152, 152);
    ExpectLedger(euro.hand, "Player2", 66, 0, 0);
    EXPECT_EQ(euro.hand.rake, 10);

    std::string pounds = ReplaceAll(Fixture("lhe-2012-10-20.txt"), "$", "\xC2\xA3");
    const ReadResult gbp = ReadOnly(ReplaceAll(pounds, "USD", "GBP"));
    ExpectCounted(gbp);
    EXPECT_EQ(gbp.hand.currency, "GBP");
    EXPECT_EQ(gbp.hand.smallBet, 1000);
    ExpectLedger(gbp.hand, "allenb1", 10000, 0, 20800);

    // Play money writes no sign, no code and its own table mark.
    std::string chips = ReplaceAll(Fixture("lhe-2011-15-30.txt"), "$", "");
    chips = ReplaceAll(ReplaceAll(chips, " USD", ""), "(Real Money)", "(Play Money)");
    const ReadResult play = ReadOnly(chips);
    ExpectCounted(play);
    EXPECT_TRUE(play.hand.playMoney);
    EXPECT_EQ(play.hand.currency, "");
    EXPECT_EQ(play.hand.table, "Table  125413");
    ExpectLedger(play.hand, "Player1", 13500, 0, 27800);
}

TEST(PartyReader, NamesWithBlanksBracketsAndColons) {
    std::string text = Fixture("lhe-2011-15-30.txt");
    text = ReplaceAll(text, "Player1", "Mr [Big]: (1)");
    text = ReplaceAll(text, "Player0", "Player");
    const ReadResult result = ReadOnly(text);
    ExpectCounted(result);
    const HandHistory& hand = result.hand;
    ASSERT_NE(SeatNamed(hand, "Mr [Big]: (1)"), nullptr);
    EXPECT_EQ(SeatNamed(hand, "Mr [Big]: (1)")->stack, 15000);
    ExpectLedger(hand, "Mr [Big]: (1)", 13500, 0, 27800);
    ExpectLedger(hand, "Player2", 1000, 0, 0); // not taken for "Player"
    ExpectLedger(hand, "Player", 0, 0, 0);
    EXPECT_EQ(ActionsOf(hand, ActionKind::Fold)[0]->player, "Player");
}

TEST(PartyReader, CrlfFileReadsAsItsLfText) {
    const std::string bytes = FixtureBytes("party", "lhe-2011-15-30.txt");
    const std::string crlf = ReplaceAll(bytes, "\n", "\r\n");
    ASSERT_NE(crlf, bytes);
    const ReadResult fromCrlf = ReadOnly(DecodeHistoryText(crlf));
    const ReadResult fromLf = ReadOnly(DecodeHistoryText(bytes));
    ExpectCounted(fromCrlf);
    EXPECT_EQ(fromCrlf.hand.table, fromLf.hand.table);
    ASSERT_EQ(fromCrlf.hand.actions.size(), fromLf.hand.actions.size());
    for (std::size_t i = 0; i < fromLf.hand.actions.size(); ++i) {
        EXPECT_EQ(fromCrlf.hand.actions[i].amount, fromLf.hand.actions[i].amount);
        EXPECT_EQ(fromCrlf.hand.actions[i].line, fromLf.hand.actions[i].line);
    }
}

TEST(PartyReader, DamagedHandsNameTheirLine) {
    const std::string hand = Fixture("lhe-2011-15-30.txt");
    const std::string cutAtShowdown = hand.substr(0, hand.find("Player1 wins"));
    const std::string cutOnFlop = hand.substr(0, hand.find("** Dealing Turn"));
    struct Case {
        std::string name;
        std::string text;
        int line;
        std::string_view reason;
    };
    const Case cases[] = {
        {"cut before the pot is won", cutAtShowdown, 37, "pot is won"},
        {"cut on the flop", cutOnFlop, 27, "pot is won"},
        {"won more than was put in", Replace(hand, "wins $278 USD", "wins $298 USD"), 38,
         "is not what was won"},
        {"a rake past any room's", Replace(hand, "wins $278 USD", "wins $178 USD"), 38,
         "is not what was won"},
        {"an amount that is not one", Replace(hand, "calls [$5 USD]", "calls [$5x USD]"), 18,
         "amount"},
        {"a card that is not one", Replace(hand, "[ Ah, 2h, Kh ]", "[ Ah, 2h, Kx ]"), 23, "board"},
        {"a street out of order",
         Replace(hand, "** Dealing Turn ** [ 5h ]", "** Dealing River ** [ 5h ]"), 28, "order"},
        {"a seat line that is not one", Replace(hand, "( $150 USD )", "( lots )"), 11, "seat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult result = ReadOnly(c.text);
        EXPECT_EQ(result.status, ReadStatus::Damaged);
        EXPECT_EQ(result.line, c.line);
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }

    // WolfgangCutler plays in a seat the file gives to Player1.
    const ReadResult stranger =
        ReadOnly(AsLimitHoldem(Fixture("plo-2015-unknown-player.txt"), "PL Omaha"));
    EXPECT_EQ(stranger.status, ReadStatus::Damaged);
    EXPECT_EQ(stranger.line, 12);
    EXPECT_EQ(stranger.reason, "'WolfgangCutler' is not seated");
}

TEST(PartyReader, NotesAfterTheWinAreNotActions) {
    // "Player4 has left the table." follows the win of hand 4; the next hand's
    // "Game #N starts." and "#Game No" lines close hand 5.
    const ReadResult fourth = ReadCountedOfFiveHands(3);
    const auto leaves = ActionsOf(fourth.hand, ActionKind::Leaves);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]->player, "Player4");
    ExpectLedger(fourth.hand, "Player3", 76, 40, 92);
    // The leading lines of a file before the banner are no part of a hand, but are not harmful.
    const std::string whole = AsLimitHoldem(Fixture("lhe-2011-15-30.txt"), "Texas Hold'em");
    const ReadResult withPreamble = ReadPartyHand(whole, 1);
    ExpectCounted(withPreamble);
    EXPECT_EQ(withPreamble.hand.number, "10398176832");
}

TEST(PartyReader, AnyTextIsReadWithoutFault) {
    // Lines of real hands dropped, doubled, cut or garbled: whatever comes out, a counted hand
    // adds up.
    const std::vector<std::string> sources = {
        Fixture("lhe-2011-15-30.txt"), Fixture("lhe-2005-2-4.txt"),
        AsLimitHoldem(Fixture("plo-2013-five-hands.txt"), "PL Omaha"),
        AsLimitHoldem(Fixture("nlhe-2011-heads-up-all-in.txt"), "NL Texas Hold'em")};
    std::mt19937 random(20240611);
    int counted = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string& source = sources[round % sources.size()];
        std::vector<std::string> lines;
        for (std::string_view line : SplitLines(source))
            lines.emplace_back(line);
        const int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits && !lines.empty(); ++e) {
            const std::size_t at = random() % lines.size();
            switch (random() % 4) {
            case 0:
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            case 1:
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
                break;
            case 2:
                lines[at] = lines[at].substr(0, random() % (lines[at].size() + 1));
                break;
            default:
                if (!lines[at].empty())
                    lines[at][random() % lines[at].size()] = static_cast<char>(random() % 256);
                break;
            }
        }
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        for (const HandOfFile& hand : SplitHands(text)) {
            const ReadResult result = ReadPartyHand(hand.text, hand.firstLine);
            if (result.status == ReadStatus::Counted) {
                ++counted;
                EXPECT_EQ(CheckSums(result.hand), std::nullopt);
                EXPECT_GE(result.hand.rake, 0);
            } else if (result.status == ReadStatus::Damaged) {
                EXPECT_GE(result.line, hand.firstLine);
                EXPECT_LT(result.line, hand.firstLine + static_cast<int>(lines.size()) + 1);
            }
        }
        ReadPartyHand(text, 1);
        ReadPartyHand(text.substr(0, random() % (text.size() + 1)), 7);
    }
    EXPECT_GT(counted, 0);
    for (std::string_view text : {"", "\n\n", "***** Hand History for Game 1 *****",
                                  "***** Hand History for Game 1 *****\n$1/$2 Hold'em\n"}) {
        EXPECT_EQ(ReadPartyHand(text, 1).status, ReadStatus::Damaged) << text;
    }
}

} // namespace
} // namespace veltrano::handhistory::party
