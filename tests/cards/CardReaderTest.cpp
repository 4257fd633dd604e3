/*
 * Checks the card reader on images painted in memory: felt everywhere, then a few light or marker
 * pixels at points the test chooses or the room geometry names. Expected edges are worked out from
 * the same GeometryOf values, so they hold whichever way a room's scans run. The first tests take
 * one step of the reading at a time; the later ones carry a CardReaderState from call to call, so
 * there the order of calls matters.
 */
#include "cards/CardReader.h"

#include "cards/ColourText.h"
#include "platform/SimulatedDesktop.h"
#include "support/RoomFamilies.h"
#include "support/ScriptedPrompt.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltrano::cards {
namespace {

using capture::RoomFamily;

// Felt has no blue, so IsLight rejects it and an edge scan stops on it; Light has blue level E0,
// which IsLight accepts, so a scan passes over it.
constexpr Pixel Felt = Rgb(0, 80, 0);
constexpr Pixel Light = 0xE0E0E0;

const char* NameOf(RoomFamily family) {
    return family == RoomFamily::Prima   ? "prima"
           : family == RoomFamily::Party ? "party"
                                         : "paradise";
}

// The marker colour of a family as a pixel.
Pixel MarkerOf(RoomFamily family) {
    // The two markers differ by one level in each channel, so only an exact colour comparison
    // keeps the families apart.
    return family == RoomFamily::Prima ? Rgb(0xFE, 0xFE, 0xFE) : Rgb(0xFF, 0xFF, 0xFF);
}

TEST(FindEdge, StopsAtTheFirstDarkPixelOrFortyAway) {
    struct Case {
        int lightRun; // light pixels from the start on
        int stop;     // distance where the scan ends
    };
    // 39, 40 and 41 straddle the limit: with 41 light pixels the scan still ends 40 steps from the
    // start. A run of 0 leaves the start itself dark, so only the room's correction is added.
    const Case cases[] = {{0, 0}, {1, 1}, {5, 5}, {39, 39}, {40, 40}, {41, 40}, {80, 40}};
    for (RoomFamily family : veltrano::test::RoomFamilies) {
        const RoomGeometry& room = GeometryOf(family);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(family)) + " run " + std::to_string(c.lightRun));
            Image row(200, 200, Felt);
            Image column(200, 200, Felt);
            for (int d = 0; d < c.lightRun; ++d) {
                row.Set(100 + d * room.stepX, 100, Light);
                column.Set(100, 100 + d * room.stepY, Light);
            }
            EXPECT_EQ(FindEdgeX(row, room, 100, 100), 100 + c.stop * room.stepX + room.correctionX);
            EXPECT_EQ(FindEdgeY(column, room, 100, 100),
                      100 + c.stop * room.stepY + room.correctionY);
        }
    }
}

TEST(FindEdge, TheImageBorderStopsAScan) {
    for (RoomFamily family : veltrano::test::RoomFamilies) {
        SCOPED_TRACE(NameOf(family));
        const RoomGeometry& room = GeometryOf(family);
        const Image light(30, 30, Light);
        // The start is placed so that the tenth step is the first to leave the 30 pixel image: 20
        // + 10 = 30 going up, 9 - 10 = -1 going down. Ten is below the forty pixel limit, so only
        // the border can end the scan.
        const int x0 = room.stepX > 0 ? 20 : 9;
        const int y0 = room.stepY > 0 ? 20 : 9;
        // Ten light pixels, then the first pixel outside.
        EXPECT_EQ(FindEdgeX(light, room, x0, 5), x0 + 10 * room.stepX + room.correctionX);
        EXPECT_EQ(FindEdgeY(light, room, 5, y0), y0 + 10 * room.stepY + room.correctionY);
    }
}

TEST(ChooseSeat, LastMarkedSeatWinsUnlessASeatIsSet) {
    struct Case {
        std::vector<int> marked;
        int seatPosition;
        int seat;
    };
    // Position 0 means look for markers: the highest marked seat wins whatever the order of
    // painting, so {2, 7} and {7, 2} both give 7, and no mark gives seat 1. Positions 4 and 10
    // come back unchanged, even against a mark at seat 3.
    const Case cases[] = {
        {{}, 0, 1}, {{2, 7}, 0, 7}, {{7, 2}, 0, 7},   {{2, 7}, 4, 4},
        {{}, 4, 4}, {{10}, 0, 10},  {{1, 10}, 0, 10}, {{3}, 10, 10},
    };
    for (RoomFamily family : veltrano::test::RoomFamilies) {
        const RoomGeometry& room = GeometryOf(family);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(family)) + " position " +
                         std::to_string(c.seatPosition) + " marks " +
                         std::to_string(c.marked.size()));
            Image table(800, 700, Felt);
            for (int s : c.marked)
                table.Set(room.seats[s - 1].x, room.seats[s - 1].y, MarkerOf(family));
            EXPECT_EQ(ChooseSeat(table, room, c.seatPosition), c.seat);
        }
    }
}

