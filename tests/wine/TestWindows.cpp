// Shows the windows of TestScene.h for Win32DesktopCheck.exe to read from another process:
// prints "name=handle" for each, "screen=WIDTHxHEIGHT" and then "ready", and stays up for the
// given number of seconds (default 300) or until killed. Every top-level window answers
// RaiseMessage, CloseMessage and ShowMessage.

#include "TestScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <richedit.h>
#include <windows.h>

using namespace veltrano::wine;

namespace {

// The painted pattern of each pixel window, as the DIB pixels 0x00RRGGBB.
std::map<HWND, std::vector<std::uint32_t>> g_patterns;

// Turns PatternPixel's 0x00BBGGRR into the DIB's 0x00RRGGBB by swapping the outer colour bytes.
// Seed 1 at (0, 0) gives 0x00DA1432, stored as 0x003214DA. Rows run from the top, so pixel (x, y)
// is at index y * width + x.
std::vector<std::uint32_t> PatternBits(int seed, int width, int height) {
    std::vector<std::uint32_t> bits;
    bits.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t bgr = PatternPixel(seed, x, y);
            bits.push_back(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF));
        }
    }
    return bits;
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    auto it = g_patterns.find(window);
    if (it != g_patterns.end()) {
        RECT client;
        GetClientRect(window, &client);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.right;
        // A negative height marks the rows as running from the top down, the order PatternBits
        // stores them in; a positive one would show the pattern upside down.
        info.bmiHeader.biHeight = -client.bottom;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, client.right, client.bottom, 0, 0, 0, client.bottom,
                          it->second.data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(window, &paint);
}

// The three request messages return 1, so a sender can tell a handled request from the 0 that an
// unknown message usually gets.
LRESULT CALLBACK TopLevelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case RaiseMessage:
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // RDW_UPDATENOW repaints before the call returns, so a program that sent RaiseMessage
        // finds the window already painted when it gets its answer.
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return 1;
    case CloseMessage:
        // Windows lets only the thread that created a window destroy it, so another process has to
        // ask by message. No quit message is posted, and the program stays up.
        DestroyWindow(window);
        return 1;
    case ShowMessage:
        ShowWindow(window, static_cast<int>(wParam));
        return 1;
    case WM_ERASEBKGND:
        // Reports the background as erased, so the class brush never shows through before the
        // pattern is painted.
        if (g_patterns.count(window) != 0)
            return 1;
        break;
    case WM_PAINT:
        if (g_patterns.count(window) != 0) {
            Paint(window);
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Answers WM_GETTEXT with bytes that hold a zero, as WM_GETTEXT allows.
LRESULT CALLBACK ZeroTextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETTEXTLENGTH:
        return ZeroTextLength;
    case WM_GETTEXT: {
        // wParam is the buffer size with room for the terminator; at 0 there is no room even for
        // that, and wParam - 1 below would wrap round.
        if (wParam == 0)
            return 0;
        // ZeroTextLength is 9, counting the inner zero. A buffer of 5 gets 4 bytes, "abc" and the
        // zero, then the terminator at index 4, and the answer is 4.
        const std::size_t count = std::min<std::size_t>(ZeroTextLength, wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), ZeroText, count);
        reinterpret_cast<char*>(lParam)[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window whose thread stops answering on request, as a hung program does.
LRESULT CALLBACK HangingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HangMessage) {
        SetWindowTextA(window, "asleep");
        // Sleeping inside the window procedure keeps this thread from taking any message for 3000
        // ms, and whoever used SendMessage waits that long for the reply.
        Sleep(HangMs);
        SetWindowTextA(window, "awake");
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Register(const char* name, WNDPROC proc) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // The added 1 is the Win32 convention for passing a system colour in place of a brush handle.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = name;
    if (RegisterClassA(&windowClass) == 0) {
        std::fprintf(stderr, "cannot register window class %s\n", name);
        std::exit(2);
    }
}

// Ends the program with code 2 on failure, so callers use the handle without checking it. The box
// is the outer size: in screen coordinates for a top-level window, in the parent's client area for
// a child.
HWND Create(DWORD style, const char* className, const std::string& title, Box box,
            HWND parent = nullptr) {
    HWND window = CreateWindowExA(0, className, title.c_str(), style, box.x, box.y, box.width,
                                  box.height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "cannot create a window of class %s\n", className);
        std::exit(2);
    }
    return window;
}

