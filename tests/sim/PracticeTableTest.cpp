#include "sim/PracticeTable.h"

#include "program/Program.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace veltrano::sim
