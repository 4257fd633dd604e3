/*
 * Runs the program's periodic work and its life cycle without a real screen: table windows are
 * built on a simulated desktop, CaptureTick is called by hand where a timer would call it, and the
 * results are read from the capture status, the data and the files in a temporary folder.
 * CreateProgram has to run before the first tick or start-up step. Answers to questions are queued
 * in a scripted prompt, which also records the messages shown. Later tests swap the desktop
 * between ticks, make file saves fail, and follow a folder of hand histories across a restart.
 */
#include "base/Errors.h"
#include "history/ChatCapture.h"
#include "platform/DesktopSwitch.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "sim/HandHistoryWriter.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace veltrano::program {
namespace {

using capture::StatusView;
using platform::WindowId;

// A Party table window on `desktop`: the dealer text and the four static texts.
WindowId PartyTable(platform::SimulatedDesktop& desktop, const std::string& title,
                    const std::string& text) {
    // The order of the static texts matters: the fourth is the one that tells a ring game from a
    // tournament, and a test below overwrites it by its number.
    const WindowId table = desktop.CreateWindow("PartyTable", title);
    desktop.CreateChild(table, "RichEdit", text);
    desktop.CreateChild(table, "ComboBox", "Dealer: Everything");
    for (const char* s : {"a", "b", "c", "Ring game"})
        desktop.CreateChild(table, "Static", s);
    return table;
}

// The program is built from the folder, the desktop and the prompt, so it is declared last:
// members are constructed in this order and destroyed in reverse.
struct TickFixture : ::testing::Test {
    test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    Program program{folder.Path(), desktop, prompt};

    void SetUp() override { CreateProgram(program); }

