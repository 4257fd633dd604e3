#pragma once

#include "cli/ConsolePrompt.h"
#include "cli/DataFolder.h"
#include "platform/SimulatedDesktop.h"
#include "platform/TerminationSignals.h"
#include "program/Program.h"

#include <optional>
#include <ostream>

namespace veltrano::cli {

// What a command works on: its data folder, locked for the command's run; an empty simulated
// desktop for the command to put table windows on; and the program's tables loaded from the
// folder as the app loads them. Messages go to the console unless another prompt is given.
class CommandSession {
public:
    explicit CommandSession(std::ostream& err) : m_err(err), m_console(err) {}

    // Locks the folder and loads the data. False, with the reason on err, when either fails.
    // The program reads the session's simulated desktop unless another desktop is given.
    bool Open(const CommonOptions& options, platform::UserPrompt* prompt = nullptr,
              platform::Desktop* desktop = nullptr) {
        if (!OpenDataFolder(options, m_err, m_folder, m_lock))
            return false;
        m_program.emplace(m_folder, desktop != nullptr ? *desktop : m_desktop,
                          prompt != nullptr ? *prompt : m_console);
        try {
            program::CreateProgram(*m_program);
        } catch (const std::exception& error) {
            m_err << error.what() << '\n';
            return false;
        }
        return true;
    }

    // Commands that write the data files call this before they open the folder: from then on
    // SIGTERM, SIGHUP and SIGINT no longer kill the command but ask it to stop at its next safe
    // point and save as at its normal end. A save under way is never cut short.
    void CatchSignals() { m_signals.emplace(); }

    // The signal that asked the command to stop; 0 when none came or none are caught.
    int StopSignal() const { return m_signals ? m_signals->Received() : 0; }

    // The exit code of a command that reached its end with the data saved: 128 + the signal
    // when one stopped it, else `normal`.
    int ExitCode(int normal) const { return StopSignal() != 0 ? 128 + StopSignal() : normal; }

    const std::filesystem::path& folder() const { return m_folder; }
    platform::SimulatedDesktop& desktop() { return m_desktop; }
    program::Program& program() { return *m_program; }

private:
    // Declared first so that the handlers stay until everything else is gone.
    std::optional<platform::TerminationSignals> m_signals;
    std::ostream& m_err;
    std::filesystem::path m_folder;
    platform::DataFolderLock m_lock;
    platform::SimulatedDesktop m_desktop;
    ConsolePrompt m_console;
    std::optional<program::Program> m_program;
};

} // namespace veltrano::cli
