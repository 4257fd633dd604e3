#pragma once

#include "platform/Desktop.h"

#include <optional>
#include <string>
#include <string_view>

namespace veltrano::capture {

// The client family of a table window: it chooses the dealer wording, the text control, the
// title cuts and the card images.
enum class RoomFamily : int { Prima = 0, Party = 1, Paradise = 2 };

// The family's name as the command lines take it and the reports write it.
constexpr std::string_view RoomFamilyName(RoomFamily family) {
    switch (family) {
    case RoomFamily::Prima:
        return "prima";
    case RoomFamily::Party:
        return "party";
    case RoomFamily::Paradise:
        return "paradise";
    }
    return {};
}

// The family of a name that RoomFamilyName gives; none for any other text.
constexpr std::optional<RoomFamily> RoomFamilyByName(std::string_view name) {
    for (const RoomFamily family : {RoomFamily::Prima, RoomFamily::Party, RoomFamily::Paradise}) {
        if (RoomFamilyName(family) == name)
            return family;
    }
    return std::nullopt;
}

inline constexpr const char* SearchingForPokerTable = "Searching for a poker table  |  ";
inline constexpr const char* SearchingForTable = "Searching for a table  |  ";
inline constexpr const char* UpdatingDatabase = "Updating database  |  ";
inline constexpr const char* PausedActivity = "Paused  |  ";
inline constexpr const char* TableCoveredOrMinimised =
    "Table covered or minimised: no cards read  |  ";

// The main window's status texts, as the capture tick leaves them.
struct StatusView {
    std::string staticText1 = SearchingForPokerTable; // connection state
    std::string staticText2;                          // activity
    std::string staticText3;                          // "#Games: N  |  "
    std::string scrolltext1;                          // the ticker line
    bool operator==(const StatusView&) const = default;
};

// Which of the main window's timers run. Logic that shows a modal box inside a tick turns the
// timers that could re-enter it off here; the app mirrors these flags onto its timers.
struct TimerState {
    bool timer1 = false;       // capture tick
    bool timer4 = true;        // periodic save
    bool timer5 = false;       // ticker
    bool saveandclose = false; // save and quit after closing
    bool operator==(const TimerState&) const = default;
};

// What the capture loop knows about the table it reads.
struct CaptureState {
    bool capturePaused = false;
    platform::WindowId tableWindow = 0;
    RoomFamily roomFamily = RoomFamily::Prima;
    std::string heroAlias;
    std::string tableName;
    std::string title; // the table window's title, read this tick
    bool isTournament = false;
    int isPlayMoney = 0;
    bool loginHintShown = false; // the Paradise log-in hint was shown and not yet re-armed
    StatusView status;
    TimerState timers;
};

} // namespace veltrano::capture