    WindowId PartyTable(const std::string& title, const std::string& text) {
        // The qualification reaches the free function, which this method's name hides. The data
        // member called program does not get in the way, since a name before :: is looked up only
        // among namespaces, types and templates.
        return program::PartyTable(desktop, title, text);
    }
    const StatusView& Status() const { return program.capture.status; }
};

TEST_F(TickFixture, SearchingWithoutATable) {
    // Creation leaves a text slightly different from the one a tick writes, "a poker table"
    // against "a table". Other tests use this to tell whether a tick touched the status at all.
    EXPECT_EQ(Status().staticText1, "Searching for a poker table  |  ");
    CaptureTick(program);
    EXPECT_EQ(Status().staticText1, "Searching for a table  |  ");
    EXPECT_EQ(Status().staticText2, "");
    // The scrolling text joins the status parts and ends with the alias. An empty part adds
    // nothing, not even a separator.
    EXPECT_EQ(Status().scrolltext1, "Searching for a table  |  Your Alias: ");
    EXPECT_TRUE(program.capture.timers.timer5);
}

// A desktop that cannot be read, as the bridge's is while Wine is missing or starting.
class TroubledDesktop final : public platform::Desktop {
public:
    // Public and changeable, so a test can alter the reason between two ticks while the program
    // keeps the same desktop.
    std::string trouble = "Wine not found";
    std::vector<WindowId> TopLevelWindows() const override { return {}; }
    std::string WindowTitle(WindowId) const override { return {}; }
    std::string WindowClass(WindowId) const override { return {}; }
    bool IsWindow(WindowId) const override { return false; }
    bool IsShown(WindowId) const override { return false; }
    WindowId FindWindowOfClass(std::string_view) const override { return 0; }
    WindowId FindChild(WindowId, WindowId, std::string_view) const override { return 0; }
    std::string GetText(WindowId, std::size_t) const override { return {}; }
    void ShowDropDown(WindowId) override {}
    std::optional<platform::Rect> WindowRect(WindowId) const override { return {}; }
    std::vector<platform::Pixel> CapturePixels(const platform::Rect&) const override { return {}; }
    std::string Trouble() const override { return trouble; }
};

TEST(Program, TheStatusLineSaysWhyTheDesktopCannotBeRead) {
    test::TempFolder folder;
    TroubledDesktop desktop;
    test::ScriptedPrompt prompt;
    Program program{folder.Path(), desktop, prompt};
    CreateProgram(program);
    CaptureTick(program);
    EXPECT_EQ(program.capture.status.staticText1, "Wine not found  |  ");
    desktop.trouble = "starting the bridge";
    CaptureTick(program);
    EXPECT_EQ(program.capture.status.scrolltext1, "starting the bridge  |  Your Alias: ");
    // Without a trouble text, a desktop with no windows is an ordinary search again, so the
    // earlier reason must not linger in the status.
    desktop.trouble.clear();
    CaptureTick(program);
    EXPECT_EQ(program.capture.status.staticText1, "Searching for a table  |  ");
}

TEST_F(TickFixture, ConnectsToAPartyTableAndReadsItsText) {
    // One known game before the tick is what the "#Games: 1" part of the status counts.
    program.data.scannedgames.Append("1");
    // The title supplies several facts at once: the table name before the first dash, the alias
    // between "Good Luck" and the exclamation mark, and real money from the dollar signs.
    PartyTable("Table 12 - $2/$4 - Good Luck Bob!", "Dealer: line one\r\nDealer: line two\r\n");
    CaptureTick(program);
    EXPECT_EQ(Status().staticText1, "Connected to Table 12  |  ");
    EXPECT_EQ(Status().staticText3, "#Games: 1  |  ");
    // No hand has started in this text, so the live tracker says it is waiting.
    EXPECT_EQ(Status().staticText2, "Waiting for new games  |  ");
    EXPECT_EQ(Status().scrolltext1,
              "Connected to Table 12  |  Waiting for new games  |  #Games: 1  |  "
              "Your Alias: Bob");
    EXPECT_EQ(program.capture.heroAlias, "Bob");
    EXPECT_EQ(program.capture.tableName, "Table 12");
    EXPECT_EQ(program.capture.isPlayMoney, 0);
    EXPECT_FALSE(program.capture.isTournament);
    // Two line breaks split the text into three lines, the last one empty, so the count is 3 and
    // not 2.
    ASSERT_EQ(program.data.spelhistoria.Count(), 3u);
    EXPECT_EQ(program.data.spelhistoria.Line(1), "Dealer: line two");
}

TEST_F(TickFixture, PlayMoneyAndTournamentMarkers) {
    // The stakes carry no dollar sign here, which marks play money. The tournament marker comes
    // separately, from the fourth static text set below.
    const WindowId table = PartyTable("Table 12 - 2/4 - Good Luck Bob!", "");
    desktop.SetText(history::FindNthChild(desktop, table, "Static", 4), "Trny: 5 (10/20)");
    CaptureTick(program);
    EXPECT_EQ(program.capture.isPlayMoney, 1);
    EXPECT_TRUE(program.capture.isTournament);
}

TEST_F(TickFixture, NonHoldemTablesAreSkipped) {
    for (const char* title :
         {"T1 - OMAHA Hi/Lo - Good Luck Bob!", "T1 - 7 Stud - Good Luck Bob!"}) {
        SCOPED_TRACE(title);
        const WindowId table = PartyTable(title, "Dealer: text");
        CaptureTick(program);
        EXPECT_EQ(Status().staticText1, "Searching for a table  |  ");
        EXPECT_EQ(program.data.spelhistoria.Count(), 0u) << "nothing is read";
        // Closed before the next round, so the tick there meets only the window with the next
        // title.
        desktop.CloseWindow(table);
    }
}

TEST_F(TickFixture, EmptyTableNameCountsAsNoTable) {
    // Without the dashes of the other titles no table name can be cut out, although the alias is
    // there. The tick must then report a search and not a connection.
    PartyTable("Table 12 Good Luck Bob!", "Dealer: text");
    CaptureTick(program);
    EXPECT_EQ(Status().staticText1, "Searching for a table  |  ");
}

TEST_F(TickFixture, WithoutAnAliasTheStatusStays) {
    desktop.CreateWindow("X", "Paradise - Aruba (connected from 1.2.3.4)");
    CaptureTick(program);
    // Still the text from creation: a table window without an alias ends the tick before the
    // status is rewritten.
    EXPECT_EQ(Status().staticText1, "Searching for a poker table  |  ");
    EXPECT_EQ(prompt.shown.size(), 1u) << "the Paradise log-in hint";
}

TEST_F(TickFixture, PausedTickChangesNothing) {
    PartyTable("Table 12 - $2/$4 - Good Luck Bob!", "Dealer: text");
    program.capture.capturePaused = true;
    CaptureTick(program);
    EXPECT_EQ(Status().staticText1, "Searching for a poker table  |  ");
    EXPECT_EQ(Status().scrolltext1, "");
    EXPECT_EQ(program.capture.tableWindow, 0u);
}

TEST_F(TickFixture, StartupRunsOrClearsTheDataOnUpgrade) {
    // With no update.dat in the folder, start-up goes straight on and turns timer1 on without
    // asking.
    EXPECT_EQ(StartupStep(program), StartupOutcome::Run);
    EXPECT_TRUE(program.capture.timers.timer1);
    EXPECT_TRUE(prompt.shown.empty());

    SaveAll(program);
    // The file's presence alone brings up the upgrade question; its content is empty.
    folder.Write("update.dat", "");
    folder.Write("playerplots.dat", "old");
    prompt.answers = {false};
    // The first step left the timer on, so it is put back by hand. Otherwise the check after No
    // could not show that the timer stays off.
    program.capture.timers.timer1 = false;
    EXPECT_EQ(StartupStep(program), StartupOutcome::Terminate);
    EXPECT_TRUE(folder.Exists("players.dat")) << "No touches no file";
    EXPECT_TRUE(folder.Exists("update.dat"));
    EXPECT_FALSE(program.capture.timers.timer1);
    EXPECT_EQ(prompt.shown.back().text, UpgradeQuestion);

    // Yes removes the data files and update.dat too, so the restart that follows does not ask
    // again.
    prompt.answers = {true};
    EXPECT_EQ(StartupStep(program), StartupOutcome::Restart);
    for (const char* name : {"update.dat", "pfgroups.dat", "players.dat", "settings.dat",
                             "games.dat", "playerplot.dat", "playerplots.dat"})
        EXPECT_FALSE(folder.Exists(name)) << name;
}

TEST_F(TickFixture, ResetAllAsksFirst) {
    SaveAll(program);
    // Answers are used up in order, one per question: the first call is refused and leaves the
    // files, the second is accepted and deletes them.
    prompt.answers = {false, true};
    EXPECT_FALSE(ResetAll(program));
    EXPECT_TRUE(folder.Exists("players.dat"));
    EXPECT_TRUE(ResetAll(program));
    EXPECT_EQ(prompt.shown.back().text, ResetAllQuestion);
    for (const char* name :
         {"pfgroups.dat", "players.dat", "settings.dat", "games.dat", "playerplot.dat"})
        EXPECT_FALSE(folder.Exists(name)) << name;
}

TEST_F(TickFixture, CloseStopsTheTimersThenSaves) {
    program.capture.timers.timer1 = true;
    // Closing takes two steps. The request stops the timers and raises saveandclose; SaveAndClose
    // then writes the files and lowers the flag.
    RequestClose(program);
    EXPECT_FALSE(program.capture.timers.timer1);
    EXPECT_FALSE(program.capture.timers.timer4);
    EXPECT_TRUE(program.capture.timers.saveandclose);
    // Added between the two steps, so finding it in games.dat proves that the data is written by
    // the second step and not by the request.
    program.data.scannedgames.Append("777");
    SaveAndClose(program);
    EXPECT_FALSE(program.capture.timers.saveandclose);
    EXPECT_EQ(folder.Read("games.dat"), "777\r\n");
}

TEST_F(TickFixture, FaultsAreShownAndTheProgramGoesOn) {
    bool after = false;
    // RunGuarded turns the exception into a prompt message and returns normally, so the next call
    // can run.
    RunGuarded(program, [&] { throw FileError("players.dat: disk full"); });
    RunGuarded(program, [&] { after = true; });
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "players.dat: disk full");
    EXPECT_TRUE(after);
}

