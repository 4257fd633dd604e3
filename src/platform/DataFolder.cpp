/*
 * Decides which folder the program keeps its data in: the one beside the executable or the user's
 * own. A set found inside a build tree is copied to the user folder once, as long as that folder
 * has no set yet.
 */
#include "platform/ProcessControl.h"

#include <vector>

namespace veltrano::platform {

namespace fs = std::filesystem;

namespace {

// An error while looking, such as an unreadable folder, counts as no data set.
bool HoldsDataSet(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "players.dat", ec);
}

// Copies the data files (NAME.dat, and NAME.tmp of a save the next start finishes); false, with
// the copies made removed, when one fails.
bool CopyDataSet(const fs::path& from, const fs::path& to) {
    // A failure to create the folder is not checked here; it shows when the first copy into it
    // fails.
    std::error_code ec;
    fs::create_directories(to, ec);
    std::vector<fs::path> copied;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        const fs::path& source = entry.path();
        if (!entry.is_regular_file(ec) ||
            (source.extension() != ".dat" && source.extension() != ".tmp"))
            continue;
        const fs::path target = to / source.filename();
        // Files already in the target are kept and not recorded in `copied`, so undoing a failed
        // copy removes only what this call made.
        const bool made = fs::copy_file(source, target, fs::copy_options::skip_existing, ec);
        if (ec) {
            for (const fs::path& file : copied)
                fs::remove(file, ec);
            return false;
        }
        if (made)
            copied.push_back(target);
    }
    return !ec;
}

} // namespace

bool InBuildTree(const fs::path& folder) {
    std::error_code ec;
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / "CMakeCache.txt", ec))
            return true;
        // The root is its own parent, so without this check the walk up would never end.
        if (at == at.parent_path())
            break;
    }
    return false;
}

fs::path ChooseDataFolder(const fs::path& executableFolder, const fs::path& userFolder,
                          bool writable) {
    const bool buildTree = InBuildTree(executableFolder);
    if (writable && !buildTree && HoldsDataSet(executableFolder))
        return executableFolder;
    if (buildTree && HoldsDataSet(executableFolder) && !HoldsDataSet(userFolder) &&
        !CopyDataSet(executableFolder, userFolder))
        return executableFolder; // the old set stays in use rather than starting empty
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    return userFolder;
}

} // namespace veltrano::platform
