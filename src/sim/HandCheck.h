#pragma once

#include "capture/CaptureState.h"
#include "sim/PracticeGame.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace veltrano::db {
class TextGrid;
}

namespace veltrano::sim {

// The per-player figures of the player database that the practice table checks.
struct PlayerFigures {
    double profit = 0;
    long long games = 0;
    long long hands = 0;
    long long showdownWins = 0;                       // "#Wins"
    std::array<long long, StreetCount> folds{};       // "PF-Folds" .. "R-Folds"
    std::array<long long, StreetCount> raises{};      // "PF-Raises" .. "R-Raises"
    std::array<long long, StreetCount> streetHands{}; // "PF-Hands" .. "R-Hands"

    bool operator==(const PlayerFigures&) const = default;
};

// Figures by player name.
using FigureTable = std::map<std::string, PlayerFigures>;

// What the dealer-text reader knows of the table when it counts a hand.
struct CountingRules {
    capture::RoomFamily room = capture::RoomFamily::Party;
    bool tournament = false;
    bool dollarLines = true; // the table's money lines carry "$"
    int playmoney = 1;       // the setting: amounts without "$" are read only when it is 1
    Chips bigBlind = 2;      // the big blind the reader works out (title, status or post)
};

// Adds one hand as the reader counts it from the dealer text, worked out from the game's own
// record: every player named by a post, a decision or a win plays a game; a decision counts a
// hand and a street hand, an all-in counts as a raise (and only as that at Paradise, whose
// all-in wording holds its bet wording); a win after the first shown hand is a showdown win;
// profit follows the amounts the lines give, which at Paradise the reader writes in itself
// from its own model of what each player owes; at a tournament the last two players named
// before the flop get one and a half big blinds back at the flop.
void CountByTheRules(const HandRecord& hand, const CountingRules& rules, FigureTable& figures);

// Adds one hand as it was played: every player dealt in plays a game, every decision counts,
// raises are the bets and raises that went beyond the bet to call, a showdown win is a share of
// a pot won after the cards were shown, and profit is what the player won less what he put in.
void CountAsPlayed(const HandRecord& hand, FigureTable& figures);

// The figures in a player database row (an empty cell counts as 0).
PlayerFigures FiguresOfRow(const db::TextGrid& spelardata, int row);

// after - before, column by column.
PlayerFigures Difference(const PlayerFigures& after, const PlayerFigures& before);

// The columns in which two figure sets differ, as "Profit 12 (expected 14)".
std::vector<std::string> DifferingColumns(const PlayerFigures& expected,
                                          const PlayerFigures& actual);

} // namespace veltrano::sim
