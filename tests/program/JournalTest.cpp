// A run killed between two saves: the next start finds every hand it counted, from the dealer
// text and from hand-history files, through the journal, and counts none of them twice.

#include "db/GridFile.h"
#include "db/HandJournal.h"
#include "db/PlayerDatabase.h"
#include "handhistory/HandCount.h"
#include "handhistory/Readers.h"
#include "history/ChatScan.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "sim/HandHistoryWriter.h"
#include "sim/PracticeClient.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veltrano::program {
namespace {

namespace fs = std::filesystem;

// What the saved set of tables holds, as the files would write it.
struct Snapshot {
    std::string players;
    std::string series;
    std::vector<std::string> games;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const db::DataTables& tables) {
    Snapshot snapshot{
        db::GridFileText(tables.spelardata), db::GridFileText(tables.newgraphprofit), {}};
    for (const db::IndexedLineList* list :
         {&tables.scannedgames, &tables.dealerkeys, &tables.handkeys}) {
        const db::LineList lines = list->Lines();
        snapshot.games.insert(snapshot.games.end(), lines.begin(), lines.end());
    }
    return snapshot;
}

// A program started on a copy of `folder`, as the next start after a kill finds it.
struct NextStart {
    explicit NextStart(const fs::path& folder) {
        fs::copy(folder, copy.Path(), fs::copy_options::recursive);
        CreateProgram(program);
    }
    test::TempFolder copy;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    Program program{copy.Path(), desktop, prompt};
};

// The counting part of a capture tick: the table found, the alias read, the dealer text scanned.
void CountTick(Program& program) {
    DiscoverTable(program);
    capture::CaptureState& state = program.capture;
    state.isPlayMoney = state.title.find('$') == std::string::npos ? 1 : 0;
    history::ScanContext scan{program.desktop, program.prompt,         state,
                              program.data,    program.settingsValues, program.scan};
    history::ScanTableChat(scan, state.heroAlias, state.tableName);
}

TEST(Journal, AKilledRunLosesNoCountedHandAndCountsNoneTwice) {
    test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    Program program(folder.Path(), desktop, prompt);
    CreateProgram(program);
    ASSERT_NE(program.data.journal, nullptr);

    // Six hands from the table's dealer text, a save, six more, then three hands of another
    // table from its hand-history file; no save after them.
    sim::GameOptions options;
    options.seats = 6;
    options.seed = 5;
    sim::PracticeGame game(options);
    sim::PracticeClient table(desktop, game, sim::ClientOptions{});
    ASSERT_EQ(StartupStep(program), StartupOutcome::Run);
    std::vector<Snapshot> after; // after[n]: the tables once n hands are counted
    after.push_back(Take(program.data));
    while (db::CountedHands(program.data) < 12) {
        ASSERT_TRUE(table.PrintNextLine().has_value());
        CountTick(program);
        if (db::CountedHands(program.data) == after.size()) {
            after.push_back(Take(program.data));
            if (after.size() == 7)
                SaveAll(program);
        }
    }
    sim::GameOptions otherOptions;
    otherOptions.seed = 9;
    otherOptions.firstGameNumber = 900000001;
    sim::PracticeGame other(otherOptions);
    other.KeepRecords(3);
    std::uint64_t last = 0;
    while (db::CountedHands(program.data) < 15) {
        other.Next();
        const auto& records = other.hands();
        if (records.size() < 2 || records[records.size() - 2].gameNumber == last ||
            !records[records.size() - 2].complete)
            continue;
        last = records[records.size() - 2].gameNumber;
        const handhistory::ReadResult read = handhistory::ReadHand(
            handhistory::Site::PokerStars,
            sim::PokerStarsHandText(records[records.size() - 2], other.seats(),
                                    sim::HistoryTable{.name = "Tonga"}, 0),
            1);
        ASSERT_EQ(read.status, handhistory::ReadStatus::Counted) << read.reason;
        ASSERT_EQ(handhistory::CountHandHistory(program.data, read.hand, 1, nullptr),
                  handhistory::CountOutcome::Counted);
        after.push_back(Take(program.data));
    }
    ASSERT_TRUE(prompt.shown.empty());
    const std::string journal = folder.Read(db::JournalFile);

    {
        SCOPED_TRACE("killed after the last hand");
        NextStart start(folder.Path());
        EXPECT_EQ(Take(start.program.data), after[15]);
        // The start saved what it replayed and emptied the journal.
        EXPECT_EQ(start.copy.Read(db::JournalFile), "");
        EXPECT_EQ(start.copy.Read(db::PlayersFile), after[15].players);
        EXPECT_TRUE(start.prompt.shown.empty());

        // Killed after that save but before the journal was emptied: its hands are in the saved
        // set, and are not counted again.
        start.copy.Write(db::JournalFile, journal);
        NextStart again(start.copy.Path());
        EXPECT_EQ(Take(again.program.data), after[15]);
        EXPECT_EQ(again.copy.Read(db::JournalFile), "");
    }
    {
        SCOPED_TRACE("killed while the last hand's record was written");
        test::TempFolder cut;
        fs::copy(folder.Path(), cut.Path(), fs::copy_options::recursive);
        cut.Write(db::JournalFile, journal.substr(0, journal.size() - 30));
        NextStart start(cut.Path());
        EXPECT_EQ(Take(start.program.data), after[14]);
        EXPECT_TRUE(start.prompt.shown.empty());
    }
    {
        SCOPED_TRACE("a damaged record in the middle");
        test::TempFolder damaged;
        fs::copy(folder.Path(), damaged.Path(), fs::copy_options::recursive);
        // The second record after the save (the eighth hand) reads wrong from its first row on.
        const std::size_t second = journal.find("hand\n", journal.find("hand\n", 1));
        std::string bad = journal;
        bad[bad.find("row ", second) + 4] = 'x';
        damaged.Write(db::JournalFile, bad);
        NextStart start(damaged.Path());
        EXPECT_EQ(Take(start.program.data), after[7]);
        EXPECT_TRUE(start.copy.Exists(std::string(db::JournalFile) + ".bad"));
        ASSERT_EQ(start.prompt.shown.size(), 1u);
        EXPECT_NE(start.prompt.shown[0].text.find("journal.dat"), std::string::npos);
    }
}

} // namespace
} // namespace veltrano::program
