/*
 * Plays dealer texts of three room families to the tracker and checks the hand it follows, the
 * street, the money owed, the pot, the players still in and the counters kept for each player. A
 * test opens a table, builds a text, puts it on view with Show and runs Tick, then reads the
 * results through Live, Current and HandCell. A text needs two hand starts before a hand is
 * followed, so most tests put a finished hand in front. Later steps add to the same text and show
 * it whole again, so their figures cover the earlier lines as well.
 */
#include "play/LiveTracker.h"

#include "PlayTestSupport.h"
#include "history/LineHelpers.h"

#include <functional>

namespace veltrano::play::test {
namespace {

// The previous hand: Ann and Bob post, Hero folds, Cid calls, Dan leaves, Eve is refused.
DealerText PreviousHand(RoomFamily family) {
    // The win of 8 is the money put in: 2 each from Ann, Bob and Cid before the flop, blinds
    // included, and Bob's bet of 2 on it.
    DealerText text(family);
    text.Start("100000000001")
        .SmallBlind("Ann")
        .BigBlind("Bob")
        .HoleCards()
        .Fold("Hero")
        .Call("Cid", 2)
        .Fold("Dan")
        .Call("Ann", 1)
        .Check("Bob")
        .Flop()
        .Check("Ann")
        .Bet("Bob", 2)
        .Fold("Cid")
        .Fold("Ann")
        .Wins("Bob", 8);
    return text;
}

// Hand stops right after the second start, so each test adds its own blinds and actions. The small
// blind is 1 and the big blind 2 throughout, which the expected pots and amounts build on.
struct TrackerFixture : TableFixture {
    DealerText Hand(RoomFamily room) {
        DealerText text = PreviousHand(room);
        text.Start("100000000002");
        return text;
    }
};

TEST_F(TrackerFixture, WithOneHandStartNoHandIsFollowed) {
    OpenTable(RoomFamily::Party);
    DealerText text(family);
    text.Start("1").SmallBlind("Ann").BigBlind("Hero").HoleCards();
    Show(text);
    // A value other than 0 is set beforehand, so that a kept percentage can be told from one that
    // was reset.
    Live().seatPercent = 40;
    Tick();
    EXPECT_EQ(Live().street, NoHand);
    EXPECT_EQ(program.capture.status.staticText2, "Waiting for new games  |  ");
    EXPECT_EQ(Live().amountToCall, 0);
    EXPECT_EQ(Live().seatPercent, 40) << "kept while no hand is found";
    EXPECT_TRUE(Current().empty());
}

TEST_F(TrackerFixture, PreflopAmountToCallWithAndWithoutRaises) {
    // The amount given to a raise is the money added by that action, not the player's new total.
    // With blinds of 1 and 2 and a raise of 4 the pot is 7, and the big blind owes 4 - 2 = 2.
    const struct {
        const char* name;
        std::function<void(DealerText&)> actions;
        double amountToCall;
        double handPot;
        int street = Preflop;
    } cases[] = {
        {"first to act, no raise",
         [](DealerText& t) { t.SmallBlind("Bob").BigBlind("Cid").HoleCards(); }, 2, 3},
        {"small blind", [](DealerText& t) { t.SmallBlind("Hero").BigBlind("Cid").HoleCards(); }, 1,
         3},
        {"big blind, called around",
         [](DealerText& t) { t.SmallBlind("Bob").BigBlind("Hero").HoleCards().Call("Cid", 2); }, 0,
         5},
        {"big blind after a raise to two big blinds",
         [](DealerText& t) { t.SmallBlind("Bob").BigBlind("Hero").HoleCards().Raise("Cid", 4); }, 2,
         7},
        {"first to act after a raise",
         [](DealerText& t) { t.SmallBlind("Bob").BigBlind("Cid").HoleCards().Raise("Ann", 4); }, 4,
         7},
        // The user's own calls and raises count before the flop as after it.
        {"small blind who called a raise, re-raised",
         [](DealerText& t) {
             // Hero has 1 + 3 = 4 in and Cid 2 + 4 = 6, so 2 is owed; the pot is 1 + 2 + 4 + 3 + 4
             // = 14.
             t.SmallBlind("Hero").BigBlind("Cid").HoleCards().Raise("Ann", 4).Call("Hero", 3);
             t.Raise("Cid", 4);
         },
         2, 14},
        {"small blind who completed and re-raised",
         [](DealerText& t) {
             // Hero reaches 1 + 1 + 4 = 6 and Cid 2 + 2 + 4 = 8. Leaving out either of Hero's own
             // actions would make the amount owed too high.
             t.SmallBlind("Hero").BigBlind("Cid").HoleCards().Call("Hero", 1).Raise("Cid", 2);
             t.Raise("Hero", 4).Raise("Cid", 4);
         },
         2, 14},
        {"a short all-in leaves the bet standing",
         [](DealerText& t) {
             // Dan's 3 goes into the pot, 3 + 4 + 3 = 10, but Ann's 4 remains the amount to match.
             t.SmallBlind("Bob").BigBlind("Cid").HoleCards().Raise("Ann", 4).AllIn("Dan", 3);
         },
         4, 10},
        {"a win ends the hand: nothing owed, no street",
         [](DealerText& t) {
             t.SmallBlind("Hero").BigBlind("Cid").HoleCards().Raise("Ann", 4).Fold("Hero");
             t.Fold("Cid").Wins("Ann", 7);
         },
         0, 0, NoHand},
    };
    OpenTable(RoomFamily::Party);
    // The table is opened once for all cases and each text has the same game ids, so every Tick
    // starts from what the case before left and must work its figures out afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DealerText text = Hand(family);
        c.actions(text);
        Show(text);
        Tick();
        EXPECT_EQ(Live().street, c.street);
        EXPECT_EQ(Live().amountToCall, c.amountToCall);
        EXPECT_EQ(Live().handPot, c.handPot);
    }
}

TEST_F(TrackerFixture, PreflopPlayersAreThePreviousHandsRotatedLessWhoWentAway) {
    OpenTable(RoomFamily::Party);
    DealerText text(family);
    // The first hand seats Ann, Bob, Hero, Cid and Dan. Turned so that Bob's small blind comes
    // first, that is Bob, Hero, Cid, Dan, Ann. Dan has left and Cid folds, which leaves Bob, Hero
    // and Ann; Ann is listed although she has no line in the new hand yet.
    text.Start("1")
        .SmallBlind("Ann")
        .BigBlind("Bob")
        .HoleCards()
        .Call("Hero", 2)
        .Call("Cid", 2)
        .Fold("Dan")
        .Check("Bob")
        .Wins("Bob", 7)
        .Left("Dan")
        .CannotEnter("Eve")
        .Start("2")
        .SmallBlind("Bob")
        .BigBlind("Hero")
        .HoleCards()
        .Fold("Cid");
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, Preflop);
    EXPECT_EQ(Current(), db::LineList({"Bob", "Hero", "Ann"}));
    // Hero is the second of three, one step out of two from the first place.
    EXPECT_EQ(Live().seatPercent, 50);
    EXPECT_EQ(HandCell("Cid", db::ColHands), "1");
    EXPECT_EQ(HandCell("Cid", db::ColPfFolds), "1");
}

