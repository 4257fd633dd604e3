/*
 * Holds the fixed table geometry of the room families and returns it by reference. The tables are
 * constants with static storage, so the references stay valid throughout the run.
 */
#include "cards/RoomGeometry.h"

namespace veltrano::cards {

namespace {

// Scans go left and down. A row scan stopping at x 518 gives 519, and a column scan stopping at y
// 118 gives 38.
constexpr RoomGeometry Prima = {
    600,
    "$00FEFEFE",
    -1,
    +1,
    +1,
    -80,
    true,
    {-30, 0},
    {{{255, 270}, {321, 270}, {387, 270}, {453, 270}, {520, 270}}},
    {{{533, 98},
      {717, 122},
      {754, 266},
      {721, 424},
      {533, 465},
      {293, 464},
      {109, 425},
      {57, 267},
      {116, 114},
      {293, 98}}},
};

// Scans go right and up: stops at x 597 and y 12 give 544 and 16.
constexpr RoomGeometry Party = {
    574,
    "clWhite",
    +1,
    -1,
    -53,
    +4,
    false,
    {-17, -2},
    {{{300, 192}, {359, 192}, {418, 192}, {477, 192}, {536, 192}}},
    {{{584, 43},
      {718, 73},
      {751, 218},
      {727, 333},
      {523, 370},
      {277, 372},
      {86, 319},
      {74, 213},
      {96, 82},
      {287, 68}}},
};

// Scans run as for Party: a stop at x 571 gives 523.
constexpr RoomGeometry Paradise = {
    562,
    "clWhite",
    +1,
    -1,
    -48,
    +4,
    false,
    {-16, -2},
    {{{306, 159}, {360, 159}, {414, 159}, {468, 159}, {522, 159}}},
    {{{557, 33},
      {755, 101},
      {766, 213},
      {656, 350},
      {508, 365},
      {316, 363},
      {155, 353},
      {73, 210},
      {85, 105},
      {272, 33}}},
};

} // namespace

const RoomGeometry& GeometryOf(capture::RoomFamily family) {
    switch (family) {
    case capture::RoomFamily::Party:
        return Party;
    case capture::RoomFamily::Paradise:
        return Paradise;
    case capture::RoomFamily::Prima:
        break;
    }
    // Outside the switch, so a value matching no case also gets Prima.
    return Prima;
}

} // namespace veltrano::cards
