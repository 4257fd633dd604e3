/*
 * Keeps windows in a map by handle and the order of the top-level ones in a separate list, front
 * to back. Changes that can show on the screen add a screen rectangle to a log, and a capture
 * hands out a mark that tells how far the log had come. RefreshCapture uses that mark to repaint
 * only the rectangles added since, or paints the whole area when the mark no longer fits. Both
 * kinds of capture paint through Compose, so a change that skips the log would leave refreshed
 * captures stale.
 */
#include "platform/SimulatedDesktop.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace veltrano::platform {

namespace {

// Folds only the letters A to Z, whatever the locale: "BUTTON" equals "Button", while other bytes
// match only themselves.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        return lower(x) == lower(y);
    });
}

// Rectangles that do not meet give an inverted result, to be tested with IsEmpty: {0,0,10,10} and
// {20,0,30,10} give {20,0,10,10}.
Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// A mark holds the desktop's serial number above the count of its changes.
constexpr int SerialShift = 40;
// The log starts afresh when it holds this many changes; a capture from before is then taken
// whole.
constexpr std::size_t DamageLogLength = 16384;

// Serials start at 1, so a mark of 0 fits no desktop and leads to a whole capture. The counter is
// atomic, so desktops made on different threads still get different serials.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

} // namespace

SimulatedDesktop::SimulatedDesktop() : m_serial(NextSerial()) {}

SimulatedDesktop::Window* SimulatedDesktop::Find(WindowId window) {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

const SimulatedDesktop::Window* SimulatedDesktop::Find(WindowId window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

WindowId SimulatedDesktop::CreateWindow(std::string className, std::string title, Rect rect) {
    const WindowId id = m_nextId;
    // Handles go up in steps of 0x10 (0x10010, 0x10020 and so on) and are not given out again
    // after a window closes, so an old handle does not come to name a new window.
    m_nextId += 0x10;
    Window& w = m_windows[id];
    w.className = std::move(className);
    w.text = std::move(title);
    w.rect = rect;
    m_zOrder.insert(m_zOrder.begin(), id);
    Damage(rect);
    return id;
}

WindowId SimulatedDesktop::CreateChild(WindowId parent, std::string className, std::string text) {
    Window* p = Find(parent);
    if (p == nullptr)
        return 0;
    const WindowId id = m_nextId;
    m_nextId += 0x10;
    p->children.push_back(id);
    // Adding to a std::map moves no other entry, so `p` stays valid here. The child is left out of
    // the Z order and logs no change, since only top-level windows are painted.
    Window& w = m_windows[id];
    w.className = std::move(className);
    w.text = std::move(text);
    w.parent = parent;
    return id;
}

void SimulatedDesktop::CloseWindow(WindowId window) {
    Window* w = Find(window);
    if (w == nullptr)
        return;
    // Loops over a copy, because each child's own CloseWindow erases it from this window's list.
    for (WindowId child : std::vector<WindowId>(w->children))
        CloseWindow(child);
    if (w->parent != 0) {
        if (Window* p = Find(w->parent))
            std::erase(p->children, window);
    }
    // Logged while the entry still exists, as the rectangle goes with it.
    if (w->parent == 0)
        Damage(w->rect);
    std::erase(m_zOrder, window);
    m_windows.erase(window);
}

void SimulatedDesktop::SetText(WindowId window, std::string text) {
    if (Window* w = Find(window))
        w->text = std::move(text);
}

void SimulatedDesktop::AppendText(WindowId window, std::string_view text) {
    if (Window* w = Find(window))
        w->text.append(text);
}

void SimulatedDesktop::SetRect(WindowId window, Rect rect) {
    Window* w = Find(window);
    if (w == nullptr)
        return;
    if (w->parent == 0) {
        // The old place is logged as well as the new one, because whatever lay beneath the window
        // shows there now.
        Damage(w->rect);
        Damage(rect);
    }
    w->rect = rect;
}

void SimulatedDesktop::Raise(WindowId window) {
    // Only top-level windows are in this list, so a child or a missing window ends here, and the
    // Find below cannot return null.
    auto it = std::ranges::find(m_zOrder, window);
    if (it == m_zOrder.end())
        return;
    m_zOrder.erase(it);
    m_zOrder.insert(m_zOrder.begin(), window);
    Damage(Find(window)->rect);
}

void SimulatedDesktop::SetShown(WindowId window, bool shown) {
    Window* w = Find(window);
    if (w == nullptr || w->shown == shown)
        return;
    w->shown = shown;
    if (w->parent == 0)
        Damage(w->rect);
}

void SimulatedDesktop::SetPixels(WindowId window, int width, int height,
                                 std::vector<Pixel> pixels) {
    Window* w = Find(window);
    if (w == nullptr)
        return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    w->pixelWidth = width;
    w->pixelHeight = height;
    w->pixels = std::move(pixels);
    // Logs the whole window and not just the new buffer: if the buffer shrank, the area it no
    // longer reaches has to turn black.
    DamageWindow(*w, {0, 0, w->rect.Width(), w->rect.Height()});
}

void SimulatedDesktop::UpdatePixels(WindowId window, int width, int height,
                                    const std::vector<Pixel>& pixels,
                                    const std::vector<Rect>& changed) {
    Window* w = Find(window);
    if (w == nullptr)
        return;
    const std::size_t size = static_cast<std::size_t>(std::max(width, 0)) *
                             static_cast<std::size_t>(std::max(height, 0));
    // A changed size or a buffer that is too short goes to SetPixels, which pads it. Past this
    // point both buffers hold at least width × height values, which the row copies rely on.
    if (width != w->pixelWidth || height != w->pixelHeight || pixels.size() < size) {
        SetPixels(window, width, height, pixels);
        return;
    }
    for (const Rect& r : changed) {
        const int x0 = std::max(r.left, 0);
        const int x1 = std::min(r.right, width);
        // Each rectangle is clipped to the buffer, and one with no width left copies nothing. With
        // a width of 100, a rectangle from -5 to 120 copies columns 0 to 99.
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, height) && x0 < x1; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(row + x0),
                      pixels.begin() + static_cast<std::ptrdiff_t>(row + x1),
                      w->pixels.begin() + static_cast<std::ptrdiff_t>(row + x0));
        }
        DamageWindow(*w, r);
    }
}

