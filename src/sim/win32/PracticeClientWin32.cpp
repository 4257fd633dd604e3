// veltrano-practice: the practice table as real Windows windows. The game and its client run on a
// simulated desktop, exactly as the app's practice table does; after every dealer line each of
// its windows is mirrored into a real window of the same class, title, place and text, the
// table's picture painted into its client area. The text controls are real controls of the
// family's classes (rich edit, edit, combo box, static); they stay hidden so that they never
// cover the picture that the card reader captures. Over the table's picture the felt shows the
// players' plates, their bets, the pot and the dealer button, as the practice window does, never
// over a card or the action area: what the reader captures there is the client's picture.
//
// usage: veltrano-practice [--room prima|party|paradise] [--seats K] [--seed S] [--line-ms MS]
//                          [--hands N] [--record DIR] [--tournament] [--play-money] [--lines N]
//                          [--hand-ms MS]
// With --hands the game stops after N hands have ended (and writes its record into DIR when
// given); the windows stay until the program is closed or killed. It prints "ready" when its
// windows are up and "done N" when the game stopped. With --lines the game prints up to 100 lines
// a tick until the dealer text holds N lines, which it then keeps; it stops there and the program
// prints "held N". With --hand-ms each hand stays at least MS milliseconds on the table, from its
// start to the next hand's: a client pauses between hands, and a hand everyone folds to the big
// blind stays long enough for a reader that ticks now and then.

#include "base/Numbers.h"
#include "db/PlayerDatabase.h"
#include "platform/SimulatedDesktop.h"
#include "sim/FeltLayout.h"
#include "sim/GameRecord.h"
#include "sim/PracticeTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <richedit.h>
#include <windows.h>

namespace {

using namespace veltrano;
using platform::WindowId;

struct Options {
    capture::RoomFamily room = capture::RoomFamily::Party;
    int seats = 6;
    std::uint64_t seed = 1;
    int lineMs = 250;
    std::uint64_t hands = 0; // 0: no end
    std::string record;
    bool tournament = false;
    bool playMoney = false;
    std::size_t lines = 0; // 0: no end
    int handMs = 0;        // the least time a hand takes; 0: no least
    bool help = false;
};

// The most lines a tick prints while the game fills the dealer text up to --lines.
constexpr int FillLines = 100;

constexpr const char* Usage =
    "usage: veltrano-practice [--room prima|party|paradise] [--seats K] [--seed S] "
    "[--line-ms MS] [--hands N] [--record DIR] [--tournament] [--play-money] [--lines N] "
    "[--hand-ms MS]\n";
constexpr const char* Help =
    "A practice table of computer players in real Win32 windows, drawn as the room's client\n"
    "draws it, for a reader to follow. It prints \"ready\" once its windows stand.\n"
    "  --room R        the client it plays as: prima, party (the default) or paradise\n"
    "  --seats K       seats at the table, 2 to 10 (default 6)\n"
    "  --seed S        the seed of the game: the same seed deals the same game (default 1)\n"
    "  --line-ms MS    the time between dealer lines (default 250)\n"
    "  --hand-ms MS    the least time a hand stays on the table (default none)\n"
    "  --hands N       end after N hands (default: play on)\n"
    "  --lines N       fill the dealer text up to N lines, then play on\n"
    "  --record DIR    write the game's own record there at the end\n"
    "  --tournament    a tournament table: no newcomers, the busted leave\n"
    "  --play-money    play money instead of dollars\n"
    "  --help          this text\n";

using base::ReadWhole;

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--tournament") {
            options.tournament = true;
            continue;
        }
        if (arg == "--play-money") {
            options.playMoney = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const std::string_view value = argv[++i];
        bool good = true;
        if (arg == "--room") {
            const auto room = capture::RoomFamilyByName(value);
            good = room.has_value();
            options.room = room.value_or(options.room);
        } else if (arg == "--seats") {
            good = ReadWhole(value, options.seats) && options.seats >= sim::MinSeats &&
                   options.seats <= sim::MaxSeats;
        } else if (arg == "--seed") {
            good = ReadWhole(value, options.seed);
        } else if (arg == "--line-ms") {
            good = ReadWhole(value, options.lineMs) && options.lineMs > 0;
        } else if (arg == "--hands") {
            good = ReadWhole(value, options.hands) && options.hands > 0;
        } else if (arg == "--hand-ms") {
            good = ReadWhole(value, options.handMs) && options.handMs >= 0;
        } else if (arg == "--lines") {
            good = ReadWhole(value, options.lines) && options.lines > 0;
        } else if (arg == "--record") {
            options.record = std::string(value);
        } else {
            good = false;
        }
        if (!good)
            return false;
    }
    return true;
}

