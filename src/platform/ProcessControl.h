#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::platform {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// The folder the data files live in: the executable's folder when it is writable, otherwise
// $XDG_DATA_HOME/veltrano (by default ~/.local/share/veltrano; on Windows
// %LOCALAPPDATA%\veltrano, else %APPDATA%\veltrano), created when missing.
std::filesystem::path DefaultDataFolder();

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
