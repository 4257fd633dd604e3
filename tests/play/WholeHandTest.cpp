// Whole hands at a table of each room: dealer text and drawn cards through the capture tick,
// the live tracker and the advisor, checked on the views.

#include "PlayTestSupport.h"
#include "base/Numbers.h"
#include "eval/HandEvaluator.h"
#include "eval/HandNames.h"
#include "play/Advisor.h"
#include "play/LiveTracker.h"
#include "profiles/PreflopProfile.h"

#include <cmath>

namespace veltrano::play::test {
namespace {

// A finished hand of five that everybody played to the river, so that every player has a game
// and saw every street.
void PreviousHand(DealerText& text) {
    // Ann has $1 in as small blind and adds 1, Bob checks his blind: five times $2 makes the $10
    // that Ann wins. Nobody folds, so each player's rate of going on to the next street is 100% in
    // the hand that follows.
    text.Start("100000000001").SmallBlind("Ann").BigBlind("Bob").HoleCards();
    text.Call("Hero", 2).Call("Cid", 2).Call("Dan", 2).Call("Ann", 1).Check("Bob");
    for (auto street : {&DealerText::Flop, &DealerText::Turn, &DealerText::River}) {
        (text.*street)();
        for (const char* who : {"Ann", "Bob", "Hero", "Cid", "Dan"})
            text.Check(who);
    }
    text.Wins("Ann", 10);
}

// Each test has one program and one dealer text that keeps growing. SetUp leaves the second hand
// dealt, with Bob and Cid as the blinds and nobody having acted yet, and the tests go on from
// there.
struct WholeHand : TableFixture, ::testing::WithParamInterface<RoomFamily> {
    void SetUp() override {
        TableFixture::SetUp();
        OpenTable(GetParam());
        // Rule mode with the default groups: AA is "9 - Best" at every position.
        profiles::SetDefaultGroups(program.preflop);
        program.preflop.ruleBased = true;
        profiles::SavePreflopProfile(program.preflop, program.settings);
        PreviousHand(text);
        text.Start("100000000002").SmallBlind("Bob").BigBlind("Cid").HoleCards();
    }
    // The whole text so far and the drawn cards must be on the desktop before the tick, which
    // reads both. The action area keeps its default colour here, so a step that needs another one
    // calls Deal itself.
    void TickWith(const std::string& left, const std::string& right,
                  const std::vector<std::string>& board) {
        Show(text);
        Deal(left, right, board);
        Tick();
    }
    std::vector<std::string> Lines(const ShownText& shown) { return shown.text.Lines(); }

