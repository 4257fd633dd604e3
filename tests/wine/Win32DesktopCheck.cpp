// Reads the windows that TestWindows.exe shows, from another process, through
// platform::Win32Desktop, and checks every Desktop operation against what that program made.
// Arguments: the "name=0x..." lines TestWindows.exe printed. Prints one line per check and
// exits with 1 when any failed. The only other Win32 calls here ask the test program to raise,
// close, show, hide or minimise a window and look at whether the drop-down list shows.

#include "TestScene.h"
#include "capture/TableDiscovery.h"
#include "platform/win32/Win32Desktop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

using namespace veltrano::wine;
using veltrano::platform::Pixel;
using veltrano::platform::Rect;
using veltrano::platform::Win32Desktop;
using veltrano::platform::WindowId;

namespace {

// Raised only by Check and read once at the end of main, where it decides the exit code.
int g_failures = 0;

// A failed check is counted and the run goes on, so one run reports all failures it reaches. The
// flush after each line keeps the finished results visible even if a later call blocks or the
// process dies.
void Check(bool ok, const std::string& what) {
    std::printf("%s  %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok)
        ++g_failures;
}

std::string Hex(WindowId window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
    return text;
}

// Shortens only what is printed; the checks compare the whole strings. A text of 61 bytes shows
// its first 40 and then "(61 bytes)", so two long texts that differ late can look alike in a FAIL
// line.
std::string Quote(const std::string& text) {
    return text.size() <= 60
               ? "\"" + text + "\""
               : "\"" + text.substr(0, 40) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

// Waits for a condition that another process brings about: the repaint after a raise, the
// drop-down list showing. Gives up after five seconds.
bool WaitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the clock, so it runs at least once and once more after the
    // last sleep. Callers that store a value from inside the condition therefore hold the result
    // of the latest attempt, even on a timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Sends rather than posts, so on success the receiver has handled the message by the time this
// returns; the Z order checks after a raise rely on that. SMTO_ABORTIFHUNG and the 5000 ms limit
// keep a stuck receiver from blocking the run. The outcome is not reported here: a request that
// failed shows up in the checks that follow it.
void Request(WindowId window, unsigned message, WPARAM wParam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)), message,
                        wParam, 0, SMTO_ABORTIFHUNG, 5000, &result);
}

// Right and bottom are exclusive: a box at (10,20) of size 30 by 40 becomes (10,20)-(40,60).
Rect ToRect(Box box) {
    return {box.x, box.y, box.x + box.width, box.y + box.height};
}

// Child boxes are relative to the parent, window rectangles are in screen coordinates. Adding the
// parent's corner is right only while the parent's client area starts at that corner, with no
// border or caption before it.
Rect Offset(Box child, Box parent) {
    return ToRect({parent.x + child.x, parent.y + child.y, child.width, child.height});
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// Lists the pixels row by row from the top, each row left to right, the order in which
// CapturePixels is expected to return them. The function gets screen coordinates, which may be
// negative. FirstDifference turns an index back into a position on the strength of this order.
std::vector<Pixel> Expected(const Rect& area, const std::function<Pixel(int, int)>& at) {
    std::vector<Pixel> pixels;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            pixels.push_back(at(x, y));
    }
    return pixels;
}

std::string FirstDifference(const Rect& area, const std::vector<Pixel>& got,
                            const std::vector<Pixel>& want) {
    // Compared first because the loop below indexes both lists with the same i.
    if (got.size() != want.size())
        return "; got " + std::to_string(got.size()) + " pixels, want " +
               std::to_string(want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            char text[96];
            // Index to screen position: in the area (-8,-6)-(40,30) the width is 48, so index 100
            // is column 4 of row 2, which is the point (-4,-4).
            const int width = area.Width();
            std::snprintf(text, sizeof text, "; at (%d,%d) got %06x, want %06x",
                          area.left + static_cast<int>(i % width),
                          area.top + static_cast<int>(i / width), got[i], want[i]);
            return text;
        }
    }
    return {};
}

