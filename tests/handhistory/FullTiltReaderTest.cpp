#include "handhistory/HistoryText.h"
#include "handhistory/ReaderTestSupport.h"
#include "handhistory/Readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

namespace veltrano::handhistory::fulltilt {
namespace {

std::string ReadBytes(const std::string& name) {
    return FixtureBytes("fulltilt", name);
}

std::string ReadText(const std::string& name) {
    return FixtureText("fulltilt", name);
}

TEST(FullTiltReader, RecognisesTheFirstLineOfAHand) {
    ExpectHandStarts(
        IsFullTiltHandStart,
        {
            {"Full Tilt Poker Game #26865804439: Table Dickey - $5/$10 - Limit Hold'em - 19:21:30 "
             "ET - 2010/12/31",
             true},
            {"FullTiltPoker Game #108180711: Table Pilot - $1/$2 - Limit Hold'em - 12:11:53 ET - "
             "2009/02/24",
             true},
            {"  Full Tilt Poker Game #1: x", true},
            {"Full Tilt Poker Game #: Table Dickey", false},
            {"Full Tilt Poker Game Summary", false},
            {"PokerStars Hand #105024000105: Hold'em Limit ($2/$4 USD)", false},
            {"Seat 1: bob from ct ($87)", false},
            {"", false},
        });
}

// A flop bet, raised and raised again; a showdown with a muck; rake; a seat listed but sitting
// out; names with blanks.
TEST(FullTiltReader, ReadsAShowdownHand) {
    const ReadResult result = ReadFullTiltHand(ReadText("dickey-5-10-limit-showdown.txt"), 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.site, Site::FullTilt);
    EXPECT_EQ(hand.number, "26865804439");
    EXPECT_EQ(hand.table, "Dickey");
    EXPECT_EQ(hand.game, Game::HoldemLimit);
    EXPECT_EQ(hand.currency, "USD");
    EXPECT_FALSE(hand.playMoney);
    EXPECT_FALSE(hand.tournament);
    EXPECT_EQ(hand.smallBet, 500);
    EXPECT_EQ(hand.bigBet, 1000);
    EXPECT_EQ(hand.smallBlind, 250);
    EXPECT_EQ(hand.bigBlind, 500);
    EXPECT_EQ(hand.button, 6);
    ASSERT_EQ(hand.seats.size(), 9u);
    EXPECT_EQ(hand.seats[0].name, "bob from ct");
    EXPECT_EQ(hand.seats[0].stack, 8700);
    EXPECT_EQ(hand.seats[2].stack, 17050);
    ASSERT_NE(SeatNamed(hand, "ZXCV999"), nullptr);
    EXPECT_TRUE(SeatNamed(hand, "ZXCV999")->sittingOut); // said so in the summary
    EXPECT_FALSE(SeatNamed(hand, "bob from ct")->sittingOut);

    // Worked out from the file: e.g. lonestar98 $5 blind + $5 call, $5 bet + $10 call,
    // $10 on the turn and $10 on the river.
    const std::map<std::string, Money> in = {{"fuhlsgold", 1000},
                                             {"lonestar98", 4500},
                                             {"bob from ct", 2500},
                                             {"ciwei999", 2500},
                                             {"oh__pelle", 4500}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"oh__pelle", 0, 14700, Street::Showdown}}));
    EXPECT_EQ(hand.rake, 300);
    EXPECT_EQ(hand.totalPot, 15000);
    EXPECT_EQ(hand.board, (std::vector<std::string>{"Qc", "9s", "Jh", "8d", "3h"}));

    const Action* raise = FindAction(hand, ActionKind::Raise, "oh__pelle");
    ASSERT_NE(raise, nullptr);
    EXPECT_EQ(raise->street, Street::Flop);
    EXPECT_EQ(raise->amount, 1500);
    EXPECT_EQ(raise->raiseTo, 1500);
    EXPECT_EQ(raise->line, 30);
    const Action* lateCall = FindAction(hand, ActionKind::Call, "bob from ct", 2);
    ASSERT_NE(lateCall, nullptr);
    EXPECT_EQ(lateCall->street, Street::Flop);
    EXPECT_EQ(lateCall->amount, 500); // the rest of the $15 after his raise to $10
    const Action* turnBet = FindAction(hand, ActionKind::Bet, "oh__pelle");
    ASSERT_NE(turnBet, nullptr);
    EXPECT_EQ(turnBet->street, Street::Turn);
    const Action* riverCall = FindAction(hand, ActionKind::Call, "lonestar98", 3);
    ASSERT_NE(riverCall, nullptr);
    EXPECT_EQ(riverCall->street, Street::River);

    const Action* shows = FindAction(hand, ActionKind::Shows, "oh__pelle");
    ASSERT_NE(shows, nullptr);
    EXPECT_EQ(shows->street, Street::Showdown);
    EXPECT_EQ(shows->cards, (std::vector<std::string>{"Kd", "Tc"}));
    const Action* mucks = FindAction(hand, ActionKind::Mucks, "lonestar98");
    ASSERT_NE(mucks, nullptr);
    EXPECT_EQ(mucks->street, Street::Showdown);
    for (const Action& action : hand.actions)
        EXPECT_NE(action.line, 32) << "'fuhlsgold adds $10' is no action";
}

