#pragma once

#include "capture/CaptureState.h"
#include "platform/Desktop.h"

#include <string>
#include <string_view>

namespace veltrano::db {
struct DataTables;
}
namespace veltrano::platform {
class UserPrompt;
}

namespace veltrano::capture {

inline constexpr const char* TableMarker = "Good Luck";
inline constexpr const char* PrimaTableClass = "POPUP_INT_DLG_WINDOW";
inline constexpr const char* ParadiseLoginHint =
    "Please log in to Paradise Poker and open the stats window (click on the % square)";

// The topmost table window of a supported client, or 0. A window of the Prima dialog class is
// a Prima table; a title with the marker and without "Lobby"/"lobby" a Party table; a title
// with "(connected from" and without "Lobby" a Paradise table. Sets `family` when one is found.
platform::WindowId FindTableWindow(const platform::Desktop& desktop, std::string_view marker,
                                   RoomFamily& family);

// Whether the screen does not show the table window whole, so that its pixels cannot be read:
// the window is missing, hidden or minimised, or a shown top-level window above it in the Z
// order overlaps its rectangle. Windows below the table are not looked at.
bool TableCovered(const platform::Desktop& desktop, platform::WindowId tableWindow);

// The first top-level window, topmost first, whose title contains part; 0 if none.
platform::WindowId FindWindowByTitle(const platform::Desktop& desktop, std::string_view part);

// The user's alias cut from the table title (Paradise: from the "Stats for" window), trimmed.
// Finds the table window again (sets state.tableWindow and state.roomFamily). A non-empty alias
// is written into the user's row of the database; an empty one is replaced by the stored one.
// At Paradise without a stats window the log-in hint is shown once until re-armed.
std::string ReadHeroAlias(const platform::Desktop& desktop, CaptureState& state,
                          db::DataTables& tables, platform::UserPrompt& prompt);

// The table's name cut from its title by family; empty when a marker is missing.
std::string CutTableName(std::string_view title, RoomFamily family);

// The text of the table window's fourth "Static" child; empty when it has none.
std::string ReadTableStatus(const platform::Desktop& desktop, platform::WindowId tableWindow);

// The big blind of a tournament table: the number between the status text's first "(" and
// first "/" (1 when that is not a number), doubled when the title holds "NL".
double TournamentBlind(const platform::Desktop& desktop, platform::WindowId tableWindow);

} // namespace veltrano::capture
