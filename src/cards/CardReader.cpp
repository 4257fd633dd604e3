/*
 * Reads the cards of a poker table off a screen capture by comparing pixels with reference decks.
 * RecogniseCards drives one reading: it gives up when the table is covered, otherwise fetches the
 * titles, refreshes the capture held in the state and passes both to ReadTableImage. That finds
 * the seat, scans for the card corners, chooses the decks by brand and matches each slot.
 * CardReaderState carries the chosen seat, the last action pixel and the held image from one
 * reading to the next.
 */
#include "cards/CardReader.h"

#include "capture/TableDiscovery.h"
#include "cards/ColourText.h"
#include "platform/UserPrompt.h"
#include "ui/Settings.h"

#include <algorithm>
#include <utility>

namespace veltrano::cards {

namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Suit code 1..4 of a suit letter, 0 for any other character.
std::uint8_t SuitCode(char letter) {
    switch (letter) {
    case 'r':
        return 1;
    case 'k':
        return 2;
    case 'h':
        return 3;
    case 's':
        return 4;
    default:
        return 0;
    }
}

// Rank 2..14 of a screen card: the second character, or the second and third when the second
// is "1".
std::uint8_t RankNumber(std::string_view card) {
    if (card.size() < 2)
        return 0;
    // "h14" gives 10 + 4 = 14, while "h7" falls through to the single digit and gives 7.
    if (card[1] == '1' && card.size() >= 3)
        return static_cast<std::uint8_t>(10 + (card[2] - '0'));
    return static_cast<std::uint8_t>(card[1] - '0');
}

void DeriveCardCodes(CardReaderState& state) {
    // Must run after the screen cards are filled, as both codes are derived from them. The test
    // for an empty card also guards the access to its first character.
    for (int slot = 1; slot < CardSlots; ++slot) {
        const std::string& card = state.screenCards[slot];
        state.cardRanks[slot] = card.empty() ? 0 : RankNumber(card);
        state.cardSuits[slot] = card.empty() ? 0 : SuitCode(card[0]);
    }
}

int Scan(const Image& roomimage, int x, int y, int stepX, int stepY, bool alongRow) {
    for (int distance = 0;; ++distance) {
        // The bounds test comes first, so no pixel outside the image is read.
        const bool light = roomimage.Contains(x, y) && IsLight(roomimage.At(x, y));
        // Returns the first pixel that is not light, or the one EdgeSearchLimit steps away if all
        // before it are light. Starting at 100 with step 1 and light pixels 100 to 102, the result
        // is 103; a start that is not light is returned as it is.
        if (!light || distance == EdgeSearchLimit)
            return alongRow ? x : y;
        x += stepX;
        y += stepY;
    }
}

} // namespace

// Touches the slots only: the seat, the action pixel and the held table image survive.
void ClearCardSlots(CardReaderState& state) {
    state.screenCards = {};
    state.cardRanks = {};
    state.cardSuits = {};
}

void ChooseSeatMenuItem(CardReaderState& state, int item) {
    // The range check keeps seatPosition usable as an index in SeatMenuChecks and, less one, into
    // the room's seats.
    if (item >= 0 && item <= SeatCount)
        state.seatPosition = item;
}

std::array<bool, 11> SeatMenuChecks(const CardReaderState& state) {
    std::array<bool, 11> checks{};
    checks[state.seatPosition] = true;
    return checks;
}

int FindEdgeX(const Image& roomimage, const RoomGeometry& room, int x0, int y) {
    return Scan(roomimage, x0, y, room.stepX, 0, true) + room.correctionX;
}

int FindEdgeY(const Image& roomimage, const RoomGeometry& room, int x, int y0) {
    return Scan(roomimage, x, y0, 0, room.stepY, false) + room.correctionY;
}

int ChooseSeat(const Image& roomimage, const RoomGeometry& room, int seatPosition) {
    if (seatPosition != 0)
        return seatPosition;
    int seat = 1;
    // Runs through all seats without stopping, so with the marker at seats 3 and 7 the result is
    // 7.
    for (int s = 1; s <= SeatCount; ++s) {
        const Anchor a = room.seats[s - 1];
        if (ColourText(roomimage.At(a.x, a.y)) == room.seatMarker)
            seat = s;
    }
    return seat;
}

