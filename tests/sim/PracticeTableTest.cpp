#include "sim/PracticeTable.h"

#include "capture/TableDiscovery.h"
#include "db/GridFile.h"
#include "play/Advisor.h"
#include "program/Program.h"
#include "sim/PracticeSetup.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrano::sim {
namespace {

TEST(PracticeTable, GameNumbersContinueAfterTheCountedOnes) {
    db::DataTables data;
    EXPECT_EQ(FirstFreeGameNumber(data, capture::RoomFamily::Party), 100000001u);
    EXPECT_EQ(FirstFreeGameNumber(data, capture::RoomFamily::Paradise), 300000000001u);
    data.scannedgames.Append("100000007 st"); // a Party id: the number and what follows
    data.scannedgames.Append("not a number");
    data.scannedgames.Append("42");
    EXPECT_EQ(FirstFreeGameNumber(data, capture::RoomFamily::Party), 100000008u);
    EXPECT_EQ(FirstFreeGameNumber(data, capture::RoomFamily::Prima), 200000000001u);
}

// A table started by another program (the Wine client, which sees no database) numbers its
// hands from the clock, so its numbers follow those of any table started before it.
TEST(PracticeTable, GameNumbersFollowTheClockAndNeverGoBack) {
    using std::chrono::seconds;
    const std::chrono::system_clock::time_point newYear{seconds{1767225600}}; // 2026-01-01
    EXPECT_EQ(ClockGameNumber(capture::RoomFamily::Party, newYear), 100000001u);
    EXPECT_EQ(ClockGameNumber(capture::RoomFamily::Party, newYear - seconds{60}), 100000001u);
    EXPECT_EQ(ClockGameNumber(capture::RoomFamily::Prima, newYear + seconds{3}), 200000000031u);
    // A year on, Party's numbers still fit in ten digits.
    EXPECT_LT(ClockGameNumber(capture::RoomFamily::Party, newYear + seconds{366 * 86400}),
              10000000000u);

    const db::DataTables empty;
    platform::SimulatedDesktop desktop;
    platform::SimulatedDesktop otherDesktop;
    const std::uint64_t before =
        ClockGameNumber(capture::RoomFamily::Party, std::chrono::system_clock::now());
    PracticeTable first(desktop, empty, ClientOptions{}, GameOptions{});
    EXPECT_GE(first.game().options().firstGameNumber, before);

    // Counted numbers above the clock's come first.
    db::DataTables counted;
    counted.scannedgames.Append(std::to_string(before + 1000000));
    PracticeTable second(otherDesktop, counted, ClientOptions{}, GameOptions{});
    EXPECT_EQ(second.game().options().firstGameNumber, before + 1000001);
}

// The app's set-up: a program over a data folder watching a practice table. Hands are counted
// as they are played, and a second run on the same folder counts its own hands too.
TEST(PracticeTable, HandsAreCountedAcrossRuns) {
    test::TempFolder folder;
    std::size_t counted = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        platform::SimulatedDesktop desktop;
        test::ScriptedPrompt prompt;
        program::Program program(folder.Path(), desktop, prompt);
        program::CreateProgram(program);
        GameOptions game;
        game.seed = 5; // the same game each run: only the game numbers keep the hands apart
        PracticeTable table(desktop, program.data, ClientOptions{}, game);
        ASSERT_EQ(program::StartupStep(program), program::StartupOutcome::Run);
        for (int line = 0; line < 400; ++line) {
            ASSERT_TRUE(table.Step());
            program::CaptureTick(program);
        }
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
        EXPECT_GT(program.data.scannedgames.Count(), counted + 3);
        counted = program.data.scannedgames.Count();
        program::SaveAll(program);
    }
}

