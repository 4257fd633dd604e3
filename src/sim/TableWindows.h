#pragma once

#include "capture/CaptureState.h"
#include "capture/TableDiscovery.h"
#include "platform/SimulatedDesktop.h"

#include <string>

namespace veltrano::sim {

// A client's table window as a room family's client opens it.
struct TableWindowSpec {
    capture::RoomFamily room = capture::RoomFamily::Prima;
    std::string title;
    std::string status;   // the table's status text (a tournament's holds "Trny:")
    std::string chatMode; // the chat-mode selector's text; no selector when empty
    std::string alias;    // Paradise: the name in the client's "Stats for" window; none when empty
    platform::Rect rect{};
};

// The windows opened for a table, 0 where the family has none.
struct TableWindows {
    platform::WindowId table = 0;
    platform::WindowId dealer = 0;   // the dealer-text control
    platform::WindowId chatMode = 0; // the chat-mode combo box
    platform::WindowId status = 0;   // the fourth "Static" child
    platform::WindowId stats = 0;    // Paradise's "Stats for NAME" window
};

// The window class of a family's table window: Prima's dialog class, which table discovery
// knows it by; the others are found by their titles.
inline const char* TableWindowClass(capture::RoomFamily room) {
    switch (room) {
    case capture::RoomFamily::Prima:
        return capture::PrimaTableClass;
    case capture::RoomFamily::Party:
        return "PartyTable";
    case capture::RoomFamily::Paradise:
        break;
    }
    return "ParadiseTable";
}

// Opens a table window with the children the family's client has, in its creation order: the
// dealer-text control (Prima "RichEdit20A", Party "RichEdit", Paradise the second "edit" after
// the players' chat box), the chat-mode combo box, and four "Static" texts of which the fourth
// is the status. Paradise's "Stats for" window opens beneath the table, which stays on top.
inline TableWindows OpenTableWindows(platform::SimulatedDesktop& desktop,
                                     const TableWindowSpec& spec) {
    using capture::RoomFamily;
    TableWindows windows;
    windows.table = desktop.CreateWindow(TableWindowClass(spec.room), spec.title, spec.rect);
    switch (spec.room) {
    case RoomFamily::Prima:
        windows.dealer = desktop.CreateChild(windows.table, "RichEdit20A");
        break;
    case RoomFamily::Party:
        windows.dealer = desktop.CreateChild(windows.table, "RichEdit");
        break;
    case RoomFamily::Paradise:
        desktop.CreateChild(windows.table, "edit"); // the players' chat box
        windows.dealer = desktop.CreateChild(windows.table, "edit");
        break;
    }
    if (!spec.chatMode.empty())
        windows.chatMode = desktop.CreateChild(windows.table, "ComboBox", spec.chatMode);
    for (int i = 1; i <= 4; ++i) {
        const platform::WindowId child =
            desktop.CreateChild(windows.table, "Static", i == 4 ? spec.status : std::string());
        if (i == 4)
            windows.status = child;
    }
    if (spec.room == RoomFamily::Paradise && !spec.alias.empty()) {
        windows.stats = desktop.CreateWindow("StatsWindow", "Stats for " + spec.alias);
        desktop.Raise(windows.table);
    }
    return windows;
}

} // namespace veltrano::sim
