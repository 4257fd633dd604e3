#include "platform/win32/Win32Desktop.h"

#include <algorithm>
#include <cstring>

#include <windows.h>

namespace veltrano::platform {

namespace {

HWND ToHandle(WindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

WindowId ToId(HWND window) {
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<WindowId>*>(list)->push_back(ToId(window));
    return TRUE;
}

// Class names are at most 256 characters; the buffer holds them and the terminating zero.
std::string ClassOf(HWND window) {
    char name[257] = {};
    const int length = GetClassNameA(window, name, static_cast<int>(sizeof name));
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

// The class name as a C string for the Find calls; nothing when it cannot name a class.
std::optional<std::string> ClassArgument(std::string_view className) {
    if (className.empty() || className.size() > 256 ||
        className.find('\0') != std::string_view::npos)
        return std::nullopt;
    return std::string(className);
}

// The screen's device context and a memory one holding a top-down 32-bit DIB section, released
// in reverse order.
class ScreenCopy {
public:
    ScreenCopy(int width, int height) {
        m_screen = GetDC(nullptr);
        if (m_screen == nullptr)
            return;
        m_memory = CreateCompatibleDC(m_screen);
        if (m_memory == nullptr)
            return;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // negative: the first row is the top one
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_bitmap = CreateDIBSection(m_screen, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        if (m_bitmap != nullptr)
            m_previous = SelectObject(m_memory, m_bitmap);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    ~ScreenCopy() {
        if (m_previous != nullptr)
            SelectObject(m_memory, m_previous);
        if (m_bitmap != nullptr)
            DeleteObject(m_bitmap);
        if (m_memory != nullptr)
            DeleteDC(m_memory);
        if (m_screen != nullptr)
            ReleaseDC(nullptr, m_screen);
    }

    // Copies the screen area at (x, y) into the bitmap; false when nothing could be copied.
    bool Copy(int x, int y, int width, int height) {
        if (m_previous == nullptr || m_bits == nullptr)
            return false;
        // CAPTUREBLT takes layered windows along, as the screen shows them.
        if (!BitBlt(m_memory, 0, 0, width, height, m_screen, x, y, SRCCOPY | CAPTUREBLT))
            return false;
        GdiFlush();
        return true;
    }

    // 0x??RRGGBB values, row by row.
    const std::uint32_t* Bits() const { return static_cast<const std::uint32_t*>(m_bits); }

private:
    HDC m_screen = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    void* m_bits = nullptr;
};

} // namespace

Win32Desktop::Win32Desktop(std::chrono::milliseconds messageTimeout)
    : m_timeoutMs(static_cast<unsigned>(std::clamp<std::chrono::milliseconds::rep>(
          messageTimeout.count(), 1, 24 * 60 * 60 * 1000))) {}

std::vector<WindowId> Win32Desktop::TopLevelWindows() const {
    // EnumWindows walks the top-level windows from the top of the Z order down, on a snapshot,
    // so windows that move meanwhile are neither skipped nor listed twice.
    std::vector<WindowId> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string Win32Desktop::WindowTitle(WindowId window) const {
    if (window == 0)
        return {};
    char title[MaxTitleLength + 1] = {};
    // GetWindowTextA reads another program's window title without sending it a message, so a
    // hung program cannot block it.
    const int length = GetWindowTextA(ToHandle(window), title, static_cast<int>(sizeof title));
    return length > 0 ? std::string(title, std::strlen(title)) : std::string();
}

std::string Win32Desktop::WindowClass(WindowId window) const {
    return window == 0 ? std::string() : ClassOf(ToHandle(window));
}

bool Win32Desktop::IsWindow(WindowId window) const {
    return window != 0 && ::IsWindow(ToHandle(window));
}

bool Win32Desktop::IsShown(WindowId window) const {
    // IsWindowVisible is false when the window or any of its parents is hidden.
    return window != 0 && IsWindowVisible(ToHandle(window)) && !IsIconic(ToHandle(window));
}

WindowId Win32Desktop::FindWindowOfClass(std::string_view className) const {
    const auto name = ClassArgument(className);
    if (!name)
        return 0;
    // Windows compares class names without regard to case; only an exact spelling counts here.
    HWND found = nullptr;
    while ((found = FindWindowExA(nullptr, found, name->c_str(), nullptr)) != nullptr) {
        if (ClassOf(found) == *name)
            return ToId(found);
    }
    return 0;
}

WindowId Win32Desktop::FindChild(WindowId parent, WindowId after,
                                 std::string_view className) const {
    const auto name = ClassArgument(className);
    // FindWindowExA with no parent would search the top-level windows.
    if (parent == 0 || !name)
        return 0;
    return ToId(FindWindowExA(ToHandle(parent), ToHandle(after), name->c_str(), nullptr));
}

std::string Win32Desktop::GetText(WindowId window, std::size_t limit) const {
    if (window == 0 || limit == 0)
        return {};
    const HWND handle = ToHandle(window);
    // The length is asked in UTF-16 units: Wine's SendMessageTimeoutA waits for the answer to
    // WM_GETTEXTLENGTH however long the window takes, the W call gives up in time.
    DWORD_PTR wideLength = 0;
    if (!SendMessageTimeoutW(handle, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, m_timeoutMs,
                             &wideLength))
        return {};
    // One UTF-16 unit becomes at most MaxCharSize bytes of the ANSI code page. WM_GETTEXT takes
    // the buffer size as an int-sized count.
    CPINFO codePage = {};
    const std::size_t bytesPerUnit =
        GetCPInfo(CP_ACP, &codePage) ? std::max<std::size_t>(codePage.MaxCharSize, 1) : 2;
    const std::size_t capacity = std::min(
        {static_cast<std::size_t>(wideLength) * bytesPerUnit + 1, limit, std::size_t{0x7fffffff}});
    std::string text(capacity, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(handle, WM_GETTEXT, capacity, reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, m_timeoutMs, &copied))
        return {};
    text.resize(std::min(static_cast<std::size_t>(copied), capacity - 1));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void Win32Desktop::ShowDropDown(WindowId window) {
    if (window == 0)
        return;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(ToHandle(window), CB_SHOWDROPDOWN, TRUE, 0, SMTO_ABORTIFHUNG, m_timeoutMs,
                        &result);
}

std::optional<Rect> Win32Desktop::WindowRect(WindowId window) const {
    RECT rect = {};
    if (window == 0 || !GetWindowRect(ToHandle(window), &rect))
        return std::nullopt;
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

std::vector<Pixel> Win32Desktop::CapturePixels(const Rect& area) const {
    const int width = std::max(area.Width(), 0);
    const int height = std::max(area.Height(), 0);
    std::vector<Pixel> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (out.empty())
        return out;
    // Only the part on the virtual screen is copied; the rest stays black.
    const int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int x0 = std::max(area.left, screenLeft);
    const int y0 = std::max(area.top, screenTop);
    const int x1 = std::min(area.right, screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int y1 = std::min(area.bottom, screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (x0 >= x1 || y0 >= y1)
        return out;
    const int copyWidth = x1 - x0;
    const int copyHeight = y1 - y0;
    ScreenCopy copy(copyWidth, copyHeight);
    if (!copy.Copy(x0, y0, copyWidth, copyHeight))
        return out;
    for (int y = 0; y < copyHeight; ++y) {
        const std::uint32_t* source = copy.Bits() + static_cast<std::size_t>(y) * copyWidth;
        Pixel* target =
            out.data() + static_cast<std::size_t>(y + y0 - area.top) * width + (x0 - area.left);
        // The DIB holds 0x??RRGGBB; the top byte is not a colour.
        std::transform(source, source + copyWidth, target, [](std::uint32_t value) -> Pixel {
            return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
        });
    }
    return out;
}

} // namespace veltrano::platform
