/*
 * Feeds dealer chat to simulated poker tables, runs capture ticks and checks what the scan leaves
 * behind: player counters and profit, recorded hand ids, pot and blind, edited lines, message
 * boxes and timers. Most tests use ScanFixture, where Table opens a window, Show replaces its
 * dealer text and Tick scans it; Table has to come first, because it sets the handle that Show
 * writes to. Counters and recorded ids live in the program and last from tick to tick, so a hand
 * must be counted once however often its text is read. The remaining tests check the title
 * functions alone or build their own program for each case.
 */
#include "history/DealerParser.h"

#include "base/Errors.h"
#include "history/ChatCapture.h"
#include "history/ChatScan.h"
#include "history/HistoryTestSupport.h"
#include "history/LineHelpers.h"
#include "sim/TableWindows.h"

namespace veltrano::history {
namespace {

using capture::RoomFamily;
using platform::WindowId;

// The dollar signs matter: HandsThatAreNotCounted uses the same title without them as its
// play-money table.
constexpr const char* PartyTitle = "Table 7 - $2/$4 - Good Luck Hero!";

// Dealer lines of a Party hand; the hand's start and its next hand's start around them.
std::string PartyHand(const std::string& id, const std::string& body) {
    // What follows "Game #" is recorded as the id, so the start of hand 3 is stored as "3
    // starts.". A call with an empty body serves as the newer start that finishes the hand before
    // it.
    return "Dealer: Game #" + id + " starts.\r\n" + body;
}

const std::string SimpleBody = "Dealer: Ann posts small blind [$1].\r\n"
                               "Dealer: Bob posts big blind [$2].\r\n"
                               "Dealer: Ann folds\r\n";

// Holds the handles of the window opened last. A test that opens several tables closes each one
// before the next, so that a tick finds the intended table.
struct ScanFixture : test::ProgramFixture {
    WindowId table = 0;
    WindowId dealer = 0;

    WindowId Table(RoomFamily family, const std::string& title, const std::string& chatMode = "") {
        const char* windowClass = family == RoomFamily::Prima   ? capture::PrimaTableClass
                                  : family == RoomFamily::Party ? "PartyTable"
                                                                : "ParadiseTable";
        table = desktop.CreateWindow(windowClass, title);
        // The dealer text of a Paradise table is in its second edit control, so an empty one for
        // the chat box has to be created before it.
        if (family == RoomFamily::Paradise)
            desktop.CreateChild(table, "edit");
        dealer = desktop.CreateChild(table, family == RoomFamily::Prima   ? "RichEdit20A"
                                            : family == RoomFamily::Party ? "RichEdit"
                                                                          : "edit");
        if (!chatMode.empty())
            desktop.CreateChild(table, "ComboBox", chatMode);
        // The tournament test writes its level text into the fourth of these.
        for (int i = 0; i < 4; ++i)
            desktop.CreateChild(table, "Static");
        // The Paradise titles in these tests do not contain the player's name, as the Prima and
        // Party titles do; this second window carries it. The table is raised afterwards so that
        // it ends up in front again.
        if (family == RoomFamily::Paradise) {
            desktop.CreateWindow("Stats", "Stats for Hero");
            desktop.Raise(table);
        }
        return table;
    }
    // The whole text is replaced, so hands shown earlier are gone unless the new text repeats
    // them.
    void Show(const std::string& text) { desktop.SetText(dealer, text); }
    void Tick() { program::CaptureTick(program); }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : prompt.shown)
            texts.push_back(shown.text);
        return texts;
    }
    // The row is looked up by name on each call. A counter to which nothing was added reads as an
    // empty string, not as "0", which is why several tests expect "".
    std::string Cell(const std::string& name, int column) {
        return program.data.spelardata.Cell(column, db::FindPlayerRow(program.data, name));
    }
};

TEST_F(ScanFixture, OneHandStartCountsNothingAndTheBigBlindIsSearchedFromLine151) {
    Table(RoomFamily::Party, PartyTitle);
    // With a single start line no newer one finishes the hand, so no id is recorded and no game
    // counted. The big blind and the small blind's player are taken from the text all the same.
    Show(PartyHand("1", SimpleBody));
    Tick();
    EXPECT_EQ(program.data.scannedgames.Count(), 0u);
    EXPECT_EQ(program.scan.bigBlindAmount, 2);
    EXPECT_EQ(Cell("Ann", db::ColGames), "") << "known as small blind, nothing counted";
    EXPECT_EQ(program.scan.chart.chart4Title, "Veltrano - Full graph for Table 7");
}