TEST_F(TrackerFixture, FlopFoldTurnBetRiverWin) {
    OpenTable(RoomFamily::Party);
    DealerText text = Hand(family);
    text.SmallBlind("Bob")
        .BigBlind("Hero")
        .HoleCards()
        .Call("Ann", 2)
        .Call("Cid", 2)
        .Call("Bob", 1)
        .Check("Hero");
    text.Flop().Check("Bob").Check("Hero").Check("Ann").Bet("Cid", 2).Fold("Bob");
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, Flop);
    EXPECT_EQ(Current(), db::LineList({"Hero", "Ann", "Cid"}));
    EXPECT_EQ(HandCell("Bob", db::ColHands), "3") << "call, check and fold";
    EXPECT_EQ(HandCell("Bob", db::ColFFolds), "1");
    EXPECT_EQ(HandCell("Bob", db::HandColFCh1Pos), "1") << "checked with Hero and Ann after him";
    EXPECT_EQ(HandCell("Ann", db::HandColFCh1Pos), "") << "only Cid after her";
    EXPECT_EQ(Live().amountToCall, 2);
    // Four players put in 2 each before the flop, and Cid's bet adds 2.
    EXPECT_EQ(Live().handPot, 10);

    text.Call("Hero", 2).Call("Ann", 2).Turn().Bet("Hero", 4).Raise("Cid", 8).Call("Ann", 8);
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, Turn);
    EXPECT_EQ(Live().amountToCall, 4) << "Cid's 8 on the turn less Hero's 4";
    // The 10 from before grows by two flop calls of 2 to 14, then by 4, 8 and 8 on the turn.
    EXPECT_EQ(Live().handPot, 34);
    EXPECT_EQ(HandCell("Ann", db::HandColTCnr), "1") << "no bet or raise on flop or turn";
    EXPECT_EQ(HandCell("Cid", db::HandColTCnr), "");
    // Only the raise of 8 on the turn is in this figure; Cid's flop bet of 2 is not.
    EXPECT_EQ(HandCell("Cid", db::ColBluffs), "-8");
    // With Bob gone Hero is first of the three left, and the first place is 0 percent.
    EXPECT_EQ(Live().seatPercent, 0);

    text.Call("Hero", 4).River().Wins("Cid", 40);
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, NoHand) << "a win ends the hand";
    EXPECT_EQ(Live().handPot, 0);
    EXPECT_EQ(Live().amountToCall, 0);
    EXPECT_EQ(HandCell("Cid", db::HandColWin), "1");
}

