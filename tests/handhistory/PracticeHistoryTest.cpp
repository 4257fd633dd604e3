// A practice game counted from its dealer text, and the same game imported from the PokerStars
// hand-history file the practice table wrote of it, come to the same player database.

#include "db/GridFile.h"
#include "db/PlayerDatabase.h"
#include "handhistory/HandCount.h"
#include "handhistory/Import.h"
#include "history/ChatScan.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "sim/HandHistoryWriter.h"
#include "sim/PracticeClient.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace veltrano::handhistory {
namespace {

using capture::RoomFamily;

struct TableCase {
    const char* name;
    RoomFamily room;
    bool tournament = false;
    bool playMoney = false;
};

#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t Hands = 80;
#else
constexpr std::uint64_t Hands = 15;
#endif

// Plays the game line by line with a capture tick after each line, until `Hands` hands have
// been counted from the dealer text, the practice table writing its hand-history file as it
// goes. Gives the data folder's program.
struct DealerRun {
    test::TempFolder folder;
    test::TempFolder histories;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    program::Program program{folder.Path(), desktop, prompt};
    std::filesystem::path file;
};

// The counting part of a capture tick: the table found, the user's alias read, the dealer text
// scanned. The live hand pass is left out: reading the players' figures for the advice writes
// "0" into counters it finds empty, which is reading, not counting.
void CountTick(program::Program& program) {
    program::DiscoverTable(program);
    capture::CaptureState& state = program.capture;
    state.isPlayMoney = state.title.find('$') == std::string::npos ? 1 : 0;
    history::ScanContext scan{program.desktop, program.prompt,         state,
                              program.data,    program.settingsValues, program.scan};
    history::ScanTableChat(scan, state.heroAlias, state.tableName);
}

void PlayAndCount(const TableCase& c, DealerRun& run) {
    program::CreateProgram(run.program);
    sim::GameOptions options;
    options.seats = 6;
    options.seed = 11;
    options.tournament = c.tournament;
    options.bigBlind = c.tournament ? 10 : 2;
    // Paradise's fixed-limit text names no amounts: the reader works them out, which is exact
    // unless a player goes all in short of the bet. Deep stacks keep this game free of that.
    if (c.room == RoomFamily::Paradise)
        options.minBuyIn = options.maxBuyIn = 2000;
    sim::PracticeGame game(options);
    sim::ClientOptions client;
    client.room = c.room;
    client.tournament = c.tournament;
    client.playMoney = c.playMoney;
    sim::PracticeClient table(run.desktop, game, client);
    sim::HistoryTable history;
    history.name = client.tableName;
    history.seats = options.seats;
    history.bigBlind = options.bigBlind;
    history.dollar = !c.tournament && !c.playMoney;
    history.tournament = c.tournament;
    sim::HandHistoryWriter writer(run.histories.Path(), history);
    ASSERT_EQ(program::StartupStep(run.program), program::StartupOutcome::Run);
    while (db::CountedHands(run.program.data) < Hands) {
        ASSERT_TRUE(table.PrintNextLine().has_value());
        writer.Update(game);
        CountTick(run.program);
    }
    ASSERT_TRUE(run.prompt.shown.empty());
    run.file = writer.file();
    // The file holds the counted hands and no more: the next hand is still under way.
    ASSERT_EQ(writer.HandsWritten(), Hands);
}

TEST(PracticeHistory, DealerTextAndItsHandHistoryFileGiveTheSameDatabase) {
    const TableCase cases[] = {
        {"prima", RoomFamily::Prima},
        {"party", RoomFamily::Party},
        {"paradise", RoomFamily::Paradise},
        {"party tournament", RoomFamily::Party, true},
        {"prima play money", RoomFamily::Prima, false, true},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        DealerRun dealer;
        PlayAndCount(c, dealer);
        if (HasFatalFailure())
            return;

        db::DataTables imported;
        db::WriteHeaders(imported);
        std::vector<std::string> missing;
        const std::vector<std::filesystem::path> files = HistoryFiles({dealer.file}, missing);
        ASSERT_EQ(files.size(), 1u);
        ImportSummary counts;
        ImportCallbacks callbacks;
        callbacks.onHand = [&](const HandHistory& hand) {
            std::string reason;
            counts.Add(CountHandHistory(imported, hand, 1, nullptr, &reason), reason);
        };
        const ImportSummary read = ReadHistoryFiles(files, callbacks);
        ASSERT_TRUE(read.damaged.empty())
            << read.damaged.front().reason << " line " << read.damaged.front().line;
        EXPECT_EQ(counts.counted, Hands);
        EXPECT_EQ(imported.handkeys.Count(), Hands);

        EXPECT_EQ(db::GridFileText(imported.spelardata),
                  db::GridFileText(dealer.program.data.spelardata));
        EXPECT_EQ(db::GridFileText(imported.newgraphprofit),
                  db::GridFileText(dealer.program.data.newgraphprofit));

        // The same hands once more: into the dealer's own database nothing is counted again.
        const std::string before = db::GridFileText(dealer.program.data.spelardata);
        ImportSummary again;
        callbacks.onHand = [&](const HandHistory& hand) {
            again.Add(CountHandHistory(dealer.program.data, hand, 1, nullptr), {});
        };
        ReadHistoryFiles(files, callbacks);
        EXPECT_EQ(again.known, Hands);
        EXPECT_EQ(again.counted, 0u);
        EXPECT_EQ(db::GridFileText(dealer.program.data.spelardata), before);
    }
}

} // namespace
} // namespace veltrano::handhistory