TEST_F(ScanFixture, OnlyTheLastFinishedHandIsCountedAndOnlyOnce) {
    Table(RoomFamily::Party, PartyTitle);
    Show(PartyHand("1", SimpleBody) + PartyHand("2", SimpleBody) + PartyHand("3", ""));
    Tick();
    // The finished hand is the one between the last two starts, here hand 2, but the id recorded
    // is that of the newer start, 3. Hand 1 is passed over, so Ann has one game and not two.
    EXPECT_EQ(program.data.scannedgames.Lines(), db::LineList({"3 starts."}));
    EXPECT_EQ(Cell("Ann", db::ColGames), "1");
    EXPECT_EQ(program.capture.status.staticText2, "Updating database  |  ");
    EXPECT_EQ(program.scan.handsCounted, 1u);
    Tick();
    EXPECT_EQ(Cell("Ann", db::ColGames), "1");
    EXPECT_EQ(program.data.scannedgames.Count(), 1u);
}

TEST_F(ScanFixture, HandsThatAreNotCounted) {
    // The first two cases give no small blind player. In the last one 300 newlines push the older
    // start out of the range searched, which leaves one start, as if the hand were unfinished.
    const struct {
        const char* name;
        std::string title;
        std::string text;
        int playmoney;
    } cases[] = {
        {"no small blind", PartyTitle,
         PartyHand("1", "Dealer: Bob posts big blind [$2].\r\n") + PartyHand("2", ""), 1},
        {"small blind with an empty name", PartyTitle,
         PartyHand("1", "Dealer: posts small blind [$1].\r\n") + PartyHand("2", ""), 1},
        {"play money with play money off", "Table 7 - 2/4 - Good Luck Hero!",
         PartyHand("1", SimpleBody) + PartyHand("2", ""), 0},
        {"older start beyond the last 151 lines", PartyTitle,
         PartyHand("1", SimpleBody + std::string(150 * 2, '\n')) + PartyHand("2", ""), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program.settingsValues.playmoney = c.playmoney;
        const WindowId window = Table(RoomFamily::Party, c.title);
        Show(c.text);
        Tick();
        EXPECT_EQ(program.data.scannedgames.Count(), 0u);
        EXPECT_EQ(program.data.activeplayers.size(), 0u);
        // Without this the window of an earlier case would still be open and could be the one the
        // next tick reads.
        desktop.CloseWindow(window);
    }
}

TEST_F(ScanFixture, AChatLineIsSkippedAndTheLineAfterItTaken) {
    Table(RoomFamily::Party, PartyTitle);
    Show(PartyHand("1", "Dealer: Ann posts small blind [$1].\r\n"
                        "Joe: Ann folds\r\n"
                        "Joe: Bob folds\r\n"
                        "Dealer: Cid folds\r\n") +
         PartyHand("2", ""));
    Tick();
    // Ann is listed through her small blind line. Bob is named only in Joe's second chat line, so
    // his entry shows that this line was taken as an event.
    EXPECT_EQ(program.data.activeplayers, db::LineList({"Ann", "Bob", "Cid"}));
    EXPECT_EQ(Cell("Ann", db::ColPfFolds), "") << "the first chat line is skipped";
    EXPECT_EQ(Cell("Bob", db::ColPfFolds), "1") << "the line after it is read, chat or not";
    EXPECT_EQ(Cell("Cid", db::ColPfFolds), "1");
}

TEST_F(ScanFixture, ChatModeWarningAtAPartyTable) {
    Table(RoomFamily::Party, PartyTitle, "Dealer : Summary");
    Show(PartyHand("1", SimpleBody) + PartyHand("2", ""));
    program.capture.timers.timer1 = true;
    // While the warning is open, further ticks show no second box and leave the timers off.
    struct NestedTick final : platform::UserPrompt {
        ScanFixture* fixture = nullptr;
        std::vector<test::ScriptedPrompt::Shown> shown;
        bool timersOffWhileOpen = false;
        void ShowMessage(const std::string& caption, const std::string& text) override {
            shown.push_back({caption, text, false});
            const auto& timers = fixture->program.capture.timers;
            timersOffWhileOpen = !timers.timer1 && !timers.timer4;
            // The tick runs inside the open message box, as a timer event could, and so enters the
            // program again while the outer scan is still waiting for the box to close.
            program::CaptureTick(fixture->program);
        }
        bool AskYesNo(const std::string&, const std::string&) override { return false; }
    } nested;
    nested.fixture = this;
    // Calling ScanTableChat directly bypasses the tick, so the window and the family are filled in
    // by hand. The context is also built by hand, which makes the warning go to the nested prompt
    // instead of the fixture's own.
    program.capture.tableWindow = table;
    program.capture.roomFamily = RoomFamily::Party;
    ScanContext context{desktop,     nested, program.capture, program.data, program.settingsValues,
                        program.scan};
    ScanTableChat(context, "Hero", "Table 7");

    ASSERT_EQ(nested.shown.size(), 1u);
    EXPECT_EQ(nested.shown[0].caption, "");
    EXPECT_EQ(nested.shown[0].text, PartyChatModeWarning);
    EXPECT_TRUE(nested.timersOffWhileOpen);
    EXPECT_EQ(desktop.DropDownCount(desktop.FindChild(table, 0, "ComboBox")), 1);
    // The text holds a finished hand with a small blind, so a count of 0 means that the scan stops
    // at the warning and does not go on to the hand.
    EXPECT_EQ(program.data.scannedgames.Count(), 0u);
    EXPECT_TRUE(program.capture.timers.timer1) << "confirmed: capturing goes on";
    EXPECT_TRUE(program.capture.timers.timer4);
    EXPECT_TRUE(program.scan.chatWarningArmed);
}

TEST_F(ScanFixture, ChatModeWarningsByFamily) {
    const struct {
        RoomFamily family;
        std::string title;
        const char* warning;
        bool paused;
    } cases[] = {
        {RoomFamily::Prima, "X - 2/4 Hold'em Ace [9] - Hero - T", PrimaChatModeWarning, false},
        {RoomFamily::Paradise, "$2/$4 Hold'em - Aruba (connected from 1.2.3.4)",
         ParadiseChatModeWarning, false},
        {RoomFamily::Paradise, "$2/$4 Hold'em - Aruba (connected from 1.2.3.4)",
         ParadiseChatModeWarning, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        prompt.shown.clear();
        const WindowId window = Table(c.family, c.title, "Chat Only");
        // Timers and pause state are reset because the previous case leaves them changed; its
        // paused value would otherwise be in force during this tick.
        program.capture.timers = {};
        program.capture.capturePaused = false;
        Tick();
        // A paused program does not tick; the warning's OK leaves capturing paused.
        program.capture.capturePaused = c.paused;
        ScanContext context{
            desktop, prompt, program.capture, program.data, program.settingsValues, program.scan};
        ScanTableChat(context, "Hero", "T");
        // One box comes from the tick and one from the direct call, so index 1 is the box shown
        // with the paused value of the case.
        ASSERT_EQ(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[1].text, c.warning);
        // Closing the box turns timer4 on in either case, but timer1 only when capturing is not
        // paused; otherwise the warning would end a pause that the user had set.
        EXPECT_EQ(program.capture.timers.timer1, !c.paused);
        EXPECT_TRUE(program.capture.timers.timer4);
        EXPECT_EQ(desktop.DropDownCount(desktop.FindChild(window, 0, "ComboBox")), 0);
        desktop.CloseWindow(window);
    }
}

TEST_F(ScanFixture, AConversionErrorIsShownOnceAndLaterTicksRun) {
    Table(RoomFamily::Party, PartyTitle);
    Show(PartyHand("1", "Dealer: Ann posts small blind [$1].\r\n"
                        "Dealer: Bob posts big blind [$2x].\r\n") +
         PartyHand("2", ""));
    // The faulty amount "$2x" makes the first tick throw. The ticks after it see the same text,
    // stay quiet and still finish their other work, such as the status text.
    EXPECT_THROW(Tick(), ConversionError);
    for (int i = 0; i < 3; ++i)
        EXPECT_NO_THROW(Tick()) << "the same faulty line is not reported again";
    EXPECT_EQ(program.capture.status.scrolltext1.substr(0, 12), "Connected to")
        << "the tick ran to its end";

    // Once the fault is gone, a new fault is reported again.
    Show(PartyHand("2", SimpleBody) + PartyHand("3", ""));
    EXPECT_NO_THROW(Tick());
    // The count is 1 and not 2, because the bad blind amount stopped the earlier ticks before they
    // recorded an id. An error later in the hand behaves differently, as the next test shows.
    EXPECT_EQ(program.data.scannedgames.Count(), 1u);
    Show(PartyHand("1", "Dealer: Ann posts small blind [$1].\r\n"
                        "Dealer: Bob posts big blind [$2x].\r\n") +
         PartyHand("2", ""));
    EXPECT_THROW(Tick(), ConversionError);
}

TEST_F(ScanFixture, ConversionErrorInTheWalkKeepsWhatWasCounted) {
    Table(RoomFamily::Party, PartyTitle);
    Show(PartyHand("1", "Dealer: Ann posts small blind [$1].\r\n"
                        "Dealer: Ann folds\r\n"
                        "Dealer: Bob calls [$2y]\r\n") +
         PartyHand("2", ""));
    EXPECT_THROW(Tick(), ConversionError);
    EXPECT_EQ(program.data.scannedgames.Count(), 1u) << "the id is recorded";
    EXPECT_EQ(Cell("Ann", db::ColPfFolds), "1");
    EXPECT_EQ(Cell("Ann", db::ColGames), "") << "the hand was not closed";
    // The id was already recorded when the walk failed at Bob's call, so this tick does not walk
    // the hand again. If it did, Ann's fold would be counted a second time.
    EXPECT_NO_THROW(Tick());
    EXPECT_EQ(Cell("Ann", db::ColPfFolds), "1");
}

TEST_F(ScanFixture, TheWalkRunningOutOfTextIsABadGame) {
    Table(RoomFamily::Party, PartyTitle);
    // A chat line that names a game counts as the newer hand start, but the walk skips it.
    Show(PartyHand("1", SimpleBody + "Joe: see Game #5\r\nDealer: Cid folds"));
    Tick();
    EXPECT_EQ(Messages(), std::vector<std::string>{"bad game analyze"});
    EXPECT_EQ(prompt.shown[0].caption, "Veltrano");
    // Cid's fold stands after Joe's line, so his entry shows that the walk went past that line to
    // the end of the text.
    EXPECT_EQ(program.data.activeplayers, db::LineList({"Ann", "Bob", "Cid"}));
    EXPECT_EQ(Cell("Cid", db::ColGames), "1") << "the hand is closed with what was read";
    Tick();
    EXPECT_EQ(prompt.shown.size(), 1u);
}

TEST_F(ScanFixture, EventsWithoutANameAndAPlayerNamedLikeTheHeader) {
    Table(RoomFamily::Party, PartyTitle);
    Show(PartyHand("1", "Dealer: Namn posts small blind [$1].\r\n"
                        "Dealer: folds\r\n"
                        "Dealer: Namn wins $1\r\n") +
         PartyHand("2", ""));
    // The headers are copied before the tick because row 0 of the table holds them and one of them
    // equals this player's name. A lookup that also searched row 0 would add the player's counts
    // to the header row.
    const std::vector<std::string> headers = test::RowOf(program.data.spelardata, 0);
    ASSERT_NO_THROW(Tick());
    EXPECT_EQ(test::RowOf(program.data.spelardata, 0), headers);
    EXPECT_EQ(program.data.activeplayers, db::LineList({"Namn"}));
    EXPECT_EQ(Cell("Namn", db::ColGames), "1");
    // Namn posts 1 and wins 1. The "folds" line without a name adds no player.
    EXPECT_EQ(Cell("Namn", db::ColProfit), "0");
}

TEST_F(ScanFixture, ParadiseFixedLimitWritesTheAmountsIntoTheLines) {
    Table(RoomFamily::Paradise, "$2/$4 Hold'em - Aruba (connected from 1.2.3.4)");
    // The literal is split after the escape because the "Dea" of "Dealer" would otherwise be read
    // as further hex digits.
    const std::string d = "\xBB"
                          "Dealer: ";
    Show(d + "Starting a new hand\r\n\xBB#11 $2/$4\r\n" + d + "Ann posts the small blind\r\n" + d +
         "Bob posts the big blind\r\n" + d + "Cid calls\r\n" + d + "Ann raises\r\n" + d +
         "Bob calls\r\n" + d + "Cid calls\r\n" + d + "** DEALING FLOP **\r\n" + d + "Bob bets\r\n" +
         d + "Cid calls\r\n" + d + "** DEALING TURN **\r\n" + d + "Bob bets\r\n" + d +
         "Cid raises\r\n" + d + "Bob calls\r\n" + d + "Starting a new hand\r\n");
    Tick();
    const db::LineStore& lines = program.data.spelhistoria;
    // Each amount is what the player still owes, plus one bet unit for a raise. Ann has 1 in when
    // the bet is 2, so her raise adds 1 + 2 = 3 and makes it 4; Bob and Cid then owe 2 each. The
    // unit is 2 before and on the flop and 4 on the turn, where Cid's raise is 4 + 4 = 8.
    const std::vector<std::string> expected = {d + "Ann posts the small blind1",
                                               d + "Bob posts the big blind2",
                                               d + "Cid calls2",
                                               d + "Ann raises3",
                                               d + "Bob calls2",
                                               d + "Cid calls2",
                                               d + "** DEALING FLOP **",
                                               d + "Bob bets2",
                                               d + "Cid calls2",
                                               d + "** DEALING TURN **",
                                               d + "Bob bets4",
                                               d + "Cid raises8",
                                               d + "Bob calls4"};
    // The offset 2 skips the start line and the line with the hand number.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines.Line(i + 2), expected[i]) << i;
    EXPECT_EQ(program.scan.bigBlindAmount, 2);
    EXPECT_TRUE(program.scan.isFixedLimit);
    EXPECT_EQ(program.scan.potTotal, 1 + 2 + 2 + 3 + 2 + 2 + 2 + 2 + 4 + 8 + 4);
    // No win line follows, so each profit is minus what the player put in. Cid paid 2 + 2 + 2 + 8
    // = 14, Bob 2 + 2 + 2 + 4 + 4 = 14 and Ann 1 + 3 = 4, together the pot of 32.
    EXPECT_EQ(Cell("Cid", db::ColProfit), "-14");
    EXPECT_EQ(Cell("Bob", db::ColProfit), "-14");
    EXPECT_EQ(Cell("Ann", db::ColProfit), "-4");
}

// An all-in is one decision that raises, and its money is counted once: at Paradise, whose
// all-in wording holds its bet wording, as at the other families. In each hand Cid goes all-in
// pre-flop for the big blind and Bob on the turn for Ann's bet.
TEST(DealerParser, AnAllInIsOneRaiseAndItsMoneyIsCountedOnce) {
    const std::string p = "\xBB"
                          "Dealer: ";
    const struct {
        const char* name;
        sim::TableWindowSpec table;
        std::string text;
        std::vector<std::string> allIns; // Cid's and Bob's all-in lines after the count
    } cases[] = {
        {"prima",
         {RoomFamily::Prima, "Prima - $2/$4 Stockholm [Hold'em] - Hero - Poker", "", "", ""},
         "> Starting new hand\r\n> Game #200000000001: $2/$4 Hold'em\r\n"
         "> Ann posted small blind $1\r\n> Bob posted big blind $2\r\n> Cid went all-in $2\r\n"
         "> Ann called $1\r\n> Bob checked\r\n> Dealing the Flop\r\n> Ann checked\r\n"
         "> Bob checked\r\n> Dealing the turn\r\n> Ann bet for $4\r\n> Bob went all-in $4\r\n"
         "> Starting new hand\r\n",
         {"> Cid went all-in $2", "> Bob went all-in $4"}},
        {"party",
         {RoomFamily::Party, PartyTitle, "", "", ""},
         PartyHand("100000001", "Dealer: Ann posts small blind [$1].\r\n"
                                "Dealer: Bob posts big blind [$2].\r\n"
                                "Dealer: Cid is all-In  [$2]\r\n"
                                "Dealer: Ann calls [$1].\r\n"
                                "Dealer: Bob checks\r\n"
                                "Dealer: ** Dealing Flop ** [ 2c, 7d, Jh ]\r\n"
                                "Dealer: Ann checks\r\n"
                                "Dealer: Bob checks\r\n"
                                "Dealer: ** Dealing Turn ** [ Qs ]\r\n"
                                "Dealer: Ann bets [$4].\r\n"
                                "Dealer: Bob is all-In  [$4]\r\n") +
             PartyHand("100000002", ""),
         {"Dealer: Cid is all-In  [$2]", "Dealer: Bob is all-In  [$4]"}},
        // The client prints no amounts: the all-in line gets what the player owes.
        {"paradise fixed limit",
         {RoomFamily::Paradise, "$2/$4 Hold'em - Aruba (connected from 1.2.3.4)", "", "", "Hero"},
         p + "Starting a new hand\r\n\xBB#300000000001 $2/$4 Hold'em\r\n" + p +
             "Ann posts the small blind\r\n" + p + "Bob posts the big blind\r\n" + p +
             "Cid bets all-in\r\n" + p + "Ann calls\r\n" + p + "Bob checks\r\n" + p +
             "** DEALING FLOP ** [2c 7d Jh]\r\n" + p + "Ann checks\r\n" + p + "Bob checks\r\n" + p +
             "** DEALING TURN ** [Qs]\r\n" + p + "Ann bets\r\n" + p + "Bob bets all-in\r\n" + p +
             "Starting a new hand\r\n",
         {p + "Cid bets all-in2", p + "Bob bets all-in4"}},
        {"paradise no limit",
         {RoomFamily::Paradise, "$200 No Limit - Bali (connected from 1.2.3.4)", "", "", "Hero"},
         p + "Starting a new hand\r\n\xBB#300000000001 $200 No Limit\r\n" + p +
             "Ann posts the small blind\r\n" + p + "Bob posts the big blind\r\n" + p +
             "Cid bets all-in $2\r\n" + p + "Ann calls $1\r\n" + p + "Bob checks\r\n" + p +
             "** DEALING FLOP ** [2c 7d Jh]\r\n" + p + "Ann checks\r\n" + p + "Bob checks\r\n" + p +
             "** DEALING TURN ** [Qs]\r\n" + p + "Ann bets $4\r\n" + p + "Bob bets all-in $4\r\n" +
             p + "Starting a new hand\r\n",
         {p + "Cid bets all-in $2", p + "Bob bets all-in $4"}},
    };
    // The same three rows must come out of all four texts. Ann pays 1 + 1 + 4 = 6, Bob 2 + 4 = 6
    // and Cid 2. Cid's all-in counts as a pre-flop raise although it only matches the big blind,
    // and Bob's as a turn raise although it only matches Ann's bet.
    const std::vector<std::vector<std::string>> rows = {
        // Ann checked first on the flop, with Bob and Cid after her.
        test::PlayerRow("0", "Ann",
                        "Profit=-6 Games=1 Hands=3 T-Raises=1 PF-Hands=1 F-Hands=1 "
                        "T-Hands=1 F-CH1POS=1"),
        test::PlayerRow("0", "Bob",
                        "Profit=-6 Games=1 Hands=3 T-Raises=1 PF-Hands=1 F-Hands=1 "
                        "T-Hands=1"),
        test::PlayerRow("0", "Cid", "Profit=-2 Games=1 Hands=1 PF-Raises=1 PF-Hands=1"),
    };
    // An empty counter reads as 0.
    auto counts = [](std::vector<std::string> row) {
        for (std::string& cell : row) {
            if (cell.empty())
                cell = "0";
        }
        return row;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, desktop and program, since the same three names return
        // and their counters would otherwise add up over the cases.
        test::TempFolder folder;
        platform::SimulatedDesktop desktop;
        test::ScriptedPrompt prompt;
        program::Program program(folder.Path(), desktop, prompt);
        program::CreateProgram(program);
        const sim::TableWindows windows = sim::OpenTableWindows(desktop, c.table);
        desktop.SetText(windows.dealer, c.text);
        program::CaptureTick(program);
        EXPECT_TRUE(prompt.shown.empty());
        ASSERT_EQ(program.data.scannedgames.Count(), 1u);

        const db::LineStore& lines = program.data.spelhistoria;
        // The line is searched for in the whole text because its position differs between the
        // families.
        for (const std::string& allIn : c.allIns) {
            bool found = false;
            for (std::size_t i = 0; i < lines.Count(); ++i)
                found = found || lines.Line(i) == allIn;
            EXPECT_TRUE(found) << allIn;
        }
        // The sum is 14: blinds 1 and 2, Cid's all-in 2, Ann's call 1, then her bet and Bob's
        // all-in of 4 each. Reading an all-in as a bet as well would add its money again.
        EXPECT_EQ(program.scan.potTotal, 1 + 2 + 2 + 1 + 4 + 4);
        for (const std::vector<std::string>& row : rows) {
            SCOPED_TRACE(row[db::ColName]);
            const int at = db::FindPlayerRow(program.data, row[db::ColName]);
            // Row 0 is the header, so a player's row is at least 1.
            ASSERT_GE(at, 1);
            // Both sides are normalised, as a counter may be empty in one and "0" in the other.
            // Whole rows are compared, so a stray count in a column that the expected row does not
            // name also fails.
            EXPECT_EQ(counts(test::RowOf(program.data.spelardata, at)), counts(row));
        }
    }
}

// The winner's name may hold digits, and the play-money setting may be off at this real-money
// table: the amount won is the line's own amount (or the pot written in), and the blind the
// reader wrote in counts.
TEST_F(ScanFixture, ParadiseWinLines) {
    Table(RoomFamily::Paradise, "$200 No Limit - Bali (connected from 1.2.3.4)");
    const std::string d = "\xBB"
                          "Dealer: ";
    // The second field is what follows the winner's name after the scan. "It's yours," has no
    // amount, so the pot of 1 + 2 = 3 is written in; the two wordings that end in a comma are cut
    // from the line, and the others stay as they are.
    const struct {
        const char* line;
        const char* edited;
    } cases[] = {
        {"It's yours,", " (3)"},
        {"Take it down, ($3)", " ($3)"},
        {"takes it down ($3)", " takes it down ($3)"},
        {"wins $3", " wins $3"},
    };
    int id = 0;
    for (int playmoney : {1, 0}) {
        program.settingsValues.playmoney = playmoney;
        // The digits in "Ann99" must not be taken for the amount won.
        for (const std::string winner : {"Ann", "Ann99"}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(winner + " " + c.line + " playmoney " + std::to_string(playmoney));
                // Each pass needs a new hand number, because a hand whose id is already recorded
                // is not counted again.
                const std::string start =
                    d + "Starting a new hand\r\n\xBB#" + std::to_string(++id) + "\r\n";
                Show(start + d + winner + " posts the small blind\r\n" + d +
                     "Bob posts the big blind\r\n" + d + "Bob folds\r\n" + d + winner + " " +
                     c.line + "\r\n" + d + "Starting a new hand\r\n");
                Tick();
                EXPECT_EQ(program.scan.bigBlindAmount, 2);
                EXPECT_FALSE(program.scan.isFixedLimit);
                EXPECT_EQ(program.data.spelhistoria.Line(5), d + winner + c.edited);
                EXPECT_EQ(Cell(winner, db::ColProfit), "2") << "posted 1, won 3";
                // The program lives through all passes, so the profit is cleared here; otherwise
                // the next pass for this winner would reach 4 instead of 2.
                program.data.spelardata.SetCell(db::ColProfit,
                                                db::FindPlayerRow(program.data, winner), "");
            }
        }
    }
}

// At a fixed-limit table an all-in puts in what the player owes, and a bet unit into an
// unopened street; the amounts the reader writes in count at this real-money table also with
// the play-money setting off.
TEST_F(ScanFixture, ParadiseFixedLimitAllInIntoAnUnopenedStreet) {
    Table(RoomFamily::Paradise, "$2/$4 Hold'em - Aruba (connected from 1.2.3.4)");
    program.settingsValues.playmoney = 0;
    const std::string d = "\xBB"
                          "Dealer: ";
    Show(d + "Starting a new hand\r\n\xBB#21 $2/$4\r\n" + d + "Ann posts the small blind\r\n" + d +
         "Bob posts the big blind\r\n" + d + "Cid calls\r\n" + d + "Ann calls\r\n" + d +
         "Bob checks\r\n" + d + "** DEALING FLOP **\r\n" + d + "Ann checks\r\n" + d +
         "Bob bets all-in\r\n" + d + "Cid calls\r\n" + d + "Ann folds\r\n" + d +
         "Bob wins $10\r\n" + d + "Starting a new hand\r\n");
    Tick();
    ASSERT_EQ(program.data.scannedgames.Count(), 1u);
    const db::LineStore& lines = program.data.spelhistoria;
    // Nobody has bet on the flop when Bob goes all-in, so he owes nothing and the line gets one
    // bet unit, 2. Cid then owes the same 2.
    EXPECT_EQ(lines.Line(9), d + "Bob bets all-in2");
    EXPECT_EQ(lines.Line(10), d + "Cid calls2");
    EXPECT_EQ(program.scan.potTotal, 1 + 2 + 2 + 1 + 2 + 2);
    EXPECT_EQ(Cell("Ann", db::ColProfit), "-2");
    // Bob put in 2 + 2 and wins the whole pot of 10, which leaves 6. With Ann's -2 and Cid's -4
    // the profits add up to zero.
    EXPECT_EQ(Cell("Bob", db::ColProfit), "6");
    EXPECT_EQ(Cell("Cid", db::ColProfit), "-4");
}

TEST_F(ScanFixture, TournamentHandsNeedNoSmallBlind) {
    Table(RoomFamily::Party, "Tourney 5 - 10/20 - Good Luck Hero!");
    // This label carries the tournament level. At an ordinary table a hand without a small blind
    // line is not counted, as the first case of HandsThatAreNotCounted shows.
    desktop.SetText(FindNthChild(desktop, table, "Static", 4), "Trny: 5 Level 2 (10/20)");
    Show(PartyHand("1", "Dealer: Bob posts big blind 10\r\n"
                        "Dealer: Ann calls 10\r\n"
                        "Dealer: Bob checks\r\n"
                        "Dealer: ** Dealing Flop **\r\n"
                        "Dealer: Ann folds\r\n") +
         PartyHand("2", ""));
    Tick();
    EXPECT_EQ(program.scan.bigBlindAmount, 10);
    EXPECT_EQ(program.data.scannedgames.Count(), 1u);
    // At the flop the last of the hand's players gets the big blind back, the one before half.
    EXPECT_EQ(Cell("Bob", db::ColProfit), "-5");
    // The players are listed in the order Bob, Ann. Both paid 10; Ann, as the last, gets 10 back
    // and ends at 0, while Bob gets 5 back and ends at -5.
    EXPECT_EQ(Cell("Ann", db::ColProfit), "0");
}

TEST(TitleBigBlind, ByTitle) {
    // For a fixed limit the blind is the number before the slash. For no limit it is a hundredth
    // of the title's amount: 200 gives 2, 50 gives 0.5 and 150 gives 1.5.
    const struct {
        const char* title;
        bool fixedLimit;
        double blind;
    } cases[] = {
        {"$2/$4 Hold'em - Aruba (connected from x)", true, 2},
        {"Hold'em 0.5/1 - Aruba", true, 0.5}, // back to the blank
        {"2/4 Hold'em - Aruba", true, 2},     // back to the title's start
        {"$200 No Limit - Bali", false, 2},
        {"NL$50 No Limit - Bali", false, 0.5},
        {"150 No Limit - Bali", false, 1.5}, // back to the title's start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(TitleBigBlind(c.title, c.fixedLimit), c.blind);
        EXPECT_EQ(IsFixedLimitTitle(c.title), c.fixedLimit);
    }
    // A title without a readable amount, even an empty one, throws instead of giving a blind of 0.
    for (const char* title : {"Paradise Poker - Aruba", "Hold'em - Aruba", "$x/$4 Hold'em", ""}) {
        SCOPED_TRACE(title);
        EXPECT_THROW(TitleBigBlind(title, IsFixedLimitTitle(title)), ConversionError);
    }
}

TEST_F(ScanFixture, AFaultyParadiseTitleIsShownOnce) {
    Table(RoomFamily::Paradise, "Paradise Poker - Aruba (connected from 1.2.3.4)");
    // RunGuarded catches the conversion error and shows it as a message box. The title stays
    // faulty through all three ticks, yet only the first brings up a box, and its text names the
    // title.
    program::RunGuarded(program, [&] { Tick(); });
    program::RunGuarded(program, [&] { Tick(); });
    program::RunGuarded(program, [&] { Tick(); });
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("Paradise Poker - Aruba"), std::string::npos);
}

} // namespace
} // namespace veltrano::history