    DealerText text{GetParam()};
};

// The steps build on each other: what a tick shows depends on the text, cards and advice left by
// the ticks before it, so they cannot be reordered or run alone.
TEST_P(WholeHand, QuadAcesFromPreflopToShowdown) {
    const std::vector<std::string> flop = {"r14", "k14", "r7"};

    TickWith("s14", "h14", {});
    EXPECT_EQ(Live().street, Preflop);
    EXPECT_EQ(Live().amountToCall, 2);
    EXPECT_EQ(View().youshouldthis, "Raise");
    EXPECT_EQ(View().action, ActionImage::Raise);
    EXPECT_EQ(program.play.preflopCheck.curpot, "No Raises");
    // Second of five is one step out of four, hence 25. The order is the previous hand's, turned
    // to begin at the new small blind; once everybody has acted, the flop step below expects the
    // order of this hand's own lines.
    EXPECT_EQ(Live().seatPercent, 25) << "second of Bob, Hero, Cid, Dan, Ann";
    EXPECT_EQ(program.play.preflopCheck.curpos, "Early");
    // The literals are split because a hex escape takes in every hex digit that follows it: joined
    // up, the next "A" or "7" would become part of the character code.
    EXPECT_EQ(Lines(View().outputdispcards), std::vector<std::string>{"A\xAA"
                                                                      "A\xA9|"});
    EXPECT_EQ(View().calledpotodds.text, "") << "no pot odds before the flop";
    EXPECT_EQ(program.play.opponents.toCaption, "To Flop");

    // Each player ends up with 4 in, as Bob adds 3 to his 1 and Cid 2 to his 2. That makes 20, and
    // Cid's bet brings the pot to 22.
    text.Raise("Hero", 4).Call("Ann", 4).Call("Dan", 4).Call("Bob", 3).Call("Cid", 2);
    text.Flop().Check("Bob").Bet("Cid", 2);
    // The flop line of Party and Paradise names 2c 7d Jh, while the board drawn here is two aces
    // and a seven. The four aces expected below can therefore come only from the pixels.
    TickWith("s14", "h14", flop);
    EXPECT_EQ(Live().street, Flop);
    EXPECT_EQ(Current(), db::LineList({"Bob", "Cid", "Hero", "Ann", "Dan"}));
    EXPECT_EQ(Live().amountToCall, 2);
    // The sums are the same for each room, although Paradise's lines carry no amounts and the
    // tracker has to work them out there.
    EXPECT_EQ(Live().handPot, 22);
    EXPECT_EQ(program.play.advisor.playersBehind, 2);
    EXPECT_EQ(program.play.advisor.impliedMoney, 4) << "Ann and Dan never fold on the flop";
    EXPECT_GT(program.play.advisor.winChance, 0.99);
    EXPECT_EQ(View().youshouldthis, "Raise");
    EXPECT_EQ(View().action, ActionImage::Raise);
    EXPECT_EQ(Lines(View().outputnameofhand), std::vector<std::string>{"Four of a Kind, Aces"});
    EXPECT_TRUE(View().conclusions.Empty()) << "only a straight flush beats quads, below 5%";
    EXPECT_EQ(View().handodds.text, "<1:1");
    // The 12 is 26 / 2 less 1, the same form as the odds in ConclusionsOnTheFlopAndTurn.
    EXPECT_EQ(View().calledpotodds.text, "12:1") << "2 to call into 22 + 4";
    EXPECT_EQ(View().calledpotodds.background, WorthGreen);
    EXPECT_EQ(View().raisedpotodds.background, WorthGreen);
    EXPECT_EQ(View().shape1Top, 38);
    EXPECT_EQ(Lines(View().outputdispcards), std::vector<std::string>{"A\xAA"
                                                                      "A\xA9|A\xA8"
                                                                      "A\xA7"
                                                                      "7\xA8"});

    // Nothing new: the advice stands and the weighting is not run again.
    const std::uint64_t nameWrites = View().outputnameofhand.writes;
    // A marker that a new decision would overwrite with "<1:1", as the colour change further down
    // does. The write count catches the hand's name being written again with the same text, which
    // comparing texts would miss.
    View().handodds.text = "kept";
    TickWith("s14", "h14", flop);
    EXPECT_EQ(View().handodds.text, "kept");
    EXPECT_EQ(View().youshouldthis, "Raise");
    EXPECT_EQ(View().outputnameofhand.writes, nameWrites);
    EXPECT_EQ(View().calledpotodds.text, "12:1") << "pot odds follow every tick";

    // The table's action area changes: decide anew.
    Show(text);
    Deal("s14", "h14", flop, cards::Rgb(90, 200, 90));
    Tick();
    EXPECT_EQ(View().handodds.text, "<1:1");

    text.Raise("Hero", 4).Call("Ann", 4).Call("Dan", 4).Call("Bob", 4).Call("Cid", 2);
    text.Turn().Check("Bob").Check("Cid");
    TickWith("s14", "h14", {"r14", "k14", "r7", "k2"});
    EXPECT_EQ(Live().street, Turn);
    EXPECT_EQ(Live().amountToCall, 0);
    EXPECT_EQ(program.play.advisor.playersBehind, 2);
    // With nothing to call and two players still behind, the advice is to check and raise later.
    // On the flop the same hand without a bet gets "Bet", as AMissingCardWaits expects.
    EXPECT_EQ(View().youshouldthis, "Check!");
    EXPECT_EQ(View().action, ActionImage::CheckRaise);
    EXPECT_EQ(View().calledpotodds.text, "");
    EXPECT_EQ(program.play.opponents.toCaption, "To River");

    // The turn card goes out of sight: the advice goes at once.
    TickWith("s14", "h14", flop);
    // The dealer text still says turn, so three board cards are one too few. The old advice must
    // not stay on view while the cards are incomplete.
    EXPECT_EQ(View().youshouldthis, "");
    EXPECT_EQ(View().action, ActionImage::None);
    EXPECT_TRUE(View().outputnameofhand.text.Empty());
    EXPECT_EQ(View().shape1Top, MarkerHidden);

    text.Check("Hero").Check("Ann").Check("Dan").River().Bet("Bob", 4).Fold("Cid");
    TickWith("s14", "h14", {"r14", "k14", "r7", "k2", "s9"});
    EXPECT_EQ(Live().street, River);
    EXPECT_EQ(View().youshouldthis, "Raise");
    EXPECT_TRUE(View().outputconclusions.text.Empty()) << "nothing more to come on the river";
    EXPECT_EQ(Lines(View().outputnameofhand), std::vector<std::string>{"Four of a Kind, Aces"});

    text.Raise("Hero", 8).Fold("Ann").Fold("Dan").Call("Bob", 4).Shows("Hero");
    TickWith("s14", "h14", {"r14", "k14", "r7", "k2", "s9"});
    // The line that shows Hero's cards ends the hand, before any line names a winner. The cards
    // are still drawn as in the step before, so the dealer text alone clears the views.
    EXPECT_EQ(Live().street, NoHand);
    EXPECT_EQ(View().youshouldthis, "");
    EXPECT_EQ(View().action, ActionImage::None);
    EXPECT_TRUE(View().outputnameofhand.text.Empty());
    EXPECT_TRUE(View().outputdispcards.text.Empty());
    EXPECT_EQ(View().shape1Top, MarkerHidden);
    EXPECT_EQ(View().handodds.text, "");
}

// The better hands still to come, by the flop display and the unit.
TEST_P(WholeHand, ConclusionsOnTheFlopAndTurn) {
    text.Call("Hero", 2).Call("Ann", 2).Call("Dan", 2).Call("Bob", 1).Check("Cid");
    text.Flop().Check("Bob").Check("Cid");
    const std::vector<std::string> flop = {"h7", "h2", "s9"};

    const struct {
        const char* name;
        int flopDisplay;
        int oddsUnit;
        eval::NextCards variant;
    } cases[] = {
        {"to the river in percent", 0, 0, eval::NextCards::TurnAndRiver},
        {"to the turn in outs", 1, 1, eval::NextCards::Turn},
        {"to the turn in odds", 1, 2, eval::NextCards::Turn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program.settingsValues.flopDisplay = c.flopDisplay;
        program.settingsValues.oddsUnit = c.oddsUnit;
        // Cards and dealer text stay the same from case to case, so without this request the tick
        // would keep the advice of the case before, and the new display settings would not show.
        program.play.advisor.adviceRequest = true;
        TickWith("h14", "h13", flop);
        ASSERT_EQ(Live().street, Flop);
        EXPECT_EQ(View().hitonturn, c.flopDisplay == 1);
        EXPECT_EQ(Lines(View().outputnameofhand), std::vector<std::string>{"Ace High"});

        // What the conclusions must list, from the counts of the cards to come.
        eval::RankSlots ranks{};
        eval::SuitSlots suits{};
        eval::IndexSlots indexes{};
        // Slots count from 1: the hole cards take 1 and 2, the board starts at 3. The slots left
        // over must hold NoCard, as zero-filled ones would hold index 0 instead.
        indexes.fill(eval::NoCard);
        const std::vector<std::string> cards = {"h14", "h13", "h7", "h2", "s9"};
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const int index = Card(cards[i]);
            ranks[i + 1] = eval::IndexRanks[index];
            suits[i + 1] = eval::IndexSuits[index];
            indexes[i + 1] = static_cast<std::uint8_t>(index);
        }
        eval::CategoryCounts counts{};
        // For example, nine of the 47 unseen cards are hearts that complete the flush on the turn:
        // 19%. That is listed as 9 in outs and, from 47 / 9 - 1 = 4.2, as 4:1 in odds.
        const int total = eval::NextCardCategories(c.variant, ranks, suits, indexes, counts);
        std::vector<std::string> expected;
        for (int k = 8; k >= 1; --k) {
            // The limit applies to the rounded percentage whatever the unit, so 4.6% still counts
            // as 5 and is listed. Skipping the rest also keeps a count of zero out of the division
            // below.
            const double percent = std::nearbyint(100.0 * counts[k] / total);
            if (percent < 5)
                continue;
            const std::string value =
                c.oddsUnit == 0 ? base::FormatNumber(percent) + "%"
                : c.oddsUnit == 1
                    ? std::to_string(counts[k])
                    : base::FormatNumber(std::nearbyint(double(total) / counts[k] - 1)) + ":1";
            expected.push_back(std::string(CategoryNames[k]) + ": " + value);
        }
        // An empty list would let the comparison pass without showing anything, and the first two
        // runs read below would not exist.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Lines(View().outputconclusions), expected);
        const auto& runs = View().conclusions.Runs();
        ASSERT_EQ(runs.size(), 3 * expected.size());
        EXPECT_EQ(runs[0].colour, Black);
        EXPECT_EQ(runs[1].colour, Maroon);
    }

    // A made flush lists nothing up to "Flush".
    program.settingsValues.flopDisplay = 0;
    TickWith("h14", "h13", {"h7", "h2", "h9"});
    EXPECT_EQ(Lines(View().outputnameofhand), std::vector<std::string>{"a Flush, Ace High"});
    for (const std::string& line : Lines(View().outputconclusions)) {
        for (int k = 1; k <= 5; ++k)
            EXPECT_NE(line.rfind(std::string(CategoryNames[k]) + ":", 0), 0u) << line;
    }
}

// A card that is not seen holds the decision back until all are seen.
TEST_P(WholeHand, AMissingCardWaits) {
    text.Call("Hero", 2).Call("Ann", 2).Call("Dan", 2).Call("Bob", 1).Check("Cid");
    text.Flop().Check("Bob").Check("Cid");
    Show(text);
    // Two board cards on the flop. The street comes from the dealer text, so it is Flop all the
    // same; the cards that were seen are displayed, but the advice and the hand's name wait for
    // the third.
    Deal("s14", "h14", {"r14", "k14"});
    Tick();
    EXPECT_EQ(Live().street, Flop);
    EXPECT_EQ(View().youshouldthis, "");
    EXPECT_TRUE(View().outputnameofhand.text.Empty());
    EXPECT_EQ(Lines(View().outputdispcards), std::vector<std::string>{"A\xAA"
                                                                      "A\xA9|A\xA8"
                                                                      "A\xA7"});
    TickWith("s14", "h14", {"r14", "k14", "r7"});
    EXPECT_EQ(View().youshouldthis, "Bet") << "nobody bet; on the flop no check-raise";
    EXPECT_EQ(Lines(View().outputnameofhand), std::vector<std::string>{"Four of a Kind, Aces"});
}

// A table that the screen does not show whole gives no cards and no advice, and the status
// line says why; the dealer text is still followed. Shown whole again, it is read at once.
TEST_P(WholeHand, ACoveredOrMinimisedTableIsNotRead) {
    const platform::Rect tableRect = *desktop.WindowRect(table);
    // The window beside the table begins at the table's right edge, so they touch without
    // overlapping and the table still counts as whole. A hidden window covers nothing, even at the
    // table's exact place.
    const struct {
        const char* name;
        platform::Rect other; // another window's place
        bool above;           // above the table in the Z order, else below
        bool shown;
        bool tableShown;
        bool covered;
    } cases[] = {
        {"a window above over the table's corner",
         {tableRect.right - 50, tableRect.bottom - 40, tableRect.right + 200,
          tableRect.bottom + 200},
         true,
         true,
         true,
         true},
        {"a window above beside the table",
         {tableRect.right, tableRect.top, tableRect.right + 300, tableRect.bottom},
         true,
         true,
         true,
         false},
        {"a hidden window above over the table", tableRect, true, false, true, false},
        {"a window below the table, larger than it", {0, 0, 2000, 2000}, false, true, true, false},
        {"the table minimised", {0, 0, 2000, 2000}, false, true, false, true},
    };
    TickWith("s14", "h14", {});
    ASSERT_EQ(program.play.cardReader.screenCards[1], "s14");
    ASSERT_EQ(View().youshouldthis, "Raise");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::WindowId other = desktop.CreateWindow("Other", "Notepad", c.other);
        desktop.SetPixels(
            other, c.other.Width(), c.other.Height(),
            std::vector<cards::Pixel>(static_cast<std::size_t>(c.other.Width() * c.other.Height()),
                                      cards::Rgb(240, 240, 240)));
        // A new window opens on top of the others, so the cases that want it below have to raise
        // the table again.
        if (!c.above)
            desktop.Raise(table);
        desktop.SetShown(other, c.shown);
        desktop.SetShown(table, c.tableShown);
        Tick();
        const capture::StatusView& status = program.capture.status;
        EXPECT_EQ(Live().street, Preflop) << "the dealer text is read";
        if (c.covered) {
            // The wording is spelled out here, including the separator at its end; the last check
            // of this test compares the same field with the constant, so the two have to agree.
            EXPECT_EQ(status.staticText2, "Table covered or minimised: no cards read  |  ");
            EXPECT_NE(status.scrolltext1.find(capture::TableCoveredOrMinimised), std::string::npos);
            EXPECT_EQ(program.play.cardReader.screenCards,
                      (std::array<std::string, cards::CardSlots>{}));
            EXPECT_EQ(View().youshouldthis, "");
            EXPECT_EQ(Lines(View().outputdispcards), std::vector<std::string>{""});
        } else {
            EXPECT_EQ(status.staticText2, "");
            EXPECT_EQ(program.play.cardReader.screenCards[1], "s14");
            EXPECT_EQ(View().youshouldthis, "Raise");
        }

        // Shown whole again: read at once, and the status text goes.
        desktop.CloseWindow(other);
        // Restores the minimised table and changes nothing in the other cases. One tick must bring
        // back cards and advice although the dealer text is unchanged, and the next case relies on
        // starting from that state.
        desktop.SetShown(table, true);
        Tick();
        EXPECT_EQ(status.staticText2, "");
        EXPECT_EQ(program.play.cardReader.screenCards[1], "s14");
        EXPECT_EQ(program.play.cardReader.screenCards[2], "h14");
        EXPECT_EQ(View().youshouldthis, "Raise");
    }

    // Hands are counted while the table is minimised.
    desktop.SetShown(table, false);
    const std::size_t counted = program.data.scannedgames.Count();
    // Everybody folds to Cid, who wins the blinds, 1 + 2 = 3. This completes one hand, hence the
    // count of one more, and the Preflop expected below is that of the third hand.
    text.Fold("Hero").Fold("Dan").Fold("Ann").Fold("Bob").Wins("Cid", 3);
    text.Start("100000000003").SmallBlind("Cid").BigBlind("Dan").HoleCards();
    Show(text);
    Tick();
    EXPECT_EQ(program.data.scannedgames.Count(), counted + 1);
    EXPECT_EQ(Live().street, Preflop);
    EXPECT_EQ(program.capture.status.staticText2, capture::TableCoveredOrMinimised);
}

// Runs each test once per room, with the room's name at the end of the test's name, as in
// Rooms/WholeHand.AMissingCardWaits/prima.
INSTANTIATE_TEST_SUITE_P(Rooms, WholeHand,
                         ::testing::Values(RoomFamily::Prima, RoomFamily::Party,
                                           RoomFamily::Paradise),
                         FamilyName);

} // namespace
} // namespace veltrano::play::test
