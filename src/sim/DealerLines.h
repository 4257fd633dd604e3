#pragma once

#include "capture/CaptureState.h"
#include "sim/PracticeGame.h"

#include <string>
#include <vector>

namespace veltrano::sim {

// How a table writes its money: with "$" at a cash table, bare chips at a play-money or
// tournament table.
struct LineMoney {
    bool dollar = true;
    std::string gameTail = "$2/$4 Hold'em"; // after the game number on the game line
};

// The dealer-text lines of one event in the family's wording, taken from `roomKeywords`, without
// line breaks. A hand start gives two lines where the family prints its game number on a line
// of its own (Prima, Paradise); Paradise prints no amounts except on win lines, as its
// fixed-limit tables do. Chat lines are "NAME: TEXT".
std::vector<std::string> DealerLines(const TableEvent& event, capture::RoomFamily room,
                                     const LineMoney& money);

// The card as the dealer writes it: rank "2".."9", "T", "J", "Q", "K", "A" and suit "d", "c",
// "h", "s".
std::string CardText(int cardIndex);

} // namespace veltrano::sim
