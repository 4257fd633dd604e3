#pragma once

#include "capture/CaptureState.h"
#include "db/LineList.h"
#include "db/TextGrid.h"
#include "eval/Odds.h"
#include "play/AdviceView.h"

#include <cstdint>

namespace veltrano::program {

struct Program;

// What one event (a tick, a button, a dialog answer) changed of what the windows show. A
// window repaints the parts whose flag is set and leaves the others alone.
struct ChangeReport {
    bool status = false;      // the status texts and the ticker line
    bool paused = false;      // the capture was paused or resumed
    bool advice = false;      // the card line, hand name, conclusions, picture, marker, odds
    bool opponents = false;   // the opponents' grid and its captions
    bool handCounted = false; // a hand was counted: statistics and profit series moved on
    bool chart = false;       // the players chart was asked to redraw (a scan, a counted hand)
    bool players = false;     // the players assumed at the table changed
    bool statistics = false;  // the statistics sheet changed
    bool weights = false;     // the opponents' starting-hand weights changed
    bool preflopCheck = false;
    bool timers = false; // the timer flags the app mirrors
    bool Any() const {
        return status || paused || advice || opponents || handCounted || chart || players ||
               statistics || weights || preflopCheck || timers;
    }
};

// A copy of what the windows show, taken before an event, to report afterwards what the event
// changed.
class ChangeWatch {
public:
    explicit ChangeWatch(const Program& program);
    ChangeReport Report(const Program& program) const;

private:
    capture::StatusView m_status;
    bool m_paused;
    play::AdviceView m_advice;
    play::OpponentGrid m_opponents;
    play::PreflopCheckView m_preflopCheck;
    std::uint64_t m_handsCounted;
    std::uint64_t m_chartRedraws;
    db::LineList m_assumedplayers;
    db::TextGrid m_statisticsSheet;
    eval::CellWeightTable m_weights;
    capture::TimerState m_timers;
};

} // namespace veltrano::program