void CheckCapture(const Win32Desktop& desktop, const std::string& what, const Rect& area,
                  const std::function<Pixel(int, int)>& at) {
    const std::vector<Pixel> want = Expected(area, at);
    std::vector<Pixel> got;
    // Captures again until the picture matches, since a raised window may repaint some time after
    // the raise was handled. The last capture stays in `got`, and the failure message describes
    // that one.
    const bool ok = WaitFor([&] {
        got = desktop.CapturePixels(area);
        return got == want;
    });
    Check(ok, "CapturePixels " + Describe(area) + ": " + what +
                  (ok ? "" : FirstDifference(area, got, want)));
}

// Half-open like the rectangles: the column at x + width and the row at y + height are already
// outside.
bool Inside(Box box, int x, int y) {
    return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

// Whether `windows` appear in this order (topmost first) among all top-level windows.
bool InZOrder(const std::vector<WindowId>& all, const std::vector<WindowId>& windows) {
    std::vector<std::ptrdiff_t> places;
    for (WindowId window : windows) {
        // Other windows may stand between the wanted ones, so the desktop's own windows do not
        // disturb the check. A wanted window that is absent fails it.
        auto it = std::ranges::find(all, window);
        if (it == all.end())
            return false;
        places.push_back(it - all.begin());
    }
    // is_sorted lets equal neighbours pass, so adjacent_find rejects them: places 2, 5, 9 pass,
    // while 2, 9, 5 and 2, 2, 5 fail.
    return std::ranges::is_sorted(places) && std::ranges::adjacent_find(places) == places.end();
}

// Keeps the order of `all` but leaves out windows without a name, so a failure message shows just
// the test windows in the order found.
std::string Names(const std::vector<WindowId>& all, const std::map<WindowId, std::string>& names) {
    std::string text;
    for (WindowId window : all) {
        auto it = names.find(window);
        if (it != names.end())
            text += (text.empty() ? "" : " ") + it->second;
    }
    return text;
}

} // namespace

