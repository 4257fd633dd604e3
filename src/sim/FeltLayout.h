#pragma once

#include "capture/CaptureState.h"
#include "platform/Desktop.h"
#include "sim/PracticeClient.h"

#include <string>
#include <vector>

namespace veltrano::sim {

// A mark the felt shows over the table's picture, in the picture's pixels.
struct FeltMark {
    enum class Kind { Plate, Bet, Pot, Button };
    Kind kind = Kind::Plate;
    int seat = -1;        // the game's seat; -1 for the pot
    std::string text{};   // a plate's name, a bet's amount, "Pot: $14", "D"
    std::string detail{}; // a plate's stack
    platform::Rect box{}; // right and bottom exclusive; never empty
    bool toAct = false;   // a plate whose player is asked to act
    bool folded = false;  // a plate whose player is out of the hand
    bool operator==(const FeltMark&) const = default;
};

// The marks of a felt at a family's table whose picture is width × height pixels: each seated
// player's plate (name and stack) beside his cards, his bet and the dealer button towards the
// table's middle, the pot over the board. Every seat of the game has its places whether taken or
// not, so marks stay put; none covers a card, the action area or another mark, and a mark that
// finds no room is left out. Amounts as the table writes them: "$12" where it plays dollars,
// "12" in chips. Empty seats show nothing.
std::vector<FeltMark> FeltMarks(const FeltView& felt, capture::RoomFamily family, bool dollar,
                                int width, int height);

// Whether two rectangles share a pixel.
bool Overlaps(const platform::Rect& a, const platform::Rect& b);

} // namespace veltrano::sim
