#pragma once

#include "platform/UserPrompt.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace veltrano::fuzz {

// A folder of this fuzzing process for the files a target writes, under $TMPDIR (fuzz/run.sh
// points that at a folder of its own, which it removes however the run ends). Removed with
// everything in it when the process ends normally.
inline const std::filesystem::path& ScratchFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("veltrano-fuzz-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

// A user who is told nothing and answers No to every question.
class SilentPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
};

} // namespace veltrano::fuzz
