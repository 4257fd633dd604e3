#pragma once

#include "capture/CaptureState.h"
#include "cards/Decks.h"
#include "cards/Image.h"
#include "cards/RoomGeometry.h"
#include "platform/Desktop.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano::platform {
class UserPrompt;
}
namespace veltrano::ui {
struct SettingsValues;
}

namespace veltrano::cards {

// The brand texts that tell the clients apart: the two Party Poker editions in the lobby
// title, the Expekt client in the table title.
inline constexpr std::string_view PartyPokerBrand = "PartyPoker.com";
inline constexpr std::string_view PartyPokerNetBrand = "PartyPoker.net";
inline constexpr std::string_view ExpektBrand = "Expekt.com";
inline constexpr std::string_view EmpirePokerBrand = "EmpirePoker";
inline constexpr std::string_view MultiPokerBrand = "MultiPoker";

// The brand text a title must hold for the deck (and its four-colour twin) to be chosen: in the
// table title for expekt, in the lobby title for the Party decks; empty for prima and paradise,
// which need none.
constexpr std::string_view DeckBrand(Deck deck) {
    switch (deck) {
    case Deck::Expekt:
    case Deck::Expekt4Color:
        return ExpektBrand;
    case Deck::Empire:
    case Deck::Empire4Color:
        return EmpirePokerBrand;
    case Deck::Multi:
    case Deck::Multi4Color:
        return MultiPokerBrand;
    case Deck::Party:
    case Deck::Party4Color:
        return PartyPokerBrand;
    case Deck::PartyNet:
    case Deck::PartyNet4Color:
        return PartyPokerNetBrand;
    default:
        return {};
    }
}

inline constexpr const char* ParadiseFourColourMessage =
    "4-color deck is not supported by Veltrano in Paradise Poker. Please switch to 2-color deck.";

inline constexpr int CardSlots = 8; // slot 0 unused, 1 and 2 the hole cards, 3..7 the board

// A table image kept from one capture to the next: a desktop that knows what changed on the
// screen since then brings it up to date by copying only that.
struct HeldCapture {
    Image image;
    platform::Rect area;    // the screen rectangle the image shows
    std::uint64_t mark = 0; // the desktop's mark of the capture; 0: none
};

// What the card reader keeps for the program's run.
struct CardReaderState {
    int seatPosition = 0; // 0 auto-detect, 1..10 a fixed seat; not saved
    // The action pixel last seen; nothing before the first run.
    std::optional<Pixel> actionPixel;
    // The one-shot Paradise four-colour message may be shown. Showing it clears the flag; the
    // dealer-text reader sets it again when it counts a hand.
    bool paradiseMessageArmed = true;

    // Slots 1..7: the screen card ("h14") or empty when not recognised.
    std::array<std::string, CardSlots> screenCards;
    // Slots 1..7: rank 2..14 and suit code (r 1, k 2, h 3, s 4) of each recognised card; an
    // empty slot holds 0 in both.
    std::array<std::uint8_t, CardSlots> cardRanks{};
    std::array<std::uint8_t, CardSlots> cardSuits{};

    // The table image of the last reading.
    HeldCapture table;
};

// Empties the seven card slots, as at start-up.
void ClearCardSlots(CardReaderState& state);

// The texts that choose the deck.
struct TableTitles {
    std::string table; // the table window's title
    std::string lobby; // the title of the first window whose title holds "Lobby"; may be empty
};

// The "Seat Position" menu: item 0 "Auto-detect" (Autodetect1), items 1..10 the seats
// (N11 .. N101). Exactly the item of state.seatPosition is checked.
inline constexpr std::array<std::string_view, 11> SeatMenuCaptions = {
    "Auto-detect", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
inline constexpr std::array<std::string_view, 11> SeatMenuItems = {
    "Autodetect1", "N11", "N21", "N31", "N41", "N51", "N61", "N71", "N81", "N91", "N101"};
// Choosing item 0..10 sets seatPosition; any other item is ignored.
void ChooseSeatMenuItem(CardReaderState& state, int item);
std::array<bool, 11> SeatMenuChecks(const CardReaderState& state);

// Scans a row from (x0, y) in the room's direction while pixels are light, up to the pixel
// EdgeSearchLimit away, and returns the x where it stopped plus the room's correction. A
// pixel outside the image stops the scan as a dark one would.
int FindEdgeX(const Image& roomimage, const RoomGeometry& room, int x0, int y);
// The same down or up the column from (x, y0), with the room's y correction.
int FindEdgeY(const Image& roomimage, const RoomGeometry& room, int x, int y0);

// The user's seat 1..10: seatPosition when set; otherwise the last seat whose anchor shows the
// room's marker colour, seat 1 when none does.
int ChooseSeat(const Image& roomimage, const RoomGeometry& room, int seatPosition);

// Top-left corners of the seven card corners, slots 1..7 (slot 0 unused).
std::array<Anchor, CardSlots> SlotPositions(const Image& roomimage, const RoomGeometry& room,
                                            int seat);

// The decks to compare with, in order (a later match replaces an earlier one); none when the
// room has no deck for these titles. Paradise with four colours gives none.
struct DeckChoice {
    std::array<Deck, 4> decks{};
    int count = 0;
};
DeckChoice ChooseDecks(capture::RoomFamily family, const TableTitles& titles, bool fourColour);

// The card-name index 0..51 whose compared pixels the corner at (x, y) shows, trying the deck's
// 52 cards in order with the last match winning; nothing when none matches.
std::optional<int> MatchCorner(const Image& roomimage, Anchor corner, const ReferenceDeck& deck);

// The screen rectangle that is captured for a table window of rectangle `window`: moved down
// by the height beyond the room's standard height and lengthened by 100 pixels.
platform::Rect CaptureRect(const platform::Rect& window, const RoomGeometry& room);

// One run on a captured table image (`roomimage`): clears and fills the seven slots, shows the
// Paradise four-colour message once through `prompt`, and sets adviceRequest when the action
// pixel changed.
void ReadTableImage(const Image& roomimage, capture::RoomFamily family, const TableTitles& titles,
                    int fourcolordeck, CardReaderState& state, platform::UserPrompt& prompt,
                    bool& adviceRequest);

// Reads the user's two hole cards and the board of the table window `capture.tableWindow` off
// the desktop: all seven slots, whatever the street. False when the table is covered or
// minimised (capture::TableCovered): then no pixel is read and the slots are left empty.
bool RecogniseCards(const platform::Desktop& desktop, const capture::CaptureState& capture,
                    const ui::SettingsValues& settings, CardReaderState& state,
                    platform::UserPrompt& prompt, bool& adviceRequest);

// The table title and the lobby title as the desktop shows them now.
TableTitles ReadTableTitles(const platform::Desktop& desktop, platform::WindowId tableWindow);

// The captured table image of the window (a missing window counts as (0, 0, 100, 100)).
Image CaptureTable(const platform::Desktop& desktop, platform::WindowId tableWindow,
                   const RoomGeometry& room);
// The same into `held`, which is brought up to date when it shows the same screen rectangle;
// returns held.image.
const Image& CaptureTable(const platform::Desktop& desktop, platform::WindowId tableWindow,
                          const RoomGeometry& room, HeldCapture& held);

} // namespace veltrano::cards