void SimulatedDesktop::SetPixel(WindowId window, int x, int y, Pixel value) {
    Window* w = Find(window);
    if (w == nullptr || x < 0 || y < 0 || x >= w->pixelWidth || y >= w->pixelHeight)
        return;
    w->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w->pixelWidth) +
              static_cast<std::size_t>(x)] = value;
    DamageWindow(*w, {x, y, x + 1, y + 1});
}

void SimulatedDesktop::Damage(const Rect& screen) {
    if (IsEmpty(screen))
        return;
    // Emptying the log moves its length into m_damageDropped, so the total count never falls. The
    // change after 16384 entries sets m_damageDropped to 16384 and becomes entry 0, for a count of
    // 16385. A mark with count 16384 can still be refreshed, while a lower one leads to a whole
    // capture.
    if (m_damage.size() >= DamageLogLength) {
        m_damageDropped += m_damage.size();
        m_damage.clear();
    }
    m_damage.push_back(screen);
}

void SimulatedDesktop::DamageWindow(const Window& w, const Rect& changed) {
    // Only top-level windows reach the screen, each inside its rectangle.
    if (w.parent != 0)
        return;
    const Rect moved = {w.rect.left + changed.left, w.rect.top + changed.top,
                        w.rect.left + changed.right, w.rect.top + changed.bottom};
    Damage(Intersect(moved, w.rect));
}

// A window that meets even one pixel of the part is returned, so Compose must still ask Covers
// before it relies on that window alone.
const SimulatedDesktop::Window* SimulatedDesktop::TopmostOver(const Rect& part) const {
    for (const WindowId id : m_zOrder) {
        const Window& w = *Find(id);
        if (w.shown && !IsEmpty(Intersect(w.rect, part)))
            return &w;
    }
    return nullptr;
}