TEST_F(TrackerFixture, SeatPercentByTheUsersPlace) {
    // The percentage is the number of players before Hero divided by the number of players less
    // one: third of five is 2 / 4 = 50, second of five is 1 / 4 = 25, and third of nine is 2 / 8 =
    // 25. The last place gives 100.
    const struct {
        std::vector<std::string> seated;
        int seatPercent;
    } cases[] = {
        {{"Ann", "Bob", "Hero", "Cid", "Dan"}, 50},
        {{"Ann", "Bob", "Hero"}, 100},
        {{"Hero", "Bob", "Cid", "Dan"}, 0},
        {{"Ann", "Hero", "Bob", "Cid", "Dan"}, 25},
        {{"Ann", "Bob", "Hero", "Cid", "Dan", "Eve", "Fay", "Gus", "Ivy"}, 25},
    };
    OpenTable(RoomFamily::Party);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seated.size());
        DealerText text(family);
        // The earlier hand has only Zed and Yul, who are in none of the seatings, so a player list
        // taken from it would fail the check below.
        text.Start("1").SmallBlind("Zed").BigBlind("Yul").HoleCards().Wins("Yul", 3).Start("2");
        text.SmallBlind(c.seated[0]).BigBlind(c.seated[1]).HoleCards();
        // The first two seats are named by their blinds; the others need a line of their own to be
        // known in this hand.
        for (std::size_t i = 2; i < c.seated.size(); ++i)
            text.Call(c.seated[i], 2);
        text.Flop();
        Show(text);
        Tick();
        EXPECT_EQ(Current(), c.seated);
        EXPECT_EQ(Live().seatPercent, c.seatPercent);
    }
}

