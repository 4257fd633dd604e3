#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace veltrano::platform {

// A file opened for its bytes as they stand (no line-break translation), closed with the
// object. Each call reports a fault in `error` and then returns false (or 0 for Read).
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept : m_handle(std::exchange(other.m_handle, Closed)) {}
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            std::error_code ignored;
            Close(ignored);
            m_handle = std::exchange(other.m_handle, Closed);
        }
        return *this;
    }
    ~File() {
        std::error_code ignored;
        Close(ignored);
    }

    // Opens an existing file for reading.
    bool OpenForReading(const std::filesystem::path& file, std::error_code& error);
    // Opens a file for writing, created when missing and emptied when present.
    bool Create(const std::filesystem::path& file, std::error_code& error);

    // Reads up to `size` bytes; 0 at the end of the file or on a fault (then `error` is set).
    std::size_t Read(void* buffer, std::size_t size, std::error_code& error);
    // Writes all the bytes, or fails.
    bool WriteAll(std::string_view bytes, std::error_code& error);
    // Returns once everything written has reached the disk.
    bool Sync(std::error_code& error);
    // Closes the file; a fault on closing may be the first word of a failed write.
    bool Close(std::error_code& error);

    bool IsOpen() const { return m_handle != Closed; }

private:
    static constexpr std::intptr_t Closed = -1;
    std::intptr_t m_handle = Closed;
};

// Renames `from` to `to`, replacing `to` when it exists, as one step for whoever reads `to`.
// (Not named ReplaceFile: <windows.h> makes that name a macro.)
std::error_code RenameOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file (never a folder).
std::error_code RemoveFile(const std::filesystem::path& file);

// Brings a folder's entries (names created, renamed or removed) to the disk. Nothing to do on
// file systems that cannot flush a folder, nor on Windows, which has no folder flush: there
// RenameOver returns only once the new name is on the disk.
std::error_code SyncFolder(const std::filesystem::path& folder);

} // namespace veltrano::platform