std::array<Anchor, CardSlots> SlotPositions(const Image& roomimage, const RoomGeometry& room,
                                            int seat) {
    const Anchor s = room.seats[seat - 1];
    // Both scans start from the seat's anchor itself, so the x found does not shift the column in
    // which y is searched.
    const Anchor first = {FindEdgeX(roomimage, room, s.x, s.y),
                          FindEdgeY(roomimage, room, s.x, s.y)};
    Anchor second = {first.x + room.secondCard.x, first.y + room.secondCard.y};
    // Normally the second card lies at a fixed offset from the first one's found corner. Rooms
    // with this flag get a scan of their own for x, started at the anchor plus the offset, but
    // still share the first card's y.
    if (room.secondCardByScan)
        second = {FindEdgeX(roomimage, room, s.x + room.secondCard.x, s.y + room.secondCard.y),
                  first.y};
    std::array<Anchor, CardSlots> slots{};
    // The order is swapped on purpose of the slot layout: the second card goes into slot 1 and the
    // first into slot 2.
    slots[1] = second;
    slots[2] = first;
    for (int k = 0; k < BoardCards; ++k) {
        const Anchor b = room.board[k];
        slots[3 + k] = {FindEdgeX(roomimage, room, b.x, b.y), FindEdgeY(roomimage, room, b.x, b.y)};
    }
    return slots;
}

DeckChoice ChooseDecks(capture::RoomFamily family, const TableTitles& titles, bool fourColour) {
    DeckChoice choice;
    const auto add = [&](Deck deck) {
        // Callers name the two-colour deck; the four-colour twin is put in its place here, in one
        // spot for all rooms.
        choice.decks[choice.count++] = fourColour ? FourColourDeck(deck) : deck;
    };
    switch (family) {
    case capture::RoomFamily::Paradise:
        // With four colours the count stays 0, so no slot is matched and all of them end up empty.
        if (!fourColour)
            add(Deck::Paradise);
        break;
    case capture::RoomFamily::Party:
        // These tests are independent, so a lobby title holding several brands adds several decks.
        // At most four can be added, which is the size of the array.
        if (Contains(titles.lobby, EmpirePokerBrand))
            add(Deck::Empire);
        if (Contains(titles.lobby, MultiPokerBrand))
            add(Deck::Multi);
        if (Contains(titles.lobby, PartyPokerBrand))
            add(Deck::Party);
        if (Contains(titles.lobby, PartyPokerNetBrand))
            add(Deck::PartyNet);
        break;
    case capture::RoomFamily::Prima:
        add(Contains(titles.table, ExpektBrand) ? Deck::Expekt : Deck::Prima);
        break;
    }
    return choice;
}

std::optional<int> MatchCorner(const Image& roomimage, Anchor corner, const ReferenceDeck& deck) {
    std::array<Pixel, KeyLength> key;
    // The key is a vertical strip of KeyLength pixels at a fixed offset from the card's corner.
    for (int i = 0; i < KeyLength; ++i)
        key[i] = roomimage.At(corner.x + KeyColumn, corner.y + KeyTop + i);
    std::optional<int> match;
    for (int card = 0; card < DeckCards; ++card) {
        // All pixels must be equal, with no tolerance, so a corner found one pixel off will
        // usually match nothing.
        if (deck.keys[card] == key)
            match = card;
    }
    return match;
}

platform::Rect CaptureRect(const platform::Rect& window, const RoomGeometry& room) {
    // With a standard height of 570 and a window 600 high, the extra is 30: top moves down 30 and
    // bottom 130, so 700 rows are captured. A window lower than the standard moves the area up
    // instead.
    const int extraHeight = window.Height() - room.standardHeight;
    return {window.left, window.top + extraHeight, window.right, window.bottom + extraHeight + 100};
}

