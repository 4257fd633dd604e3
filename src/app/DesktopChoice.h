#pragma once

#include "platform/DesktopSwitch.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSettings;

namespace veltrano::app {

// Which desktop the program reads: the simulated one that holds the practice table, or the real
// one of this system (on Windows the session's own windows, elsewhere a Wine session's).
enum class DesktopKind { Practice, Real };

// The kind's name on the command line and in the settings: "practice", and "wine" or "windows".
std::string_view DesktopName(DesktopKind kind);
// The kind of that name, matched exactly; nothing for any other name.
std::optional<DesktopKind> DesktopNamed(std::string_view name);
// The kind's item in the Options menu: "Practice table", and "Wine" or "Windows".
QString DesktopCaption(DesktopKind kind);

// A new real desktop of this system. It starts nothing and reads nothing before its first call.
std::unique_ptr<platform::Desktop> MakeRealDesktop();

// The command line of `veltrano` (Qt's own options already taken out by QApplication).
struct CommandLine {
    std::optional<DesktopKind> desktop; // --desktop NAME
    bool help = false;                  // --help or -h
    std::string error;                  // what is wrong with the line; empty when nothing is
};
CommandLine ParseCommandLine(const QStringList& arguments);
// The usage text --help prints, which also follows an error.
std::string CommandLineUsage();

// The desktop the program reads and the user's choice of it, kept in `settings` under "desktop"
// for the next start. The program holds Switch(), which hands each call to the chosen desktop;
// the real one is made when it is first chosen and kept until the choice ends.
class DesktopChoice {
public:
    using Factory = std::function<std::unique_ptr<platform::Desktop>()>;

    // Starts with `chosen` (the command line's choice), which is remembered; without it, with
    // the remembered choice, else the practice table. `practice` and `settings` must outlive the
    // choice.
    DesktopChoice(platform::Desktop& practice, Factory makeReal, QSettings& settings,
                  std::optional<DesktopKind> chosen = std::nullopt);
    DesktopChoice(const DesktopChoice&) = delete;
    DesktopChoice& operator=(const DesktopChoice&) = delete;
    ~DesktopChoice();

    platform::DesktopSwitch& Switch() { return m_switch; }
    DesktopKind Current() const { return m_current; }

    // The switch reads `kind` from its next call on, and the choice is remembered.
    void Choose(DesktopKind kind);

private:
    void Target(DesktopKind kind);

    platform::Desktop& m_practice;
    Factory m_makeReal;
    std::unique_ptr<platform::Desktop> m_real;
    QSettings& m_settings;
    platform::DesktopSwitch m_switch;
    DesktopKind m_current = DesktopKind::Practice;
};

} // namespace veltrano::app
