#pragma once

#include "cli/Commands.h"
#include "platform/ProcessControl.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace veltrano::cli {

// The data folder a command works on: --data-dir, else the program's default folder; created
// when missing and locked against a second instance for as long as `lock` lives. False, with
// the reason on err, when the lock cannot be taken.
inline bool OpenDataFolder(const CommonOptions& options, std::ostream& err,
                           std::filesystem::path& folder, platform::DataFolderLock& lock) {
    folder = options.dataDir.empty() ? platform::DefaultDataFolder()
                                     : std::filesystem::path(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string lockError;
    if (!lock.Acquire(folder, lockError)) {
        err << lockError << '\n';
        return false;
    }
    return true;
}

} // namespace veltrano::cli
