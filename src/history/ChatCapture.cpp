#include "history/ChatCapture.h"

#include "db/LineStore.h"

namespace veltrano::history {

platform::WindowId FindNthChild(const platform::Desktop& desktop, platform::WindowId parent,
                                std::string_view className, int n) {
    if (!desktop.IsWindow(parent))
        return 0;
    platform::WindowId child = 0;
    for (int found = 0; found < n; ++found) {
        child = desktop.FindChild(parent, child, className);
        if (child == 0)
            return 0;
    }
    return child;
}

std::string GetChildText(const platform::Desktop& desktop, platform::WindowId parent,
                         std::string_view className, std::size_t limit) {
    const platform::WindowId child = desktop.FindChild(parent, 0, className);
    if (child == 0)
        return {};
    return desktop.GetText(child, limit == 0 ? WholeTextLimit : limit);
}

std::string CaptureDealerText(const platform::Desktop& desktop, platform::WindowId tableWindow,
                              capture::RoomFamily family, db::LineStore& lines) {
    std::string title = desktop.WindowTitle(tableWindow);
    std::string text;
    switch (family) {
    case capture::RoomFamily::Prima:
        text = GetChildText(desktop, tableWindow, "RichEdit20A", 0);
        break;
    case capture::RoomFamily::Party:
        text = GetChildText(desktop, tableWindow, "richedit", 0);
        break;
    case capture::RoomFamily::Paradise:
        text = desktop.GetText(FindNthChild(desktop, tableWindow, "edit", 2), ParadiseTextLimit);
        break;
    }
    lines.ReplaceText(text);
    return title;
}

std::string ReadChatMode(const platform::Desktop& desktop, platform::WindowId tableWindow) {
    return GetChildText(desktop, tableWindow, "ComboBox", 65535);
}

void OpenChatModeList(platform::Desktop& desktop, platform::WindowId tableWindow) {
    const platform::WindowId combo = FindNthChild(desktop, tableWindow, "ComboBox", 1);
    if (combo != 0)
        desktop.ShowDropDown(combo);
}

} // namespace veltrano::history
