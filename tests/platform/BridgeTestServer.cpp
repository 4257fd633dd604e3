// A bridge for the tests: serves the bridge scene from a simulated desktop over stdin and stdout,
// as veltrano-bridge.exe serves a Windows session. With --die-after N it exits, and with
// --hang-after N it stops answering, at its Nth desktop call.

#include "BridgeScene.h"
#include "platform/bridge/BridgeProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <unistd.h>

namespace {

using namespace veltrano::platform;

// Forwards every call to the scene's desktop and fails at the chosen call.
class FaultyDesktop final : public Desktop {
public:
    FaultyDesktop(Desktop& inner, int dieAt, int hangAt)
        : m_inner(inner), m_dieAt(dieAt), m_hangAt(hangAt) {}

    std::vector<WindowId> TopLevelWindows() const override {
        Count();
        return m_inner.TopLevelWindows();
    }
    std::string WindowTitle(WindowId w) const override {
        Count();
        return m_inner.WindowTitle(w);
    }
    std::string WindowClass(WindowId w) const override {
        Count();
        return m_inner.WindowClass(w);
    }
    bool IsWindow(WindowId w) const override {
        Count();
        return m_inner.IsWindow(w);
    }
    bool IsShown(WindowId w) const override {
        Count();
        return m_inner.IsShown(w);
    }
    WindowId FindWindowOfClass(std::string_view c) const override {
        Count();
        return m_inner.FindWindowOfClass(c);
    }
    WindowId FindChild(WindowId p, WindowId a, std::string_view c) const override {
        Count();
        return m_inner.FindChild(p, a, c);
    }
    std::string GetText(WindowId w, std::size_t limit) const override {
        Count();
        return m_inner.GetText(w, limit);
    }
    void ShowDropDown(WindowId w) override {
        Count();
        m_inner.ShowDropDown(w);
    }
    std::optional<Rect> WindowRect(WindowId w) const override {
        Count();
        return m_inner.WindowRect(w);
    }
    std::vector<Pixel> CapturePixels(const Rect& area) const override {
        Count();
        return m_inner.CapturePixels(area);
    }

private:
    void Count() const {
        ++m_calls;
        if (m_calls == m_dieAt)
            std::_Exit(3);
        if (m_calls == m_hangAt) {
            while (true)
                pause();
        }
    }

    Desktop& m_inner;
    int m_dieAt;
    int m_hangAt;
    mutable int m_calls = 0;
};

} // namespace

int main(int argc, char** argv) {
    int dieAt = 0;
    int hangAt = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--die-after")
            dieAt = std::atoi(argv[i + 1]);
        else if (option == "--hang-after")
            hangAt = std::atoi(argv[i + 1]);
    }
    SimulatedDesktop desktop;
    const BridgeScene scene(desktop);
    FaultyDesktop faulty(desktop, dieAt, hangAt);
    return bridge::Serve(faulty, stdin, stdout);
}
