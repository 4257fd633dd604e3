/*
 * Opens a command session and saves its program straight away, so that the data files are on disk
 * before anything else has been run. The prompt defined here turns the program's messages and
 * questions into text on the error stream.
 */
#include "cli/CommandSession.h"
#include "cli/Commands.h"
#include "platform/ProcessControl.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"

#include <algorithm>
#include <ostream>

namespace veltrano::cli {

namespace {

// A bare carriage return would send a terminal back to the start of the line and let the text
// overwrite itself.
std::string OneLine(std::string text) {
    std::ranges::replace(text, '\r', ' ');
    return text;
}

} // namespace

void ConsolePrompt::ShowMessage(const std::string& caption, const std::string& text) {
    m_err << (caption.empty() ? std::string() : caption + ": ") << OneLine(text) << '\n';
}

// Nobody is asked, so a command never waits for input; "[No]" shows which answer was taken.
bool ConsolePrompt::AskYesNo(const std::string& caption, const std::string& text) {
    m_err << (caption.empty() ? std::string() : caption + ": ") << OneLine(text) << " [No]\n";
    return false;
}

int RunInit(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "init takes no arguments\n";
        return 2;
    }
    CommandSession session(err);
    session.CatchSignals();
    if (!session.Open(options))
        return 1;
    try {
        program::SaveAll(session.program());
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    out << "Data files written to " << session.folder().string() << '\n';
    return session.ExitCode(0);
}

} // namespace veltrano::cli