// The painted picture of each mirrored top-level window, as DIB pixels 0x00RRGGBB, and the felt's
// marks painted over it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> bits;
    std::vector<sim::FeltMark> felt;
};
std::map<HWND, Picture> g_pictures;

// The felt's colours, those of the practice window's felt; the alpha of a translucent one
// (0..255) is given where it is painted.
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF SkinText = RGB(0xED, 0xE6, 0xD3);
constexpr COLORREF Gold = RGB(0xF2, 0xD2, 0x7A); // the turn's edge and name, a stack
constexpr COLORREF TurnFill = RGB(40, 30, 0);
constexpr COLORREF BetText = RGB(0xFF, 0xF1, 0xB8);
constexpr COLORREF ChipFill = RGB(0xC0, 0x39, 0x2B);
constexpr COLORREF ButtonEdge = RGB(70, 70, 70);
constexpr int PlateAlpha = 170;
constexpr int PlateEdgeAlpha = 50;
constexpr int TurnAlpha = 200;
constexpr int FoldedAlpha = 140; // a folded player's plate, 55 % of it

// The felt's fonts, by pixel height; made once and kept for the program's life.
HFONT FeltFont(int pixels, bool bold) {
    static std::map<std::pair<int, bool>, HFONT> fonts;
    HFONT& font = fonts[{pixels, bold}];
    if (font == nullptr) {
        font = CreateFontA(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, "DejaVu Sans");
    }
    return font;
}

// A picture being painted: a top-down 32-bit DIB section selected into a memory DC.
struct Canvas {
    HDC dc = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
};

RECT RectOf(const platform::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Paints with `paint` and keeps `alpha` (0..255) of what it changed inside `box`: a pixel it left
// alone stays exactly as it was. The paint must stay inside the box.
template <typename Paint> void Translucent(Canvas& canvas, RECT box, int alpha, Paint paint) {
    box = {std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0),
           std::min<LONG>(box.right, canvas.width), std::min<LONG>(box.bottom, canvas.height)};
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    const auto width = static_cast<std::size_t>(box.right - box.left);
    const auto rowOf = [&](LONG y) {
        return canvas.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
               static_cast<std::size_t>(box.left);
    };
    std::vector<std::uint32_t> before;
    GdiFlush();
    for (LONG y = box.top; y < box.bottom; ++y)
        before.insert(before.end(), rowOf(y), rowOf(y) + width);
    paint();
    GdiFlush();
    const std::uint32_t* old = before.data();
    for (LONG y = box.top; y < box.bottom; ++y) {
        std::uint32_t* row = rowOf(y);
        for (std::size_t x = 0; x < width; ++x, ++old) {
            if (row[x] == *old)
                continue;
            std::uint32_t mixed = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int was = static_cast<int>((*old >> shift) & 0xFF);
                const int now = static_cast<int>((row[x] >> shift) & 0xFF);
                const int channel = was + ((now - was) * alpha + (now > was ? 127 : -127)) / 255;
                mixed |= static_cast<std::uint32_t>(channel) << shift;
            }
            row[x] = mixed;
        }
    }
}

// A rounded rectangle filling the box, in one colour, edge included.
void FillRounded(HDC dc, const RECT& box, int corner, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// The one-pixel edge of a rounded rectangle filling the box.
void EdgeRounded(HDC dc, const RECT& box, int corner, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    RoundRect(dc, box.left, box.top, box.right, box.bottom, corner, corner);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
}

// One line of text centred in the box, cut with "..." where it is too long for it.
void CentredText(HDC dc, RECT box, const std::string& text, HFONT font, COLORREF colour) {
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
}

// The box narrowed to the width its text takes with some padding, centred where the box was.
RECT Fitted(HDC dc, const RECT& box, const std::string& text, HFONT font, int padding) {
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, oldFont);
    const LONG width = std::min<LONG>(box.right - box.left, size.cx + padding);
    const LONG middle = (box.left + box.right - 1) / 2;
    const LONG left = middle + static_cast<LONG>(std::lround(0.5 - width / 2.0));
    return {left, box.top, left + width, box.bottom};
}

