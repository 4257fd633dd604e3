// What the table renderer draws, the card reader reads: every room, deck, seat and window
// height, over thousands of random deals.

#include "capture/TableDiscovery.h"
#include "cards/CardReader.h"
#include "cards/TableRenderer.h"
#include "platform/SimulatedDesktop.h"
#include "support/ScriptedPrompt.h"
#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace veltrano::cards {
namespace {

using capture::RoomFamily;

RoomFamily FamilyOf(Deck deck) {
    if (deck == Deck::Paradise)
        return RoomFamily::Paradise;
    if (deck <= Deck::Expekt4Color)
        return RoomFamily::Prima;
    return RoomFamily::Party;
}

// A table window of the deck's room on a simulated desktop, with the titles that choose the
// deck.
class TableWindow {
public:
    TableWindow(Deck deck, int extraHeight) : m_family(FamilyOf(deck)) {
        const int height = GeometryOf(m_family).standardHeight + extraHeight;
        std::string title;
        switch (m_family) {
        case RoomFamily::Prima:
            title = "Hold'em 2/4 - Table 7 - Bob - " +
                    std::string(DeckBrand(deck).empty() ? "Poker" : DeckBrand(deck));
            break;
        case RoomFamily::Party:
            m_desktop.CreateWindow("Lobby", std::string(DeckBrand(deck)) + " Lobby",
                                   {900, 0, 1200, 300});
            title = "Table 12 $2/$4 - Good Luck Bob!";
            break;
        case RoomFamily::Paradise:
            title = "Hold'em 2/4 (connected from 10.0.0.1)";
            break;
        }
        m_window = m_desktop.CreateWindow("Table", title, {40, 30, 40 + TableWidth, 30 + height});
        m_capture.tableWindow = m_window;
        m_capture.roomFamily = m_family;
        m_settings.fourcolordeck = IsFourColour(deck) ? 1 : 0;
    }

    void Show(const TableScene& scene) {
        Image image = RenderTable(scene);
        m_desktop.SetPixels(m_window, image.width, image.height, std::move(image.pixels));
    }

    // One reading; the reader's state lives on from reading to reading, as in the program.
    const CardReaderState& Read() {
        bool adviceRequest = false;
        RecogniseCards(0, m_desktop, m_capture, m_settings, m_state, m_prompt, adviceRequest);
        return m_state;
    }

    RoomFamily Family() const { return m_family; }
    CardReaderState& State() { return m_state; }
    ui::SettingsValues& Settings() { return m_settings; }
    const test::ScriptedPrompt& Prompt() const { return m_prompt; }

private:
    RoomFamily m_family;
    platform::SimulatedDesktop m_desktop;
    platform::WindowId m_window = 0;
    capture::CaptureState m_capture;
    ui::SettingsValues m_settings;
    CardReaderState m_state;
    test::ScriptedPrompt m_prompt;
};

std::string Name(int card) {
    return card == NoCardShown ? std::string() : std::string(CardNames[card]);
}

// The slots a reading must give for a scene read at `seat`.
std::array<std::string, CardSlots> Expected(const TableScene& scene, int seat) {
    std::array<std::string, CardSlots> slots;
    const SeatHand& hand = scene.seats[seat - 1];
    if (hand.shows == SeatShows::FaceUp) {
        slots[1] = Name(hand.left);
        slots[2] = Name(hand.right);
    }
    for (int k = 0; k < BoardCards; ++k)
        slots[3 + k] = Name(scene.board[k]);
    return slots;
}

// Card codes agree with the screen cards: rank 2..14 and suit code 1..4, 0 and 0 when empty.
void ExpectCardCodes(const CardReaderState& state) {
    for (int slot = 1; slot < CardSlots; ++slot) {
        const std::string& card = state.screenCards[slot];
        if (card.empty()) {
            EXPECT_EQ(state.cardRanks[slot], 0);
            EXPECT_EQ(state.cardSuits[slot], 0);
            continue;
        }
        EXPECT_EQ(state.cardRanks[slot], std::stoi(card.substr(1))) << card;
        EXPECT_EQ(state.cardSuits[slot], std::string_view("rkhs").find(card[0]) + 1) << card;
    }
}

TEST(TableReading, EveryDeckSeatAndHeightOverRandomDeals) {
    constexpr int DealsPerSeat = 12;
    std::mt19937 random(20240611);
    int deals = 0;
    for (int d = 0; d < DeckCount; ++d) {
        const Deck deck = static_cast<Deck>(d);
        for (int extraHeight : {0, 24}) {
            TableWindow table(deck, extraHeight);
            for (int seat = 1; seat <= SeatCount; ++seat) {
                for (int deal = 0; deal < DealsPerSeat; ++deal) {
                    SCOPED_TRACE(std::string(DeckNames[d]) + " +" + std::to_string(extraHeight) +
                                 " seat " + std::to_string(seat) + " deal " + std::to_string(deal));
                    std::array<int, DeckCards> cards;
                    std::iota(cards.begin(), cards.end(), 0);
                    std::shuffle(cards.begin(), cards.end(), random);
                    TableScene scene;
                    scene.family = table.Family();
                    scene.deck = deck;
                    scene.extraHeight = extraHeight;
                    for (SeatHand& other : scene.seats)
                        other.shows = random() % 2 ? SeatShows::FaceDown : SeatShows::Nothing;
                    scene.seats[seat - 1] = {SeatShows::FaceUp, cards[0], cards[1]};
                    const int boardCount = std::array{0, 3, 4, 5}[random() % 4];
                    for (int k = 0; k < boardCount; ++k)
                        scene.board[k] = cards[2 + k];
                    scene.actionColour = Rgb(200, 160, static_cast<int>(random() % 2) * 40);
                    // Half the deals find the seat by its marker, half are told the seat.
                    table.State().seatPosition = deal % 2 == 0 ? 0 : seat;
                    table.Show(scene);
                    const CardReaderState& state = table.Read();
                    ASSERT_EQ(state.screenCards, Expected(scene, seat));
                    ExpectCardCodes(state);
                    ++deals;
                }
            }
        }
    }
    EXPECT_EQ(deals, DeckCount * 2 * SeatCount * DealsPerSeat);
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
    test::ScriptedPrompt prompt;
    bool adviceRequest = false;
    RecogniseCards(1, desktop, capture, ui::SettingsValues{}, state, prompt, adviceRequest);
    EXPECT_EQ(state.screenCards, (std::array<std::string, CardSlots>{}));

    desktop.CreateWindow("Lobby", "PartyPoker.com Lobby", {900, 0, 1000, 100});
    RecogniseCards(1, desktop, capture, ui::SettingsValues{}, state, prompt, adviceRequest);
    EXPECT_EQ(state.screenCards, Expected(scene, 1));
}

} // namespace
} // namespace veltrano::cards
