/*
 * Forwards each desktop call unchanged to the current target and returns its answer as it is. It
 * keeps no window, pixel or mark of its own, so a change of target needs no clean-up here.
 */
#include "platform/DesktopSwitch.h"

namespace veltrano::platform {

std::vector<WindowId> DesktopSwitch::TopLevelWindows() const {
    return m_target->TopLevelWindows();
}

std::string DesktopSwitch::WindowTitle(WindowId window) const {
    return m_target->WindowTitle(window);
}

std::string DesktopSwitch::WindowClass(WindowId window) const {
    return m_target->WindowClass(window);
}

bool DesktopSwitch::IsWindow(WindowId window) const {
    return m_target->IsWindow(window);
}

bool DesktopSwitch::IsShown(WindowId window) const {
    return m_target->IsShown(window);
}

WindowId DesktopSwitch::FindWindowOfClass(std::string_view className) const {
    return m_target->FindWindowOfClass(className);
}

// Both `parent` and `after` must be handles of the current target; nothing here checks or
// translates them.
WindowId DesktopSwitch::FindChild(WindowId parent, WindowId after,
                                  std::string_view className) const {
    return m_target->FindChild(parent, after, className);
}

std::string DesktopSwitch::GetText(WindowId window, std::size_t limit) const {
    return m_target->GetText(window, limit);
}

void DesktopSwitch::ShowDropDown(WindowId window) {
    m_target->ShowDropDown(window);
}

std::optional<Rect> DesktopSwitch::WindowRect(WindowId window) const {
    return m_target->WindowRect(window);
}

std::vector<Pixel> DesktopSwitch::CapturePixels(const Rect& area) const {
    return m_target->CapturePixels(area);
}

// A mark of the old target means nothing to a new one: each desktop knows its own marks.
std::uint64_t DesktopSwitch::RefreshCapture(const Rect& area, std::vector<Pixel>& pixels,
                                            std::uint64_t since) const {
    // Forwarded rather than left to the base class, whose version captures the whole area and
    // returns 0, losing a target's ability to copy only what changed.
    return m_target->RefreshCapture(area, pixels, since);
}

// The inherited version reports no trouble at all and would hide the target's.
std::string DesktopSwitch::Trouble() const {
    return m_target->Trouble();
}

} // namespace veltrano::platform