// A window can be larger than its pixel buffer, so both are checked. One at {100,100,300,300} with
// a buffer 150 wide has pixels only up to x = 250 and does not cover a part that reaches 260.
bool SimulatedDesktop::Covers(const Window& w, const Rect& part) {
    const Rect buffer = {w.rect.left, w.rect.top, w.rect.left + w.pixelWidth,
                         w.rect.top + w.pixelHeight};
    return Intersect(Intersect(w.rect, buffer), part) == part;
}

// Serial 3 with 16384 changes dropped and 10 in the log gives 3 << 40 | 16394. The count has to
// stay below 2^40, or it would run into the serial.
std::uint64_t SimulatedDesktop::MarkNow() const {
    return m_serial << SerialShift | (m_damageDropped + m_damage.size());
}

int SimulatedDesktop::DropDownCount(WindowId window) const {
    const Window* w = Find(window);
    return w == nullptr ? 0 : w->dropDowns;
}

std::vector<WindowId> SimulatedDesktop::Children(WindowId window) const {
    const Window* w = Find(window);
    return w != nullptr ? w->children : std::vector<WindowId>{};
}

std::vector<WindowId> SimulatedDesktop::TopLevelWindows() const {
    return m_zOrder;
}

std::string SimulatedDesktop::WindowTitle(WindowId window) const {
    // One more than the longest title, because GetText counts a terminating zero in its limit.
    return GetText(window, MaxTitleLength + 1);
}

std::string SimulatedDesktop::WindowClass(WindowId window) const {
    const Window* w = Find(window);
    return w == nullptr ? std::string() : w->className;
}

bool SimulatedDesktop::IsWindow(WindowId window) const {
    return Find(window) != nullptr;
}

bool SimulatedDesktop::IsShown(WindowId window) const {
    const Window* w = Find(window);
    return w != nullptr && w->shown;
}

WindowId SimulatedDesktop::FindWindowOfClass(std::string_view className) const {
    for (WindowId id : m_zOrder) {
        if (Find(id)->className == className)
            return id;
    }
    return 0;
}

// An `after` of 0 starts at the first child. Passing each result back in as `after` visits the
// matches in creation order until 0 comes back; an `after` that is not a child of this parent also
// gives 0.
WindowId SimulatedDesktop::FindChild(WindowId parent, WindowId after,
                                     std::string_view className) const {
    const Window* p = Find(parent);
    if (p == nullptr)
        return 0;
    auto it = p->children.begin();
    if (after != 0) {
        it = std::ranges::find(p->children, after);
        if (it == p->children.end())
            return 0;
        ++it;
    }
    for (; it != p->children.end(); ++it) {
        if (EqualsIgnoringCase(Find(*it)->className, className))
            return *it;
    }
    return 0;
}

std::string SimulatedDesktop::GetText(WindowId window, std::size_t limit) const {
    const Window* w = Find(window);
    // A limit of 0 has to leave here, as limit - 1 would wrap round to a huge length.
    if (w == nullptr || limit == 0)
        return {};
    const std::string& source = w->text;
    // The limit includes room for a terminating zero, so "hello" with a limit of 4 gives "hel". A
    // zero byte inside the text ends it earlier.
    std::size_t length = std::min(source.size(), limit - 1);
    if (const void* zero = std::memchr(source.data(), 0, length))
        length = static_cast<std::size_t>(static_cast<const char*>(zero) - source.data());
    return source.substr(0, length);
}

void SimulatedDesktop::ShowDropDown(WindowId window) {
    if (Window* w = Find(window))
        ++w->dropDowns;
}

std::optional<Rect> SimulatedDesktop::WindowRect(WindowId window) const {
    const Window* w = Find(window);
    if (w == nullptr)
        return std::nullopt;
    return w->rect;
}

std::vector<Pixel> SimulatedDesktop::CapturePixels(const Rect& area) const {
    const int width = std::max(area.Width(), 0);
    const int height = std::max(area.Height(), 0);
    std::vector<Pixel> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    if (width > 0 && height > 0)
        Compose(area, area, out.data());
    return out;
}