TEST(ChooseSeat, EverySeatIsFoundByItsMarkerAndOnlyTheRoomsColourMarks) {
    for (RoomFamily family : veltrano::test::RoomFamilies) {
        const RoomGeometry& room = GeometryOf(family);
        for (int s = 1; s <= SeatCount; ++s) {
            SCOPED_TRACE(std::string(NameOf(family)) + " seat " + std::to_string(s));
            Image table(800, 700, Felt);
            table.Set(room.seats[s - 1].x, room.seats[s - 1].y, MarkerOf(family));
            EXPECT_EQ(ChooseSeat(table, room, 0), s);
            // The other families' marker is light too, but no marker here.
            const Pixel other =
                family == RoomFamily::Prima ? Rgb(0xFF, 0xFF, 0xFF) : Rgb(0xFE, 0xFE, 0xFE);
            // This overwrites the marker at the same point, so no seat is marked any more and the
            // choice falls back to seat 1.
            table.Set(room.seats[s - 1].x, room.seats[s - 1].y, other);
            EXPECT_EQ(ChooseSeat(table, room, 0), 1);
        }
    }
}

TEST(ChooseDecks, ByFamilyTitlesAndColouring) {
    struct Case {
        RoomFamily family;
        const char* table;
        const char* lobby;
        bool four;
        std::vector<Deck> decks;
    };
    // Prima takes its brand from the table title and gets the plain deck unless Expekt.com is in
    // it. Party goes by the lobby title, needs .com or .net after PartyPoker, and gives two
    // candidates, Empire before Multi, when both brands appear. The flag picks the four-colour
    // variant; Paradise has none, so its list is empty.
    const Case cases[] = {
        {RoomFamily::Prima, "Hold'em 2/4 - Table 3 - Bob - Expekt.com", "", false, {Deck::Expekt}},
        {RoomFamily::Prima,
         "Hold'em 2/4 - Table 3 - Bob - Expekt.com",
         "",
         true,
         {Deck::Expekt4Color}},
        {RoomFamily::Prima, "Hold'em 2/4 - Table 3 - Bob - Expekt", "", false, {Deck::Prima}},
        {RoomFamily::Prima, "Hold'em 2/4", "PartyPoker.net Lobby", true, {Deck::Prima4Color}},
        {RoomFamily::Party, "Good Luck Bob!", "EmpirePoker Lobby", false, {Deck::Empire}},
        {RoomFamily::Party, "Good Luck Bob!", "MultiPoker Lobby", true, {Deck::Multi4Color}},
        {RoomFamily::Party, "Good Luck Bob!", "PartyPoker.com Lobby", false, {Deck::Party}},
        {RoomFamily::Party, "Good Luck Bob!", "PartyPoker.net: Lobby", false, {Deck::PartyNet}},
        {RoomFamily::Party,
         "Good Luck Bob!",
         "PartyPoker.net: Lobby",
         true,
         {Deck::PartyNet4Color}},
        {RoomFamily::Party,
         "Good Luck Bob!",
         "MultiPoker - EmpirePoker Lobby",
         false,
         {Deck::Empire, Deck::Multi}},
        {RoomFamily::Party, "PartyPoker.com Good Luck Bob!", "", false, {}},
        {RoomFamily::Party, "Good Luck Bob!", "PartyPoker Lobby", false, {}},
        {RoomFamily::Paradise, "Table (connected from x)", "", false, {Deck::Paradise}},
        {RoomFamily::Paradise, "Table (connected from x)", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " | " + c.lobby + (c.four ? " four" : " two"));
        const DeckChoice choice = ChooseDecks(c.family, {c.table, c.lobby}, c.four);
        const std::vector<Deck> decks(choice.decks.begin(), choice.decks.begin() + choice.count);
        EXPECT_EQ(decks, c.decks);
    }
}

