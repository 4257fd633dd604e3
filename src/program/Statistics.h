#pragma once

#include <string_view>

namespace veltrano::program {

struct Program;

inline constexpr const char* ResetPlayerQuestion = "Are you sure you want to reset this player?";
inline constexpr const char* ResetChartQuestion = "Are you sure you want to reset Full graph?";

// The statistics sheet shows the figures of the player named `name`, or "User not found".
// `name` must not point into the sheet, which is emptied first.
void ShowPlayerStatistics(Program& program, std::string_view name);

// The database row of the player the sheet shows; 0 when it shows nobody.
int ShownPlayerRow(const Program& program);

// Asks whether to reset the player in `row`, and on Yes forgets what was counted of him (the row
// and its name stay) and empties the sheet but for its Name row. False when nothing changed: the
// answer was No or the row is not a player's.
bool ResetPlayer(Program& program, int row);

// "Reset Chart": asks, and on Yes the players chart keeps only its start row and the live hand
// is followed once. False on No.
bool ResetPlayersChart(Program& program);

// The live tracker's pass over the hand in progress, as the capture tick runs it.
void LiveHandPass(Program& program);

} // namespace veltrano::program
