// The cards of a practice game's record, the card reader's file of what it read, and their
// comparison: the record holds what the table showed, a reader that ticks along reads it all.

#include "sim/CardCheck.h"

#include "base/Errors.h"
#include "db/GridFile.h"
#include "eval/Cards.h"
#include "program/Program.h"
#include "sim/PracticeTable.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace veltrano::sim {
namespace {

using capture::RoomFamily;
using Slots = std::array<std::string, cards::CardSlots>;

// Packs streets into a set with bit n for street n: {1, 2} gives 2 | 4 = 6. The cast is there
// because | works on int, and a street must be 0 to 7 to fit the eight bits.
constexpr std::uint8_t Streets(std::initializer_list<int> streets) {
    std::uint8_t bits = 0;
    for (const int street : streets)
        bits = static_cast<std::uint8_t>(bits | (1u << street));
    return bits;
}

// The bits of streets first .. last; none when last < first.
std::uint8_t StreetRange(int first, int last) {
    // An inverted range skips the loop: a fold on street 0 asks for 0 to -1 and gets the empty
    // set. Streets 1 to 3 give 2 | 4 | 8 = 14.
    std::uint8_t bits = 0;
    for (int street = first; street <= last; ++street)
        bits = static_cast<std::uint8_t>(bits | (1u << street));
    return bits;
}

// What the table should have shown of a finished hand, worked out from the game's record: the
// hero's cards through the streets before his fold, each board card from its street to the last
// street the dealer text opened (a win or a shown hand ends the streets).
HandCards ExpectedCards(const HandRecord& hand, int heroSeat, RoomFamily room) {
    HandCards want;
    want.gameId = ShownGameId(room, hand.gameNumber);
    // The street follows from the number of board cards: three make street 1, four street 2, five
    // street 3, and fewer than three leave the hand on street 0.
    const int lastStreet = hand.board.size() >= 5   ? 3
                           : hand.board.size() == 4 ? 2
                           : hand.board.size() == 3 ? 1
                                                    : 0;
    // The hero's position in dealtSeats also indexes dealtIn and hole, so the three lists must run
    // in the same order. If he was not dealt in, slots 1 and 2 stay empty with no streets.
    const auto hero = std::ranges::find(hand.dealtSeats, heroSeat);
    if (hero != hand.dealtSeats.end()) {
        const std::size_t index = static_cast<std::size_t>(hero - hand.dealtSeats.begin());
        int street = 0;
        // Stands for no fold: less one it is the last street, so the minimum taken below leaves
        // lastStreet as it is.
        int foldStreet = StreetCount;
        for (const TableEvent& event : hand.events) {
            // Streets are counted in the order of the events, so a fold gets the street that was
            // open when it happened.
            if (event.kind == EventKind::Flop || event.kind == EventKind::Turn ||
                event.kind == EventKind::River)
                ++street;
            if (event.kind == EventKind::Fold && event.name == hand.dealtIn[index])
                foldStreet = std::min(foldStreet, street);
        }
        for (std::size_t card = 0; card < 2; ++card) {
            // Slots 1 and 2 are the hole cards, slots 3 to 7 the board.
            want.cards[1 + card] = eval::ScreenCardOf(hand.hole[index][card]);
            // The fold's own street does not count, as the cards went away during it. With five
            // board cards and a fold on street 2 this is min(3, 1) = 1, which gives streets 0 and
            // 1.
            want.wholeStreets[1 + card] = StreetRange(0, std::min(lastStreet, foldStreet - 1));
        }
    }
    for (std::size_t k = 0; k < hand.board.size() && k < 5; ++k) {
        // The first three cards come on street 1; after them k = 3 gives street 2 and k = 4 gives
        // street 3.
        const int street = k < 3 ? 1 : static_cast<int>(k) - 1;
        want.cards[3 + k] = eval::ScreenCardOf(hand.board[k]);
        want.wholeStreets[3 + k] = StreetRange(street, lastStreet);
    }
    return want;
}

// Compares two independent ways to the same cards: the keeper collects them line by line while the
// table prints, and ExpectedCards works them out afterwards from the game's finished records.
TEST(CardRecord, EveryHandHoldsTheHerosCardsAndTheBoardThroughTheStreetsTheyStayedShown) {
    for (const auto& [room, seats] :
         {std::pair{RoomFamily::Prima, 6}, std::pair{RoomFamily::Party, 9},
          std::pair{RoomFamily::Paradise, 3}}) {
        SCOPED_TRACE(seats);
        platform::SimulatedDesktop desktop;
        GameOptions options;
        options.seats = seats;
        options.seed = 11;
        PracticeGame game(options);
        ClientOptions client;
        client.room = room;
        PracticeClient table(desktop, game, client);
        // The keeper needs the same room as the client, because ShownGameId forms the expected
        // game id by room.
        RecordKeeper keeper(CountingRules{room});
        constexpr std::size_t Hands = 40;
        // Up to the next hand's start: every hand before it is finished.
        while (keeper.record().cards.size() <= Hands) {
            ASSERT_TRUE(table.PrintNextLine().has_value());
            keeper.SeeLine(table, game);
        }
        const std::vector<HandCards>& cards = keeper.record().cards;
        // The loop below pairs the two lists by index alone, so a hand missing from either would
        // shift those after it.
        ASSERT_EQ(cards.size(), game.hands().size());
        std::size_t heroStayed = 0;
        // Stops before the last record: the loop above ends with 41 of them, and the hand of the
        // 41st has only begun.
        for (std::size_t i = 0; i < Hands; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(cards[i], ExpectedCards(game.hands()[i], game.heroSeat(), room));
            // Slot 1 answers for both hole cards, since they come and go together and have the
            // same streets.
            heroStayed += cards[i].wholeStreets[1] != 0 ? 1 : 0;
        }
        // The hands cover both: hero cards that stayed a street and some that did not.
        EXPECT_GT(heroStayed, 0u);
        EXPECT_LT(heroStayed, Hands);
    }
}

// A program that reads a practice table as the app does, one capture tick every few dealer
// lines, every tick's reading taken down: nothing read wrong, nothing missed, and every card that
// stayed shown through a street of a hand the reader followed read at least once.
TEST(CardRecord, AReaderTickingAlongReadsEveryCardShownAndNoneWrong) {
    // Each case has its own tick spacing: over 900 lines the reader gets 900, 450 and 300 ticks.
    const struct {
        RoomFamily room;
        int linesPerTick;
        bool fourColours;
    } cases[] = {
        {RoomFamily::Prima, 1, false},
        {RoomFamily::Party, 2, true},
        {RoomFamily::Paradise, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.room));
        test::TempFolder folder;
        platform::SimulatedDesktop desktop;
        test::ScriptedPrompt prompt;
        program::Program program(folder.Path(), desktop, prompt);
        program::CreateProgram(program);
        // The reader's setting and the table's deck are switched by the same flag, so that the
        // reader expects the colours which the table draws.
        program.settingsValues.fourcolordeck = c.fourColours ? 1 : 0;
        ClientOptions client;
        client.room = c.room;
        client.fourColourDeck = c.fourColours;
        GameOptions game;
        game.seed = 3;
        PracticeTable table(desktop, program.data, client, game);
        ASSERT_EQ(program::StartupStep(program), program::StartupOutcome::Run);
        RecordKeeper keeper(CountingRules{c.room});

        // CompareCards takes a list of runs; the whole test is a single one.
        std::vector<std::vector<CardsRead>> runs(1);
        std::set<std::string> followed;
        for (int line = 0; line < 900; ++line) {
            ASSERT_TRUE(table.Step());
            // The keeper sees each line, also those without a tick, so the record is complete
            // however seldom the reader looks.
            keeper.SeeLine(table.client(), table.game());
            if (line % c.linesPerTick != 0)
                continue;
            program::CaptureTick(program);
            const play::LiveHand& live = program.play.live;
            // Taken after the tick, so it holds what that tick read. Ticks are numbered from 1,
            // and the size is read before the new entry goes in.
            runs.front().push_back({static_cast<std::uint64_t>(runs.front().size() + 1),
                                    live.street, program.play.cardReader.screenCards, live.gameId});
            // A street below NoHand means that the reader was inside a hand. The set keeps each
            // game id once, however many ticks the hand lasted.
            if (live.street < play::NoHand)
                followed.insert(live.gameId);
        }
        EXPECT_TRUE(prompt.shown.empty());

        std::uint64_t shownThroughAStreet = 0;
        for (const HandCards& hand : keeper.record().cards) {
            // Nothing can be asked of the reader for a hand it did not follow, so such hands stay
            // out of the lower bound.
            if (!followed.contains(hand.gameId))
                continue;
            for (std::size_t slot = 1; slot < hand.cards.size(); ++slot)
                shownThroughAStreet += hand.wholeStreets[slot] != 0 ? 1 : 0;
        }
        const CardComparison result = CompareCards(keeper.record().cards, runs);
        // The list comes before the counts so that a failure prints the cards concerned.
        EXPECT_EQ(result.differences, std::vector<std::string>{});
        EXPECT_EQ(result.wrong, 0u);
        EXPECT_EQ(result.missed, 0u);
        EXPECT_GT(followed.size(), 20u);
        // A lower bound, not an exact count: the sum leaves out cards that stayed through no whole
        // street, and the reader may have caught some of those too.
        EXPECT_GE(result.read, shownThroughAStreet);
        // Hole cards alone give at most two per hand, so an average above three shows that board
        // cards took part and that the zero counts above do not come from an empty comparison.
        EXPECT_GT(shownThroughAStreet, 3 * followed.size());
    }
}

