#pragma once

#include "play/PlayState.h"

namespace veltrano::play {

inline constexpr const char* WaitingForNewGames = "Waiting for new games  |  ";

// Rebuilds the hand in progress from the dealer lines of `spelhistoria`: the name lists
// `assumedplayers`, `scannedplayers` and `currentplayers`, the hand table `tempspelardata`
// below the user's row, the street, pot, amount to call and seat. A hand is followed only when
// the last 151 lines hold the previous hand's start as well as the current one's; otherwise the
// street is NoHand and the status says WaitingForNewGames. At Paradise fixed-limit tables the
// cost of every post, call, bet and raise is appended to its line. Throws ConversionError when
// an amount is not a number.
void TrackLiveHand(PlayContext& context);

// The live tracker's work of one tick: TrackLiveHand, then Advise for the street. A fault that
// was already shown on an earlier tick ends the run quietly; a new one is thrown.
void LiveTrack(PlayContext& context);

} // namespace veltrano::play
