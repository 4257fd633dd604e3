#include "platform/TerminationSignals.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace veltrano::platform {

namespace {

constexpr std::array<int, 3> Caught = {SIGTERM, SIGHUP, SIGINT};

// What the handler may touch: plain values written once before the handlers go in.
volatile std::sig_atomic_t g_received = 0;
volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void NoteSignal(int signal) {
    const int savedErrno = errno;
    if (g_received == 0)
        g_received = signal;
    const char byte = static_cast<char>(signal);
    // The pipe does not block; when it is full, a byte is already waiting to be read.
    [[maybe_unused]] const ssize_t written = write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals() {
    assert(g_writeEnd < 0 && "one TerminationSignals at a time");
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot create a signal pipe");
    g_received = 0;
    g_writeEnd = m_pipe[1];
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Caught.size(); ++i)
        sigaction(Caught[i], &action, &m_previous[i]);
}

TerminationSignals::~TerminationSignals() {
    for (std::size_t i = 0; i < Caught.size(); ++i)
        sigaction(Caught[i], &m_previous[i], nullptr);
    g_writeEnd = -1;
    close(m_pipe[0]);
    close(m_pipe[1]);
}

int TerminationSignals::Received() const {
    return g_received;
}

void TerminationSignals::Drain() const {
    char bytes[64];
    while (read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace veltrano::platform
