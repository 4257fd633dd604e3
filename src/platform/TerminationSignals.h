#pragma once

#include <csignal>

namespace veltrano::platform {

// Catches SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) for as long as the
// object lives, so that the program can save its data and end on its own terms instead of
// being killed. The handlers only note the signal and write one byte to a pipe; whatever runs
// when a signal arrives (a save included) goes on undisturbed, and interrupted system calls are
// restarted. The previous handlers come back on destruction. One instance at a time.
// On Windows the console's events stand in for the signals: Ctrl+C is SIGINT, Ctrl+Break
// SIGBREAK, and a closed console window, a logout or a shutdown SIGTERM. Windows ends the
// process as soon as the handler of one of these last three returns, so that handler never
// returns: the program ends by itself, within the time Windows grants it.
class TerminationSignals {
public:
    // Installs the handlers. Throws std::system_error when the pipe cannot be made.
    TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;
    ~TerminationSignals();

    // The first signal caught, 0 while none came.
    int Received() const;

    // A descriptor that becomes readable with every signal caught (for an event loop's
    // watcher). Drain() empties it again.
    int ReadDescriptor() const { return m_pipe[0]; }
    void Drain() const;

private:
    int m_pipe[2] = {-1, -1};
#ifndef _WIN32
    struct sigaction m_previous[3] = {};
#endif
};

} // namespace veltrano::platform