void PaintPlate(Canvas& canvas, const sim::FeltMark& mark) {
    const RECT box = RectOf(mark.box);
    const auto plate = [&] {
        if (mark.toAct) {
            Translucent(canvas, box, TurnAlpha, [&] { FillRounded(canvas.dc, box, 10, TurnFill); });
            // A gold edge two pixels wide.
            EdgeRounded(canvas.dc, box, 10, Gold);
            EdgeRounded(canvas.dc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, 8,
                        Gold);
        } else {
            Translucent(canvas, box, PlateAlpha, [&] { FillRounded(canvas.dc, box, 10, Black); });
            Translucent(canvas, box, PlateEdgeAlpha,
                        [&] { EdgeRounded(canvas.dc, box, 10, White); });
        }
        const RECT name = {box.left + 5, box.top + 2, box.right - 5, box.top + 17};
        CentredText(canvas.dc, name, mark.text, FeltFont(12, true), mark.toAct ? Gold : SkinText);
        const RECT stack = {name.left, name.bottom, name.right, name.bottom + 15};
        CentredText(canvas.dc, stack, mark.detail, FeltFont(12, false),
                    mark.toAct ? SkinText : Gold);
    };
    if (mark.folded)
        Translucent(canvas, box, FoldedAlpha, plate);
    else
        plate();
}

void PaintBet(Canvas& canvas, const sim::FeltMark& mark) {
    HFONT font = FeltFont(11, true);
    const RECT pill = Fitted(canvas.dc, RectOf(mark.box), mark.text, font, 26);
    const LONG height = pill.bottom - pill.top;
    Translucent(canvas, pill, PlateAlpha, [&] { FillRounded(canvas.dc, pill, height, Black); });
    // A chip at the left end, its white edge dashed, then the amount.
    const LONG x = pill.left + height / 2;
    const LONG y = pill.top + height / 2;
    LOGBRUSH white = {BS_SOLID, White, 0};
    const DWORD dashes[] = {4, 2};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &white, 2, dashes);
    HBRUSH brush = CreateSolidBrush(ChipFill);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, brush);
    Ellipse(canvas.dc, x - 6, y - 6, x + 6, y + 6);
    SelectObject(canvas.dc, oldBrush);
    SelectObject(canvas.dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    CentredText(canvas.dc, {pill.left + height - 2, pill.top, pill.right - 5, pill.bottom},
                mark.text, font, BetText);
}

void PaintButton(Canvas& canvas, const sim::FeltMark& mark) {
    const RECT disc = {mark.box.left + 1, mark.box.top + 1, mark.box.right - 1,
                       mark.box.bottom - 1};
    HPEN pen = CreatePen(PS_SOLID, 1, ButtonEdge);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    Ellipse(canvas.dc, disc.left, disc.top, disc.right, disc.bottom);
    SelectObject(canvas.dc, oldBrush);
    SelectObject(canvas.dc, oldPen);
    DeleteObject(pen);
    CentredText(canvas.dc, disc, mark.text, FeltFont(11, true), Black);
}

void PaintPot(Canvas& canvas, const sim::FeltMark& mark) {
    HFONT font = FeltFont(13, true);
    const RECT plate = Fitted(canvas.dc, RectOf(mark.box), mark.text, font, 18);
    Translucent(canvas, plate, PlateAlpha, [&] { FillRounded(canvas.dc, plate, 12, Black); });
    CentredText(canvas.dc, plate, mark.text, font, SkinText);
}