// Every advice field shows the hand under way or nothing, tick by tick over hands that end at
// every street: no name before the flop, no better hands to come on the river, nothing of a
// table that is gone.
TEST(PracticeTable, TheAdviceFieldsShowTheCurrentHandOrNothing) {
    test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    program::Program program(folder.Path(), desktop, prompt);
    program::CreateProgram(program);
    GameOptions game;
    game.seats = 3; // three players see more flops, turns and rivers
    game.seed = 12;
    PracticeTable table(desktop, program.data, ClientOptions{}, game);
    ASSERT_EQ(program::StartupStep(program), program::StartupOutcome::Run);
    const play::AdviceView& view = program.play.view;
    const auto text = [](const play::RichText& field) { return field.Plain(); };
    std::array<int, 5> ticksAt{}; // no hand, pre-flop, flop, turn, river
    bool namedBefore = false;     // a hand name was shown before this pre-flop
    int preflopsAfterANamedHand = 0;
    for (int line = 0; line < 3000; ++line) {
        ASSERT_TRUE(table.Step());
        program::CaptureTick(program);
        const int street = program.play.live.street;
        SCOPED_TRACE("line " + std::to_string(line) + ", street " + std::to_string(street));
        // What the window shows is what the advisor wrote.
        EXPECT_EQ(view.outputnameofhand.text.Lines(), view.nameofhand.Lines());
        EXPECT_EQ(view.outputconclusions.text.Lines(), view.conclusions.Lines());
        EXPECT_EQ(view.outputdispcards.text.Lines(), view.dispcards.Lines());
        if (street < play::Preflop || street > play::River) {
            ++ticksAt[0];
            EXPECT_EQ(text(view.dispcards), "");
            EXPECT_EQ(text(view.nameofhand), "");
            EXPECT_EQ(text(view.conclusions), std::string(play::WaitingForHandHint) + "\n");
            EXPECT_EQ(view.youshouldthis, "");
            EXPECT_EQ(view.handodds.text, "");
            EXPECT_EQ(view.shape1Top, play::MarkerHidden);
            continue;
        }
        ++ticksAt[static_cast<std::size_t>(street + 1)];
        if (street == play::Preflop) {
            preflopsAfterANamedHand += namedBefore ? 1 : 0;
            EXPECT_EQ(text(view.nameofhand), "");
            EXPECT_EQ(text(view.conclusions), "");
        }
        if (street == play::River) {
            EXPECT_EQ(text(view.conclusions), "");
        }
        EXPECT_TRUE(!view.hitonturn || street == play::Flop);
        namedBefore = !text(view.nameofhand).empty();
    }
    for (std::size_t at = 0; at < ticksAt.size(); ++at)
        EXPECT_GT(ticksAt[at], 0) << "no tick at street " << at - 1;
    EXPECT_GT(preflopsAfterANamedHand, 0);

    // The table goes: nothing of it stays, and the user is told what to do.
    desktop.CloseWindow(table.client().windows().table);
    program::CaptureTick(program);
    EXPECT_EQ(text(view.dispcards), "");
    EXPECT_EQ(text(view.nameofhand), "");
    EXPECT_EQ(text(view.conclusions), std::string(play::OpenATableHint) + "\n");
    EXPECT_EQ(view.youshouldthis, "");
    EXPECT_EQ(view.action, play::ActionImage::None);
}

// The live tracker goes on from its last pass, applying only the lines printed since: tick by
// tick, everything it leaves is what a pass from the hand's start leaves, at every room family,
// with chat lines, old lines dropped by the client, and counted hands in between.
TEST(PracticeTable, TheTrackerGoingOnFromItsLastPassLeavesWhatAWholePassLeaves) {
    struct Case {
        const char* name;
        capture::RoomFamily room;
        bool tournament;
    };
    for (const Case& c : {Case{"Prima", capture::RoomFamily::Prima, false},
                          Case{"Party", capture::RoomFamily::Party, false},
                          Case{"Party tournament", capture::RoomFamily::Party, true},
                          Case{"Paradise", capture::RoomFamily::Paradise, false}}) {
        SCOPED_TRACE(c.name);
        platform::SimulatedDesktop desktop;
        test::TempFolder goingOnFolder;
        test::TempFolder wholeFolder;
        test::ScriptedPrompt prompt;
        program::Program goingOn(goingOnFolder.Path(), desktop, prompt);
        program::Program whole(wholeFolder.Path(), desktop, prompt);
        program::CreateProgram(goingOn);
        program::CreateProgram(whole);
        ClientOptions client;
        client.room = c.room;
        client.tournament = c.tournament;
        client.keptLines = 120; // old lines go now and then, and the line numbers move
        GameOptions game;
        game.seed = 31;
        game.tournament = c.tournament;
        game.bigBlind = c.tournament ? 10 : 2;
        PracticeTable table(desktop, goingOn.data, client, game);
        ASSERT_EQ(program::StartupStep(goingOn), program::StartupOutcome::Run);
        ASSERT_EQ(program::StartupStep(whole), program::StartupOutcome::Run);
        int wentOn = 0;
        for (int line = 0; line < 1500; ++line) {
            ASSERT_TRUE(table.Step());
            const bool hadPass = goingOn.play.live.pass != nullptr;
            program::CaptureTick(goingOn);
            whole.play.live.pass.reset();
            program::CaptureTick(whole);
            wentOn += hadPass && goingOn.play.live.pass != nullptr ? 1 : 0;
            SCOPED_TRACE("line " + std::to_string(line));
            const play::LiveHand& a = goingOn.play.live;
            const play::LiveHand& b = whole.play.live;
            ASSERT_EQ(a.street, b.street);
            ASSERT_EQ(a.handPot, b.handPot);
            ASSERT_EQ(a.amountToCall, b.amountToCall);
            ASSERT_EQ(a.seatPercent, b.seatPercent);
            ASSERT_EQ(a.gameId, b.gameId);
            ASSERT_EQ(db::GridFileText(goingOn.data.tempspelardata),
                      db::GridFileText(whole.data.tempspelardata));
            ASSERT_EQ(goingOn.data.currentplayers, whole.data.currentplayers);
            ASSERT_EQ(goingOn.data.scannedplayers, whole.data.scannedplayers);
            ASSERT_EQ(goingOn.data.assumedplayers, whole.data.assumedplayers);
            ASSERT_EQ(goingOn.capture.status, whole.capture.status);
            ASSERT_EQ(goingOn.play.view.youshouldthis, whole.play.view.youshouldthis);
        }
        EXPECT_EQ(db::GridFileText(goingOn.data.spelardata),
                  db::GridFileText(whole.data.spelardata));
        EXPECT_GT(wentOn, 1000) << "most ticks go on from the last pass";
        EXPECT_TRUE(prompt.shown.empty()) << prompt.shown.front().text;
    }
}