// Paradise fixed-limit lines carry no amounts: the tracker writes what each action cost.
TEST_F(TrackerFixture, ParadiseFixedLimitAmountsAreWrittenIntoTheLines) {
    OpenTable(RoomFamily::Paradise);
    DealerText text = Hand(family);
    text.SmallBlind("Ann").BigBlind("Hero").HoleCards().Call("Bob", 0).Raise("Cid", 0);
    Show(text);
    Tick();
    // The amounts written below are worked out from the big blind, so the test stops here if the
    // limit or the blind was not read as expected.
    ASSERT_TRUE(program.scan.isFixedLimit);
    ASSERT_EQ(program.scan.bigBlindAmount, 2);
    const db::LineStore& lines = program.data.spelhistoria;
    // Line 1 is the empty line after the text's last line break.
    EXPECT_EQ(history::LineAt(lines, 3), "\xBB"
                                         "Dealer: Bob calls2");
    // A raise costs the 2 to match plus one unit of 2.
    EXPECT_EQ(history::LineAt(lines, 2), "\xBB"
                                         "Dealer: Cid raises4");
    EXPECT_EQ(history::LineAt(lines, 5), "\xBB"
                                         "Dealer: Hero posts the big blind2");
    // The blinds of 1 and 2, Bob's 2 and Cid's 4.
    EXPECT_EQ(Live().handPot, 9);
    EXPECT_EQ(Live().amountToCall, 2) << "Cid's 4 less Hero's big blind";

    text.Call("Ann", 0).Call("Hero", 0).Call("Bob", 0).Flop().Check("Ann").Bet("Hero", 0).Call(
        "Bob", 0);
    text.Turn().Bet("Cid", 0);
    Show(text);
    Tick();
    // Ann had posted 1 and has to reach Cid's 4, so her call is written as 3. The same player's
    // cost thus depends on what she put in earlier on the street.
    EXPECT_EQ(history::LineAt(lines, 10), "\xBB"
                                          "Dealer: Ann calls3");
    EXPECT_EQ(history::LineAt(lines, 4), "\xBB"
                                         "Dealer: Bob calls2");
    // The bet unit on the turn is 4, twice the big blind, where on the flop it is 2.
    EXPECT_EQ(history::LineAt(lines, 2), "\xBB"
                                         "Dealer: Cid bets4");
    EXPECT_EQ(Live().street, Turn);
    // 16 is four players with 4 each before the flop; then come Hero's flop bet with Bob's call,
    // and Cid's turn bet.
    EXPECT_EQ(Live().handPot, 16 + 4 + 4);
    EXPECT_EQ(Live().amountToCall, 4);
}

// An all-in is one decision that raises, and its money counts once: at Paradise, whose all-in
// wording holds its bet wording, as at the other families.
struct AllInByRoom : TrackerFixture, ::testing::WithParamInterface<RoomFamily> {};

TEST_P(AllInByRoom, AnAllInIsOneRaiseOfTheMoneyPutIn) {
    OpenTable(GetParam());
    DealerText text = Hand(family);
    text.SmallBlind("Ann").BigBlind("Hero").HoleCards();
    // Cid's all-in only equals the big blind. It still counts as a raise, but it leaves Ann just 1
    // to add and Hero nothing.
    text.Call("Bob", 2).AllIn("Cid", 2).Call("Ann", 1);
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, Preflop);
    EXPECT_EQ(HandCell("Cid", db::ColHands), "1");
    EXPECT_EQ(HandCell("Cid", db::ColPfRaises), "1");
    EXPECT_EQ(HandCell("Cid", db::ColProfit), "-2");
    EXPECT_EQ(HandCell("Cid", db::ColBluffs), "") << "the column holds bet and raise money only";
    EXPECT_EQ(HandCell("Ann", db::ColProfit), "-2");
    EXPECT_EQ(Live().handPot, 1 + 2 + 2 + 2 + 1);
    EXPECT_EQ(Live().amountToCall, 0) << "Cid's 2 less Hero's big blind";

    text.Check("Hero").Flop().Check("Ann").Check("Hero").Check("Bob");
    // Bob's all-in matches Ann's bet exactly, so both count as turn raises while the amount to
    // call stays at 4.
    text.Turn().Bet("Ann", 4).AllIn("Bob", 4);
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, Turn);
    EXPECT_EQ(HandCell("Bob", db::ColHands), "3") << "call, check and all-in";
    EXPECT_EQ(HandCell("Bob", db::ColTRaises), "1");
    // The figure is Bob's turn money alone; the 2 he called before the flop is not in it.
    EXPECT_EQ(HandCell("Bob", db::ColProfit), "-4");
    EXPECT_EQ(HandCell("Ann", db::ColTRaises), "1");
    EXPECT_EQ(Live().handPot, 8 + 4 + 4);
    EXPECT_EQ(Live().amountToCall, 4) << "Bob's 4 on the turn";
    if (family == RoomFamily::Paradise) {
        // What the player owed is written in, and nothing after it.
        const db::LineStore& lines = program.data.spelhistoria;
        // Cid had nothing in before the flop and owed the full 2, while Ann, with her small blind
        // of 1 posted, owed 1 more.
        EXPECT_EQ(history::LineAt(lines, 11), "\xBB"
                                              "Dealer: Cid bets all-in2");
        EXPECT_EQ(history::LineAt(lines, 10), "\xBB"
                                              "Dealer: Ann calls1");
        EXPECT_EQ(history::LineAt(lines, 3), "\xBB"
                                             "Dealer: Ann bets4");
        EXPECT_EQ(history::LineAt(lines, 2), "\xBB"
                                             "Dealer: Bob bets all-in4");
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, AllInByRoom,
                         ::testing::Values(RoomFamily::Prima, RoomFamily::Party,
                                           RoomFamily::Paradise),
                         FamilyName);

