#pragma once

#include "platform/Desktop.h"

#include <map>

namespace veltrano::platform {

// An in-memory desktop whose windows tests and the practice table create, change, raise and
// close. Windows keep a title, a class, a text, a rectangle and a pixel buffer; children keep
// their creation order. Pixels are composed in Z order when captured. The desktop notes where
// the screen changes, so that a capture kept from before is brought up to date by copying
// only those parts.
class SimulatedDesktop final : public Desktop {
public:
    SimulatedDesktop();

    // Creates a top-level window on top of all others and returns its handle (never 0).
    WindowId CreateWindow(std::string className, std::string title, Rect rect = {});
    // Creates a child of parent, after its existing children. Returns 0 when parent is missing.
    WindowId CreateChild(WindowId parent, std::string className, std::string text = {});
    // Closes a window and its children; a missing window is ignored.
    void CloseWindow(WindowId window);

    // Title and text are one thing, as for any window: the title of a top-level window is
    // its text.
    void SetTitle(WindowId window, std::string title) { SetText(window, std::move(title)); }
    void SetText(WindowId window, std::string text);
    void AppendText(WindowId window, std::string_view text);
    void SetRect(WindowId window, Rect rect);
    // Moves a top-level window to the top of the Z order.
    void Raise(WindowId window);
    // Shows or hides a window (hidden: minimised or not visible). A hidden top-level window
    // keeps its place in the Z order but none of its pixels reach the screen.
    void SetShown(WindowId window, bool shown);
    // Sets the window's pixels: width × height values of 0x00BBGGRR, row by row. The window
    // shows them from its top-left corner; the buffer is cut or padded black to its size.
    void SetPixels(WindowId window, int width, int height, std::vector<Pixel> pixels);
    // Sets the window's pixels as SetPixels does, from a buffer that differs from the window's
    // own only inside the rectangles `changed` (window coordinates): when the window already
    // has a buffer of this size, only their rows are copied.
    void UpdatePixels(WindowId window, int width, int height, const std::vector<Pixel>& pixels,
                      const std::vector<Rect>& changed);
    // Writes one pixel of a window's buffer, in window coordinates; outside it is ignored.
    void SetPixel(WindowId window, int x, int y, Pixel value);

    // The window's children in creation order; none for a missing window.
    std::vector<WindowId> Children(WindowId window) const;

    // How many drop-down requests the window has received.
    int DropDownCount(WindowId window) const;

    // What Trouble() answers from now on (empty: none). The windows stay as they are; a test of
    // a desktop in trouble leaves it without windows.
    void SetTrouble(std::string trouble) { m_trouble = std::move(trouble); }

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
    std::string Trouble() const override { return m_trouble; }

private:
    struct Window {
        std::string className;
        std::string text; // the title of a top-level window, the contents of a control
        Rect rect;
        WindowId parent = 0;
        std::vector<WindowId> children;
        int pixelWidth = 0;
        int pixelHeight = 0;
        std::vector<Pixel> pixels;
        int dropDowns = 0;
        bool shown = true;
    };

    Window* Find(WindowId window);
    const Window* Find(WindowId window) const;
    // Notes that the screen may have changed inside `screen`.
    void Damage(const Rect& screen);
    // Notes the part `changed` (window coordinates) of a window's pixels as changed.
    void DamageWindow(const Window& w, const Rect& changed);
    // Paints `part` of the screen, which lies inside `area`, into `out`, a buffer of the area.
    void Compose(const Rect& area, const Rect& part, Pixel* out) const;
    std::uint64_t MarkNow() const;
    // The topmost shown window that shows a pixel of `part`, if any.
    const Window* TopmostOver(const Rect& part) const;
    // Whether the window's rectangle and pixel buffer both cover all of `part`.
    static bool Covers(const Window& w, const Rect& part);

    std::map<WindowId, Window> m_windows;
    std::vector<WindowId> m_zOrder; // top-level windows, topmost first
    WindowId m_nextId = 0x10010;
    std::string m_trouble;

    // Where the screen changed, oldest first; now and then the log starts afresh, and marks
    // from before lead to a whole capture. A mark is this desktop's serial number in its high
    // bits and the count of changes noted so far.
    std::uint64_t m_serial;
    std::vector<Rect> m_damage;
    std::uint64_t m_damageDropped = 0; // changes noted before m_damage[0]
};

} // namespace veltrano::platform
