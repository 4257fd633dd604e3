#pragma once

#include "platform/Desktop.h"

#include <chrono>

namespace veltrano::platform {

// The desktop of the running Windows session, read through user32 and gdi32. Window handles
// are HWND values. Messages to other programs' windows wait at most the message timeout, so a
// client that has stopped answering costs the caller that long and reads as an empty text.
// Pixels come from the screen: a covered or minimised window shows what covers it.
class Win32Desktop final : public Desktop {
public:
    static constexpr std::chrono::milliseconds DefaultMessageTimeout{2000};

    explicit Win32Desktop(std::chrono::milliseconds messageTimeout = DefaultMessageTimeout);

    std::vector<WindowId> TopLevelWindows() const override;
    std::string WindowTitle(WindowId window) const override;
    std::string WindowClass(WindowId window) const override;
    bool IsWindow(WindowId window) const override;
    bool IsShown(WindowId window) const override;
    WindowId FindWindowOfClass(std::string_view className) const override;
    // Children come in their sibling Z order, which is creation order unless a child has been
    // moved in the Z order since.
    WindowId FindChild(WindowId parent, WindowId after, std::string_view className) const override;
    std::string GetText(WindowId window, std::size_t limit) const override;
    void ShowDropDown(WindowId window) override;
    std::optional<Rect> WindowRect(WindowId window) const override;
    // Points outside the virtual screen read as black.
    std::vector<Pixel> CapturePixels(const Rect& area) const override;

private:
    unsigned m_timeoutMs;
};

} // namespace veltrano::platform
