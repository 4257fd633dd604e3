#include "platform/bridge/BridgeDesktop.h"

#include "platform/ProcessControl.h"
#include "platform/bridge/BridgeProtocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace veltrano::platform {

using bridge::Op;
using bridge::Reader;
using bridge::Writer;
using Clock = std::chrono::steady_clock;

namespace {

// The program's path: as given when it has a slash, else the first match in PATH.
std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? std::optional<std::filesystem::path>(name)
                                               : std::nullopt;
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : std::string(folder)) / name;
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
        if (colon == std::string_view::npos)
            return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

// Writes all of data; false when the reader has gone. A write to a pipe without a reader raises
// SIGPIPE, which would end this program: it is blocked for the write and a pending one taken.
bool WriteAll(int fd, std::string_view data) {
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool written = true;
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            written = false;
            if (errno == EPIPE && !sigismember(&previous, SIGPIPE)) {
                const timespec noWait{};
                sigtimedwait(&pipeSignal, nullptr, &noWait);
            }
            break;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

void CloseFd(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

// The running bridge: its process, the pipes to it and what the last call found.
class BridgeDesktop::Connection {
public:
    explicit Connection(Options options) : m_options(std::move(options)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Stop({}, true); }

    // The answer's results to a request, or nothing when the bridge cannot answer now.
    std::optional<std::string> Call(const std::string& request) {
        if (!Ready(Clock::now()))
            return std::nullopt;
        if (!Send(request)) {
            Stop("bridge not answering");
            return std::nullopt;
        }
        std::optional<std::string> answer = Receive(Clock::now() + m_options.answerTimeout);
        if (!answer || answer->empty()) {
            Stop("bridge not answering");
            return std::nullopt;
        }
        if (static_cast<bridge::Status>((*answer)[0]) != bridge::Status::Ok)
            return std::nullopt;
        answer->erase(0, 1);
        return answer;
    }

    bool Connect(std::chrono::milliseconds wait) { return Ready(Clock::now() + wait); }

    const std::string& trouble() const { return m_trouble; }
    int starts() const { return m_starts; }

private:
    enum class State { Stopped, Starting, Running };

    // Brings the bridge up when it is down and its restart delay has passed, and takes its
    // answer to Hello when that has come by `deadline`. True when it is running.
    bool Ready(Clock::time_point deadline) {
        if (m_state == State::Running)
            return true;
        if (m_state == State::Stopped) {
            if (m_starts > 0 && Clock::now() < m_nextStart) {
                if (deadline < m_nextStart)
                    return false;
                std::this_thread::sleep_until(m_nextStart);
            }
            if (!Start())
                return false;
        }
        const Clock::time_point startEnd = m_startedAt + m_options.startTimeout;
        std::optional<std::string> hello = Receive(std::min(deadline, startEnd));
        if (!hello) {
            if (m_state == State::Starting && Clock::now() >= startEnd)
                Stop("bridge not answering");
            return false;
        }
        Reader reader(*hello);
        try {
            const auto status = static_cast<bridge::Status>(reader.U8());
            const std::uint32_t version = reader.U32();
            if (status == bridge::Status::Ok && version == bridge::ProtocolVersion &&
                reader.String() == bridge::BridgeName) {
                m_state = State::Running;
                m_trouble.clear();
                return true;
            }
        } catch (const bridge::ProtocolError&) {
        }
        Stop("the bridge speaks another version");
        return false;
    }

    bool Start() {
        ++m_starts;
        m_nextStart = Clock::now() + m_options.restartDelay;
        if (m_options.command.empty()) {
            m_trouble = "no bridge command";
            return false;
        }
        const std::string& programName = m_options.command.front();
        const std::optional<std::filesystem::path> program = FindProgram(programName);
        if (!program) {
            m_trouble =
                programName == "wine" ? std::string("Wine not found") : programName + " not found";
            return false;
        }
        if (!m_options.bridgeFile.empty() && !std::filesystem::exists(m_options.bridgeFile)) {
            m_trouble = "bridge not found";
            return false;
        }

        int toBridge[2];
        int fromBridge[2];
        if (pipe2(toBridge, O_CLOEXEC) != 0)
            return Failed("the bridge cannot be started: ");
        if (pipe2(fromBridge, O_CLOEXEC) != 0) {
            close(toBridge[0]);
            close(toBridge[1]);
            return Failed("the bridge cannot be started: ");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toBridge[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromBridge[1], STDOUT_FILENO);
        // Its own process group: a Ctrl+C in the terminal is this program's to handle.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);

        std::vector<std::string> arguments = m_options.command;
        arguments.front() = program->string();
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // Wine's debug messages go off unless the user asked for some.
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable)
            environment.emplace_back(*variable);
        if (std::getenv("WINEDEBUG") == nullptr)
            environment.emplace_back("WINEDEBUG=-all");
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        pid_t pid = -1;
        const int spawned =
            posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(toBridge[0]);
        close(fromBridge[1]);
        if (spawned != 0) {
            close(toBridge[1]);
            close(fromBridge[0]);
            errno = spawned;
            return Failed("the bridge cannot be started: ");
        }
        m_pid = pid;
        m_toBridge = toBridge[1];
        m_fromBridge = fromBridge[0];
        m_buffer.clear();
        m_state = State::Starting;
        m_startedAt = Clock::now();
        m_trouble = "starting the bridge";
        if (!Send(Writer()
                      .U8(static_cast<std::uint8_t>(Op::Hello))
                      .U32(bridge::ProtocolVersion)
                      .Take())) {
            Stop("bridge not answering");
            return false;
        }
        return true;
    }

    bool Failed(const char* what) {
        m_trouble = what + std::string(std::strerror(errno));
        return false;
    }

    bool Send(const std::string& body) {
        return WriteAll(m_toBridge,
                        bridge::FrameHeader(static_cast<std::uint32_t>(body.size())) + body);
    }

    // One answer body, read by `deadline`; nothing when it has not come whole by then, or the
    // bridge has closed its output or sent a broken frame (the bridge is stopped for those).
    std::optional<std::string> Receive(Clock::time_point deadline) {
        while (true) {
            if (m_buffer.size() >= 4) {
                const std::uint32_t size =
                    bridge::FrameSize(reinterpret_cast<const unsigned char*>(m_buffer.data()));
                if (size > bridge::MaxBodySize) {
                    Stop("bridge not answering");
                    return std::nullopt;
                }
                if (m_buffer.size() >= 4 + static_cast<std::size_t>(size)) {
                    std::string body = m_buffer.substr(4, size);
                    m_buffer.erase(0, 4 + static_cast<std::size_t>(size));
                    return body;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{m_fromBridge, POLLIN, 0};
            const int polled = poll(
                &ready, 1,
                static_cast<int>(std::max<long long>(0, std::min<long long>(left.count(), 60000))));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled <= 0) {
                if (Clock::now() < deadline && polled == 0)
                    continue;
                return std::nullopt;
            }
            char chunk[65536];
            const ssize_t n = read(m_fromBridge, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                Stop("bridge not answering");
                return std::nullopt;
            }
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Ends the bridge: closing its input ends a healthy one; one that does not end at once is
    // killed. `gently` waits a moment for it first.
    void Stop(std::string trouble, bool gently = false) {
        CloseFd(m_toBridge);
        CloseFd(m_fromBridge);
        if (m_pid > 0) {
            int status = 0;
            bool ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
            for (int i = 0; gently && !ended && i < 50; ++i) {
                usleep(10000);
                ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
            }
            if (!ended) {
                kill(m_pid, SIGKILL);
                while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
                }
            }
        }
        m_pid = -1;
        m_buffer.clear();
        m_state = State::Stopped;
        m_trouble = std::move(trouble);
        // The next start waits the restart delay from here, so a bridge that fails at once is
        // not started again within the same tick.
        m_nextStart = Clock::now() + m_options.restartDelay;
    }

    Options m_options;
    State m_state = State::Stopped;
    pid_t m_pid = -1;
    int m_toBridge = -1;
    int m_fromBridge = -1;
    std::string m_buffer; // bytes from the bridge not yet taken as an answer
    std::string m_trouble;
    int m_starts = 0;
    Clock::time_point m_startedAt;
    Clock::time_point m_nextStart;
};

BridgeDesktop::Options BridgeDesktop::WineOptions() {
    Options options;
    const char* configured = std::getenv("VELTRANO_BRIDGE");
    options.bridgeFile = configured != nullptr && *configured != '\0'
                             ? std::filesystem::path(configured)
                             : ExecutableFolder() / "veltrano-bridge.exe";
    options.command = {"wine", options.bridgeFile.string()};
    return options;
}

BridgeDesktop::BridgeDesktop(Options options)
    : m_connection(std::make_unique<Connection>(std::move(options))) {}

BridgeDesktop::~BridgeDesktop() = default;

namespace {

Writer Request(Op op) {
    Writer writer;
    writer.U8(static_cast<std::uint8_t>(op));
    return writer;
}

// Reads an answer's results; a malformed one reads as `fallback`.
template <typename Value, typename Read>
Value Parse(const std::optional<std::string>& answer, Value fallback, Read read) {
    if (!answer)
        return fallback;
    try {
        Reader reader(*answer);
        return read(reader);
    } catch (const bridge::ProtocolError&) {
        return fallback;
    }
}

} // namespace

std::vector<WindowId> BridgeDesktop::TopLevelWindows() const {
    return Parse(m_connection->Call(Request(Op::TopLevelWindows).Take()), std::vector<WindowId>{},
                 [](Reader& reader) {
                     std::vector<WindowId> windows(reader.Count(8));
                     for (WindowId& window : windows)
                         window = reader.U64();
                     return windows;
                 });
}

std::string BridgeDesktop::WindowTitle(WindowId window) const {
    if (window == 0)
        return {};
    return Parse(m_connection->Call(Request(Op::WindowTitle).U64(window).Take()), std::string(),
                 [](Reader& reader) { return reader.String(); });
}

std::string BridgeDesktop::WindowClass(WindowId window) const {
    if (window == 0)
        return {};
    return Parse(m_connection->Call(Request(Op::WindowClass).U64(window).Take()), std::string(),
                 [](Reader& reader) { return reader.String(); });
}

bool BridgeDesktop::IsWindow(WindowId window) const {
    return window != 0 && Parse(m_connection->Call(Request(Op::IsWindow).U64(window).Take()), false,
                                [](Reader& reader) { return reader.U8() != 0; });
}

bool BridgeDesktop::IsShown(WindowId window) const {
    return window != 0 && Parse(m_connection->Call(Request(Op::IsShown).U64(window).Take()), false,
                                [](Reader& reader) { return reader.U8() != 0; });
}

WindowId BridgeDesktop::FindWindowOfClass(std::string_view className) const {
    return Parse(m_connection->Call(Request(Op::FindWindowOfClass).String(className).Take()),
                 WindowId{0}, [](Reader& reader) { return reader.U64(); });
}

WindowId BridgeDesktop::FindChild(WindowId parent, WindowId after,
                                  std::string_view className) const {
    if (parent == 0)
        return 0;
    return Parse(
        m_connection->Call(Request(Op::FindChild).U64(parent).U64(after).String(className).Take()),
        WindowId{0}, [](Reader& reader) { return reader.U64(); });
}

std::string BridgeDesktop::GetText(WindowId window, std::size_t limit) const {
    if (window == 0 || limit == 0)
        return {};
    return Parse(m_connection->Call(Request(Op::GetText).U64(window).U64(limit).Take()),
                 std::string(), [](Reader& reader) { return reader.String(); });
}

void BridgeDesktop::ShowDropDown(WindowId window) {
    if (window != 0)
        m_connection->Call(Request(Op::ShowDropDown).U64(window).Take());
}

std::optional<Rect> BridgeDesktop::WindowRect(WindowId window) const {
    if (window == 0)
        return std::nullopt;
    return Parse(m_connection->Call(Request(Op::WindowRect).U64(window).Take()),
                 std::optional<Rect>{}, [](Reader& reader) -> std::optional<Rect> {
                     const bool present = reader.U8() != 0;
                     const Rect rect = reader.Rectangle();
                     return present ? std::optional<Rect>(rect) : std::nullopt;
                 });
}

std::vector<Pixel> BridgeDesktop::CapturePixels(const Rect& area) const {
    const std::size_t width = static_cast<std::size_t>(std::max(area.Width(), 0));
    const std::size_t height = static_cast<std::size_t>(std::max(area.Height(), 0));
    // Whatever the bridge cannot give reads as black, as points off every window do.
    std::vector<Pixel> pixels =
        Parse(m_connection->Call(Request(Op::CapturePixels).Rectangle(area).Take()),
              std::vector<Pixel>{}, [](Reader& reader) {
                  std::vector<Pixel> read(reader.Count(4));
                  for (Pixel& pixel : read)
                      pixel = reader.U32();
                  return read;
              });
    pixels.resize(width * height, 0);
    return pixels;
}

std::string BridgeDesktop::Trouble() const {
    return m_connection->trouble();
}

bool BridgeDesktop::Connect(std::chrono::milliseconds wait) {
    return m_connection->Connect(wait);
}

int BridgeDesktop::Starts() const {
    return m_connection->starts();
}

} // namespace veltrano::platform
