#pragma once

#include "capture/CaptureState.h"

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

// What the dealer-text scan keeps between ticks.
struct ScanState {
    double bigBlindAmount = 0;
    bool isFixedLimit = false;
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

// One scan of the table's dealer text: reads it into `spelhistoria` and counts the last
// finished hand when it is new.
void ScanTableChat(ScanContext& context, const std::string& heroAlias,
                   const std::string& tableName);

} // namespace veltrano::history