// A disk that stays full fails every two-minute save the same way: the user is told once, and
// again only after a save worked in between.
TEST_F(TickFixture, APeriodicSaveThatKeepsFailingIsShownOnce) {
    bool failing = true;
    // The hook runs during the steps of a file save, and an exception thrown from it stands for a
    // disk error. It captures the flag by reference, so the test can switch the fault on and off
    // later.
    program.files.SetStepHook([&](std::string_view) {
        if (failing)
            throw FileError("players.dat.tmp: No space left on device");
    });
    for (int save = 0; save < 3; ++save)
        RunGuarded(program, [&] { PeriodicSave(program); });
    EXPECT_EQ(prompt.shown.size(), 1u);
    failing = false;
    // A save that works shows nothing, but it ends the run of failures, so the next failure counts
    // as new and is shown.
    RunGuarded(program, [&] { PeriodicSave(program); });
    EXPECT_EQ(prompt.shown.size(), 1u);
    EXPECT_TRUE(folder.Exists("players.dat"));
    failing = true;
    RunGuarded(program, [&] { PeriodicSave(program); });
    EXPECT_EQ(prompt.shown.size(), 2u) << "shown again after a good save";
}

// The program reads whichever desktop the switch points at when a tick comes: the table is found
// anew, though the other desktop's windows have the same handles, and a desktop in trouble says
// why in the status line.
TEST(Program, EachTickReadsTheDesktopSwitchedTo) {
    test::TempFolder folder;
    platform::SimulatedDesktop practice;
    platform::SimulatedDesktop real;
    // The program is built on the switch and never learns of the two desktops behind it. Changing
    // the target between ticks needs no new program.
    platform::DesktopSwitch desktop(practice);
    test::ScriptedPrompt prompt;
    Program program(folder.Path(), desktop, prompt);
    CreateProgram(program);
    const WindowId practiceTable =
        PartyTable(practice, "Table 12 - $2/$4 - Good Luck Bob!", "Dealer: practice\r\n");
    real.SetTrouble("Wine not found");

    CaptureTick(program);
    EXPECT_EQ(program.capture.status.staticText1, "Connected to Table 12  |  ");
    desktop.SetTarget(real);
    CaptureTick(program);
    EXPECT_EQ(program.capture.status.staticText1, "Wine not found  |  ");
    // The handle from the practice desktop must be dropped, since it means nothing on the other
    // one.
    EXPECT_EQ(program.capture.tableWindow, 0u);

    real.SetTrouble("");
    // Equal handles are a condition of the test: a program that went by the handle alone would
    // take the new table for the old one. Only the changed name and text below show that it was
    // read anew.
    ASSERT_EQ(PartyTable(real, "Table 7 - $5/$10 - Good Luck Bob!", "Dealer: real\r\n"),
              practiceTable);
    CaptureTick(program);
    EXPECT_EQ(program.capture.status.staticText1, "Connected to Table 7  |  ");
    EXPECT_EQ(program.data.spelhistoria.Line(0), "Dealer: real");
    desktop.SetTarget(practice);
    CaptureTick(program);
    EXPECT_EQ(program.capture.status.staticText1, "Connected to Table 12  |  ");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST(Program, CreationReportsDamagedFilesOnce) {
    test::TempFolder folder;
    // Content that cannot be read as the player table, present before the program is created.
    folder.Write("playerplot.dat", "x\r\n");
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    Program program(folder.Path(), desktop, prompt);
    CreateProgram(program);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The message has to name the .bad file, so the user knows where to look for the old data.
    EXPECT_NE(prompt.shown[0].text.find("playerplot.dat.bad"), std::string::npos);
    EXPECT_EQ(program.data.spelardata.Cell(db::ColName, 0), "Namn") << "a new set has headers";
}

// A followed hand-history folder is looked at every tick: its new hands are counted, and while
// no table is read the status and the opponents' grid show the table played last.
TEST_F(TickFixture, AFollowedFolderIsCountedAtEveryTickAndShownWhileNoTableIsRead) {
    test::TempFolder histories;
    sim::GameOptions options;
    options.seed = 9;
    sim::PracticeGame game(options);
    // Plays on until three hands are complete; the fixed seed gives the same hands in each run.
    while (game.hands().size() < 3)
        game.Next();
    auto hand = [&](std::size_t i) {
        return sim::PokerStarsHandText(game.hands()[i], game.seats(), sim::HistoryTable{}, 0);
    };
    histories.Write("HH Aruba.txt", hand(0));
    program.historyFolder = histories.Path();
    CaptureTick(program);
    EXPECT_EQ(db::CountedHands(program.data), 1u);
    EXPECT_EQ(program.scan.handsCounted, 1u);
    EXPECT_EQ(Status().staticText1, "Hand histories: Aruba  |  ");
    const std::vector<std::string>& seated = game.hands()[0].dealtIn;
    int shown = 0;
    // Counts the grid rows whose first cell is a player dealt into the hand. The total must equal
    // the number seated, so a missing opponent fails the check.
    for (const auto& row : program.play.opponents.cells)
        shown += std::ranges::find(seated, row[0]) != seated.end() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(seated.size()));

    // The next hand is counted at the next tick, and a restart goes on from the saved position.
    {
        // Appending leaves the earlier bytes in place, so the position reached so far stays valid,
        // and binary mode keeps the line ends as written. The inner block closes the stream, which
        // flushes the hand to disk before the next tick.
        std::ofstream out(histories / "HH Aruba.txt", std::ios::binary | std::ios::app);
        out << hand(1);
    }
    CaptureTick(program);
    EXPECT_EQ(db::CountedHands(program.data), 2u);
    SaveAll(program);
    Program restarted{folder.Path(), desktop, prompt};
    CreateProgram(restarted);
    // The folder is set again by hand on the new program, while the reading position comes from
    // the saved files.
    restarted.historyFolder = histories.Path();
    CaptureTick(restarted);
    EXPECT_EQ(db::CountedHands(restarted.data), 2u);
    // The total of 2 comes from the saved data, and this run's own count stays at 0. Reading the
    // file from its start again would have counted both hands anew.
    EXPECT_EQ(restarted.scan.handsCounted, 0u);
}

} // namespace
} // namespace veltrano::program