// Neither the mark nor the buffer tells which area was captured; only the size is compared. The
// caller must therefore pass the same area and the same buffer that `since` was returned for, and
// 0 when it has none.
std::uint64_t SimulatedDesktop::RefreshCapture(const Rect& area, std::vector<Pixel>& pixels,
                                               std::uint64_t since) const {
    const std::size_t size = static_cast<std::size_t>(std::max(area.Width(), 0)) *
                             static_cast<std::size_t>(std::max(area.Height(), 0));
    const std::uint64_t count = since & ((std::uint64_t{1} << SerialShift) - 1);
    // The mark must come from this desktop, and its count must lie within what the log still
    // holds; otherwise some changes could not be replayed.
    const bool known = since >> SerialShift == m_serial && count >= m_damageDropped &&
                       count <= m_damageDropped + m_damage.size() && pixels.size() == size;
    if (!known) {
        // Painted whole into the buffer the caller keeps: no new one to clear and fault in.
        pixels.resize(size);
        if (size > 0)
            Compose(area, area, pixels.data());
        return MarkNow();
    }
    // Entry 0 is change number m_damageDropped, so a mark with count 16390 after 16384 dropped
    // changes starts at entry 6. Parts may overlap: each is painted from the windows as they are
    // now, so painting one twice gives the same pixels.
    for (std::size_t i = count - m_damageDropped; i < m_damage.size(); ++i) {
        const Rect part = Intersect(m_damage[i], area);
        if (!IsEmpty(part))
            Compose(area, part, pixels.data());
    }
    return MarkNow();
}

// `part` must be non-empty and lie inside `area`, as the offsets into `out` are not checked.
// Windows are opaque, so when the topmost one covers the part, those below it need no painting.
void SimulatedDesktop::Compose(const Rect& area, const Rect& part, Pixel* out) const {
    const int width = area.Width();
    if (const Window* top = TopmostOver(part); top != nullptr && Covers(*top, part)) {
        // One window's pixels show all over the part: copied as they are.
        for (int y = part.top; y < part.bottom; ++y) {
            const Pixel* source = top->pixels.data() +
                                  static_cast<std::size_t>(y - top->rect.top) * top->pixelWidth +
                                  (part.left - top->rect.left);
            std::copy(source, source + part.Width(),
                      out + static_cast<std::size_t>(y - area.top) * width +
                          (part.left - area.left));
        }
        return;
    }
    // Starts from black, which stays wherever no shown window lies and clears what a closed or
    // moved window left in a kept buffer.
    for (int y = part.top; y < part.bottom; ++y) {
        Pixel* row = out + static_cast<std::size_t>(y - area.top) * width;
        std::fill(row + (part.left - area.left), row + (part.right - area.left), 0);
    }
    // Paint from the bottom of the Z order up, so the topmost window wins; each window row is
    // one copy of the part its pixel buffer covers and black for the rest.
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
        const Window& w = *Find(*it);
        if (!w.shown)
            continue;
        const int x0 = std::max(part.left, w.rect.left);
        const int x1 = std::min(part.right, w.rect.right);
        const int y0 = std::max(part.top, w.rect.top);
        const int y1 = std::min(part.bottom, w.rect.bottom);
        if (x0 >= x1)
            continue;
        for (int y = y0; y < y1; ++y) {
            Pixel* row = out + static_cast<std::size_t>(y - area.top) * width;
            const int wy = y - w.rect.top;
            // The column where the window's pixels end and black begins. For a window from 100 to
            // 180 with a buffer 50 wide, it is 150: 50 pixels are copied and 30 filled black. Rows
            // below the buffer take x0, so they turn wholly black.
            const int xCovered = wy < w.pixelHeight ? std::min(x1, w.rect.left + w.pixelWidth) : x0;
            if (xCovered > x0) {
                const Pixel* source = w.pixels.data() +
                                      static_cast<std::size_t>(wy) * w.pixelWidth +
                                      (x0 - w.rect.left);
                std::copy(source, source + (xCovered - x0), row + (x0 - area.left));
            }
            // When the part starts to the right of the buffer, xCovered lies left of x0; the max
            // keeps the fill from starting outside the part.
            std::fill(row + (std::max(xCovered, x0) - area.left), row + (x1 - area.left), 0);
        }
    }
}

} // namespace veltrano::platform
