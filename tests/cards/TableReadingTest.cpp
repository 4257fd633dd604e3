// What the table renderer draws, the card reader reads: every room, deck, seat and window
// height, one random deal each (the thousands of deals are in DealSampleTest.cpp).

#include "TableDeals.h"

namespace veltrano::cards::test {
namespace {

TEST(TableReading, EveryDeckSeatAndHeight) {
    EXPECT_EQ(ReadRandomDeals(1, 7), DeckCount * 2 * SeatCount);
}

// Card backs and empty places are read as nothing; the board is still read.
TEST(TableReading, FaceDownAndMissingCardsLeaveTheirSlotsEmpty) {
    for (int d = 0; d < DeckCount; ++d) {
        const Deck deck = static_cast<Deck>(d);
        TableWindow table(deck, 0);
        for (int seat = 1; seat <= SeatCount; ++seat) {
            SCOPED_TRACE(std::string(DeckNames[d]) + " seat " + std::to_string(seat));
            TableScene scene;
            scene.family = table.Family();
            scene.deck = deck;
            for (SeatHand& hand : scene.seats)
                hand.shows = SeatShows::FaceDown;
            scene.board = {36, 40, 51, NoCardShown, NoCardShown};
            table.State().seatPosition = seat;
            table.Show(scene);
            EXPECT_EQ(table.Read().screenCards, Expected(scene, seat));
            scene.seats[seat - 1].shows = SeatShows::Nothing;
            scene.board = {};
            scene.board.fill(NoCardShown);
            table.Show(scene);
            EXPECT_EQ(table.Read().screenCards, Expected(scene, seat));
            ExpectCardCodes(table.State());
        }
    }
}

// At a showdown other seats show their cards face up too: the last of them is taken for the
// user's seat unless the seat is set.
TEST(TableReading, ShownCardsOfALaterSeatAreTakenForTheUsers) {
    for (Deck deck : {Deck::Prima, Deck::Party, Deck::Paradise}) {
        SCOPED_TRACE(DeckName(deck));
        TableWindow table(deck, 0);
        TableScene scene;
        scene.family = table.Family();
        scene.deck = deck;
        scene.seats[1] = {SeatShows::FaceUp, 36, 37};
        scene.seats[6] = {SeatShows::FaceUp, 3, 7};
        table.Show(scene);
        EXPECT_EQ(table.Read().screenCards, Expected(scene, 7));
        table.State().seatPosition = 2;
        EXPECT_EQ(table.Read().screenCards, Expected(scene, 2));
    }
}

TEST(TableReading, ParadiseWithFourColoursShowsTheMessageOnceAndReadsNothing) {
    TableWindow table(Deck::Paradise, 0);
    TableScene scene;
    scene.family = RoomFamily::Paradise;
    scene.deck = Deck::Paradise;
    scene.seats[4] = {SeatShows::FaceUp, 0, 51};
    scene.board = {8, 9, 10, 11, 12};
    table.Show(scene);
    ASSERT_EQ(table.Read().screenCards, Expected(scene, 5));

    table.Settings().fourcolordeck = 1;
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(table.Read().screenCards, (std::array<std::string, CardSlots>{}));
    ASSERT_EQ(table.Prompt().shown.size(), 1u);
    EXPECT_EQ(table.Prompt().shown[0].caption, "");
    EXPECT_EQ(table.Prompt().shown[0].text, ParadiseFourColourMessage);
    EXPECT_FALSE(table.Prompt().shown[0].question);

    // The dealer-text reader re-arms the message when it counts a hand.
    table.State().paradiseMessageArmed = true;
    table.Read();
    table.Read();
    EXPECT_EQ(table.Prompt().shown.size(), 2u);
}

// Where another window covers the table the screen shows its pixels: nothing is read, not even
// the action pixel, until the table shows whole again.
TEST(TableReading, ACoveredOrMinimisedTableIsNotRead) {
    for (Deck deck : {Deck::Prima, Deck::Party, Deck::Paradise}) {
        SCOPED_TRACE(DeckName(deck));
        TableWindow table(deck, 0);
        TableScene scene;
        scene.family = table.Family();
        scene.deck = deck;
        scene.seats[4] = {SeatShows::FaceUp, 0, 51};
        scene.board = {8, 9, 10, NoCardShown, NoCardShown};
        table.Show(scene);
        ASSERT_EQ(table.Read().screenCards, Expected(scene, 5));
        EXPECT_TRUE(table.LastReadSeen());
        const std::optional<Pixel> actionPixel = table.State().actionPixel;
        ASSERT_TRUE(actionPixel.has_value());

        // A window over the whole table, as a minimised table's place shows.
        platform::SimulatedDesktop& desktop = table.Desktop();
        const platform::WindowId other =
            desktop.CreateWindow("Other", "Notepad", {0, 0, 1000, 800});
        desktop.SetPixels(other, 1000, 800, std::vector<Pixel>(1000 * 800, Rgb(250, 250, 250)));
        table.Read();
        EXPECT_FALSE(table.LastReadSeen());
        EXPECT_EQ(table.State().screenCards, (std::array<std::string, CardSlots>{}));
        ExpectCardCodes(table.State());
        EXPECT_EQ(table.State().actionPixel, actionPixel) << "the other window's pixel not taken";
        EXPECT_FALSE(table.LastReadAsked());

        desktop.SetShown(other, false);
        EXPECT_EQ(table.Read().screenCards, Expected(scene, 5));
        EXPECT_TRUE(table.LastReadSeen());

        desktop.SetShown(table.Window(), false);
        EXPECT_EQ(table.Read().screenCards, (std::array<std::string, CardSlots>{}));
        EXPECT_FALSE(table.LastReadSeen());
        desktop.SetShown(table.Window(), true);
        EXPECT_EQ(table.Read().screenCards, Expected(scene, 5));
    }
}

// A Party table without a lobby window has no deck: nothing is read.
TEST(TableReading, PartyWithoutLobbyReadsNothing) {
    platform::SimulatedDesktop desktop;
    TableScene scene;
    scene.family = RoomFamily::Party;
    scene.deck = Deck::Party;
    scene.seats[0] = {SeatShows::FaceUp, 0, 1};
    scene.board = {2, 3, 4, 5, 6};
    Image image = RenderTable(scene);
    capture::CaptureState capture;
    capture.roomFamily = RoomFamily::Party;
    capture.tableWindow =
        desktop.CreateWindow("Table", "Good Luck Bob!", {0, 0, image.width, image.height});
    desktop.SetPixels(capture.tableWindow, image.width, image.height, std::move(image.pixels));
    CardReaderState state;
    veltrano::test::ScriptedPrompt prompt;
    bool adviceRequest = false;
    RecogniseCards(desktop, capture, ui::SettingsValues{}, state, prompt, adviceRequest);
    EXPECT_EQ(state.screenCards, (std::array<std::string, CardSlots>{}));

    desktop.CreateWindow("Lobby", "PartyPoker.com Lobby", {900, 0, 1000, 100});
    RecogniseCards(desktop, capture, ui::SettingsValues{}, state, prompt, adviceRequest);
    EXPECT_EQ(state.screenCards, Expected(scene, 1));
}

} // namespace
} // namespace veltrano::cards::test