// The hand followed is known by the game id of its own game-id line, in every family; the
// previous hand's id is not taken while the new hand's line is not printed yet.
struct GameIdByRoom : TrackerFixture, ::testing::WithParamInterface<RoomFamily> {};

TEST_P(GameIdByRoom, TheHandFollowedIsKnownByItsGameId) {
    const RoomFamily room = GetParam();
    OpenTable(room);
    DealerText text = PreviousHand(room);
    Show(text);
    Tick();
    EXPECT_EQ(Live().gameId, "") << "one hand start: no hand followed";

    text.Start("100000000002").SmallBlind("Ann").BigBlind("Hero").HoleCards();
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, Preflop);
    EXPECT_EQ(Live().gameId, "100000000002");

    text.Call("Bob", 2).Wins("Hero", 5);
    Show(text);
    Tick();
    EXPECT_EQ(Live().street, NoHand);
    // The win resets the street but not the id, so the finished hand can still be told by it.
    EXPECT_EQ(Live().gameId, "100000000002") << "kept after the hand's end";

    // Prima and Paradise print the game-id line after the start line.
    const bool ownLine = room != RoomFamily::Party;
    DealerText next = text;
    // Only the Party start line carries the id itself. For the other two families this line opens
    // a hand whose id has not appeared yet.
    next.Line(room == RoomFamily::Prima   ? "> Starting new hand"
              : room == RoomFamily::Party ? "Dealer: Game #100000000003 starts."
                                          : "\xBB"
                                            "Dealer: Starting a new hand");
    Show(next);
    Tick();
    // Until the id line is printed the answer must be empty; 100000000002 here would tie the new
    // hand to the finished one.
    EXPECT_EQ(Live().gameId, ownLine ? "" : "100000000003");
}

INSTANTIATE_TEST_SUITE_P(Rooms, GameIdByRoom,
                         ::testing::Values(RoomFamily::Prima, RoomFamily::Party,
                                           RoomFamily::Paradise),
                         FamilyName);

// At a Paradise fixed-limit table an all-in puts in what the player owes, and a bet unit into
// an unopened street. The amounts the tracker wrote count at a real-money table also with the
// play-money setting off.
TEST_F(TrackerFixture, ParadiseAllInIntoAnUnopenedStreetIsABet) {
    OpenTable(RoomFamily::Paradise);
    program.settingsValues.playmoney = 0;
    DealerText text = Hand(family);
    text.SmallBlind("Ann").BigBlind("Hero").HoleCards().Call("Bob", 0).Call("Ann", 0);
    // Ann owes nothing on the unopened flop, so her all-in is written as one unit of 2, and Hero
    // then owes that 2.
    text.Check("Hero").Flop().AllIn("Ann", 0);
    Show(text);
    Tick();
    const db::LineStore& lines = program.data.spelhistoria;
    EXPECT_EQ(history::LineAt(lines, 2), "\xBB"
                                         "Dealer: Ann bets all-in2");
    EXPECT_EQ(Live().street, Flop);
    EXPECT_EQ(Live().handPot, 6 + 2);
    EXPECT_EQ(Live().amountToCall, 2);

    // The two calls bring the pot from 8 to 12. On the turn Hero's bet is 4 and Bob's all-in is
    // what he owes, also 4, so the pot ends at 20.
    text.Call("Hero", 0).Call("Bob", 0).Turn().Bet("Hero", 0).AllIn("Bob", 0);
    Show(text);
    Tick();
    EXPECT_EQ(history::LineAt(lines, 6), "\xBB"
                                         "Dealer: Hero calls2");
    EXPECT_EQ(history::LineAt(lines, 2), "\xBB"
                                         "Dealer: Bob bets all-in4")
        << "he owed Hero's bet";
    EXPECT_EQ(Live().handPot, 12 + 4 + 4);
    EXPECT_EQ(Live().amountToCall, 0) << "Bob's 4 less Hero's 4";
}