TEST(CaptureRect, TallerWindowsAreCapturedLowerByTheExtraHeight) {
    struct Case {
        RoomFamily family;
        platform::Rect window;
        platform::Rect captured;
    };
    // The shift is the window height less the room's standard. For Party, 598 - 574 = 24 moves the
    // top from 0 to 24 and the bottom to 598 + 24 + 100 = 722. A shorter window shifts the other
    // way: 552 against 562 moves Paradise up by 10.
    const Case cases[] = {
        {RoomFamily::Prima, {10, 20, 810, 620}, {10, 20, 810, 720}},
        {RoomFamily::Prima, {10, 20, 810, 644}, {10, 44, 810, 768}},
        {RoomFamily::Party, {0, 0, 800, 598}, {0, 24, 800, 722}},
        {RoomFamily::Paradise, {5, 100, 805, 662}, {5, 100, 805, 762}},
        {RoomFamily::Paradise, {5, 100, 805, 652}, {5, 90, 805, 742}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.family)) + " " + std::to_string(c.window.Height()));
        EXPECT_EQ(CaptureRect(c.window, GeometryOf(c.family)), c.captured);
    }
}

TEST(ActionWatch, AChangedPixelRequestsAdvice) {
    struct Case {
        const char* title;
        Anchor watched;
        Anchor other;
    };
    // Both cases run as Prima, so it is the Good Luck in the title, not the family, that decides
    // which pixel is watched.
    const Case cases[] = {
        {"Hold'em 2/4 - Table 3 - Bob", ActionPixel, ActionPixelGoodLuck},
        {"Table 12 - Good Luck Bob!", ActionPixelGoodLuck, ActionPixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Image table(800, 700, Felt);
        // One state serves all looks of a case: each look compares the watched pixel with the
        // colour kept from the look before and then keeps the new one, so a repeated look at the
        // same image is quiet.
        CardReaderState state;
        test::ScriptedPrompt prompt;
        const auto run = [&] {
            bool adviceRequest = false;
            ReadTableImage(table, RoomFamily::Prima, {c.title, ""}, 0, state, prompt,
                           adviceRequest);
            return adviceRequest;
        };
        EXPECT_TRUE(run()) << "the first look";
        EXPECT_FALSE(run());
        table.Set(c.other.x, c.other.y, Rgb(1, 2, 3));
        EXPECT_FALSE(run()) << "the pixel not watched";
        table.Set(c.watched.x, c.watched.y, Rgb(1, 2, 3));
        EXPECT_TRUE(run());
        EXPECT_EQ(state.actionPixel, Rgb(1, 2, 3));
        EXPECT_FALSE(run());
    }
}

TEST(SeatMenu, ExactlyTheChosenItemIsChecked) {
    CardReaderState state;
    // The initialiser names the first entry only and the other ten become false, so item 0, no
    // fixed seat, is checked from the start.
    EXPECT_EQ(SeatMenuChecks(state), (std::array<bool, 11>{true}));
    for (int item : {4, 10, 0, 1}) {
        SCOPED_TRACE(item);
        ChooseSeatMenuItem(state, item);
        EXPECT_EQ(state.seatPosition, item);
        std::array<bool, 11> expected{};
        expected[item] = true;
        EXPECT_EQ(SeatMenuChecks(state), expected);
    }
    // Items run from 0 to 10. A number just outside either end is ignored, not clamped, so the
    // seat stays at 1, the last item chosen in the loop, and does not become 10 or 0.
    ChooseSeatMenuItem(state, 11);
    ChooseSeatMenuItem(state, -1);
    EXPECT_EQ(state.seatPosition, 1);
}

// Without a table window the rectangle stays (0, 0, 100, 100); nothing is read.
TEST(RecogniseCards, NoTableWindowReadsNothing) {
    platform::SimulatedDesktop desktop;
    capture::CaptureState capture;
    ui::SettingsValues settings;
    CardReaderState state;
    // Stale values from a supposed earlier reading: without them the empty slots expected below
    // could not show that the reader clears its results.
    state.screenCards[1] = "h14";
    state.cardRanks[1] = 14;
    test::ScriptedPrompt prompt;
    bool adviceRequest = false;
    RecogniseCards(desktop, capture, settings, state, prompt, adviceRequest);
    EXPECT_EQ(state.screenCards, (std::array<std::string, CardSlots>{}));
    EXPECT_EQ(state.cardRanks, (std::array<std::uint8_t, CardSlots>{}));
    EXPECT_TRUE(prompt.shown.empty());
}

} // namespace
} // namespace veltrano::cards
