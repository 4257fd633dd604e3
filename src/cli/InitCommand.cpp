#include "capture/Program.h"
#include "cli/Commands.h"
#include "cli/ConsolePrompt.h"
#include "cli/DataFolder.h"
#include "platform/ProcessControl.h"
#include "platform/SimulatedDesktop.h"

#include <algorithm>
#include <ostream>

namespace veltrano::cli {

namespace {

std::string OneLine(std::string text) {
    std::ranges::replace(text, '\r', ' ');
    return text;
}

} // namespace

void ConsolePrompt::ShowMessage(const std::string& caption, const std::string& text) {
    m_err << (caption.empty() ? std::string() : caption + ": ") << OneLine(text) << '\n';
}

bool ConsolePrompt::AskYesNo(const std::string& caption, const std::string& text) {
    m_err << (caption.empty() ? std::string() : caption + ": ") << OneLine(text) << " [No]\n";
    return false;
}

int RunInit(const CommonOptions& options, const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "init takes no arguments\n";
        return 2;
    }
    std::filesystem::path folder;
    platform::DataFolderLock lock;
    if (!OpenDataFolder(options, err, folder, lock))
        return 1;
    platform::SimulatedDesktop desktop;
    ConsolePrompt prompt(err);
    capture::Program program(folder, desktop, prompt);
    try {
        capture::CreateProgram(program);
        capture::SaveAll(program);
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
    out << "Data files written to " << folder.string() << '\n';
    return 0;
}

} // namespace veltrano::cli
