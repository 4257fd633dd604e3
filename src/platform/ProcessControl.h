#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::platform {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// The folder the data files live in (ChooseDataFolder for this executable and this user),
// created when missing.
std::filesystem::path DefaultDataFolder();

// The user's own data folder: $XDG_DATA_HOME/veltrano (by default ~/.local/share/veltrano); on
// Windows %LOCALAPPDATA%\veltrano, else %APPDATA%\veltrano.
std::filesystem::path UserDataFolder();

// True when the folder lies in a CMake build tree (a CMakeCache.txt in it or above it).
bool InBuildTree(const std::filesystem::path& folder);

// Where the data files of a program in `executableFolder` live: the executable's own folder
// only when it is writable, outside a build tree and already holds a data set (players.dat):
// a copy the user keeps with its data. Otherwise the user's folder; a data set that an earlier
// run left beside a build tree's executable is copied there first when the user's folder has
// none, so that deleting the build folder loses nothing. `writable` tells whether the program
// may write into the executable's folder.
std::filesystem::path ChooseDataFolder(const std::filesystem::path& executableFolder,
                                       const std::filesystem::path& userFolder, bool writable);

// Replaces this process by a new run of its own executable with the given arguments, with no
// shell in between (on Windows: starts the new run, then ends this one). Returns only when that
// failed, with the reason.
std::string RestartOwnExecutable(const std::vector<std::string>& arguments);

// Holds an exclusive lock on a file in a data folder for as long as the object lives, so that
// only one instance of the program works on one data folder.
class DataFolderLock {
public:
    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock(DataFolderLock&& other) noexcept
        : m_handle(std::exchange(other.m_handle, NoLock)) {}
    DataFolderLock& operator=(DataFolderLock&& other) noexcept {
        if (this != &other) {
            Release();
            m_handle = std::exchange(other.m_handle, NoLock);
        }
        return *this;
    }
    ~DataFolderLock() { Release(); }

    // Takes the lock on folder/veltrano.lock. False when another process holds it or the file
    // cannot be created; `error` then tells why.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    bool Held() const { return m_handle != NoLock; }
    void Release();

private:
    // The open lock file: a descriptor, or on Windows a handle.
    static constexpr std::intptr_t NoLock = -1;
    std::intptr_t m_handle = NoLock;
};

} // namespace veltrano::platform