// Won without a showdown after a re-raised flop; the river bet comes back; the winner's muck
// is no showdown muck.
TEST(FullTiltReader, ReadsAnUncalledBet) {
    const ReadResult result = ReadFullTiltHand(ReadText("dickey-5-10-limit-uncalled.txt"), 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    const std::map<std::string, Money> in = {
        {"oh__pelle", 3500}, {"nowhiningplease", 3500}, {"PreaknessPass", 1000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"oh__pelle", 0, 7700, Street::River}}));
    const Action* returned = FindAction(hand, ActionKind::Returned, "oh__pelle");
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->amount, 1000);
    EXPECT_EQ(returned->street, Street::River);
    const Action* reraise = FindAction(hand, ActionKind::Raise, "oh__pelle");
    ASSERT_NE(reraise, nullptr);
    EXPECT_EQ(reraise->amount, 1000); // to $15 over his own $5 bet
    EXPECT_EQ(reraise->raiseTo, 1500);
    EXPECT_EQ(FindAction(hand, ActionKind::Mucks, "oh__pelle"), nullptr);
    EXPECT_EQ(hand.rake, 300);
    EXPECT_EQ(hand.totalPot, 8000);
    EXPECT_EQ(hand.button, 4);
    EXPECT_TRUE(std::none_of(hand.actions.begin(), hand.actions.end(),
                             [](const Action& a) { return a.street == Street::Showdown; }));
}

TEST(FullTiltReader, ReadsAUtf16FileWithCrlfAsItsTextTwin) {
    const std::string bytes = ReadBytes("dickey-5-10-limit-uncalled-utf16le-crlf.txt");
    ASSERT_TRUE(bytes.starts_with("\xFF\xFE"));
    ASSERT_NE(bytes.find(std::string("\r\0\n\0", 4)), std::string::npos);
    const std::string text = DecodeHistoryText(bytes);
    EXPECT_EQ(text, ReadText("dickey-5-10-limit-uncalled.txt"));
    const ReadResult result = ReadFullTiltHand(text, 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    EXPECT_EQ(result.hand.number, "26865778091");
    EXPECT_EQ(PutIn(result.hand)["oh__pelle"], 3500);
    EXPECT_EQ(Wins(result.hand), (std::vector<Win>{{"oh__pelle", 0, 7700, Street::River}}));
}

// The client left the winner's line out; the summary says who collected.
TEST(FullTiltReader, TakesTheWinnerFromTheSummaryWhenTheHandNamesNone) {
    const ReadResult result = ReadFullTiltHand(ReadText("dickey-5-10-limit-no-win-line.txt"), 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const std::map<std::string, Money> in = {
        {"nowhiningplease", 250}, {"sidsucker", 500}, {"iphoneuser", 500}};
    EXPECT_EQ(PutIn(result.hand), in);
    EXPECT_EQ(Wins(result.hand), (std::vector<Win>{{"iphoneuser", 0, 1250, Street::Preflop}}));
    EXPECT_EQ(result.hand.totalPot, 1250);
}

TEST(FullTiltReader, ReadsASittingOutSeatAndThousandsSeparators) {
    const ReadResult result =
        ReadFullTiltHand(ReadText("giftandthecurse-100-200-limit-sitting-out.txt"), 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.table, "GiftAndTheCurse");
    EXPECT_EQ(hand.smallBet, 10000);
    EXPECT_EQ(hand.bigBet, 20000);
    ASSERT_EQ(hand.seats.size(), 3u);
    EXPECT_EQ(hand.seats[0].name, "Neo81");
    EXPECT_TRUE(hand.seats[0].sittingOut);
    EXPECT_EQ(hand.seats[0].stack, 200000);
    EXPECT_EQ(hand.seats[2].seat, 6);
    EXPECT_EQ(hand.seats[2].stack, 400000);
    EXPECT_FALSE(hand.seats[2].sittingOut);
    const std::map<std::string, Money> in = {{"Simpiwe", 5000}, {"skillgamblin", 5000}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"skillgamblin", 0, 10000, Street::Preflop}}));
}

