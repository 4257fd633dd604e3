/*
 * Tells what one event changed by comparing copies: the constructor stores the watched values, and
 * Report holds each against the program as it then stands. The watch has to be built before the
 * event's work runs, or the change is already in its copies.
 */
#include "program/ChangeReport.h"

#include "program/Program.h"

namespace veltrano::program {

ChangeWatch::ChangeWatch(const Program& program)
    : m_status(program.capture.status), m_paused(program.capture.capturePaused),
      m_advice(program.play.view), m_opponents(program.play.opponents),
      m_preflopCheck(program.play.preflopCheck), m_handsCounted(program.scan.handsCounted),
      m_chartRedraws(program.scan.chart.redrawCount), m_assumedplayers(program.data.assumedplayers),
      m_statisticsSheet(program.statisticsSheet), m_weights(program.play.odds->cellWeightTable),
      m_timers(program.capture.timers) {}

// The copies are not renewed here, so a second call still measures from the same starting point. A
// value that changed and changed back reads as unchanged, while the two counters show that
// something happened even if the result looks the same.
ChangeReport ChangeWatch::Report(const Program& program) const {
    ChangeReport report;
    report.status = !(program.capture.status == m_status);
    report.paused = program.capture.capturePaused != m_paused;
    report.advice = !(program.play.view == m_advice);
    report.opponents = !(program.play.opponents == m_opponents);
    report.handCounted = program.scan.handsCounted != m_handsCounted;
    report.chart = program.scan.chart.redrawCount != m_chartRedraws;
    report.players = program.data.assumedplayers != m_assumedplayers;
    report.statistics = !(program.statisticsSheet == m_statisticsSheet);
    report.weights = program.play.odds->cellWeightTable != m_weights;
    report.preflopCheck = !(program.play.preflopCheck == m_preflopCheck);
    report.timers = !(program.capture.timers == m_timers);
    return report;
}

} // namespace veltrano::program
