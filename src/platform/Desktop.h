#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::platform {

// A window handle; 0 is no window.
using WindowId = std::uint64_t;

// Screen rectangle: left and top inclusive, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// A pixel as the screen shows it: 0x00BBGGRR.
using Pixel = std::uint32_t;

// The longest window title the desktop hands out.
inline constexpr std::size_t MaxTitleLength = 254;

// The desktop that the program reads: the windows of other programs, their titles and texts,
// and the pixels on the screen. Everything the capture logic knows about a poker client
// comes through this interface.
class Desktop {
public:
    virtual ~Desktop() = default;

    // All top-level windows in Z order, topmost first.
    virtual std::vector<WindowId> TopLevelWindows() const = 0;

    // The window's title, at most MaxTitleLength characters; empty for a window that does
    // not exist.
    virtual std::string WindowTitle(WindowId window) const = 0;

    // The window's class name; empty for a window that does not exist.
    virtual std::string WindowClass(WindowId window) const = 0;

    virtual bool IsWindow(WindowId window) const = 0;

    // Whether the window is shown on the screen: visible and not minimised. False for a missing
    // window.
    virtual bool IsShown(WindowId window) const = 0;

    // Some top-level window of the class (matched exactly), or 0.
    virtual WindowId FindWindowOfClass(std::string_view className) const = 0;

    // The next direct child of parent whose class matches className without regard to letter
    // case, after the child `after` (0: the first), in creation order; 0 when none is left.
    virtual WindowId FindChild(WindowId parent, WindowId after,
                               std::string_view className) const = 0;

    // The text of a window read as WM_GETTEXT does: at most limit - 1 characters, cut at the
    // first zero byte; empty for window 0, a missing window or a limit of 0.
    virtual std::string GetText(WindowId window, std::size_t limit) const = 0;

    // Asks a combo box to open its drop-down list (CB_SHOWDROPDOWN); nothing for window 0.
    virtual void ShowDropDown(WindowId window) = 0;

    // The window's rectangle in screen coordinates; nothing for a missing window.
    virtual std::optional<Rect> WindowRect(WindowId window) const = 0;

    // The pixels of a screen rectangle as they are shown, whatever window lies on top, row by
    // row from the top-left corner. Points off every window read as black.
    virtual std::vector<Pixel> CapturePixels(const Rect& area) const = 0;

    // Captures the area into `pixels` as CapturePixels does. `since` is the mark an earlier call
    // on this desktop returned, when it captured the same area into the same buffer, which has
    // not been touched since (0: none); a desktop that knows which parts of the screen changed
    // since then copies only those. Returns the mark for the next call, 0 when it keeps none.
    virtual std::uint64_t RefreshCapture(const Rect& area, std::vector<Pixel>& pixels,
                                         std::uint64_t since) const {
        static_cast<void>(since);
        pixels = CapturePixels(area);
        return 0;
    }

    // Why the desktop cannot be read at the moment, as the status line tells it ("Wine not
    // found"); empty while it can. A desktop in trouble lists no windows.
    virtual std::string Trouble() const { return {}; }
};

} // namespace veltrano::platform
