/*
 * Works on files through Win32 handles, which File keeps as plain integers so that its header does
 * without <windows.h>. Opening stores a handle, reads and writes go through it, and Close gives it
 * up before the object can take another file. Faults come back as system error codes, and `error`
 * is written only on a fault, so a caller that tells the end of a file from a failed Read must
 * pass it in clear. Sync brings a file's bytes to the disk and RenameOver its new name, so a file
 * that is to replace another is synced before it is renamed.
 */
#include "platform/Files.h"

#include <algorithm>
#include <utility>

#include <windows.h>

namespace veltrano::platform {

namespace fs = std::filesystem;

namespace {

// Must run straight after the call that failed: the code is kept per thread, and a further Windows
// call may overwrite it.
std::error_code LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Other processes may read, rename and remove the file while it is open, as on Linux.
constexpr DWORD Sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

bool File::OpenForReading(const fs::path& file, std::error_code& error) {
    std::error_code ignored;
    // Closes the file held so far even when the new open then fails, so after a failure the object
    // holds no file.
    Close(ignored);
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, Sharing, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

bool File::Create(const fs::path& file, std::error_code& error) {
    std::error_code ignored;
    Close(ignored);
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, Sharing, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = LastError();
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

std::size_t File::Read(void* buffer, std::size_t size, std::error_code& error) {
    // ReadFile counts in 32 bits, so one call asks for 1 GiB at most. A request for 3 GiB returns
    // no more than 1 GiB: a short count does not mark the end of the file, and callers go on until
    // 0.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD read = 0;
    if (!ReadFile(Handle(m_handle), buffer, wanted, &read, nullptr)) {
        error = LastError();
        return 0;
    }
    return read;
}

bool File::WriteAll(std::string_view bytes, std::error_code& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // Large data goes out in pieces that fit a DWORD: 2.5 GiB takes passes of 1, 1 and 0.5
        // GiB. Each pass starts after the bytes Windows reports as written.
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(Handle(m_handle), bytes.data() + written, chunk, &n, nullptr)) {
            error = LastError();
            return false;
        }
        written += n;
    }
    return true;
}

// Windows flushes only a handle with write access, so this belongs to a file opened with Create.
bool File::Sync(std::error_code& error) {
    if (!FlushFileBuffers(Handle(m_handle))) {
        error = LastError();
        return false;
    }
    return true;
}

bool File::Close(std::error_code& error) {
    if (m_handle == Closed)
        return true;
    // The member is reset before the result is known, so even after a fault the destructor does
    // not close the same handle twice.
    if (!CloseHandle(Handle(std::exchange(m_handle, Closed)))) {
        error = LastError();
        return false;
    }
    return true;
}

// Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so both names must lie on the same
// one.
std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    // Write-through: the call returns once the new name is on the disk, which is what a folder
    // flush gives on Linux.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return LastError();
    return {};
}

std::error_code RemoveFile(const fs::path& file) {
    if (!DeleteFileW(file.c_str()))
        return LastError();
    return {};
}

std::error_code SyncFolder(const fs::path&) {
    return {};
}

} // namespace veltrano::platform
