/*
 * Fills and clears the statistics sheet, resets one player or the players chart after a question,
 * and runs the live pass over the current hand. The sheet itself records whom it shows:
 * ShownPlayerRow takes the name from cell (1, 0) and looks it up in the database.
 */
#include "program/Statistics.h"

#include "db/PlayerStatistics.h"
#include "history/PlayersChart.h"
#include "platform/UserPrompt.h"
#include "play/LiveTracker.h"
#include "program/Program.h"

namespace veltrano::program {

void ShowPlayerStatistics(Program& program, std::string_view name) {
    const ui::SettingsValues& values = program.settingsValues;
    db::ShowStatistics(program.data,
                       {values.nogamestodefine, values.pfrThreshold, values.flopThreshold}, name,
                       program.statisticsSheet);
}

// Returns 0 when the sheet names nobody; player rows start at 1, so callers test for a result
// above 0.
int ShownPlayerRow(const Program& program) {
    const std::string& name = program.statisticsSheet.Cell(1, 0);
    return name.empty() ? 0 : db::FindPlayerRow(program.data, name);
}

bool ResetPlayer(Program& program, int row) {
    if (!program.prompt.AskYesNo("Confirmation", ResetPlayerQuestion))
        return false;
    // Checked after the answer, against the table as it is at the moment of the reset.
    if (row < 1 || row >= program.data.spelardata.RowCount())
        return false;
    db::ResetPlayerRow(program.data, row);
    // Starts at 1 to keep row 0, which holds the name that ShownPlayerRow reads.
    for (int r = 1; r < db::StatisticsRows; ++r) {
        program.statisticsSheet.SetCell(0, r, "");
        program.statisticsSheet.SetCell(1, r, "");
    }
    return true;
}

bool ResetPlayersChart(Program& program) {
    if (!program.prompt.AskYesNo("Confirmation", ResetChartQuestion))
        return false;
    history::ResetChartRows(program.scan.chart);
    // The capture goes on: switching its timer off here would stop the reading of the table
    // until the next start, and nothing would tell the user.
    LiveHandPass(program);
    return true;
}

void LiveHandPass(Program& program) {
    play::PlayContext live{program.desktop, program.prompt,         program.capture,
                           program.data,    program.settingsValues, program.scan,
                           program.preflop, program.postflop,       program.play};
    play::LiveTrack(live);
}

} // namespace veltrano::program