// From 2013 the game stands before the stakes; the stakes are the bets, the blinds are posted.
TEST(FullTiltReader, ReadsTheLaterHeaderOrder) {
    const ReadResult result = ReadFullTiltHand(ReadText("toss-fl-holdem-2014-format.txt"), 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    EXPECT_EQ(hand.number, "33730815165");
    EXPECT_EQ(hand.table, "Toss");
    EXPECT_EQ(hand.gameText, "FL Hold'em");
    EXPECT_EQ(hand.smallBet, 5);
    EXPECT_EQ(hand.bigBet, 10);
    EXPECT_EQ(hand.smallBlind, 2);
    EXPECT_EQ(hand.bigBlind, 5);
    EXPECT_TRUE(SeatNamed(hand, "Prinzronaldo")->sittingOut);
    const std::map<std::string, Money> in = {{"milesa13", 2}, {"swedbankeris", 2}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"swedbankeris", 0, 4, Street::Preflop}}));
}

TEST(FullTiltReader, SkipsOtherGamesNamingThem) {
    struct Case {
        std::string text;
        std::string game;
    };
    const Case cases[] = {
        {ReadText("dickson-fl-omaha-hilo.txt"), "FL Omaha H/L"},
        {ReadText("myron-cap-nl-allin.txt"), "CAP NL Hold'em"},
        {"Full Tilt Poker Game #26873473534: Table Allthorn (heads up) - $25/$50 - No Limit "
         "Hold'em - 05:41:23 ET - 2011/01/01\n",
         "No Limit Hold'em"},
        {"Full Tilt Poker Game #28617503692: Table Bri (6 max) - $0.25/$0.50 - $15 Cap No Limit "
         "Hold'em - 18:45:48 ET - 2011/02/28\n",
         "$15 Cap No Limit Hold'em"},
        {"Full Tilt Poker Game #10773265574: Table Butte (6 max) - $0.01/$0.02 - Pot Limit "
         "Hold'em - 21:33:46 ET - 2009/02/21\n",
         "Pot Limit Hold'em"},
        {"Full Tilt Poker Game #33286946295: MiniFTOPS Main Event (255707037), Table 179 - NL "
         "Hold'em - 10/20 - 19:26:50 CET - 2013/09/22 [13:26:50 ET - 2013/09/22]\n",
         "NL Hold'em"},
        {"Full Tilt Poker Game #10809877615: Table Danville - $0.50/$1 Ante $0.10 - Limit Razz - "
         "21:47:27 ET - 2009/02/23\n",
         "Limit Razz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const ReadResult result = ReadFullTiltHand(c.text, 1);
        EXPECT_EQ(result.status, ReadStatus::Skipped);
        EXPECT_EQ(result.reason, c.game);
    }
}

TEST(FullTiltReader, ReadsTournamentAndPlayMoneyHeaders) {
    const std::string body = "Seat 1: Ann (1,500)\n"
                             "Seat 2: Ben (1,500)\n"
                             "Ann posts the small blind of 10\n"
                             "Ben posts the big blind of 20\n"
                             "The button is in seat #1\n"
                             "*** HOLE CARDS ***\n"
                             "Ann folds\n"
                             "Uncalled bet of 10 returned to Ben\n"
                             "Ben mucks\n"
                             "Ben wins the pot (20)\n"
                             "*** SUMMARY ***\n"
                             "Total pot 20 | Rake 0\n";
    struct Case {
        std::string header;
        bool tournament;
        std::string tournamentId;
        std::string table;
        bool playMoney;
    };
    const Case cases[] = {
        {"Full Tilt Poker Game #28120278132: $1 + $0.10 Heads Up Sit & Go (218650489), Table 1 - "
         "20/40 - Limit Hold'em - 22:29:50 ET - 2011/02/11\n",
         true, "218650489", "218650489 1", false},
        {"Full Tilt Poker Game #20098684607: Table Play 736 (6 max) - 20/40 - Limit Hold'em - "
         "15:55:40 ET - 2010/04/16\n",
         false, "", "Play 736", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const ReadResult result = ReadFullTiltHand(c.header + body, 1);
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        EXPECT_EQ(result.hand.tournament, c.tournament);
        EXPECT_EQ(result.hand.tournamentId, c.tournamentId);
        EXPECT_EQ(result.hand.table, c.table);
        EXPECT_EQ(result.hand.playMoney, c.playMoney);
        // Chips carry no currency; the stakes and stacks are read as amounts all the same.
        EXPECT_EQ(result.hand.currency, "");
        EXPECT_EQ(result.hand.smallBet, 2000);
        EXPECT_EQ(result.hand.seats[0].stack, 150000);
    }
}

TEST(FullTiltReader, ReadsEveryCurrency) {
    struct Case {
        std::string sign;
        std::string currency;
    };
    const Case cases[] = {{"$", "USD"}, {"\xE2\x82\xAC", "EUR"}, {"\xC2\xA3", "GBP"}, {"", ""}};
    const std::string text = ReadText("dickey-5-10-limit-uncalled.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        const ReadResult result = ReadFullTiltHand(ReplaceAll(text, "$", c.sign), 1);
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
        EXPECT_EQ(result.hand.currency, c.currency);
        EXPECT_EQ(result.hand.playMoney, c.sign.empty());
        EXPECT_EQ(result.hand.smallBet, 500);
        EXPECT_EQ(PutIn(result.hand)["oh__pelle"], 3500);
        EXPECT_EQ(result.hand.rake, 300);
    }
}

// Names are matched against the seats, longest first, so a name that begins with another
// seated name, or holds blanks, brackets and colons, reads whole; chat is no action.
TEST(FullTiltReader, ReadsNamesWithBlanksBracketsAndColons) {
    std::string text = ReadText("dickey-5-10-limit-uncalled.txt");
    text = ReplaceAll(text, "nowhiningplease", "oh");
    text = ReplaceAll(text, "oh__pelle", "oh: [the] (pelle) 2");
    text = Replace(
        text, "*** TURN ***",
        "oh: nice raise\nJ0s3phM41 (Observer): he folds\nPreaknessPass stands up\n*** TURN ***");
    const ReadResult result = ReadFullTiltHand(text, 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const std::map<std::string, Money> in = {
        {"oh: [the] (pelle) 2", 3500}, {"oh", 3500}, {"PreaknessPass", 1000}};
    EXPECT_EQ(PutIn(result.hand), in);
    EXPECT_EQ(Wins(result.hand),
              (std::vector<Win>{{"oh: [the] (pelle) 2", 0, 7700, Street::River}}));
    EXPECT_EQ(result.hand.seats[4].name, "oh: [the] (pelle) 2");
    const Action* leaves = FindAction(result.hand, ActionKind::Leaves, "PreaknessPass");
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->street, Street::Flop);
}

TEST(FullTiltReader, FindsTheLineAtFault) {
    // The hand starts at the file's line 101.
    const FaultCase cases[] = {
        {"an action by a name not seated", "bob from ct calls $5\n", "bob from CT calls $5\n", 117,
         "'bob from CT' is not seated"},
        {"an amount that is not an amount", "oh__pelle bets $10\nlonestar98 calls $10\n*** SHOW",
         "oh__pelle bets $1O\nlonestar98 calls $10\n*** SHOW", 147, "'$1O' is not an amount"},
        {"a won pot that does not add up", "wins the pot ($147)", "wins the pot ($146)", 154,
         "is not what was won"},
        {"a total pot that does not add up", "Total pot $150", "Total pot $151", 154, "total pot"},
        {"a raise to no more than the player had in", "lonestar98 calls $5\n",
         "lonestar98 raises to $5\n", 123, "raise"},
        {"a card that is not a card", "[Kd Tc]", "[Kd 1c]", 150, "'1c' is not a card"},
        {"a street it does not know", "*** RIVER ***", "*** RIVER 1 ***", 145, "street"},
        {"a seat without a stack", "Seat 4: ciwei999 ($163)", "Seat 4: ciwei999 ($16x3)", 105,
         "is not an amount"},
    };
    ExpectFaultsFound(ReadFullTiltHand, ReadText("dickey-5-10-limit-showdown.txt"), 101, cases);
}

TEST(FullTiltReader, FindsACutHandAtItsLastLine) {
    ExpectCutHandsDamagedAtTheirLastLine(ReadFullTiltHand,
                                         ReadText("dickey-5-10-limit-showdown.txt"),
                                         {"*** TURN ***", "*** SUMMARY ***", "Total pot"});
}

// Hands of the format's wording for what the real files above do not hold: a capped preflop,
// a short all-in with a side pot, a tied main pot.
TEST(FullTiltReader, ReadsASidePotAndATiedPot) {
    const std::string text = "Full Tilt Poker Game #1000000001: Table Test - $1/$2 - Limit "
                             "Hold'em - 12:00:00 ET - 2010/01/01\n"
                             "Seat 1: Ann ($3)\n"
                             "Seat 2: Ben ($50)\n"
                             "Seat 3: Cy ($50)\n"
                             "Ben posts the small blind of $0.50\n"
                             "Cy posts the big blind of $1\n"
                             "The button is in seat #1\n"
                             "*** HOLE CARDS ***\n"
                             "Ann raises to $2\n"
                             "Ben raises to $3\n"
                             "Cy raises to $4\n"
                             "Ann calls $1, and is all in\n"
                             "Ben calls $1\n"
                             "*** FLOP *** [2c 7d Jh]\n"
                             "Ben bets $1\n"
                             "Cy calls $1\n"
                             "*** TURN *** [2c 7d Jh] [Qs]\n"
                             "Ben bets $2\n"
                             "Cy raises to $4\n"
                             "Ben calls $2\n"
                             "*** RIVER *** [2c 7d Jh Qs] [3d]\n"
                             "Ben checks\n"
                             "Cy bets $2\n"
                             "Ben folds\n"
                             "Uncalled bet of $2 returned to Cy\n"
                             "*** SHOW DOWN ***\n"
                             "Ann shows [Ah Kd] Ace King high\n"
                             "Cy shows [As Kc] Ace King high\n"
                             "Cy wins the side pot ($11)\n"
                             "Ann ties for the main pot ($4.50) with Ace King high\n"
                             "Cy ties for the main pot ($4.50) with Ace King high\n"
                             "*** SUMMARY ***\n"
                             "Total pot $21 | Rake $1\n"
                             "Board: [2c 7d Jh Qs 3d]\n";
    const ReadResult result = ReadFullTiltHand(text, 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    const std::map<std::string, Money> in = {{"Ann", 300}, {"Ben", 900}, {"Cy", 900}};
    EXPECT_EQ(PutIn(hand), in);
    EXPECT_EQ(Wins(hand), (std::vector<Win>{{"Cy", 1, 1100, Street::Showdown},
                                            {"Ann", 0, 450, Street::Showdown},
                                            {"Cy", 0, 450, Street::Showdown}}));
    const Action* allIn = FindAction(hand, ActionKind::Call, "Ann");
    ASSERT_NE(allIn, nullptr);
    EXPECT_TRUE(allIn->allIn);
    EXPECT_EQ(allIn->amount, 100);
    const Action* cap = FindAction(hand, ActionKind::Raise, "Cy");
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->amount, 300); // to $4 over the $1 blind
    EXPECT_EQ(cap->raiseTo, 400);
    EXPECT_FALSE(cap->allIn);
    const Action* turnRaise = FindAction(hand, ActionKind::Raise, "Cy", 1);
    ASSERT_NE(turnRaise, nullptr);
    EXPECT_EQ(turnRaise->street, Street::Turn);
    EXPECT_EQ(turnRaise->amount, 400);
}

TEST(FullTiltReader, ReadsEveryWayOfNamingAPot) {
    struct Case {
        std::string words;
        int pot; // -1: not understood
    };
    const Case cases[] = {
        {"wins the pot ($1)", 0},
        {"wins the pot ($1) with a pair of Twos", 0},
        {"wins the main pot ($1)", 0},
        {"wins the side pot ($1)", 1},
        {"wins the side pot #2 ($1) with three of a kind, Aces", 2},
        {"wins side pot #1 ($1)", 1},
        {"ties for the pot ($1) with Ace Queen high", 0},
        {"ties for the side pot #3 ($1)", 3},
        {"wins the high pot ($1)", -1},
        {"wins the pot (1$)", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const std::string text = "Full Tilt Poker Game #1: Table T - $1/$2 - Limit Hold'em - "
                                 "1:00:00 ET - 2010/01/01\n"
                                 "Seat 1: Ben ($50)\n"
                                 "Seat 2: Cy ($50)\n"
                                 "Ben posts the small blind of $0.50\n"
                                 "Cy posts the big blind of $1\n"
                                 "*** HOLE CARDS ***\n"
                                 "Ben folds\n"
                                 "Uncalled bet of $0.50 returned to Cy\n"
                                 "Cy " +
                                 c.words +
                                 "\n"
                                 "*** SUMMARY ***\n"
                                 "Total pot $1 | Rake $0\n";
        const ReadResult result = ReadFullTiltHand(text, 1);
        if (c.pot < 0) {
            EXPECT_EQ(result.status, ReadStatus::Damaged);
            EXPECT_EQ(result.line, 9);
            continue;
        }
        ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason;
        EXPECT_EQ(Wins(result.hand), (std::vector<Win>{{"Cy", c.pot, 100, Street::Preflop}}));
    }
}

TEST(FullTiltReader, ReadsBlindsPostedOutOfTurn) {
    const std::string text = "Full Tilt Poker Game #2: Table T - $10/$20 - Limit Hold'em - "
                             "1:00:00 ET - 2010/01/01\n"
                             "Seat 1: Player1 ($500)\n"
                             "Seat 2: Player2 ($500)\n"
                             "Seat 3: Player3 ($500)\n"
                             "Player1 posts the small blind of $5\n"
                             "Player2 posts the big blind of $10\n"
                             "Player3 posts a dead small blind of $5\n"
                             "Player3 posts $10\n"
                             "The button is in seat #3\n"
                             "*** HOLE CARDS ***\n"
                             "Player3 raises to $20\n"
                             "Player1 folds\n"
                             "Player2 folds\n"
                             "Uncalled bet of $10 returned to Player3\n"
                             "Player3 wins the pot ($30)\n"
                             "*** SUMMARY ***\n"
                             "Total pot $30 | Rake $0\n";
    const ReadResult result = ReadFullTiltHand(text, 1);
    ASSERT_EQ(result.status, ReadStatus::Counted) << result.reason << " at " << result.line;
    const HandHistory& hand = result.hand;
    ASSERT_NE(FindAction(hand, ActionKind::DeadBlind, "Player3", 1), nullptr);
    EXPECT_EQ(FindAction(hand, ActionKind::DeadBlind, "Player3", 0)->amount, 500);
    EXPECT_EQ(FindAction(hand, ActionKind::DeadBlind, "Player3", 1)->amount, 1000);
    // The dead small blind is no part of the bet: the raise to $20 adds $10 to the live $10.
    EXPECT_EQ(FindAction(hand, ActionKind::Raise, "Player3")->amount, 1000);
    EXPECT_EQ(hand.smallBlind, 500);
    EXPECT_EQ(hand.bigBlind, 1000);
    EXPECT_EQ(PutIn(hand)["Player3"], 1500);
}

TEST(FullTiltReader, SkipsPartialAndCanceledHands) {
    std::string text = ReadText("dickey-5-10-limit-uncalled.txt");
    const ReadResult partial =
        ReadFullTiltHand(Replace(text, "2010/12/31\n", "2010/12/31 (partial)\n"), 1);
    EXPECT_EQ(partial.status, ReadStatus::Skipped);
    const ReadResult canceled = ReadFullTiltHand(
        Replace(text, "*** FLOP ***", "Hand #26865778091 has been canceled\n*** FLOP ***"), 1);
    EXPECT_EQ(canceled.status, ReadStatus::Skipped);
}

// Whatever the text, the reader answers, and what it counts adds up.
TEST(FullTiltReader, SurvivesCutAndGarbledText) {
    std::mt19937 random(20101231);
    for (const std::string name :
         {"dickey-5-10-limit-showdown.txt", "dickey-5-10-limit-uncalled.txt",
          "giftandthecurse-100-200-limit-sitting-out.txt", "toss-fl-holdem-2014-format.txt"}) {
        SCOPED_TRACE(name);
        const std::string text = ReadText(name);
        const std::size_t totalPot = text.find("\nTotal pot ");
        for (std::size_t end = 0; end <= text.size(); ++end) {
            const ReadResult result = ReadFullTiltHand(text.substr(0, end), 1);
            if (end <= totalPot) {
                EXPECT_NE(result.status, ReadStatus::Counted) << "cut at " << end;
            } else if (result.status == ReadStatus::Counted) {
                EXPECT_FALSE(CheckSums(result.hand)) << "cut at " << end;
            }
        }
        ExpectGarbledHandsKeepTheContract(text, ReadFullTiltHand, random);
    }
}

} // namespace
} // namespace veltrano::handhistory::fulltilt
