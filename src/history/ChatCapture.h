#pragma once

#include "capture/CaptureState.h"
#include "platform/Desktop.h"

#include <string>
#include <string_view>

namespace veltrano::db {
class LineStore;
}

namespace veltrano::history {

// The text limit that stands for "the whole text" of a rich edit control (1 MiB less one).
inline constexpr std::size_t WholeTextLimit = 1048575;
inline constexpr std::size_t ParadiseTextLimit = 65535;

// The n-th (from 1) direct child of parent with the class (letter case ignored), in creation
// order; 0 when there are fewer or parent is not a window.
platform::WindowId FindNthChild(const platform::Desktop& desktop, platform::WindowId parent,
                                std::string_view className, int n);

// The text of the first direct child of the class, read with the limit (0 stands for
// WholeTextLimit); empty when there is no such child.
std::string GetChildText(const platform::Desktop& desktop, platform::WindowId parent,
                         std::string_view className, std::size_t limit);

// Refills the line store with the dealer text of the table window, read from the family's
// control (Prima "RichEdit20A", Party "richedit", Paradise the second "edit"). Without such a
// control the store holds one empty line. Returns the window's title.
std::string CaptureDealerText(const platform::Desktop& desktop, platform::WindowId tableWindow,
                              capture::RoomFamily family, db::LineStore& lines);

// The text of the table window's chat-mode selector (its first "ComboBox" child).
std::string ReadChatMode(const platform::Desktop& desktop, platform::WindowId tableWindow);

// Opens the drop-down list of the chat-mode selector.
void OpenChatModeList(platform::Desktop& desktop, platform::WindowId tableWindow);

} // namespace veltrano::history
