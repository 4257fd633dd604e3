/*
 * Wraps POSIX file calls so that failures come back as error codes instead of exceptions. A File
 * owns at most one descriptor, and opening another file closes the one it holds. The methods set
 * `error` only on failure, so a successful call leaves an earlier value in place.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace veltrano::platform {

namespace fs = std::filesystem;

namespace {

// Has to be called straight after the failed call, since a later library call may change errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

} // namespace

bool File::OpenForReading(const fs::path& file, std::error_code& error) {
    std::error_code ignored;
    Close(ignored);
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    m_handle = fd;
    return true;
}

bool File::Create(const fs::path& file, std::error_code& error) {
    std::error_code ignored;
    Close(ignored);
    // An existing file loses its contents at once, even if nothing is written afterwards.
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    m_handle = fd;
    return true;
}

std::size_t File::Read(void* buffer, std::size_t size, std::error_code& error) {
    for (;;) {
        // May return fewer bytes than asked for. A result of 0 means either end of file or
        // failure, and only `error` tells them apart.
        const ssize_t n = read(static_cast<int>(m_handle), buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR) {
            error = LastError();
            return 0;
        }
    }
}

bool File::WriteAll(std::string_view bytes, std::error_code& error) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            write(static_cast<int>(m_handle), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = LastError();
            return false;
        }
        // A write may take only part of the data: if 60 of 100 bytes go out, the next round sends
        // the remaining 40 from offset 60.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool File::Sync(std::error_code& error) {
    if (fsync(static_cast<int>(m_handle)) != 0) {
        error = LastError();
        return false;
    }
    return true;
}

bool File::Close(std::error_code& error) {
    if (m_handle == Closed)
        return true;
    // The handle is marked closed before the call, so a failed close is never repeated on a
    // descriptor number that may by then belong to another file.
    const int fd = static_cast<int>(std::exchange(m_handle, Closed));
    if (close(fd) != 0) {
        error = LastError();
        return false;
    }
    return true;
}

std::error_code RenameOver(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return LastError();
    return {};
}

// A file that does not exist is reported as an error too.
std::error_code RemoveFile(const fs::path& file) {
    if (unlink(file.c_str()) != 0)
        return LastError();
    return {};
}

// Flushing a file does not secure its directory entry, so a rename needs this call on the folder
// to survive a power loss.
std::error_code SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    // Some file systems cannot flush a folder and say so with EINVAL; their renames are
    // as durable as they get.
    std::error_code error;
    if (fsync(fd) != 0 && errno != EINVAL)
        error = LastError();
    // Comes after the error is stored, because close may itself change errno.
    close(fd);
    return error;
}

} // namespace veltrano::platform
