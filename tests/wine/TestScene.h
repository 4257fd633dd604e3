#pragma once

// The windows that TestWindows.exe shows and Win32DesktopCheck.exe reads: their classes,
// titles, places, texts and painted pixels, computed the same way in both programs.

#include <cstdint>
#include <string>

namespace veltrano::wine {

inline constexpr const char* LobbyClass = "VeltranoTestLobby";
inline constexpr const char* TableClass = "VeltranoTestTable";
inline constexpr const char* PixelsAClass = "VeltranoTestPixelsA";
inline constexpr const char* PixelsBClass = "VeltranoTestPixelsB";
inline constexpr const char* CornerClass = "VeltranoTestCorner";
inline constexpr const char* EdgeClass = "VeltranoTestEdge";
inline constexpr const char* ZeroTextClass = "VeltranoTestZeroText";
inline constexpr const char* HangingClass = "VeltranoTestHanging";

// Requests the test program's windows answer: raise to the top of the Z order, close, and
// show, hide or minimise.
inline constexpr unsigned RaiseMessage = 0x8000 + 1; // WM_APP + 1
inline constexpr unsigned CloseMessage = 0x8000 + 2; // WM_APP + 2
// The hanging window's thread stops answering for HangMs when it gets this message: its title
// reads "asleep" meanwhile and "awake" before and after.
inline constexpr unsigned HangMessage = 0x8000 + 3; // WM_APP + 3
inline constexpr unsigned HangMs = 3000;
// A top-level window calls ShowWindow on itself with the command in wParam (SW_HIDE,
// SW_MINIMIZE, SW_RESTORE, ...).
inline constexpr unsigned ShowMessage = 0x8000 + 4; // WM_APP + 4

inline constexpr const char* TableTitle = "Table 12 - $2/$4 Fixed Limit Hold'em";
inline constexpr const char* StaticTexts[] = {"Pot: $12.50", "Hero", "Dealer: $0.25 rake"};
inline constexpr const char* ComboItems[] = {"Hold'em $2/$4", "Hold'em $5/$10", "Omaha $1/$2"};

// The zero-text window answers WM_GETTEXT with these bytes, a zero inside.
inline constexpr char ZeroText[] = "abc\0defgh";
inline constexpr std::size_t ZeroTextLength = sizeof ZeroText - 1;

// A title longer than any title the desktop hands out, with a Windows-1252 letter.
inline std::string LobbyTitle() {
    std::string title = "Caf\xE9 lobby - $0.50/$1 tables - ";
    for (int i = 0; title.size() < 300; ++i)
        title += static_cast<char>('a' + i % 26);
    return title;
}

// Exactly 1 MiB of dealer lines, each ending in \r\n.
inline std::string ChatText() {
    constexpr std::size_t Size = 1 << 20;
    std::string text;
    text.reserve(Size);
    for (int i = 0;; ++i) {
        std::string line = "Dealer: Player" + std::to_string(i % 10 * 7919 + i) + " raises to $" +
                           std::to_string(i % 97) + "." + std::to_string(10 + i % 90) + "\r\n";
        if (text.size() + line.size() + 16 > Size)
            break;
        text += line;
    }
    text += "Dealer: end ";
    text.append(Size - text.size() - 2, '.');
    text += "\r\n";
    return text;
}

struct Box {
    int x, y, width, height;
};

// Places on a screen of the given size. The pixel windows and the lobby lie apart from the
// table; A and B overlap; the corner window touches the top-left corner of the screen and the
// edge window reaches past its bottom-right corner.
inline Box LobbyBox(int, int) {
    return {100, 610, 400, 120};
}
inline Box TableBox(int, int) {
    return {100, 100, 640, 480};
}
inline Box PixelsABox(int, int) {
    return {760, 100, 160, 120};
}
inline Box PixelsBBox(int, int) {
    return {840, 160, 160, 120};
}
inline Box CornerBox(int, int) {
    return {0, 0, 64, 48};
}
inline Box EdgeBox(int screenWidth, int screenHeight) {
    return {screenWidth - 32, screenHeight - 24, 64, 48};
}

// Children of the table, in creation order, at places in the table.
inline constexpr Box StaticBoxes[] = {{20, 20, 120, 20}, {20, 300, 120, 20}, {160, 300, 160, 20}};
inline constexpr Box ChatBox = {20, 50, 400, 200};
inline constexpr Box DropDownBox = {440, 50, 180, 160}; // the height holds the list
inline constexpr Box ZeroTextBox = {440, 300, 100, 20};

// The colour a pixel window shows at (x, y) of its client area, as 0x00BBGGRR: every pixel
// of a window differs from its neighbours, and red differs from blue.
inline std::uint32_t PatternPixel(int seed, int x, int y) {
    const std::uint32_t r = static_cast<std::uint32_t>(x * 3 + seed * 50) & 0xFF;
    const std::uint32_t g = static_cast<std::uint32_t>(y * 5 + seed * 20) & 0xFF;
    const std::uint32_t b = static_cast<std::uint32_t>(x + y * 7 + seed * 90 + 128) & 0xFF;
    return (b << 16) | (g << 8) | r;
}

inline constexpr int PixelsASeed = 1;
inline constexpr int PixelsBSeed = 2;
inline constexpr int CornerSeed = 3;
inline constexpr int EdgeSeed = 4;

} // namespace veltrano::wine
