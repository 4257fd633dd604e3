#pragma once

// A table window of a room on a simulated desktop, drawn by the table renderer and read by the
// card reader, and the random deals the reading tests play on it.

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
#include <string>

namespace veltrano::cards::test {

using capture::RoomFamily;

inline RoomFamily FamilyOf(Deck deck) {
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
        m_lastReadSeen =
            RecogniseCards(m_desktop, m_capture, m_settings, m_state, m_prompt, adviceRequest);
        m_lastReadAsked = adviceRequest;
        return m_state;
    }
    // What the last reading returned (false: the table was covered) and whether it asked for
    // advice.
    bool LastReadSeen() const { return m_lastReadSeen; }
    bool LastReadAsked() const { return m_lastReadAsked; }

    RoomFamily Family() const { return m_family; }
    platform::SimulatedDesktop& Desktop() { return m_desktop; }
    platform::WindowId Window() const { return m_window; }
    CardReaderState& State() { return m_state; }
    ui::SettingsValues& Settings() { return m_settings; }
    const veltrano::test::ScriptedPrompt& Prompt() const { return m_prompt; }

private:
    RoomFamily m_family;
    platform::SimulatedDesktop m_desktop;
    platform::WindowId m_window = 0;
    capture::CaptureState m_capture;
    ui::SettingsValues m_settings;
    CardReaderState m_state;
    veltrano::test::ScriptedPrompt m_prompt;
    bool m_lastReadSeen = false;
    bool m_lastReadAsked = false;
};

inline std::string Name(int card) {
    return card == NoCardShown ? std::string() : std::string(CardNames[card]);
}

// The slots a reading must give for a scene read at `seat`.
inline std::array<std::string, CardSlots> Expected(const TableScene& scene, int seat) {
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
inline void ExpectCardCodes(const CardReaderState& state) {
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

// For every deck, window height (standard and 24 taller) and seat: random deals with the user's
// cards face up, the other seats empty or face down, and 0, 3, 4 or 5 board cards. Half the
// deals find the seat by its marker, half are told the seat. Returns the number of deals read.
inline int ReadRandomDeals(int dealsPerSeat, unsigned seed) {
    std::mt19937 random(seed);
    int deals = 0;
    for (int d = 0; d < DeckCount; ++d) {
        const Deck deck = static_cast<Deck>(d);
        for (int extraHeight : {0, 24}) {
            TableWindow table(deck, extraHeight);
            for (int seat = 1; seat <= SeatCount; ++seat) {
                for (int deal = 0; deal < dealsPerSeat; ++deal) {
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
                    table.State().seatPosition = (seat + deal) % 2 == 0 ? 0 : seat;
                    table.Show(scene);
                    const CardReaderState& state = table.Read();
                    EXPECT_EQ(state.screenCards, Expected(scene, seat));
                    ExpectCardCodes(state);
                    if (::testing::Test::HasFailure())
                        return deals;
                    ++deals;
                }
            }
        }
    }
    return deals;
}

} // namespace veltrano::cards::test