// Paints the part of the picture to be painted with the felt's marks over it, through a canvas
// so that the translucent plates are mixed with the picture under them.
void PaintWithFelt(HDC dc, const RECT& part, const Picture& picture) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Canvas canvas;
    canvas.width = picture.width;
    canvas.height = picture.height;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    canvas.dc = CreateCompatibleDC(dc);
    if (bitmap == nullptr || canvas.dc == nullptr) {
        if (canvas.dc != nullptr)
            DeleteDC(canvas.dc);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        return;
    }
    canvas.bits = static_cast<std::uint32_t*>(bits);
    HGDIOBJ oldBitmap = SelectObject(canvas.dc, bitmap);
    // Only the rows to be painted are copied; the marks are drawn whole, and what falls outside
    // the part is not shown.
    const LONG top = std::max<LONG>(part.top, 0);
    const LONG bottom = std::min<LONG>(part.bottom, picture.height);
    if (bottom > top) {
        const std::size_t width = static_cast<std::size_t>(picture.width);
        std::copy(picture.bits.begin() + static_cast<std::ptrdiff_t>(top * width),
                  picture.bits.begin() + static_cast<std::ptrdiff_t>(bottom * width),
                  canvas.bits + top * width);
    }
    const platform::Rect painted = {part.left, part.top, part.right, part.bottom};
    for (const sim::FeltMark& mark : picture.felt) {
        if (!sim::Overlaps(mark.box, painted))
            continue;
        switch (mark.kind) {
        case sim::FeltMark::Kind::Plate:
            PaintPlate(canvas, mark);
            break;
        case sim::FeltMark::Kind::Bet:
            PaintBet(canvas, mark);
            break;
        case sim::FeltMark::Kind::Button:
            PaintButton(canvas, mark);
            break;
        case sim::FeltMark::Kind::Pot:
            PaintPot(canvas, mark);
            break;
        }
    }
    GdiFlush();
    BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, canvas.dc,
           part.left, part.top, SRCCOPY);
    SelectObject(canvas.dc, oldBitmap);
    DeleteDC(canvas.dc);
    DeleteObject(bitmap);
}

