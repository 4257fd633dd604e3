/*
 * Raises real signals inside the test process and checks that a live catcher notes the first one,
 * makes its descriptor readable and, once out of scope, gives back the handlers that were there
 * before. A signal raised with neither a live catcher nor a handler of the test's own would end
 * the whole test run.
 */
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veltrano::platform {
namespace {

bool Readable(int fd) {
    pollfd watched{fd, POLLIN, 0};
    // The zero timeout makes poll answer at once, so a descriptor with nothing to read gives false
    // instead of hanging the test.
    return poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN) != 0;
}

volatile std::sig_atomic_t g_earlierHandlerRan = 0;
extern "C" void EarlierHandler(int) {
    g_earlierHandlerRan = 1;
}

TEST(TerminationSignals, EachSignalIsNotedAndWakesTheWatcherInsteadOfEndingTheProcess) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const TerminationSignals caught;
        EXPECT_EQ(caught.Received(), 0);
        EXPECT_FALSE(Readable(caught.ReadDescriptor()));
        ASSERT_EQ(raise(signal), 0);
        EXPECT_EQ(caught.Received(), signal);
        EXPECT_TRUE(Readable(caught.ReadDescriptor()));
        caught.Drain();
        EXPECT_FALSE(Readable(caught.ReadDescriptor()));
        // A later signal wakes the watcher again but the first one stays the answer.
        ASSERT_EQ(raise(signal == SIGTERM ? SIGINT : SIGTERM), 0);
        // The second signal differs from the first, SIGINT after SIGTERM and SIGTERM after the
        // other two, so keeping the latest would fail here.
        EXPECT_EQ(caught.Received(), signal);
        EXPECT_TRUE(Readable(caught.ReadDescriptor()));
    }
}

TEST(TerminationSignals, TheEarlierHandlersComeBack) {
    struct sigaction earlier = {};
    earlier.sa_handler = EarlierHandler;
    struct sigaction saved = {};
    ASSERT_EQ(sigaction(SIGHUP, &earlier, &saved), 0);
    {
        const TerminationSignals caught;
        raise(SIGHUP);
        EXPECT_EQ(g_earlierHandlerRan, 0);
    }
    raise(SIGHUP);
    EXPECT_EQ(g_earlierHandlerRan, 1);
    sigaction(SIGHUP, &saved, nullptr);
}

TEST(TerminationSignals, ABlockingCallGoesOnWhenASignalArrives) {
    // The handlers restart interrupted calls, so work under way (a save's writes) never sees
    // a failure caused by the signal.
    const TerminationSignals caught;
    int data[2];
    ASSERT_EQ(pipe(data), 0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // The first pause gives the parent time to block in read before the signal; the second
        // holds the byte back until after it.
        usleep(100'000);
        kill(parent, SIGTERM);
        usleep(100'000);
        const char byte = 'x';
        // _exit leaves the forked copy without running the test program's exit handlers or
        // flushing its inherited buffers a second time.
        _exit(write(data[1], &byte, 1) == 1 ? 0 : 1);
    }
    char byte = 0;
    const ssize_t got = read(data[0], &byte, 1);
    EXPECT_EQ(got, 1) << "the read failed instead of going on";
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(caught.Received(), SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(data[0]);
    close(data[1]);
}

} // namespace
} // namespace veltrano::platform