void ReadTableImage(const Image& roomimage, capture::RoomFamily family, const TableTitles& titles,
                    int fourcolordeck, CardReaderState& state, platform::UserPrompt& prompt,
                    bool& adviceRequest) {
    const RoomGeometry& room = GeometryOf(family);
    const int seat = ChooseSeat(roomimage, room, state.seatPosition);
    const std::array<Anchor, CardSlots> positions = SlotPositions(roomimage, room, seat);

    const bool fourColour = fourcolordeck != 0;
    if (family == capture::RoomFamily::Paradise && fourColour && state.paradiseMessageArmed) {
        // Cleared before the box is shown, so ticks during the modal box do not show it again.
        state.paradiseMessageArmed = false;
        prompt.ShowMessage("", ParadiseFourColourMessage);
    }
    const DeckChoice choice = ChooseDecks(family, titles, fourColour);

    // Clearing before the matching leaves a slot without a match empty instead of showing the card
    // of the previous reading.
    ClearCardSlots(state);
    for (int slot = 1; slot < CardSlots; ++slot) {
        for (int d = 0; d < choice.count; ++d) {
            // A match in a later deck overwrites an earlier one, so the order in which ChooseDecks
            // adds them matters.
            if (const auto card =
                    MatchCorner(roomimage, positions[slot], LoadDeck(choice.decks[d])))
                state.screenCards[slot] = CardNames[*card];
        }
    }
    DeriveCardCodes(state);

    const Anchor watched =
        Contains(titles.table, capture::TableMarker) ? ActionPixelGoodLuck : ActionPixel;
    const Pixel action = roomimage.At(watched.x, watched.y);
    // An empty optional differs from any pixel, so the first reading also requests advice. The
    // flag is only ever raised here; lowering it is left to the caller.
    if (state.actionPixel != action) {
        state.actionPixel = action;
        adviceRequest = true;
    }
}

TableTitles ReadTableTitles(const platform::Desktop& desktop, platform::WindowId tableWindow) {
    TableTitles titles;
    titles.table = desktop.WindowTitle(tableWindow);
    // Without a lobby window the lobby title stays empty, and ChooseDecks then finds no deck for
    // the Party family.
    if (const platform::WindowId lobby = capture::FindWindowByTitle(desktop, "Lobby"))
        titles.lobby = desktop.WindowTitle(lobby);
    return titles;
}

Image CaptureTable(const platform::Desktop& desktop, platform::WindowId tableWindow,
                   const RoomGeometry& room) {
    // A fresh HeldCapture has mark 0, so nothing is reused from an earlier capture. The image is
    // moved out because a member of a local is not moved by a plain return.
    HeldCapture held;
    CaptureTable(desktop, tableWindow, room, held);
    return std::move(held.image);
}

const Image& CaptureTable(const platform::Desktop& desktop, platform::WindowId tableWindow,
                          const RoomGeometry& room, HeldCapture& held) {
    const platform::Rect window =
        desktop.WindowRect(tableWindow).value_or(platform::Rect{0, 0, 100, 100});
    const platform::Rect area = CaptureRect(window, room);
    // The old mark counts only for the same rectangle. Once the table has moved or changed size,
    // the held pixels show another part of the screen, and 0 asks for a capture from scratch.
    const std::uint64_t since = area == held.area ? held.mark : 0;
    held.mark = desktop.RefreshCapture(area, held.image.pixels, since);
    held.area = area;
    // Keeps the image size from going negative if the rectangle is inverted.
    held.image.width = std::max(area.Width(), 0);
    held.image.height = std::max(area.Height(), 0);
    return held.image;
}

bool RecogniseCards(const platform::Desktop& desktop, const capture::CaptureState& capture,
                    const ui::SettingsValues& settings, CardReaderState& state,
                    platform::UserPrompt& prompt, bool& adviceRequest) {
    // The screen shows another window's pixels where the table is covered: cards read from
    // them would be wrong ones.
    if (capture::TableCovered(desktop, capture.tableWindow)) {
        // The action pixel is left alone, so the next uncovered reading compares with the one seen
        // before the table was covered.
        ClearCardSlots(state);
        return false;
    }
    const TableTitles titles = ReadTableTitles(desktop, capture.tableWindow);
    // This refers to the image inside state.table, not to a copy, so the state must keep it
    // unchanged while ReadTableImage works on it.
    const Image& roomimage =
        CaptureTable(desktop, capture.tableWindow, GeometryOf(capture.roomFamily), state.table);
    ReadTableImage(roomimage, capture.roomFamily, titles, settings.fourcolordeck, state, prompt,
                   adviceRequest);
    return true;
}

} // namespace veltrano::cards