LRESULT CALLBACK TopLevelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        const auto it = g_pictures.find(window);
        if (it != g_pictures.end() && !it->second.bits.empty() && !it->second.felt.empty()) {
            PaintWithFelt(dc, paint.rcPaint, it->second);
        } else if (it != g_pictures.end() && !it->second.bits.empty()) {
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = it->second.width;
            info.bmiHeader.biHeight = -it->second.height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 32;
            info.bmiHeader.biCompression = BI_RGB;
            // The paint is clipped to the part invalidated: most lines change a few cards' worth
            // of a picture of a megabyte or two, and only that part goes to the screen.
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(it->second.width),
                              static_cast<DWORD>(it->second.height), 0, 0, 0,
                              static_cast<UINT>(it->second.height), it->second.bits.data(), &info,
                              DIB_RGB_COLORS);
        } else {
            FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_CLOSE:
        // Closing any of the client's windows ends the program.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Mirrors the windows of a simulated desktop into real windows.
class Mirror {
public:
    explicit Mirror(const platform::SimulatedDesktop& desktop) : m_desktop(desktop) {}

    void Sync() {
        const std::vector<WindowId> order = m_desktop.TopLevelWindows();
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            if (m_desktop.IsWindow(it->first)) {
                ++it;
                continue;
            }
            g_pictures.erase(it->second.handle);
            if (IsWindow(it->second.handle))
                DestroyWindow(it->second.handle);
            it = m_windows.erase(it);
        }
        for (const WindowId window : order) {
            SyncTopLevel(window);
            for (const WindowId child : m_desktop.Children(window))
                SyncChild(child, m_windows[window].handle);
        }
        if (order != m_order) {
            // Bottom first, each raised over the ones before it.
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                SetWindowPos(m_windows[*it].handle, HWND_TOP, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            m_order = order;
        }
    }

    // Shows the felt's marks over the picture of a mirrored window, painting again where they
    // change.
    void ShowFelt(WindowId window, std::vector<sim::FeltMark> marks) {
        const auto real = m_windows.find(window);
        if (real == m_windows.end() || real->second.handle == nullptr)
            return;
        Picture& picture = g_pictures[real->second.handle];
        if (marks == picture.felt)
            return;
        for (const std::vector<sim::FeltMark>* shown : {&picture.felt, &marks}) {
            for (const sim::FeltMark& mark : *shown) {
                const RECT box = RectOf(mark.box);
                InvalidateRect(real->second.handle, &box, FALSE);
            }
        }
        picture.felt = std::move(marks);
    }

private:
    struct Real {
        HWND handle = nullptr;
        std::string text;
        platform::Rect rect;
    };

    static void Register(const std::string& className) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = TopLevelProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className.c_str();
        RegisterClassA(&windowClass); // a class registered before stays
    }

    void SyncTopLevel(WindowId window) {
        const platform::Rect rect = m_desktop.WindowRect(window).value_or(platform::Rect{});
        Real& real = m_windows[window];
        if (real.handle == nullptr) {
            const std::string className = m_desktop.WindowClass(window);
            Register(className);
            real.text = m_desktop.WindowTitle(window);
            real.rect = rect;
            real.handle = CreateWindowExA(WS_EX_NOACTIVATE, className.c_str(), real.text.c_str(),
                                          WS_POPUP | WS_VISIBLE, rect.left, rect.top, rect.Width(),
                                          rect.Height(), nullptr, nullptr,
                                          GetModuleHandleA(nullptr), nullptr);
        }
        const std::string title = m_desktop.WindowTitle(window);
        if (title != real.text) {
            SetWindowTextA(real.handle, title.c_str());
            real.text = title;
        }
        if (!(rect == real.rect)) {
            MoveWindow(real.handle, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
            real.rect = rect;
        }
        if (rect.Width() > 0 && rect.Height() > 0) {
            // The picture the window shows where it lies on top, in the DIB's colour order.
            std::vector<platform::Pixel> pixels = m_desktop.CapturePixels(rect);
            for (platform::Pixel& p : pixels)
                p = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
            Picture& picture = g_pictures[real.handle];
            if (picture.width != rect.Width() || picture.height != rect.Height()) {
                picture.width = rect.Width();
                picture.height = rect.Height();
                picture.bits = std::move(pixels);
                InvalidateRect(real.handle, nullptr, FALSE);
            } else if (const std::optional<RECT> changed = ChangedPart(picture, pixels)) {
                picture.bits = std::move(pixels);
                InvalidateRect(real.handle, &*changed, FALSE);
            }
        }
    }

    // The smallest rectangle holding every pixel that differs between the picture and pixels
    // of the same size; nothing when none does.
    static std::optional<RECT> ChangedPart(const Picture& picture,
                                           const std::vector<platform::Pixel>& pixels) {
        const int width = picture.width;
        RECT part = {width, picture.height, 0, 0};
        for (int y = 0; y < picture.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            const auto* before = picture.bits.data() + row;
            const auto* after = pixels.data() + row;
            if (std::equal(before, before + width, after))
                continue;
            int left = 0;
            while (before[left] == after[left])
                ++left;
            int right = width;
            while (before[right - 1] == after[right - 1])
                --right;
            part = {std::min<LONG>(part.left, left), std::min<LONG>(part.top, y),
                    std::max<LONG>(part.right, right), y + 1};
        }
        if (part.right <= part.left)
            return std::nullopt;
        return part;
    }

    void SyncChild(WindowId child, HWND parent) {
        Real& real = m_windows[child];
        const std::string className = m_desktop.WindowClass(child);
        const std::string text = m_desktop.GetText(child, std::string::npos);
        const bool combo = EqualsIgnoringCase(className, "ComboBox");
        if (real.handle == nullptr) {
            DWORD style = WS_CHILD;
            if (combo)
                style |= CBS_DROPDOWNLIST | WS_VSCROLL;
            else if (!EqualsIgnoringCase(className, "Static"))
                style |= ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL;
            real.handle = CreateWindowExA(0, className.c_str(), "", style, 0, 0, 200, 100, parent,
                                          nullptr, GetModuleHandleA(nullptr), nullptr);
            if (real.handle == nullptr) {
                std::fprintf(stderr, "cannot create a control of class %s\n", className.c_str());
                std::exit(2);
            }
            if (EqualsIgnoringCase(className, "edit"))
                SendMessageA(real.handle, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
            else if (!combo && !EqualsIgnoringCase(className, "Static"))
                SendMessageA(real.handle, EM_EXLIMITTEXT, 0, 64 << 20);
            real.text.clear();
            SetWindowTextA(real.handle, "");
        }
        if (text == real.text)
            return;
        if (combo) {
            SendMessageA(real.handle, CB_RESETCONTENT, 0, 0);
            SendMessageA(real.handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            SendMessageA(real.handle, CB_SETCURSEL, 0, 0);
        } else if (!EqualsIgnoringCase(className, "Static") && !real.text.empty() &&
                   text.starts_with(real.text)) {
            // The dealer text only grows: the new lines are added at its end.
            const std::string added = text.substr(real.text.size());
            // A place past the end stands for the end in both kinds of control (-1 would only
            // drop the selection and leave the caret where the last full text put it).
            constexpr int End = 0x7FFFFFFE;
            SendMessageA(real.handle, EM_SETSEL, End, End);
            SendMessageA(real.handle, EM_REPLACESEL, FALSE,
                         reinterpret_cast<LPARAM>(added.c_str()));
        } else {
            SetWindowTextA(real.handle, text.c_str());
        }
        real.text = text;
    }

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(),
                                                      static_cast<int>(a.size()), b.data(),
                                                      static_cast<int>(b.size())) == CSTR_EQUAL;
    }

    const platform::SimulatedDesktop& m_desktop;
    std::map<WindowId, Real> m_windows;
    std::vector<WindowId> m_order;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(Usage, stdout);
        std::fputs(Help, stdout);
        return 0;
    }
    // The rich edit classes of the families' clients.
    LoadLibraryA("riched20.dll");
    LoadLibraryA("riched32.dll");

    platform::SimulatedDesktop desktop;
    const db::DataTables data;
    sim::GameOptions game;
    game.seats = options.seats;
    game.seed = options.seed;
    game.tournament = options.tournament;
    game.bigBlind = options.tournament ? 10 : 2;
    sim::ClientOptions client;
    client.room = options.room;
    client.tournament = options.tournament;
    client.playMoney = options.playMoney;
    client.keptLines = std::max(client.keptLines, options.lines);
    sim::PracticeTable table(desktop, data, client, game);

    sim::CountingRules rules;
    rules.room = options.room;
    rules.tournament = options.tournament;
    rules.dollarLines = table.client().texts().money.dollar;
    rules.bigBlind = game.bigBlind;
    sim::RecordKeeper record(rules);

    Mirror mirror(desktop);
    // The felt as the table's client tells it, laid out again when it changes.
    std::optional<sim::FeltView> feltShown;
    const auto showFelt = [&] {
        const sim::PracticeClient& client = table.client();
        if (feltShown == client.Felt())
            return;
        feltShown = client.Felt();
        const std::optional<platform::Rect> rect = desktop.WindowRect(client.windows().table);
        if (!rect)
            return;
        mirror.ShowFelt(client.windows().table,
                        sim::FeltMarks(client.Felt(), client.room(), client.texts().money.dollar,
                                       rect->Width(), rect->Height()));
    };
    mirror.Sync();
    showFelt();
    std::printf("ready\n");
    std::fflush(stdout);

    bool playing = true;
    std::uint64_t handsEnded = 0;
    // When the hand under way started, and until when the next hand waits.
    DWORD handStart = GetTickCount();
    DWORD nextHandAt = handStart;
    SetTimer(nullptr, 0, static_cast<UINT>(options.lineMs), nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr) {
            if (!playing)
                continue;
            if (static_cast<LONG>(GetTickCount() - nextHandAt) < 0)
                continue;
            if (table.Step())
                record.SeeLine(table.client(), table.game());
            // Short of --lines, a tick prints up to FillLines lines and shows them at once.
            for (int more = 1; more < FillLines && table.client().LinesShown() < options.lines;
                 ++more) {
                if (table.Step())
                    record.SeeLine(table.client(), table.game());
            }
            mirror.Sync();
            showFelt();
            if (record.HandsEnded() != handsEnded) {
                handsEnded = record.HandsEnded();
                handStart = GetTickCount();
            }
            // Between hands, the next line deals the next one: it waits until this one has
            // been on the table for the least time.
            if (!table.game().HandUnderWay())
                nextHandAt = handStart + static_cast<DWORD>(options.handMs);
            if (options.hands > 0 && record.HandsEnded() >= options.hands) {
                playing = false;
                if (!options.record.empty()) {
                    try {
                        sim::SaveGameRecord(record.record(), options.record);
                    } catch (const std::exception& error) {
                        std::fprintf(stderr, "%s\n", error.what());
                        return 1;
                    }
                }
                std::printf("done %llu\n", static_cast<unsigned long long>(record.HandsEnded()));
                std::fflush(stdout);
            }
            if (options.lines > 0 && table.client().LinesShown() >= options.lines) {
                playing = false;
                std::printf("held %llu\n",
                            static_cast<unsigned long long>(table.client().LinesShown()));
                std::fflush(stdout);
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
