#pragma once

#include "platform/SimulatedDesktop.h"

#include <string>

namespace veltrano::platform {

// The windows the bridge tests read, built alike in the test and in the test bridge.
struct BridgeScene {
    WindowId table = 0;
    WindowId lobby = 0;
    WindowId hidden = 0;
    WindowId edit = 0;
    WindowId combo = 0;

    // A dealer text of about a megabyte, with control and high bytes in its first line.
    static std::string LongText() {
        std::string text = "Dealer: \xE9t\xE9 \x01\xFF\r\n";
        for (int line = 0; text.size() < (1u << 20); ++line)
            text += "Dealer: line " + std::to_string(line) + " of the hand\n";
        return text;
    }

    explicit BridgeScene(SimulatedDesktop& desktop) {
        lobby = desktop.CreateWindow("LobbyClass", "Lobby - Poker", {0, 0, 300, 200});
        hidden = desktop.CreateWindow("Popup", "hidden", {10, 10, 40, 40});
        desktop.SetShown(hidden, false);
        table = desktop.CreateWindow("TableClass", "Table 1 - $2/$4", {50, 60, 250, 180});
        edit = desktop.CreateChild(table, "RichEdit20A", LongText());
        desktop.CreateChild(table, "Static", "Trny: 5");
        combo = desktop.CreateChild(table, "ComboBox", "All");
        desktop.CreateChild(table, "RICHEDIT20A", "second");
        std::vector<Pixel> pixels(200 * 120);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<Pixel>((i * 2654435761u) & 0x00FFFFFF);
        desktop.SetPixels(table, 200, 120, std::move(pixels));
    }
};

} // namespace veltrano::platform
