#pragma once

#include "platform/Desktop.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace veltrano::platform {

// The desktop of a Wine session, read from Linux through veltrano-bridge.exe: the bridge runs
// inside the Wine prefix, reads that session's windows with the Win32 calls and answers over its
// standard input and output. The bridge is started on first use and started again when it has
// died or stopped answering; meanwhile the desktop lists no windows and Trouble() says why, so a
// tick never waits longer than the answer timeout.
class BridgeDesktop final : public Desktop {
public:
    struct Options {
        // The program and its arguments; the first is looked up in PATH when it has no slash.
        std::vector<std::string> command;
        // How long one answer may take before the bridge counts as not answering (a 1 MiB text
        // takes about 0.1 s; a hung client window up to the bridge's own 2 s message timeout).
        std::chrono::milliseconds answerTimeout{5000};
        // How long a start may take before its first answer (Wine sets up a new prefix in
        // 10-20 s); calls meanwhile find no windows and Trouble() says the bridge is starting.
        std::chrono::milliseconds startTimeout{60000};
        // The least time between two starts, so that a bridge that cannot run is not started on
        // every call.
        std::chrono::milliseconds restartDelay{1000};
        // The bridge program the command runs; when set and missing, nothing is started and
        // Trouble() says "bridge not found".
        std::filesystem::path bridgeFile;
    };

    // The bridge in Wine: `wine` (the prefix from WINEPREFIX, else the default one) running
    // veltrano-bridge.exe, taken from VELTRANO_BRIDGE when set, else from beside this program.
    static Options WineOptions();
    static std::vector<std::string> WineCommand() { return WineOptions().command; }

    explicit BridgeDesktop(Options options);
    BridgeDesktop(const BridgeDesktop&) = delete;
    BridgeDesktop& operator=(const BridgeDesktop&) = delete;
    ~BridgeDesktop() override;

    std::vector<WindowId> TopLevelWindows() const override;
    std::string WindowTitle(WindowId window) const override;
    std::string WindowClass(WindowId window) const override;
    bool IsWindow(WindowId window) const override;
    bool IsShown(WindowId window) const override;
    WindowId FindWindowOfClass(std::string_view className) const override;
    WindowId FindChild(WindowId parent, WindowId after, std::string_view className) const override;
    std::string GetText(WindowId window, std::size_t limit) const override;
    void ShowDropDown(WindowId window) override;
    std::optional<Rect> WindowRect(WindowId window) const override;
    std::vector<Pixel> CapturePixels(const Rect& area) const override;
    // "Wine not found", "bridge not found", "starting the bridge", "bridge not answering";
    // empty while it answers.
    std::string Trouble() const override;

    // Starts the bridge unless it runs and waits at most `wait` for it to answer; true when it
    // answers. Calls do this themselves without waiting.
    bool Connect(std::chrono::milliseconds wait);

    // How many times the bridge has been started.
    int Starts() const;

private:
    class Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace veltrano::platform
