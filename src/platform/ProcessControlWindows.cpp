#include "platform/ProcessControl.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include <windows.h>

namespace veltrano::platform {

namespace fs = std::filesystem;

namespace {

std::string LastErrorText() {
    return std::system_category().message(static_cast<int>(GetLastError()));
}

// The running executable's full name; empty when Windows does not tell.
fs::path OwnExecutable() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            return fs::path(name);
        }
        name.resize(name.size() * 2);
    }
}

// Whether a file can be created in the folder. The read-only attribute says nothing about a
// folder's permissions, so this tries it with a file that is gone again when closed.
bool FolderIsWritable(const fs::path& folder) {
    const fs::path probe = folder / L"veltrano-write-test.tmp";
    const HANDLE handle =
        CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(handle);
    return true;
}

fs::path EnvironmentFolder(const wchar_t* variable) {
    const DWORD size = GetEnvironmentVariableW(variable, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(variable, value.data(), size));
    return fs::path(value);
}

// One argument of a command line as the C runtime splits it again: in quotes when it is empty
// or holds blanks or quotes, with the backslashes before a quote doubled.
void AppendArgument(std::wstring& line, const std::wstring& argument) {
    if (!line.empty())
        line += L' ';
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            line.append(2 * backslashes + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

} // namespace

fs::path ExecutableFolder() {
    const fs::path self = OwnExecutable();
    if (self.empty())
        return fs::current_path();
    return self.parent_path();
}

fs::path UserDataFolder() {
    fs::path base = EnvironmentFolder(L"LOCALAPPDATA");
    if (base.empty())
        base = EnvironmentFolder(L"APPDATA");
    if (base.empty())
        base = fs::temp_directory_path();
    return base / "veltrano";
}

fs::path DefaultDataFolder() {
    const fs::path exeFolder = ExecutableFolder();
    return ChooseDataFolder(exeFolder, UserDataFolder(), FolderIsWritable(exeFolder));
}

std::string RestartOwnExecutable(const std::vector<std::string>& arguments) {
    const fs::path self = OwnExecutable();
    if (self.empty())
        return "cannot find the program's own executable: " + LastErrorText();
    std::wstring commandLine;
    AppendArgument(commandLine, self.wstring());
    for (const std::string& argument : arguments)
        AppendArgument(commandLine, fs::path(argument).wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return "cannot start " + self.string() + ": " + LastErrorText();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Windows cannot put a new program into this process: the new run goes on alone, and this
    // one ends here as an exec would end it, without running anything further.
    ExitProcess(0);
}

bool DataFolderLock::Acquire(const fs::path& folder, std::string& error) {
    Release();
    const fs::path file = folder / "veltrano.lock";
    // Not inherited, so that a program this one starts does not keep the folder locked.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = "cannot create " + file.string() + ": " + LastErrorText();
        return false;
    }
    OVERLAPPED start{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
        const DWORD code = GetLastError();
        CloseHandle(handle);
        error = code == ERROR_LOCK_VIOLATION
                    ? "Veltrano is already running with the data folder " + folder.string()
                    : "cannot lock " + file.string() + ": " +
                          std::system_category().message(static_cast<int>(code));
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

void DataFolderLock::Release() {
    // Closing the handle ends the lock.
    if (m_handle != NoLock)
        CloseHandle(reinterpret_cast<HANDLE>(std::exchange(m_handle, NoLock)));
}

} // namespace veltrano::platform
