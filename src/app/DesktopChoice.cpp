#include "app/DesktopChoice.h"

#ifdef _WIN32
#include "platform/win32/Win32Desktop.h"
#else
#include "platform/bridge/BridgeDesktop.h"
#endif

#include <QCommandLineParser>
#include <QSettings>
#include <QStringList>

namespace veltrano::app {

namespace {

// The real desktop of this system, chosen here once for the whole program.
#ifdef _WIN32
constexpr std::string_view RealName = "windows";
constexpr const char* RealCaption = "Windows";
constexpr const char* Usage =
    "usage: veltrano [--desktop practice|windows]\n"
    "  --desktop practice   our own practice table (the default)\n"
    "  --desktop windows    the poker client's windows in this Windows session\n";
#else
constexpr std::string_view RealName = "wine";
constexpr const char* RealCaption = "Wine";
constexpr const char* Usage =
    "usage: veltrano [--desktop practice|wine]\n"
    "  --desktop practice   our own practice table (the default)\n"
    "  --desktop wine       a poker client in Wine, read through veltrano-bridge.exe\n"
    "                       (VELTRANO_BRIDGE, else the one beside this program; the Wine\n"
    "                       prefix is WINEPREFIX, else the default one)\n";
#endif

constexpr std::string_view PracticeName = "practice";
const QString SettingsKey = QStringLiteral("desktop");

} // namespace

std::unique_ptr<platform::Desktop> MakeRealDesktop() {
#ifdef _WIN32
    return std::make_unique<platform::Win32Desktop>();
#else
    return std::make_unique<platform::BridgeDesktop>(platform::BridgeDesktop::WineOptions());
#endif
}

std::string_view DesktopName(DesktopKind kind) {
    return kind == DesktopKind::Practice ? PracticeName : RealName;
}

std::optional<DesktopKind> DesktopNamed(std::string_view name) {
    if (name == PracticeName)
        return DesktopKind::Practice;
    if (name == RealName)
        return DesktopKind::Real;
    return std::nullopt;
}

QString DesktopCaption(DesktopKind kind) {
    return kind == DesktopKind::Practice ? QStringLiteral("Practice table")
                                         : QString::fromLatin1(RealCaption);
}

std::string CommandLineUsage() {
    return std::string(Usage) +
           "The desktop given is remembered for the next start; Options > Desktop changes it.\n";
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption desktop(QStringLiteral("desktop"), QString(), QStringLiteral("name"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(desktop);
    parser.addOption(help);
    CommandLine line;
    if (!parser.parse(arguments)) {
        line.error = parser.errorText().toStdString();
        return line;
    }
    if (parser.isSet(help)) {
        line.help = true;
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.error = "Unexpected argument '" + parser.positionalArguments()[0].toStdString() + "'.";
        return line;
    }
    if (parser.isSet(desktop)) {
        const std::string name = parser.value(desktop).toStdString();
        line.desktop = DesktopNamed(name);
        if (!line.desktop) {
            line.error = "--desktop '" + name + "' is neither " + std::string(PracticeName) +
                         " nor " + std::string(RealName) + ".";
        }
    }
    return line;
}

DesktopChoice::DesktopChoice(platform::Desktop& practice, Factory makeReal, QSettings& settings,
                             std::optional<DesktopKind> chosen)
    : m_practice(practice), m_makeReal(std::move(makeReal)), m_settings(settings),
      m_switch(practice) {
    if (chosen) {
        Choose(*chosen);
        return;
    }
    const std::string remembered = m_settings.value(SettingsKey).toString().toStdString();
    Target(DesktopNamed(remembered).value_or(DesktopKind::Practice));
}

DesktopChoice::~DesktopChoice() = default;

void DesktopChoice::Choose(DesktopKind kind) {
    Target(kind);
    const std::string_view name = DesktopName(kind);
    m_settings.setValue(SettingsKey,
                        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    m_settings.sync();
}

void DesktopChoice::Target(DesktopKind kind) {
    if (kind == DesktopKind::Real && !m_real)
        m_real = m_makeReal();
    m_switch.SetTarget(kind == DesktopKind::Practice ? m_practice : *m_real);
    m_current = kind;
}

} // namespace veltrano::app