// Returns 2 when the arguments are incomplete, before any check runs. The sections after that
// share the same live windows and depend on their order: each starts from the Z order and
// visibility that the earlier ones left, and the last one closes windows for good.
int main(int argc, char** argv) {
    std::map<std::string, WindowId> handle;
    int screenWidth = 0;
    int screenHeight = 0;
    for (int i = 1; i < argc; ++i) {
        // "table=0x1a2" gives the name "table" and the value 0x1a2; base 16 accepts the 0x prefix.
        // Arguments without "=" are skipped. A value that is no number becomes 0 and is caught by
        // the test for missing handles below.
        const std::string argument = argv[i];
        const auto equals = argument.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = argument.substr(0, equals);
        const std::string value = argument.substr(equals + 1);
        if (name == "screen")
            std::sscanf(value.c_str(), "%dx%d", &screenWidth, &screenHeight);
        else
            handle[name] = std::strtoull(value.c_str(), nullptr, 16);
    }
    for (const char* name :
         {"lobby", "table", "static0", "chat", "static1", "combo", "comboEdit", "static2",
          "zeroText", "pixelsA", "pixelsB", "corner", "edge", "hanging"}) {
        // Looking up an absent name inserts it with 0, so a missing argument and a zero handle are
        // refused alike. The tables below use 0 for "nothing found", so no real window may carry
        // it.
        if (handle[name] == 0) {
            std::fprintf(stderr, "no handle for %s among the arguments\n", name);
            return 2;
        }
    }
    // Both sizes stay 0 when the screen argument is missing or does not parse. The boxes below and
    // the off-screen captures are worked out from them.
    if (screenWidth <= 0 || screenHeight <= 0) {
        std::fprintf(stderr, "no screen=WxH among the arguments\n");
        return 2;
    }
    const WindowId lobby = handle["lobby"], table = handle["table"], chat = handle["chat"],
                   combo = handle["combo"], comboEdit = handle["comboEdit"],
                   zeroText = handle["zeroText"], pixelsA = handle["pixelsA"],
                   pixelsB = handle["pixelsB"], corner = handle["corner"], edge = handle["edge"],
                   hanging = handle["hanging"];
    const WindowId statics[] = {handle["static0"], handle["static1"], handle["static2"]};
    // The reverse of `handle`, used only to make messages readable. A window that is not in it is
    // printed as its number, so a search that found nothing reads 0x0.
    std::map<WindowId, std::string> names;
    for (const auto& [name, window] : handle)
        names[window] = name;
    auto name = [&](WindowId window) {
        auto it = names.find(window);
        return it == names.end() ? Hex(window) : it->second;
    };

    Win32Desktop desktop;
    const Box tableBox = TableBox(screenWidth, screenHeight);
    const Box lobbyBox = LobbyBox(screenWidth, screenHeight);
    const Box aBox = PixelsABox(screenWidth, screenHeight);
    const Box bBox = PixelsBBox(screenWidth, screenHeight);
    const Box cornerBox = CornerBox(screenWidth, screenHeight);
    const Box edgeBox = EdgeBox(screenWidth, screenHeight);

    std::puts("-- finding top-level windows by class");
    // The second member is the window wanted, with 0 meaning that no window may be found.
    const std::pair<const char*, WindowId> byClass[] = {
        {LobbyClass, lobby},
        {TableClass, table},
        {PixelsAClass, pixelsA},
        {PixelsBClass, pixelsB},
        {CornerClass, corner},
        {EdgeClass, edge},
        {HangingClass, hanging},
        {"VeltranoTestNoSuchClass", 0},
        {"", 0},
        // Only the exact spelling counts.
        {"veltranotesttable", 0},
        {"VELTRANOTESTLOBBY", 0},
        // A child's class is not a top-level window's.
        {ZeroTextClass, 0}};
    for (const auto& [className, want] : byClass) {
        const WindowId got = desktop.FindWindowOfClass(className);
        Check(got == want, "FindWindowOfClass(\"" + std::string(className) + "\") = " + name(got) +
                               ", want " + name(want));
    }

    std::puts("-- titles and classes");
    // The lobby's title is expected cut to MaxTitleLength. The hanging window's entry holds only
    // before the text section below makes it change its title.
    const std::pair<WindowId, std::string> titles[] = {
        {table, TableTitle},
        {lobby, LobbyTitle().substr(0, veltrano::platform::MaxTitleLength)},
        {statics[0], StaticTexts[0]},
        {statics[2], StaticTexts[2]},
        {pixelsA, PixelsAClass},
        {hanging, "awake"},
    };
    for (const auto& [window, want] : titles) {
        const std::string got = desktop.WindowTitle(window);
        Check(got == want,
              "WindowTitle(" + name(window) + ") = " + Quote(got) + ", want " + Quote(want));
    }
    // The class as the control's library registered it: Wine's Msftedit.dll spells the rich
    // edit's class RichEdit50W (richedit.h names it RICHEDIT50W).
    const std::pair<WindowId, std::string> classes[] = {
        {lobby, LobbyClass}, {table, TableClass}, {statics[1], "Static"},    {chat, "RichEdit50W"},
        {combo, "ComboBox"}, {comboEdit, "Edit"}, {zeroText, ZeroTextClass}, {edge, EdgeClass},
    };
    for (const auto& [window, want] : classes) {
        const std::string got = desktop.WindowClass(window);
        Check(got == want,
              "WindowClass(" + name(window) + ") = " + Quote(got) + ", want " + Quote(want));
    }

    std::puts("-- children by class, in creation order, without regard to case");
    // `after` is the child to continue from, with 0 meaning from the first one. `want` is 0 when
    // no further child matches.
    struct ChildCase {
        WindowId parent, after;
        const char* className;
        WindowId want;
    };
    // The first four rows walk the chain as a caller would, feeding each result back in as
    // `after`: static 0, static 1, static 2, then 0 for the end. The varied spelling shows that
    // case does not count here, unlike in FindWindowOfClass.
    const ChildCase children[] = {
        {table, 0, "Static", statics[0]},
        {table, statics[0], "Static", statics[1]}, // past the rich edit between them
        {table, statics[1], "static", statics[2]},
        {table, statics[2], "STATIC", 0},
        {table, 0, "richedit50w", chat},
        {table, chat, "RICHEDIT50W", 0},
        {table, 0, "COMBOBOX", combo},
        {table, 0, "Edit", 0}, // the combo box's edit is a grandchild
        {combo, 0, "edit", comboEdit},
        {table, 0, "veltranotestzerotext", zeroText},
        {table, 0, "VeltranoTestNoSuchClass", 0},
        {table, 0, "", 0},
        {table, lobby, "Static", 0}, // `after` is no child of the table
        {lobby, 0, "Static", 0},
        {0, 0, TableClass, 0}, // no parent: not the top-level windows
    };
    for (const ChildCase& c : children) {
        const WindowId got = desktop.FindChild(c.parent, c.after, c.className);
        Check(got == c.want, "FindChild(" + name(c.parent) + ", " + name(c.after) + ", \"" +
                                 c.className + "\") = " + name(got) + ", want " + name(c.want));
    }

    std::puts("-- window texts");
    const std::string chatText = ChatText();
    // `limit` counts the terminating zero too, so at most limit - 1 bytes of text are wanted: 100
    // gives 99 bytes, 2 gives one, and both 1 and 0 give an empty string.
    struct TextCase {
        WindowId window;
        std::size_t limit;
        std::string want;
    };
    // The limit size + 1 is the smallest that still yields the whole chat. For a chat of 1000
    // bytes, size - 5 is a limit of 995 and the wanted text is the first 994 bytes.
    const TextCase texts[] = {
        {chat, 16 << 20, chatText},
        {chat, chatText.size() + 1, chatText},
        {chat, chatText.size() - 5, chatText.substr(0, chatText.size() - 6)},
        {chat, 100, chatText.substr(0, 99)},
        {chat, 2, chatText.substr(0, 1)},
        {chat, 1, ""},
        {chat, 0, ""},
        {statics[0], 256, StaticTexts[0]},
        {statics[1], 3, std::string(StaticTexts[1]).substr(0, 2)},
        {combo, 256, ComboItems[0]},
        {comboEdit, 256, ComboItems[0]},
        {table, 256, TableTitle},
        {zeroText, 256, "abc"}, // cut at the zero byte
        {zeroText, 3, "ab"},
    };
    for (const TextCase& c : texts) {
        const std::string got = desktop.GetText(c.window, c.limit);
        Check(got == c.want, "GetText(" + name(c.window) + ", " + std::to_string(c.limit) +
                                 ") = " + Quote(got) + ", want " + Quote(c.want));
    }
    {
        // The title is read without a message, so it tells whether the window has answered
        // meanwhile.
        const Win32Desktop impatient(std::chrono::milliseconds(300));
        // Posted, not sent: a send would wait for the very window that is about to stop answering.
        PostMessageA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(hanging)), HangMessage, 0,
                     0);
        // GetText must not be tried before the title says "asleep"; until then the window could
        // still answer it.
        Check(WaitFor([&] { return desktop.WindowTitle(hanging) == "asleep"; }),
              "the hanging window has stopped answering");
        const std::string got = impatient.GetText(hanging, 100);
        Check(got.empty(),
              "GetText of a window that does not answer = " + Quote(got) + ", want empty");
        // Proves that the empty result came from giving up. Had the call waited until the window
        // woke, the title would no longer read "asleep".
        Check(desktop.WindowTitle(hanging) == "asleep",
              "GetText gave up while the window was still not answering");
        // The order matters: the text is asked for only after the title is back to "awake". This
        // also leaves the window answering for the sections that follow.
        Check(WaitFor([&] { return desktop.WindowTitle(hanging) == "awake"; }) &&
                  desktop.GetText(hanging, 100) == "awake",
              "GetText reads the window once it answers again");
    }

    std::puts("-- window rectangles");
    const std::pair<WindowId, Rect> rects[] = {
        {lobby, ToRect(lobbyBox)},
        {table, ToRect(tableBox)},
        {statics[0], Offset(StaticBoxes[0], tableBox)},
        {chat, Offset(ChatBox, tableBox)},
        {zeroText, Offset(ZeroTextBox, tableBox)},
        {pixelsB, ToRect(bBox)},
        {edge, ToRect(edgeBox)}, // reaches past the screen
    };
    for (const auto& [window, want] : rects) {
        // The result is optional, and an empty one never equals a rectangle, so a window without a
        // rectangle fails the comparison.
        const auto got = desktop.WindowRect(window);
        Check(got == want, "WindowRect(" + name(window) + ") = " + (got ? Describe(*got) : "none") +
                               ", want " + Describe(want));
    }

    std::puts("-- Z order and screen pixels");
    // Turns screen coordinates into coordinates within the window: for a box at (100,50), the
    // screen point (107,53) asks for the pattern at (7,3). The inner lambda copies the box and
    // seed because it outlives this call.
    auto pattern = [](Box box, int seed) {
        return [box, seed](int x, int y) { return PatternPixel(seed, x - box.x, y - box.y); };
    };
    {
        // Topmost first. The order is read once, without waiting, so it must already be settled
        // here.
        const std::vector<WindowId> want = {edge, corner, pixelsB, pixelsA, table, lobby};
        const auto all = desktop.TopLevelWindows();
        Check(InZOrder(all, want),
              "TopLevelWindows lists the windows as shown, the last on top: " + Names(all, names));
    }
    // Where the two boxes overlap, B's pattern is wanted; in the rest of A's box, A's own. This
    // has to run before A is raised.
    CheckCapture(desktop, "window B lies over window A", ToRect(aBox), [&](int x, int y) {
        return Inside(bBox, x, y) ? pattern(bBox, PixelsBSeed)(x, y)
                                  : pattern(aBox, PixelsASeed)(x, y);
    });
    // The captures of A further down, whole and as a single pixel, need A on top from here on.
    Request(pixelsA, RaiseMessage);
    {
        // Only A moves to the front; the other five keep their order among themselves.
        const std::vector<WindowId> want = {pixelsA, edge, corner, pixelsB, table, lobby};
        const auto all = desktop.TopLevelWindows();
        Check(InZOrder(all, want), "TopLevelWindows after raising A: " + Names(all, names));
    }
    CheckCapture(desktop, "window A, raised, lies over window B", ToRect(bBox), [&](int x, int y) {
        return Inside(aBox, x, y) ? pattern(aBox, PixelsASeed)(x, y)
                                  : pattern(bBox, PixelsBSeed)(x, y);
    });
    CheckCapture(desktop, "window A whole", ToRect(aBox), pattern(aBox, PixelsASeed));
    // The smallest area there is, placed away from A's corner and with different offsets across
    // and down, so swapped or shifted coordinates would pick another spot in the pattern.
    CheckCapture(desktop, "one pixel of window A", {aBox.x + 7, aBox.y + 3, aBox.x + 8, aBox.y + 4},
                 pattern(aBox, PixelsASeed));
    // The area is 48 by 36, with its first 8 columns and first 6 rows off the screen. All 1728
    // pixels are still wanted, the missing ones as 0, so positions in the result do not shift.
    CheckCapture(desktop, "above and left of the screen black", {-8, -6, 40, 30},
                 [&](int x, int y) -> Pixel {
                     return x < 0 || y < 0 ? 0 : pattern(cornerBox, CornerSeed)(x, y);
                 });
    // The same rule at the opposite corner: 16 columns and 12 rows past the screen come back as 0,
    // though the edge window itself reaches out there.
    CheckCapture(
        desktop, "below and right of the screen black",
        {edgeBox.x, edgeBox.y, screenWidth + 16, screenHeight + 12}, [&](int x, int y) -> Pixel {
            return x >= screenWidth || y >= screenHeight ? 0 : pattern(edgeBox, EdgeSeed)(x, y);
        });
    // No part of the area touches the screen, yet 20 by 15 pixels, 300 zeros, are wanted rather
    // than an empty result.
    CheckCapture(desktop, "wholly off the screen black",
                 {screenWidth + 10, 10, screenWidth + 30, 25}, [](int, int) { return 0u; });
    // The first has no width; the second has its right and bottom before its left and top. Neither
    // needs WaitFor, as the answer does not depend on any repaint.
    for (const Rect& empty : {Rect{10, 10, 10, 50}, Rect{10, 10, 5, 5}}) {
        const auto got = desktop.CapturePixels(empty);
        Check(got.empty(), "CapturePixels " + Describe(empty) + " gives no pixels, got " +
                               std::to_string(got.size()));
    }
    // Puts the table below the other five test windows. The later checks that it is not covered
    // therefore also show that being above is not enough to count as covering.
    Request(lobby, RaiseMessage);
    {
        const std::vector<WindowId> want = {lobby, pixelsA, edge, corner, pixelsB, table};
        const auto all = desktop.TopLevelWindows();
        Check(InZOrder(all, want), "TopLevelWindows after raising the lobby: " + Names(all, names));
    }

    std::puts("-- the drop-down list");
    {
        // Looked up anew at each call instead of being kept, so the waits below always ask about
        // the list that exists at that moment.
        auto list = [&] { return desktop.FindWindowOfClass("ComboLBox"); };
        auto shown = [&] {
            return IsWindowVisible(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(list())));
        };
        // Without the test for 0, a list that was not found would pass as hidden, since no window
        // is not visible either.
        Check(list() != 0 && !shown(), "the combo box's list " + name(list()) + " is hidden");
        // Window 0 must be ignored. No result is checked; the call only has to return and leave
        // the next one working.
        desktop.ShowDropDown(0);
        desktop.ShowDropDown(combo);
        Check(WaitFor(shown), "ShowDropDown(combo) shows the list " + name(list()));
        const auto listRect = desktop.WindowRect(list());
        const auto comboRect = desktop.WindowRect(combo);
        // Both rectangles are tested before they are read. Bottom is exclusive, so equal values
        // mean that the list's first row lies directly under the combo box's last.
        Check(listRect && comboRect && listRect->top == comboRect->bottom &&
                  listRect->left == comboRect->left,
              "the list " + (listRect ? Describe(*listRect) : "none") +
                  " hangs from the combo box " + (comboRect ? Describe(*comboRect) : "none"));
        // The list is a top-level window of its own, above the table that it hangs over.
        Check(veltrano::capture::TableCovered(desktop, table),
              "TableCovered(table) is true while the list hangs over it");
        // The list has to be gone before the next section, which expects the table to be
        // uncovered.
        SendMessageA(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(combo)), CB_SHOWDROPDOWN,
                     FALSE, 0);
        Check(WaitFor([&] { return !shown(); }), "the list is hidden again");
    }

    std::puts("-- shown, hidden and minimised windows");
    {
        // Waits until IsShown gives the wanted answer, as the state may settle a little after the
        // request. `got` keeps the last answer for the message.
        auto shown = [&](WindowId window, bool want, const std::string& what) {
            bool got = !want;
            const bool ok = WaitFor([&] {
                got = desktop.IsShown(window);
                return got == want;
            });
            Check(ok,
                  "IsShown(" + name(window) + ") = " + (got ? "true" : "false") + " for " + what);
        };
        shown(table, true, "a shown window");
        shown(statics[0], true, "a shown child of a shown window");
        shown(hanging, false, "a window never shown");
        shown(0, false, "window 0");
        Check(!veltrano::capture::TableCovered(desktop, table),
              "TableCovered(table) is false: no shown window above overlaps it");

        Request(pixelsB, ShowMessage, SW_HIDE);
        shown(pixelsB, false, "hidden");
        // TopLevelWindows does not filter by visibility, so a caller looking for windows on the
        // screen has to ask IsShown as well.
        const auto all = desktop.TopLevelWindows();
        Check(std::ranges::find(all, pixelsB) != all.end(),
              "a hidden window stays among the top-level windows");
        Request(pixelsB, ShowMessage, SW_SHOW);
        shown(pixelsB, true, "shown again");

        Request(lobby, ShowMessage, SW_MINIMIZE);
        shown(lobby, false, "minimised");
        Request(lobby, ShowMessage, SW_RESTORE);
        shown(lobby, true, "restored");

        // A minimised table counts as covered whatever lies above it. It must be restored before
        // the hiding steps below, which start from a shown table.
        Request(table, ShowMessage, SW_MINIMIZE);
        shown(table, false, "minimised");
        Check(veltrano::capture::TableCovered(desktop, table),
              "TableCovered(table) is true while it is minimised");
        Request(table, ShowMessage, SW_RESTORE);
        shown(table, true, "restored");

        Request(table, ShowMessage, SW_HIDE);
        shown(table, false, "hidden");
        // The child itself was not hidden; it stops being shown because its parent is.
        shown(statics[0], false, "a shown child of a hidden window");
        Request(table, ShowMessage, SW_SHOW);
        shown(table, true, "shown again");
        Check(!veltrano::capture::TableCovered(desktop, table),
              "TableCovered(table) is false once it is shown again");
    }

    std::puts("-- closed and missing windows");
    // Closing the table also destroys its children, so the chat and static handles below go stale
    // without being closed themselves. Nothing after this point can use the table or the lobby as
    // open windows, which is why this section comes last.
    Request(lobby, CloseMessage);
    Request(table, CloseMessage);
    // Covers three kinds of dead handle: a closed top-level window, a child that went with its
    // parent, and 0. For each, the operations must give an empty result or 0 rather than old data.
    for (WindowId gone : {lobby, table, chat, statics[0], WindowId{0}}) {
        const std::string who = gone == 0 ? "window 0" : "closed " + name(gone);
        Check(!desktop.IsWindow(gone), "IsWindow is false for " + who);
        Check(!desktop.IsShown(gone), "IsShown is false for " + who);
        Check(desktop.WindowTitle(gone).empty(), "WindowTitle is empty for " + who);
        Check(desktop.WindowClass(gone).empty(), "WindowClass is empty for " + who);
        Check(desktop.GetText(gone, 1000).empty(), "GetText is empty for " + who);
        Check(!desktop.WindowRect(gone), "WindowRect is none for " + who);
        Check(desktop.FindChild(gone, 0, "Static") == 0, "FindChild finds nothing in " + who);
        const auto all = desktop.TopLevelWindows();
        Check(std::ranges::find(all, gone) == all.end(), "TopLevelWindows leaves out " + who);
    }
    Check(desktop.FindWindowOfClass(TableClass) == 0,
          "FindWindowOfClass finds no table once it is closed");
    // The counterpart to the loop above: an IsWindow that answered false for everything would pass
    // there but fail here.
    Check(desktop.IsWindow(pixelsB), "IsWindow is true for the open window B");

    std::printf("%d failed\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
