/*
 * Checks what FillOpponentStatistics works out from the players' database counters and the order
 * of the players in the hand: the panel's rows and captions, the pre-flop slider, and the number
 * and expected money of the players after the user. A test writes counters with Player, calls Fill
 * for a street and reads the results back from the program. That program lives through the whole
 * test, so cases in a table share its database and settings.
 */
#include "play/OpponentPanel.h"

#include "PlayTestSupport.h"

namespace veltrano::play::test {
namespace {

struct PanelFixture : TableFixture {
    void SetUp() override {
        TableFixture::SetUp();
        Player("Hero", "Games=100 PF-Folds=0");
    }
    // The players go in before the call, since their order decides both the panel's rows and who
    // counts as behind the user.
    void Fill(int street, const db::LineList& players) {
        program.data.currentplayers = players;
        PlayContext context = Context();
        FillOpponentStatistics(context, street);
    }
    const std::array<std::string, OpponentColumns>& Row(int i) {
        return program.play.opponents.cells[static_cast<std::size_t>(i)];
    }
    using Cells = std::array<std::string, OpponentColumns>;
};

TEST_F(PanelFixture, ColumnsAndCaptionsByStreet) {
    // Ann saw 100 - 70 = 30 flops and folded 15 of them, hence 30% and 50%. She raised 5 of 50
    // hands, 10%. Profit is per ten games: 25 over 100 gives 2.5, and the half goes to the even 2.
    Player("Ann", "Games=100 PF-Folds=70 F-Folds=15 PF-Hands=50 PF-Raises=5 Profit=25");
    Player("Bob", "Games=3");
    program.settingsValues.nogamestodefine = 5;
    const struct {
        int street;
        const char* toCaption;
        const char* raiseCaption;
        Cells ann;
        const char* heroTo;
    } cases[] = {
        {Preflop, "To Flop", "PF-R", {"Ann", "2", "30%", "10%", "Tight/Aggressive", "100"}, "100%"},
        {Flop, "To Turn", "Flop-R", {"Ann", "2", "50%", "", "Tight/Aggressive", "100"}, "100%"},
        {River, "To Shdwn", "Rvr-R", {"Ann", "2", "100%", "", "Tight/Aggressive", "100"}, "100%"},
        {NoHand, "To Shdwn", "Rvr-R", {"Ann", "2", "", "", "Tight/Aggressive", "100"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.street);
        Fill(c.street, {"Ann", "Bob", "Cid", "Hero"});
        EXPECT_EQ(program.play.opponents.toCaption, c.toCaption);
        EXPECT_EQ(program.play.opponents.raiseCaption, c.raiseCaption);
        EXPECT_EQ(Row(0), c.ann);
        EXPECT_EQ(Row(1), (Cells{"Bob", "", "", "", "", "3"})) << "too few games";
        EXPECT_EQ(Row(2), (Cells{"Cid", "", "", "", "", ""})) << "not in the database";
        EXPECT_EQ(Row(3), (Cells{"Hero", "0", c.heroTo, "", "Loose/Passive", "100"}))
            << "the user's own row is shown like any other";
        EXPECT_EQ(Row(4), Cells{}) << "cleared";
    }
    EXPECT_EQ(program.data.spelardata.Cell(db::ColFHands, db::FindPlayerRow(program.data, "Ann")),
              "0")
        << "an empty counter reads as 0 and keeps it";
}

// Rates whose exact value is a decimal half go to the even neighbour: 19 of 40 flops is 47.5%
// (the double 1 - 21/40 gave 47.4999...), 23 raises of 40 is 57.5%, $23 over 40 games 5.75.
TEST_F(PanelFixture, ExactHalvesRoundToEven) {
    // Both percentages go up here, as plain rounding would take them too; a half that goes down is
    // Ann's 2.5 in the test above and the slider's 12.5 below.
    Player("Ann", "Games=40 PF-Folds=21 PF-Hands=40 PF-Raises=23 Profit=23");
    Fill(Preflop, {"Ann", "Hero"});
    EXPECT_EQ(Row(0), (Cells{"Ann", "6", "48%", "58%", "Tight/Aggressive", "40"}));
}

// The slider gets half the average flop rate of the players who count: 30, 40, 50 and 61 average
// 45.25, half is 22.625, so 23. With Few's 100% counted as well it would be 28.
TEST_F(PanelFixture, TableLoosenessMovesThePreflopSlider) {
    const struct {
        const char* name;
        std::vector<int> flopRates;
        int street;
        bool autoAdjust;
        int slider;
    } cases[] = {
        {"average 45.25 halved", {30, 40, 50, 61}, Preflop, true, 23},
        {"12.5 rounds to 12, raised to 20", {20, 20, 30, 30}, Preflop, true, 20},
        {"48.75 rounds to 49", {100, 100, 100, 90}, Preflop, true, 49},
        {"not ticked", {30, 40, 50, 61}, Preflop, false, 35},
        {"only pre-flop", {30, 40, 50, 61}, Flop, true, 35},
        {"nobody qualified", {}, Preflop, true, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program.preflop.trackBar15 = 35;
        program.preflop.flopcheck = c.autoAdjust;
        db::LineList players = {"Hero"}; // the user sees every flop but never counts
        for (std::size_t i = 0; i < c.flopRates.size(); ++i) {
            const std::string name = "P" + std::to_string(i);
            Player(name, "Games=100 PF-Folds=" + std::to_string(100 - c.flopRates[i]));
            players.push_back(name);
        }
        Player("Few", "Games=4 PF-Folds=0"); // below `avgflop` (5)
        players.push_back("Few");
        Fill(c.street, players);
        EXPECT_EQ(program.preflop.trackBar15, c.slider);
    }
}

// Bob saw 5 flops and folded 1, so 0.8 of the 4 to call is expected from him; on the turn 2 of his
// 4 fold, so 0.5. Cid and Dan count as behind but add no money. Ann would add the full 4, but
// stands before the user.
TEST_F(PanelFixture, PlayersBehindAndTheirMoney) {
    Player("Bob", "Games=10 PF-Folds=5 F-Folds=1 T-Folds=2");
    Player("Cid", "Games=10 PF-Folds=10"); // never saw a flop: adds nothing
    Player("Ann", "Games=10 PF-Folds=0 F-Folds=0");
    program.play.live.amountToCall = 4;
    const struct {
        const char* name;
        int street;
        db::LineList players;
        int playersBehind;
        double impliedMoney;
    } cases[] = {
        {"flop, three behind", Flop, {"Ann", "Hero", "Bob", "Cid", "Dan"}, 3, 4 * 0.8},
        {"turn", Turn, {"Ann", "Hero", "Bob", "Cid"}, 2, 4 * 0.5},
        {"pre-flop adds nothing", Preflop, {"Ann", "Hero", "Bob"}, 1, 0},
        {"user last", Flop, {"Ann", "Bob", "Hero"}, 0, 0},
        {"user not in the hand", Flop, {"Ann", "Bob"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.street, c.players);
        EXPECT_EQ(program.play.advisor.playersBehind, c.playersBehind);
        EXPECT_DOUBLE_EQ(program.play.advisor.impliedMoney, c.impliedMoney);
    }
}

// With a minimum of 0, a player with 0 games is not below it, so the minimum alone cannot keep out
// a zero divisor. The row must still show just the name and the game count.
TEST_F(PanelFixture, TooFewGamesToDefineNeverDividesByZero) {
    program.settingsValues.nogamestodefine = 0; // a hand-edited settings file
    Player("Ann", "Games=0");
    Fill(Preflop, {"Ann", "Hero"});
    EXPECT_EQ(Row(0), (Cells{"Ann", "", "", "", "", "0"}));
}

} // namespace
} // namespace veltrano::play::test
