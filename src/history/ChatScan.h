#pragma once

#include "capture/CaptureState.h"
#include "history/PlayersChart.h"

#include <cstdint>
#include <string>

namespace veltrano::db {
struct DataTables;
}
namespace veltrano::platform {
class Desktop;
class UserPrompt;
} // namespace veltrano::platform
namespace veltrano::ui {
struct SettingsValues;
}

namespace veltrano::history {

inline constexpr const char* PrimaChatModeWarning =
    "Make sure that you have selected \"No Player Chat\" or \"Full Detail\" in your Poker room!";
inline constexpr const char* PartyChatModeWarning =
    "Make sure that you have selected \"No Player Chat\" in your Casino!";
inline constexpr const char* ParadiseChatModeWarning =
    "Make sure that the dealer chat of your Paradise Poker table shows every action: select "
    "\"Full Detail\" or \"No Player Chat\", not \"Dealer : Normal\", \"Dealer : Summary\" or "
    "\"Dealer : Silent\"!";
inline constexpr const char* BadGameAnalyze = "bad game analyze";

// What the dealer-text scan keeps between ticks.
struct ScanState {
    double bigBlindAmount = 0;
    bool isFixedLimit = false;
    int scanStreet = 0;  // street of the counted hand's walk, as it ended
    double potTotal = 0; // money put in during the counted hand
    // The chat-mode warning flag: false only while a chat-mode warning is open, so at most one
    // is shown at a time.
    bool chatWarningArmed = true;
    // Grows with every counted hand; an open statistics sheet re-shows its player when it moves.
    std::uint64_t handsCounted = 0;
    PlayersChart chart;
    // The fault that ended the last scan, already shown to the user; the same fault found again
    // on the following ticks ends the scan without being shown again.
    std::string reportedFault;
    // The last hand whose id was found counted already, looked at once while it is in view.
    std::string checkedId;
    // Hands left uncounted because their number is that of a different hand counted before
    // (a table that numbers its hands anew), and the last of them: shown in the status.
    std::uint64_t renumberedHands = 0;
    std::string lastRenumbered;
};

// Everything one scan of the table's dealer text reads and writes.
struct ScanContext {
    platform::Desktop& desktop;
    platform::UserPrompt& prompt;
    capture::CaptureState& capture;
    db::DataTables& tables;
    const ui::SettingsValues& settings;
    ScanState& scan;
};

// One scan of the table's dealer text: reads it into `spelhistoria`, works out the big blind,
// checks the chat mode, and counts the last finished hand (between the last two hand starts in
// the last 151 lines) when its game id is new. Does nothing beyond reading the text when the
// alias or the table name is empty. A chat mode that prints too little stops capturing behind
// a warning until the user confirms it. Throws ConversionError when an amount is not a number;
// the same fault on the next ticks ends their scans quietly.
void ScanTableChat(ScanContext& context, const std::string& heroAlias,
                   const std::string& tableName);

} // namespace veltrano::history