// Slots that are not named stay empty strings, which stand for no card. The index is not checked,
// so it must be below CardSlots.
Slots MakeSlots(std::initializer_list<std::pair<std::size_t, const char*>> cards) {
    Slots slots;
    for (const auto& [slot, card] : cards)
        slots[slot] = card;
    return slots;
}

TEST(CardComparison, ReadCardsAgainstTheCardsShown) {
    // One hand: the hero's cards shown through pre-flop only, the flop through flop and turn,
    // the turn card shown but never through a whole street.
    HandCards hand;
    hand.gameId = "100000001 st";
    hand.cards = MakeSlots({{1, "h14"}, {2, "s13"}, {3, "r2"}, {4, "k7"}, {5, "h11"}, {6, "s9"}});
    // One set per slot, from slot 0. Slot 6 has a card but no whole street, so it can be read but
    // is not demanded; slot 7 has no card, and whatever is read there is wrong.
    hand.wholeStreets = {
        0, Streets({0}), Streets({0}), Streets({1, 2}), Streets({1, 2}), Streets({1, 2}), 0, 0};
    const std::string id = hand.gameId;
    const Slots hole = MakeSlots({{1, "h14"}, {2, "s13"}});
    const Slots flop = MakeSlots({{3, "r2"}, {4, "k7"}, {5, "h11"}});
    const Slots none;
    const struct {
        const char* name;
        // Entries are tick, street, cards and game id, and list changes only: each holds until the
        // tick of the next. {1, 0, ...} followed by {4, 1, ...} is thus three ticks of street 0.
        // The closing street 4 entry, no hand, gives the last street its end.
        std::vector<CardsRead> run;
        // Cards read right, each counted once however many ticks it was seen.
        std::uint64_t read;
        // Wrong readings, where the same card in the same slot counts once and is reported with
        // its first tick.
        std::uint64_t wrong;
        // Cards that were due and for which nothing was read. A slot read wrong is not missed as
        // well: the case with 's12' has one wrong and none missed.
        std::uint64_t missed;
        // Cards whose whole streets lasted at least three ticks of the reader in sum. In the
        // adding-up case street 1 has ticks 2 and 3 and street 2 has tick 4, so the three flop
        // cards are due; the hole cards had tick 1 alone and are not, hence 3.
        std::uint64_t due;
        std::vector<std::string> differences;
    } cases[] = {
        {"all read", {{1, 0, hole, id}, {4, 1, flop, id}, {7, 4, none, id}}, 5, 0, 0, 5, {}},
        {"one tick each street is enough to read",
         {{1, 0, hole, id}, {2, 1, flop, id}, {3, 4, none, id}},
         5,
         0,
         0,
         0,
         {}},
        {"a wrong card",
         {{1, 0, MakeSlots({{1, "h14"}, {2, "s12"}}), id}, {4, 1, flop, id}, {7, 4, none, id}},
         4,
         1,
         0,
         5,
         {"game '100000001 st' slot 2 read 's12', shown 's13' (tick 1)"}},
        {"a card where none was shown, the same one twice",
         {{1, 0, hole, id},
          {4, 1, MakeSlots({{3, "r2"}, {4, "k7"}, {5, "h11"}, {7, "r3"}}), id},
          {5, 2, MakeSlots({{3, "r2"}, {4, "k7"}, {5, "h11"}, {7, "r3"}}), id},
          {7, 4, none, id}},
         5,
         1,
         0,
         5,
         {"game '100000001 st' slot 7 read 'r3', shown nothing (tick 4)"}},
        {"a game the record does not hold",
         {{1, 0, hole, "100000002 st"}, {3, 4, none, "100000002 st"}},
         0,
         2,
         0,
         0,
         {"game '100000002 st' slot 1 read 'h14', a game the record does not hold (tick 1)",
          "game '100000002 st' slot 2 read 's13', a game the record does not hold (tick 1)"}},
        {"hole cards missed over three ticks",
         {{1, 0, none, id}, {4, 1, flop, id}, {7, 4, none, id}},
         3,
         0,
         2,
         5,
         {"game '100000001 st' slot 1: 'h14' shown for 3 ticks of the reader, never read",
          "game '100000001 st' slot 2: 's13' shown for 3 ticks of the reader, never read"}},
        {"two ticks are not enough to be missed",
         {{1, 0, hole, id}, {4, 1, none, id}, {6, 4, none, id}},
         2,
         0,
         0,
         2,
         {}},
        {"one tick is not enough to be missed",
         {{1, 0, hole, id}, {4, 1, none, id}, {5, 4, none, id}},
         2,
         0,
         0,
         2,
         {}},
        {"the ticks of the streets a card stayed through add up",
         {{1, 0, hole, id},
          {2, 1, MakeSlots({{3, "r2"}, {5, "h11"}}), id},
          {4, 2, MakeSlots({{3, "r2"}, {5, "h11"}}), id},
          {5, 4, none, id}},
         4,
         0,
         1,
         3,
         {"game '100000001 st' slot 4: 'k7' shown for 3 ticks of the reader, never read"}},
        {"a card never shown through a whole street is not missed",
         {{1, 0, hole, id}, {2, 1, flop, id}, {9, 2, flop, id}, {20, 4, none, id}},
         5,
         0,
         0,
         3,
         {}},
        {"a hand not followed misses nothing",
         {{1, 4, none, id}, {50, 4, none, id}},
         0,
         0,
         0,
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CardComparison result = CompareCards({hand}, {c.run});
        EXPECT_EQ(result.read, c.read);
        EXPECT_EQ(result.wrong, c.wrong);
        EXPECT_EQ(result.missed, c.missed);
        EXPECT_EQ(result.due, c.due);
        EXPECT_EQ(result.differences, c.differences);
    }
}

// A tick that falls between the updates of the table's text and of its picture reads the cards
// of another moment: a card read wrong for one tick is told apart, not counted wrong.
TEST(CardComparison, ACardReadWrongForASingleTickIsFleeting) {
    HandCards hand;
    hand.gameId = "100000001 st";
    hand.cards = MakeSlots({{1, "h14"}, {2, "s13"}, {3, "r2"}, {4, "k7"}, {5, "h11"}});
    hand.wholeStreets = {
        0, Streets({0}), Streets({0}), Streets({1, 2}), Streets({1, 2}), Streets({1, 2}), 0, 0};
    const std::string id = hand.gameId;
    const Slots hole = MakeSlots({{1, "h14"}, {2, "s13"}});
    const Slots flop = MakeSlots({{3, "r2"}, {4, "k7"}, {5, "h11"}});
    // Differs from the flop in slot 3 alone, so that a single card is in question.
    const Slots stale = MakeSlots({{3, "r3"}, {4, "k7"}, {5, "h11"}});

    // The stale entry holds for tick 2 only, because the next one starts at tick 3.
    const CardComparison once = CompareCards(
        {hand}, {{{1, 0, hole, id}, {2, 1, stale, id}, {3, 1, flop, id}, {5, 4, Slots{}, id}}});
    EXPECT_EQ(once.wrong, 0u);
    EXPECT_EQ(once.fleeting, 1u);
    // Slot 3 still counts as read, since tick 3 gave the right card.
    EXPECT_EQ(once.read, 5u);
    EXPECT_TRUE(once.differences.empty());
    EXPECT_EQ(once.fleetingReads, std::vector<std::string>{
                                      "game '100000001 st' slot 3 read 'r3', shown 'r2' (tick 2)"});

    // Read so again a tick later it is wrong, whether the two readings follow each other or not.
    const CardComparison twice = CompareCards({hand}, {{{1, 0, hole, id},
                                                        {2, 1, stale, id},
                                                        {3, 1, flop, id},
                                                        {4, 1, stale, id},
                                                        {5, 4, Slots{}, id}}});
    // Ticks 2 and 4 make one wrong card, not two, and it leaves the fleeting count: a reading is
    // in one of the two counts.
    EXPECT_EQ(twice.wrong, 1u);
    EXPECT_EQ(twice.fleeting, 0u);
    EXPECT_EQ(twice.differences, std::vector<std::string>{
                                     "game '100000001 st' slot 3 read 'r3', shown 'r2' (tick 2)"});
}

TEST(CardRecordFiles, CardsGoThroughTheFilesAndOldRecordsLoadWithout) {
    test::TempFolder folder;
    GameRecord record;
    // Names the second game only, while the cards list holds both: the two lists are saved and
    // loaded independently of each other.
    record.gameIds = {"100000002 st"};
    record.figures["Ann"].games = 1;
    HandCards first;
    first.gameId = "100000001 st";
    first.cards = MakeSlots({{1, "h14"}, {2, "s13"}, {3, "r2"}, {4, "k7"}, {5, "h11"}});
    // Covers the forms a slot can take in the file: two streets become 'h14:01', one becomes
    // 'r2:1', and a card with no whole street keeps its colon as 'h11:', which tells it from '-',
    // no card.
    first.wholeStreets = {0, Streets({0, 1}), Streets({0, 1}), Streets({1}), Streets({1}), 0, 0, 0};
    HandCards second;
    second.gameId = "100000002 st";
    record.cards = {first, second};
    SaveGameRecord(record, folder.Path());
    // Compared byte for byte, because the format is what later loads depend on: a version line,
    // then the game id, a tab and seven slots. Slot 0 is not written.
    EXPECT_EQ(folder.Read("record-cards.dat"), "veltrano card record 1\r\n"
                                               "100000001 st\th14:01 s13:01 r2:1 k7:1 h11: - -\r\n"
                                               "100000002 st\t- - - - - - -\r\n");
    const GameRecord loaded = LoadGameRecord(folder.Path());
    EXPECT_TRUE(loaded.cardsRecorded);
    EXPECT_EQ(loaded.cards, record.cards);
    EXPECT_EQ(loaded.gameIds, record.gameIds);

    // A record written before cards were kept: the same, without its cards file.
    std::filesystem::remove(folder / "record-cards.dat");
    const GameRecord old = LoadGameRecord(folder.Path());
    // Flag and list are checked apart, as an empty list alone would not say whether cards had been
    // kept.
    EXPECT_FALSE(old.cardsRecorded);
    EXPECT_TRUE(old.cards.empty());
    EXPECT_EQ(old.gameIds, record.gameIds);
    EXPECT_EQ(old.figures.at("Ann").games, 1);
}

TEST(CardRecordFiles, ABadCardsFileIsRefusedWithItsLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "record-cards.dat: the first line is not 'veltrano card record 1'"},
        {"veltrano card record 2\r\n", "record-cards.dat: version 2 is not 1"},
        {"veltrano card record 1\r\n1 - - - - - - -\r\n",
         "record-cards.dat line 2: no tab after the game id"},
        {"veltrano card record 1\r\n1\t- - - - - -\r\n",
         "record-cards.dat line 2: 6 slots instead of seven"},
        {"veltrano card record 1\r\n1\t- - - - - - - -\r\n",
         "record-cards.dat line 2: more than seven slots"},
        {"veltrano card record 1\r\n1\t- x14:0 - - - - -\r\n",
         "record-cards.dat line 2: slot 2 'x14:0' is not a card and streets"},
        {"veltrano card record 1\r\n1\t- h14 - - - - -\r\n",
         "record-cards.dat line 2: slot 2 'h14' is not a card and streets"},
        {"veltrano card record 1\r\n1\t- h14:04 - - - - -\r\n",
         "record-cards.dat line 2: slot 2 'h14:04' has no street '4'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempFolder folder;
        // Saves an empty record first so that its other files are in place, then replaces the
        // cards file alone.
        SaveGameRecord(GameRecord{}, folder.Path());
        folder.Write("record-cards.dat", c.text);
        // A plain try block, because EXPECT_THROW would check the type of the error but not its
        // text.
        try {
            LoadGameRecord(folder.Path());
            ADD_FAILURE() << "loaded";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(CardsLogFile, WritesChangesOnlyAndReadsBackEachRun) {
    test::TempFolder folder;
    const Slots hole = MakeSlots({{1, "h14"}, {2, "s13"}});
    // The three readings that should reach the file: no hand yet, the hole cards on street 0, and
    // the end of the hand.
    const std::vector<CardsRead> first = {{1, StreetCount, Slots{}, ""},
                                          {4, 0, hole, "100000001 st"},
                                          {9, 4, Slots{}, "100000001 st"}};
    {
        // The log lives in a block of its own so that it is gone before the file is opened again
        // and read.
        CardsLog log(folder / "cards.txt");
        log.See(first[0]);
        log.See({2, StreetCount, Slots{}, ""}); // the same reading a tick later
        log.See(first[1]);
        // Equal to the reading of tick 4 except for the tick number, which does not count as a
        // change.
        log.See({5, 0, hole, "100000001 st"});
        log.See(first[2]);
    }
    {
        CardsLog again(folder / "cards.txt"); // a second run appends
        // Written although the first run ended with the same game: a new log starts with its own
        // version line and compares with nothing from earlier runs.
        again.See(first[1]);
    }
    // The game id stands last because it contains a space itself, so it takes the rest of the
    // line. It may be empty, as at tick 1.
    EXPECT_EQ(folder.Read("cards.txt"),
              "veltrano cards read 1\n"
              "tick 1 street 4 cards - - - - - - - game \n"
              "tick 4 street 0 cards h14 s13 - - - - - game 100000001 st\n"
              "tick 9 street 4 cards - - - - - - - game 100000001 st\n"
              "veltrano cards read 1\n"
              "tick 4 street 0 cards h14 s13 - - - - - game 100000001 st\n");
    // Each version line opens a new run, which is how one file gives two lists.
    const std::vector<std::vector<CardsRead>> runs = LoadCardsLog(folder / "cards.txt");
    ASSERT_EQ(runs.size(), 2u);
    // The readings skipped at ticks 2 and 5 do not come back; a run holds the changes, as
    // CompareCards takes them.
    EXPECT_EQ(runs[0], first);
    EXPECT_EQ(runs[1], std::vector<CardsRead>{first[1]});

    // In turn: no version line, a street above 4 (4 itself is valid and means no hand), a tick
    // that is no number, six cards, eight cards, and no game field. The last differs from an empty
    // game id, which loads.
    for (const char* bad : {"tick 1 street 4 cards - - - - - - - game \n",
                            "veltrano cards read 1\ntick 1 street 5 cards - - - - - - - game 1\n",
                            "veltrano cards read 1\ntick x street 0 cards - - - - - - - game 1\n",
                            "veltrano cards read 1\ntick 1 street 0 cards - - - - - - game 1\n",
                            "veltrano cards read 1\ntick 1 street 0 cards - - - - - - - - game 1\n",
                            "veltrano cards read 1\ntick 1 street 0 cards - - - - - - -\n"}) {
        SCOPED_TRACE(bad);
        folder.Write("bad.txt", bad);
        EXPECT_THROW(LoadCardsLog(folder / "bad.txt"), FileError);
    }
    // A missing log is an error and not an empty list of runs, which would pass for a reader that
    // saw nothing.
    EXPECT_THROW(LoadCardsLog(folder / "missing.txt"), FileError);
    // The constructor itself throws when the file cannot be opened, so a bad path shows before the
    // first reading; the folder is not created.
    EXPECT_THROW(CardsLog(folder / "no-folder" / "cards.txt"), FileError);
}

} // namespace
} // namespace veltrano::sim
