/*
 * Finds the program's folders, restarts it and locks its data folder by way of Linux system calls.
 * The path of the executable comes from /proc/self/exe, whatever name or working directory the
 * program was started with. A restart keeps the process but replaces its program, and the lock's
 * descriptor closes in that step, so the new run can take the lock again.
 */
#include "platform/ProcessControl.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace veltrano::platform {

namespace fs = std::filesystem;

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path();
    return self.parent_path();
}

fs::path UserDataFolder() {
    fs::path base;
    // A variable that is set but empty counts as missing, or the result would be a path relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    return base / "veltrano";
}

fs::path DefaultDataFolder() {
    const fs::path exeFolder = ExecutableFolder();
    return ChooseDataFolder(exeFolder, UserDataFolder(), access(exeFolder.c_str(), W_OK) == 0);
}

std::string RestartOwnExecutable(const std::vector<std::string>& arguments) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "cannot find the program's own executable: " + ec.message();
    std::vector<std::string> storage;
    storage.push_back(self.string());
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    // The pointers are taken only once `storage` is complete: a later push_back could move the
    // strings and leave them dangling. execv needs the null pointer at the end.
    std::vector<char*> argv;
    for (std::string& a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // On success execv does not return, so the line after it runs only on failure, with errno
    // still set by it.
    execv(storage.front().c_str(), argv.data());
    return "cannot start " + storage.front() + ": " + std::strerror(errno);
}

bool DataFolderLock::Acquire(const fs::path& folder, std::string& error) {
    // flock ties a lock to one opening of the file, so without this a second Acquire on the same
    // folder would be refused by the object's own lock.
    Release();
    const fs::path file = folder / "veltrano.lock";
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int code = errno;
        close(fd);
        error = code == EWOULDBLOCK
                    ? "Veltrano is already running with the data folder " + folder.string()
                    : "cannot lock " + file.string() + ": " + std::strerror(code);
        return false;
    }
    m_handle = fd;
    return true;
}

void DataFolderLock::Release() {
    // Closing the descriptor ends the lock; the lock file itself stays in the folder.
    if (m_handle != NoLock)
        close(static_cast<int>(std::exchange(m_handle, NoLock)));
}

} // namespace veltrano::platform
