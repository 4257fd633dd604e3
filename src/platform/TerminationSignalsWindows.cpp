#include "platform/TerminationSignals.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace veltrano::platform {

namespace {

// The console runs the handler on a thread of its own, so what it shares is atomic.
std::atomic<int> g_received = 0;
std::atomic<int> g_writeEnd = -1;
// Whether a byte waits in the pipe: one is enough to wake a watcher, and the pipe never fills.
std::atomic<bool> g_pending = false;

int SignalOf(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
        return SIGINT;
    case CTRL_BREAK_EVENT:
        return SIGBREAK;
    default:
        return SIGTERM;
    }
}

BOOL WINAPI NoteConsoleEvent(DWORD event) {
    const int signal = SignalOf(event);
    int none = 0;
    g_received.compare_exchange_strong(none, signal);
    if (!g_pending.exchange(true)) {
        const char byte = static_cast<char>(signal);
        _write(g_writeEnd, &byte, 1);
    }
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    // Closed, logged out or shut down: returning would end the process at once.
    for (;;)
        Sleep(INFINITE);
}

} // namespace

TerminationSignals::TerminationSignals() {
    assert(g_writeEnd < 0 && "one TerminationSignals at a time");
    if (_pipe(m_pipe, 256, _O_BINARY | _O_NOINHERIT) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create a signal pipe");
    g_received = 0;
    g_pending = false;
    g_writeEnd = m_pipe[1];
    if (!SetConsoleCtrlHandler(NoteConsoleEvent, TRUE)) {
        const DWORD code = GetLastError();
        g_writeEnd = -1;
        _close(m_pipe[0]);
        _close(m_pipe[1]);
        throw std::system_error(static_cast<int>(code), std::system_category(),
                                "cannot watch the console's events");
    }
}

TerminationSignals::~TerminationSignals() {
    SetConsoleCtrlHandler(NoteConsoleEvent, FALSE);
    g_writeEnd = -1;
    _close(m_pipe[0]);
    _close(m_pipe[1]);
}

int TerminationSignals::Received() const {
    return g_received;
}

void TerminationSignals::Drain() const {
    // A pipe read blocks when empty; only the byte known to wait is read.
    if (g_pending) {
        char byte;
        _read(m_pipe[0], &byte, 1);
        g_pending = false;
    }
}

} // namespace veltrano::platform
