#pragma once

#include "platform/Desktop.h"

namespace veltrano::platform {

// A desktop that hands every call to another one, its target, which can be changed between two
// calls: the program keeps one reference to it while the user switches between the practice
// table and a real desktop. The target must outlive the switch or be replaced first.
class DesktopSwitch final : public Desktop {
public:
    explicit DesktopSwitch(Desktop& target) : m_target(&target) {}

    Desktop& Target() const { return *m_target; }
    // From the next call on, every call goes to `target`. Window handles of the old target mean
    // nothing to the new one; the capture finds its table anew on each tick.
    void SetTarget(Desktop& target) { m_target = &target; }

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
    std::uint64_t RefreshCapture(const Rect& area, std::vector<Pixel>& pixels,
                                 std::uint64_t since) const override;
    std::string Trouble() const override;

private:
    Desktop* m_target;
};

} // namespace veltrano::platform
