// The practice table's client windows, and its dealer text read by the program: live, and
// replayed afterwards.

#include "sim/PracticeClient.h"

#include "capture/TableDiscovery.h"
#include "cards/CardReader.h"
#include "cli/TableReplay.h"
#include "db/PlayerDatabase.h"
#include "history/ChatCapture.h"
#include "history/DealerParser.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "sim/HandCheck.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace veltrano::sim {
namespace {

using capture::RoomFamily;

// Runs a practice game behind a client whose windows stand on a simulated desktop, and reads those
// windows back through the capture, card, history and program code. The game produces events, the
// client tells them one dealer line per PrintNextLine(), and the tests compare the windows, the
// felt and the database with the game's own seats and hand records. Desktop and game must exist
// before the client, which is handed both, and the program has to read after each printed line.
// The last test does without a client and gives the counting rules a hand put together event by
// event.
struct TableCase {
    const char* name;
    ClientOptions client;
    int seats;
};

// Every family has a real-money cash table and a tournament; play money is tried at Party and
// Paradise. The seat counts run from heads-up to a full ten. The name serves only to tell in a
// failure message which table it was.
std::vector<TableCase> TableCases() {
    auto make = [](RoomFamily room, bool tournament, bool playMoney) {
        ClientOptions options;
        options.room = room;
        options.tournament = tournament;
        options.playMoney = playMoney;
        return options;
    };
    return {
        {"prima", make(RoomFamily::Prima, false, false), 6},
        {"party", make(RoomFamily::Party, false, false), 9},
        {"paradise", make(RoomFamily::Paradise, false, false), 10},
        {"prima tournament", make(RoomFamily::Prima, true, false), 9},
        {"party tournament", make(RoomFamily::Party, true, false), 6},
        {"paradise tournament", make(RoomFamily::Paradise, true, false), 6},
        {"party play money", make(RoomFamily::Party, false, true), 2},
        {"paradise play money", make(RoomFamily::Paradise, false, true), 4},
    };
}

// The tournament flag is taken from the client's options, so that the game and the windows
// describe the same kind of table. The fixed seed makes a failing hand come back on the next run.
// The big blind is 10 in a tournament and 2 at a cash table.
GameOptions GameFor(const TableCase& c) {
    GameOptions options;
    options.seats = c.seats;
    options.seed = 5;
    options.tournament = c.client.tournament;
    options.bigBlind = c.client.tournament ? 10 : 2;
    return options;
}

// No line is printed here: the title, status, chat mode and windows have to be right as soon as
// the client is constructed.
TEST(PracticeClient, OpensTheWindowsOfItsFamilysClient) {
    for (const TableCase& c : TableCases()) {
        SCOPED_TRACE(c.name);
        platform::SimulatedDesktop desktop;
        PracticeGame game(GameFor(c));
        PracticeClient client(desktop, game, c.client);
        const RoomFamily room = c.client.room;

        // Starts as a family other than the table's, so that the check of found below can pass
        // only if FindTableWindow() sets it. At a Prima table it starts as Party, at the others as
        // Prima.
        RoomFamily found = room == RoomFamily::Prima ? RoomFamily::Party : RoomFamily::Prima;
        EXPECT_EQ(capture::FindTableWindow(desktop, capture::TableMarker, found),
                  client.windows().table);
        EXPECT_EQ(found, room);
        const std::string title = desktop.WindowTitle(client.windows().table);
        EXPECT_EQ(capture::CutTableName(title, room), "Aruba");
        // Compares two truths: the title lacks a dollar sign exactly when the table is for play
        // money or a tournament. "party" must show one, "party tournament" must not.
        EXPECT_EQ(title.find('$') == std::string::npos, c.client.playMoney || c.client.tournament);

        capture::CaptureState state;
        db::DataTables tables;
        test::ScriptedPrompt prompt;
        EXPECT_EQ(capture::ReadHeroAlias(desktop, state, tables, prompt), "Hero");
        EXPECT_EQ(capture::ReadTableStatus(desktop, client.windows().table).find("Trny:") !=
                      std::string::npos,
                  c.client.tournament);
        if (c.client.tournament) {
            EXPECT_EQ(capture::TournamentBlind(desktop, client.windows().table),
                      static_cast<double>(game.options().bigBlind));
        }
        const std::string chatMode = history::ReadChatMode(desktop, client.windows().table);
        EXPECT_FALSE(chatMode.empty());
        EXPECT_EQ(std::ranges::find(history::RejectedChatModes, chatMode),
                  history::RejectedChatModes.end());
        // Only a Paradise client has a stats window; at the other families its handle stays 0.
        EXPECT_EQ(client.windows().stats != 0, room == RoomFamily::Paradise);

        // The deck the card reader picks from the titles is the one the table is drawn with.
        const cards::DeckChoice decks = cards::ChooseDecks(
            room, cards::ReadTableTitles(desktop, client.windows().table), false);
        // Stops here on any other count, since the next line reads the first deck.
        ASSERT_EQ(decks.count, 1);
        EXPECT_EQ(decks.decks[0], client.texts().deck);
    }
}

// The dealer text grows line by line up to twice the kept lines, then drops to the newest kept
// lines, in the order printed; LinesShown() follows it.
TEST(PracticeClient, DealerTextKeepsItsNewestLines) {
    // Two limits, to show that the cut follows keptLines and is not a fixed number.
    for (const std::size_t kept : {std::size_t{256}, std::size_t{400}}) {
        SCOPED_TRACE(kept);
        platform::SimulatedDesktop desktop;
        GameOptions gameOptions;
        gameOptions.seed = 3;
        PracticeGame game(gameOptions);
        ClientOptions options;
        options.keptLines = kept;
        PracticeClient client(desktop, game, options);
        EXPECT_EQ(client.LinesShown(), 0u);

        std::vector<std::string> printed;
        // Prints up to one line short of the cut: with 256 kept lines that makes 511, and nothing
        // may be dropped on the way. The line that triggers the cut is printed after the loop.
        for (std::size_t i = 1; i < 2 * kept; ++i) {
            const std::optional<std::string> line = client.PrintNextLine();
            ASSERT_TRUE(line.has_value());
            printed.push_back(*line);
            ASSERT_EQ(client.LinesShown(), i);
        }
        const std::string full = desktop.GetText(client.windows().dealer, std::string::npos);
        EXPECT_EQ(static_cast<std::size_t>(std::ranges::count(full, '\n')), 2 * kept - 1);

        const std::optional<std::string> last = client.PrintNextLine();
        ASSERT_TRUE(last.has_value());
        printed.push_back(*last);
        // The 512th line, with 256 kept, brings the count down to 256; the new line is itself
        // among those that stay.
        EXPECT_EQ(client.LinesShown(), kept);
        std::string newest;
        // With 512 lines printed and 256 kept, the expected text starts at index 256, the 257th
        // line, and ends with the line just printed.
        for (std::size_t i = printed.size() - kept; i < printed.size(); ++i)
            newest += printed[i] + "\n";
        EXPECT_EQ(desktop.GetText(client.windows().dealer, std::string::npos), newest);
    }
}

// The felt follows the dealer text line by line: whenever the game's last step is all told, it
// seats the game's players with the game's stacks and holds what the hand has put in and not yet
// paid out; at the hero's turn it marks his seat, and its pot, stack and bets are those of the
// hero's decision. A small starting stack makes all-ins and side pots.
TEST(PracticeClient, TheFeltFollowsTheGame) {
    for (const TableCase& c : TableCases()) {
        SCOPED_TRACE(c.name);
        platform::SimulatedDesktop desktop;
        GameOptions options = GameFor(c);
        // At a cash table with a big blind of 2 this is a buy-in of one to six big blinds, so
        // stacks run out within a few bets.
        options.minBuyIn = 2;
        options.maxBuyIn = 12;
        PracticeGame game(options);
        ManualHero hero;
        // Set before the first line is printed, so that the hero's decisions in the loop below
        // wait for Submit().
        game.SetHeroControl(&hero);
        PracticeClient client(desktop, game, c.client);
        int decisions = 0;
        int allIns = 0;
        for (int step = 0; step < 1500; ++step) {
            // Compared before Submit(), while the game stands still at the decision; once it is
            // answered, pot, stacks and bets move on.
            if (const std::optional<DecisionView>& view = hero.Pending()) {
                const FeltView& felt = client.Felt();
                const FeltSeat& seat = felt.seats[static_cast<std::size_t>(game.heroSeat())];
                EXPECT_EQ(felt.toAct, game.heroSeat());
                EXPECT_EQ(felt.pot, view->pot);
                EXPECT_EQ(seat.stack, view->stack);
                // What the hero owes is the highest bet on the felt less his own: against a bet of
                // 4 with 1 in front of him, toCall must be 3. The stack plays no part, so toCall
                // is not cut down for a hero who has less than that.
                const Chips top = std::ranges::max(felt.seats, {}, &FeltSeat::bet).bet;
                EXPECT_EQ(top - seat.bet, view->toCall);
                ++decisions;
                // The choice hangs on the step number, which mixes raises and calls while the run
                // stays repeatable.
                hero.Submit(step % 3 == 0 ? Choice::BetOrRaise : Choice::CheckOrCall);
            }
            // No line means the game waits for the hero; the next step finds his decision pending
            // and answers it.
            if (!client.PrintNextLine())
                continue;
            allIns += client.LastEvent().kind == EventKind::AllIn ? 1 : 0;
            // One step of the game can queue several events, and the game's seats already hold the
            // outcome of them all while the text is still telling the first. Felt and game can be
            // compared only when the queue is empty.
            if (game.EventsQueued())
                continue;
            const FeltView& felt = client.Felt();
            // The loop below indexes both lists with the same seat number, so their sizes must
            // agree first.
            ASSERT_EQ(felt.seats.size(), game.seats().size());
            for (std::size_t s = 0; s < felt.seats.size(); ++s) {
                EXPECT_EQ(felt.seats[s].name, game.seats()[s].name) << "seat " << s;
                EXPECT_EQ(felt.seats[s].stack, game.seats()[s].stack) << "seat " << s;
            }
            const HandRecord& hand = game.hands().back();
            // While the betting runs nothing has been won and the pot is all that was put in. Once
            // stakes of 2, 6 and 6 are paid out as 14, the difference is back at 0.
            EXPECT_EQ(felt.pot, std::accumulate(hand.putIn.begin(), hand.putIn.end(), Chips{0}) -
                                    std::accumulate(hand.won.begin(), hand.won.end(), Chips{0}));
            EXPECT_EQ(felt.button, hand.button);
        }
        // Without these two the test could pass on a game that never asked the hero or never saw
        // an all-in.
        EXPECT_GT(decisions, 10);
        EXPECT_GT(allIns, 0);
    }
}

// One practice game read live, tick by tick, and its dealer text replayed afterwards into a
// fresh program: both count every hand once and come to the same database, and that database
// holds what the rules make of the game's own record.
TEST(PracticeClient, LiveAndReplayedTextCountEveryHandOnceAsTheRecordSays) {
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
    constexpr std::uint64_t Hands = 150;
#else
    // Sanitizer and unoptimised builds run this many times slower: fewer hands, same checks.
    constexpr std::uint64_t Hands = 20;
#endif
    for (const TableCase& c : TableCases()) {
        SCOPED_TRACE(c.name);
        test::TempFolder liveFolder;
        platform::SimulatedDesktop desktop;
        test::ScriptedPrompt prompt;
        program::Program program(liveFolder.Path(), desktop, prompt);
        program::CreateProgram(program);
        PracticeGame game(GameFor(c));
        PracticeClient client(desktop, game, c.client);
        ASSERT_EQ(program::StartupStep(program), program::StartupOutcome::Run);

        // The expected figures come from the game's record through these rules, never from the
        // dealer text, so a misread line cannot spoil both sides alike.
        CountingRules rules;
        rules.room = c.client.room;
        rules.tournament = c.client.tournament;
        rules.dollarLines = client.texts().money.dollar;
        rules.bigBlind = game.options().bigBlind;
        FigureTable expected;

        std::string text;
        std::uint64_t starts = 0;
        std::size_t cardsShown = 0;
        cards::CardReaderState cardState;
        bool adviceRequest = false;
        // A hand is counted when the next one starts, so the loop runs until start number Hands +
        // 1. With 20 hands it ends on the 21st start, after the 20th hand has been checked.
        while (starts <= Hands) {
            const std::optional<std::string> line = client.PrintNextLine();
            ASSERT_TRUE(line.has_value());
            text += *line + "\n";
            // Taken before the tick, so that the growth afterwards is what this one line made the
            // program count.
            const std::size_t before = program.data.newgamesscanned.size();
            program::CaptureTick(program);
            cards::RecogniseCards(desktop, program.capture, program.settingsValues, cardState,
                                  prompt, adviceRequest);
            // The reader must agree with the client after every line, on empty slots too. A card
            // that lies on the table for ten lines adds ten to cardsShown.
            const std::array<std::string, 8> shown = client.ShownCards();
            for (std::size_t slot = 1; slot < shown.size(); ++slot) {
                ASSERT_EQ(cardState.screenCards[slot], shown[slot]) << "slot " << slot;
                cardsShown += shown[slot].empty() ? 0 : 1;
            }
            const std::size_t counted = program.data.newgamesscanned.size() - before;
            // An event can take several lines. Without LastLineOpensEvent() a further line of the
            // same hand start would pass for another start.
            const bool start =
                client.LastEvent().kind == EventKind::HandStart && client.LastLineOpensEvent();
            if (!start) {
                ASSERT_EQ(counted, 0u) << *line;
                continue;
            }
            // The first start has no finished hand before it, so there is nothing to count yet.
            if (++starts < 2)
                continue;
            ASSERT_EQ(counted, 1u) << "hand " << starts - 1;
            // The last record is the hand that has just started; the finished one is second from
            // the end.
            CountByTheRules(game.hands()[game.hands().size() - 2], rules, expected);
        }
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_GT(cardsShown, Hands * 2);
        EXPECT_EQ(program.data.scannedgames.Lines().size(), Hands);
        for (const auto& [name, want] : expected) {
            SCOPED_TRACE(name);
            const int row = db::FindPlayerRow(program.data, name);
            // Rows are used from 1 on, so a smaller number means there is no row to compare for
            // this player.
            ASSERT_GE(row, 1);
            EXPECT_EQ(DifferingColumns(want, FiguresOfRow(program.data.spelardata, row)),
                      std::vector<std::string>{});
        }

        // The same text replayed into a fresh program.
        test::TempFolder replayFolder;
        platform::SimulatedDesktop replayDesktop;
        test::ScriptedPrompt replayPrompt;
        program::Program replayed(replayFolder.Path(), replayDesktop, replayPrompt);
        program::CreateProgram(replayed);
        // The replay has no practice client, so the table's title, status and chat mode are copied
        // from the live one; only the dealer text is played.
        cli::ReplayTable table;
        table.room = c.client.room;
        table.title = client.texts().title;
        table.status = client.texts().status;
        table.chatMode = client.texts().chatMode;
        table.alias = "Hero";
        cli::TableReplay replay(replayed, replayDesktop, table);
        ASSERT_TRUE(replay.TableFound());
        std::size_t replayCounted = 0;
        // The callback has to run once for each counted hand, which the next check holds against
        // Hands.
        EXPECT_TRUE(replay.Play(text, [&](const std::string&) { ++replayCounted; }));
        EXPECT_EQ(replayCounted, Hands);
        EXPECT_EQ(replayed.data.scannedgames.Lines(), program.data.scannedgames.Lines());
        ASSERT_EQ(replayed.data.spelardata.RowCount(), program.data.spelardata.RowCount());
        // Compared row by row, so the replay must enter the players in the same order as the live
        // run, not merely with the same figures.
        for (int row = 1; row < program.data.spelardata.RowCount(); ++row) {
            EXPECT_EQ(replayed.data.spelardata.Cell(db::ColName, row),
                      program.data.spelardata.Cell(db::ColName, row));
            EXPECT_EQ(FiguresOfRow(replayed.data.spelardata, row),
                      FiguresOfRow(program.data.spelardata, row))
                << program.data.spelardata.Cell(db::ColName, row);
        }
    }
}

// An all-in counts once, as a raise, at every family; at Paradise its money is what the
// reader's model says the player owed when the line came, and no bet unit is added to anyone.
TEST(CountByTheRules, AnAllInIsOneRaiseOfTheMoneyPutIn) {
    // Events such as the flop carry neither name nor amount, hence the defaults.
    auto event = [](EventKind kind, const std::string& name = {}, Chips amount = 0) {
        TableEvent e;
        e.kind = kind;
        e.name = name;
        e.amount = amount;
        return e;
    };
    // Cid goes all-in pre-flop for the big blind, Bob on the turn for Ann's bet.
    HandRecord hand;
    // Amounts are what each event adds, not running totals: Ann puts in 1 + 1 + 4 = 6, Bob 2 + 4 =
    // 6 and Cid 2. Nobody wins anything in this record, so each profit is the plain loss.
    hand.events = {event(EventKind::HandStart),
                   event(EventKind::SmallBlind, "Ann", 1),
                   event(EventKind::BigBlind, "Bob", 2),
                   event(EventKind::HoleCards),
                   event(EventKind::AllIn, "Cid", 2),
                   event(EventKind::Call, "Ann", 1),
                   event(EventKind::Check, "Bob"),
                   event(EventKind::Flop),
                   event(EventKind::Check, "Ann"),
                   event(EventKind::Check, "Bob"),
                   event(EventKind::Turn),
                   event(EventKind::Bet, "Ann", 4),
                   event(EventKind::AllIn, "Bob", 4)};
    // Fits both Ann and Bob: her bet and his all-in each count as one raise on the turn, index 2.
    // The 3 in hands is the sum of streetHands, one each for pre-flop, flop and turn.
    PlayerFigures turnAllIn;
    turnAllIn.profit = -6;
    turnAllIn.games = 1;
    turnAllIn.hands = 3;
    turnAllIn.raises = {0, 0, 1, 0};
    turnAllIn.streetHands = {1, 1, 1, 0};
    // Cid's all-in only matches the big blind and still counts as a raise. He never folds, yet the
    // later streets are not counted for him.
    PlayerFigures preflopAllIn;
    preflopAllIn.profit = -2;
    preflopAllIn.games = 1;
    preflopAllIn.hands = 1;
    preflopAllIn.raises = {1, 0, 0, 0};
    preflopAllIn.streetHands = {1, 0, 0, 0};
    for (RoomFamily room : {RoomFamily::Prima, RoomFamily::Party, RoomFamily::Paradise}) {
        SCOPED_TRACE(static_cast<int>(room));
        CountingRules rules;
        rules.room = room;
        FigureTable figures;
        CountByTheRules(hand, rules, figures);
        // Must come before the lookups below, because operator[] would add a missing player and
        // change the size.
        EXPECT_EQ(figures.size(), 3u);
        EXPECT_EQ(DifferingColumns(turnAllIn, figures["Ann"]), std::vector<std::string>{});
        EXPECT_EQ(DifferingColumns(turnAllIn, figures["Bob"]), std::vector<std::string>{});
        EXPECT_EQ(DifferingColumns(preflopAllIn, figures["Cid"]), std::vector<std::string>{});
    }
}

} // namespace
} // namespace veltrano::sim
