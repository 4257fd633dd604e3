#pragma once

#include "play/PlayState.h"

#include <array>

namespace veltrano::play {

// Column captions of the statistics window by street (pre-flop .. river).
inline constexpr std::array<const char*, 4> ToCaptions = {"To Flop", "To Turn", "To River",
                                                          "To Shdwn"};
inline constexpr std::array<const char*, 4> RaiseCaptions = {"PF-R", "Flop-R", "Trn-R", "Rvr-R"};

// One player's rates in whole percent (the win quota in tenths of the profit per game); -1 for a
// rate whose denominator is not positive.
struct OpponentRates {
    double toFlop = -1;
    double toTurn = -1;
    double toRiver = -1;
    double toShowdown = -1;
    double pfRaise = -1;
    double flopRaise = -1;
    double turnRaise = -1;
    double riverRaise = -1;
    double winQuota = 0;
};

// The rates of the player in `spelardata` row `row`, who has at least one game. Reading an
// empty counter stores "0" in it. Throws ConversionError when a counter is not a number.
OpponentRates RatesOf(db::DataTables& tables, int row);

// The opponent pass that opens every advisor run: writes the players of `currentplayers` with
// their figures for the street into the statistics grid (street NoHand leaves the captions and
// the two rate columns alone), counts the players after the user into `playersBehind`, adds the
// money the players after the user are expected to put in into `impliedMoney`, and pre-flop,
// when "Auto adjust Tight/Loose" is ticked, moves the pre-flop profile's tight/loose slider to
// half the qualified opponents' average flop percentage (51..100 become 55, below 20 becomes
// 20). Throws ConversionError when a counter is not a number.
void FillOpponentStatistics(PlayContext& context, int street);

} // namespace veltrano::play