// The user takes the hero's seat, hands it back in the middle of a turn and takes it again: the
// table waits only while the user has the seat, and a choice left from before is never played.
TEST(PracticeTable, TheHerosSeatPassesBetweenUserAndComputer) {
    platform::SimulatedDesktop desktop;
    const db::DataTables data;
    GameOptions game;
    game.seats = 3;
    game.seed = 9;
    PracticeTable table(desktop, data, ClientOptions{}, game);
    table.SetUserPlaysHero(true);
    auto stepToTheHero = [&] {
        for (int line = 0; line < 2000; ++line) {
            if (!table.Step())
                return true;
        }
        return false;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(stepToTheHero());
        ASSERT_TRUE(table.hero().Pending().has_value());
        EXPECT_FALSE(table.Step()) << "the table waits for the user";

        // A choice taken and then left with the seat is not played later.
        table.hero().Submit(Choice::Fold);
        table.SetUserPlaysHero(false);
        EXPECT_FALSE(table.UserPlaysHero());
        EXPECT_FALSE(table.hero().Pending().has_value());
        table.SetUserPlaysHero(true);
        EXPECT_FALSE(table.Step()) << "the turn is asked for anew";
        ASSERT_TRUE(table.hero().Pending().has_value());

        // Handed back, the computer takes the turn and the game goes on to the next hands.
        table.SetUserPlaysHero(false);
        const std::uint64_t hands = table.game().handsStarted();
        for (int line = 0; line < 200; ++line)
            ASSERT_TRUE(table.Step()) << "the computer plays the hero: nothing waits";
        EXPECT_GT(table.game().handsStarted(), hands);
        table.SetUserPlaysHero(true);
    }
}

// A table closed for a new one takes its windows with it: the program finds only the new table.
TEST(PracticeTable, ANewTableReplacesTheOldOnTheDesktop) {
    platform::SimulatedDesktop desktop;
    const db::DataTables data;
    TableSetup setup;
    setup.room = capture::RoomFamily::Paradise;
    auto table = std::make_unique<PracticeTable>(desktop, data, OptionsOf(setup, 1).client,
                                                 OptionsOf(setup, 1).game);
    EXPECT_EQ(desktop.TopLevelWindows().size(), 3u) << "lobby, table and stats window";
    table.reset();
    EXPECT_TRUE(desktop.TopLevelWindows().empty());

    setup.room = capture::RoomFamily::Prima;
    table = std::make_unique<PracticeTable>(desktop, data, OptionsOf(setup, 2).client,
                                            OptionsOf(setup, 2).game);
    EXPECT_EQ(desktop.TopLevelWindows().size(), 2u);
    capture::RoomFamily found = capture::RoomFamily::Party;
    EXPECT_EQ(capture::FindTableWindow(desktop, capture::TableMarker, found),
              table->client().windows().table);
    EXPECT_EQ(found, capture::RoomFamily::Prima);
}

} // namespace
} // namespace veltrano::sim