// Every Paradise win wording ends the hand, and the amount won is the line's own amount (or the
// pot, which an it-is-yours line gets), never the digits of the winner's name.
TEST_F(TrackerFixture, ParadiseWinLinesEndTheHandWhateverTheName) {
    OpenTable(RoomFamily::Paradise);
    for (const char* won : {"It's yours,", "takes it down ($6)", "Take it down, ($6)", "wins $6"}) {
        SCOPED_TRACE(won);
        DealerText text = Hand(family);
        // The name ends in digits so that a reader taking the first number on the line would find
        // 99. The raise is worth 3, which brings Ann99 to 4 and the pot to 6; winning 6 leaves a
        // profit of 2.
        text.SmallBlind("Ann99").BigBlind("Hero").HoleCards().Raise("Ann99", 0).Fold("Hero");
        text.Line(std::string("\xBB") + "Dealer: Ann99 " + won);
        Show(text);
        Tick();
        EXPECT_EQ(Live().street, NoHand);
        EXPECT_EQ(Live().handPot, 0);
        EXPECT_EQ(Live().amountToCall, 0);
        EXPECT_EQ(HandCell("Ann99", db::HandColWin), "1");
        EXPECT_EQ(HandCell("Ann99", db::ColProfit), "2") << "put in 1 and 3, won 6";
    }
}

TEST_F(TrackerFixture, AnEventWithoutANameIsPassedOver) {
    OpenTable(RoomFamily::Party);
    DealerText text = Hand(family);
    text.SmallBlind("Bob")
        .BigBlind("Hero")
        .HoleCards()
        .Line("Dealer:  calls [$2].")
        .Line("Dealer: folds");
    Show(text);
    EXPECT_NO_THROW(Tick());
    EXPECT_EQ(Live().street, Preflop);
    // The nameless call of 2 is left out, so the pot is just the two blinds.
    EXPECT_EQ(Live().handPot, 3);
    EXPECT_EQ(program.data.tempspelardata.RowCount(), 3);
}

TEST_F(TrackerFixture, ABadAmountIsShownOnceWhileItStaysInView) {
    OpenTable(RoomFamily::Party);
    DealerText text = Hand(family);
    text.SmallBlind("Bob").BigBlind("Hero").HoleCards().Line("Dealer: Cid calls [$2.5x].");
    Show(text);
    // The unreadable line stays on view for all three ticks. A message for each failing tick would
    // come up again and again as long as the line is there.
    for (int tick = 0; tick < 3; ++tick)
        program::RunGuarded(program, [&] { Tick(); });
    // The size is asserted, not just expected, because the next check reads the first message.
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("2.5x"), std::string::npos) << prompt.shown[0].text;
}

// The Paradise four-colour deck message shows once per hand: a counted hand re-arms it.
TEST_F(TrackerFixture, ACountedHandReArmsTheParadiseDeckMessage) {
    OpenTable(RoomFamily::Party);
    // The flag is cleared first, so only the counting of a hand in this Tick can set it.
    program.play.cardReader.paradiseMessageArmed = false;
    DealerText text = Hand(family);
    // The second hand has barely begun; the one counted is the finished hand in front of it.
    text.SmallBlind("Bob");
    Show(text);
    Tick();
    ASSERT_EQ(program.data.scannedgames.Count(), 1u);
    EXPECT_TRUE(program.play.cardReader.paradiseMessageArmed);
    program.play.cardReader.paradiseMessageArmed = false;
    // The text is unchanged, so the finished hand is already counted and the flag must stay as it
    // was set.
    Tick();
    EXPECT_FALSE(program.play.cardReader.paradiseMessageArmed) << "no new hand counted";
}

TEST_F(TrackerFixture, TheTickThatCountsAHandKeepsSayingSo) {
    OpenTable(RoomFamily::Party);
    DealerText text = Hand(family);
    text.SmallBlind("Bob");
    Show(text);
    Tick();
    EXPECT_EQ(program.data.scannedgames.Count(), 1u);
    EXPECT_EQ(program.capture.status.staticText2, "Updating database  |  ");
    // The same text brings no new hand, so the message lasts for one tick and is then cleared.
    Tick();
    EXPECT_EQ(program.capture.status.staticText2, "");
}

} // namespace
} // namespace veltrano::play::test