void Print(const char* name, HWND window) {
    std::printf("%s=0x%llx\n", name,
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
}

void Show(HWND window) {
    ShowWindow(window, SW_SHOW);
    // Paints at once, because main does not reach its message loop until all the windows exist.
    UpdateWindow(window);
}

// The pattern has to be stored between Create and Show, since Show paints immediately and
// TopLevelProc looks the window up in g_patterns. WS_POPUP adds no border, so the client area has
// exactly the size of the box and of the pixel vector.
HWND CreatePixelWindow(const char* className, Box box, int seed) {
    HWND window = Create(WS_POPUP, className, className, box);
    g_patterns[window] = PatternBits(seed, box.width, box.height);
    Show(window);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 300;
    // Loading this library registers the RICHEDIT50W class that the chat child needs.
    if (LoadLibraryA("Msftedit.dll") == nullptr) {
        std::fprintf(stderr, "cannot load Msftedit.dll\n");
        return 2;
    }
    for (const char* name :
         {LobbyClass, TableClass, PixelsAClass, PixelsBClass, CornerClass, EdgeClass})
        Register(name, TopLevelProc);
    Register(ZeroTextClass, ZeroTextProc);
    Register(HangingClass, HangingProc);

    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);

    // The lobby, the table and its children, then the pixel windows: each shown window goes
    // on top of the ones before it.
    HWND lobby =
        Create(WS_OVERLAPPEDWINDOW, LobbyClass, LobbyTitle(), LobbyBox(screenWidth, screenHeight));
    Show(lobby);
    // Created hidden, and shown only after its children have their texts, so that its first
    // painting is complete.
    HWND table = Create(WS_POPUP, TableClass, TableTitle, TableBox(screenWidth, screenHeight));
    const DWORD child = WS_CHILD | WS_VISIBLE;
    HWND static0 = Create(child, "Static", StaticTexts[0], StaticBoxes[0], table);
    HWND chat =
        Create(child | ES_MULTILINE | ES_READONLY | WS_VSCROLL, "RICHEDIT50W", "", ChatBox, table);
    HWND static1 = Create(child, "Static", StaticTexts[1], StaticBoxes[1], table);
    HWND combo = Create(child | CBS_DROPDOWN | WS_VSCROLL, "ComboBox", "", DropDownBox, table);
    HWND static2 = Create(child, "Static", StaticTexts[2], StaticBoxes[2], table);
    HWND zeroText = Create(child, ZeroTextClass, "", ZeroTextBox, table);
    // Makes room before the text goes in: 16 << 20 is 16,777,216 characters, sixteen times the
    // 1,048,576 of ChatText.
    SendMessageA(chat, EM_EXLIMITTEXT, 0, 16 << 20);
    SetWindowTextA(chat, ChatText().c_str());
    for (const char* item : ComboItems)
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    // A CBS_DROPDOWN combo box makes its own edit child, whose handle can only be had by searching
    // for it.
    HWND comboEdit = FindWindowExA(combo, nullptr, "Edit", nullptr);
    Show(table);
    HWND pixelsA =
        CreatePixelWindow(PixelsAClass, PixelsABox(screenWidth, screenHeight), PixelsASeed);
    // Shown after A, B covers A where they overlap: x from 840 to 920 and y from 160 to 220, until
    // A is raised.
    HWND pixelsB =
        CreatePixelWindow(PixelsBClass, PixelsBBox(screenWidth, screenHeight), PixelsBSeed);
    HWND corner = CreatePixelWindow(CornerClass, CornerBox(screenWidth, screenHeight), CornerSeed);
    // On a 1920x1080 screen the box starts at (1888, 1056), so only its top-left 32x24 pixels are
    // on the screen.
    HWND edge = CreatePixelWindow(EdgeClass, EdgeBox(screenWidth, screenHeight), EdgeSeed);

    // The hanging window has a thread of its own, so that the others keep answering while it
    // sleeps.
    HWND hanging = nullptr;
    HANDLE hangingReady = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread hangingThread([&] {
        // Created inside the thread because a window's messages go to the thread that made it.
        // Nothing here shows it.
        hanging = CreateWindowExA(0, HangingClass, "awake", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        SetEvent(hangingReady);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
    });
    // hanging is written by the other thread, so it may be read only after this wait.
    WaitForSingleObject(hangingReady, INFINITE);

    Print("lobby", lobby);
    Print("table", table);
    Print("static0", static0);
    Print("chat", chat);
    Print("static1", static1);
    Print("combo", combo);
    Print("comboEdit", comboEdit);
    Print("static2", static2);
    Print("zeroText", zeroText);
    Print("pixelsA", pixelsA);
    Print("pixelsB", pixelsB);
    Print("corner", corner);
    Print("edge", edge);
    Print("hanging", hanging);
    std::printf("screen=%dx%d\nready\n", screenWidth, screenHeight);
    // Output to a pipe is buffered in full, and the reader would not see "ready" while the loop
    // below runs.
    std::fflush(stdout);

    // With no window given, the timer message arrives in this thread's queue with a null hwnd,
    // which tells it from timers that belong to the controls.
    SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr)
            break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The hanging window's thread is still in its loop; leaving ends the process and it with it.
    std::fflush(stdout);
    // _Exit runs no destructors; that of hangingThread, still joinable, would call std::terminate.
    // It need not flush stdout either, hence the call before it.
    std::_Exit(0);
}
