/*
 * Tests how the choice between the practice and the real desktop is read from the command line,
 * remembered in a settings file and switched from the menu. The fixture holds two simulated
 * desktops, one of which plays the real one, and hands DesktopChoice a factory that counts its
 * calls. App sets the controller and its windows on top of choice.Switch(), so that the menu
 * items, the status line and the stored value can be checked against each other.
 */
#include "app/DesktopChoice.h"

#include "app/Controller.h"
#include "app/WindowSet.h"
#include "capture/windows/MainWindow.h"
#include "platform/SimulatedDesktop.h"
#include "platform/bridge/BridgeDesktop.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace veltrano::app {
namespace {

const std::string Practice(DesktopName(DesktopKind::Practice));
const std::string Real(DesktopName(DesktopKind::Real));

TEST(DesktopCommandLine, NamesADesktopOrSaysWhatIsWrong) {
    struct Case {
        QStringList arguments;
        std::optional<DesktopKind> desktop;
        bool help;
        std::string error;
    };
    // An empty error means the arguments were accepted. The value may follow as its own argument
    // or after an equals sign, and its case counts: "Practice" is refused with the same message as
    // "mars".
    const Case cases[] = {
        {{}, std::nullopt, false, ""},
        {{"--desktop", QString::fromStdString(Practice)}, DesktopKind::Practice, false, ""},
        {{QString::fromStdString("--desktop=" + Real)}, DesktopKind::Real, false, ""},
        {{"--desktop", "mars"},
         std::nullopt,
         false,
         "--desktop 'mars' is neither " + Practice + " nor " + Real + "."},
        {{"--desktop", "Practice"},
         std::nullopt,
         false,
         "--desktop 'Practice' is neither " + Practice + " nor " + Real + "."},
        {{"--desktop"}, std::nullopt, false, "Missing value after '--desktop'."},
        {{"--colour", "red"}, std::nullopt, false, "Unknown option 'colour'."},
        {{"table"}, std::nullopt, false, "Unexpected argument 'table'."},
        {{"--help"}, std::nullopt, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The parser expects the program's name first, as in argv, so even the case without
        // arguments passes one string.
        const CommandLine line = ParseCommandLine(QStringList{"veltrano"} + c.arguments);
        EXPECT_EQ(line.desktop, c.desktop);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.error, c.error);
    }
    EXPECT_NE(CommandLineUsage().find("--desktop " + Real), std::string::npos);
}

// The practice table's desktop and a scripted one that stands for the real desktop, with the
// choice's settings in a file of the test's own.
struct ChoiceFixture : ::testing::Test {
    veltrano::test::TempFolder folder;
    platform::SimulatedDesktop practice;
    platform::SimulatedDesktop real;
    int realsMade = 0;

    DesktopChoice::Factory MakeReal() {
        return [this]() -> std::unique_ptr<platform::Desktop> {
            // Counts each call of the factory. The caller owns what is returned, while `real`
            // belongs to the fixture, so it is wrapped in a switch instead of being handed over
            // itself.
            ++realsMade;
            return std::make_unique<platform::DesktopSwitch>(real);
        };
    }
    std::unique_ptr<QSettings> Settings() const {
        return std::make_unique<QSettings>(
            QString::fromStdString((folder / "veltrano.ini").string()), QSettings::IniFormat);
    }
    // QSettings objects on the same file share their state within the program, so this sees what
    // another one wrote. A missing key gives an empty string.
    std::string Remembered() const { return Settings()->value("desktop").toString().toStdString(); }
    // Which desktop the switch reads, told by a window only the real desktop has.
    static DesktopKind Reading(DesktopChoice& choice) {
        return choice.Switch().WindowClass(0x10010) == "Real" ? DesktopKind::Real
                                                              : DesktopKind::Practice;
    }
    void SetUp() override { real.CreateWindow("Real", "the real desktop's window"); }
};

TEST_F(ChoiceFixture, TheCommandLineWinsAndIsRememberedElseTheRememberedChoiceHolds) {
    struct Case {
        const char* remembered; // nullptr: nothing
        std::optional<DesktopKind> given;
        DesktopKind reads;
        std::string rememberedAfter;
    };
    // A given desktop wins over the remembered one and replaces it: Real remembered and Practice
    // given reads Practice and stores Practice. With nothing given the file is left alone, so
    // "mars" falls back to the practice desktop yet stays stored.
    const Case cases[] = {
        {nullptr, std::nullopt, DesktopKind::Practice, ""},
        {Real.c_str(), std::nullopt, DesktopKind::Real, Real},
        {Practice.c_str(), std::nullopt, DesktopKind::Practice, Practice},
        {"mars", std::nullopt, DesktopKind::Practice, "mars"},
        {Real.c_str(), DesktopKind::Practice, DesktopKind::Practice, Practice},
        {Practice.c_str(), DesktopKind::Real, DesktopKind::Real, Real},
        {nullptr, DesktopKind::Real, DesktopKind::Real, Real},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remembered ? c.remembered : "(nothing)") + " given " +
                     (c.given ? std::string(DesktopName(*c.given)) : "nothing"));
        // Without this the last case, which wants nothing remembered, would start with the Real
        // stored by the case before it.
        std::filesystem::remove(folder / "veltrano.ini");
        if (c.remembered != nullptr)
            Settings()->setValue("desktop", c.remembered);
        const std::unique_ptr<QSettings> settings = Settings();
        DesktopChoice choice(practice, MakeReal(), *settings, c.given);
        EXPECT_EQ(choice.Current(), c.reads);
        EXPECT_EQ(Reading(choice), c.reads);
        EXPECT_EQ(Remembered(), c.rememberedAfter);
    }
}

TEST_F(ChoiceFixture, TheRealDesktopIsMadeWhenFirstChosenAndKept) {
    const std::unique_ptr<QSettings> settings = Settings();
    DesktopChoice choice(practice, MakeReal(), *settings);
    EXPECT_EQ(realsMade, 0);
    // Real comes twice with Practice between: the second time must reuse the desktop made the
    // first time, hence the count of 1 below.
    for (const DesktopKind kind : {DesktopKind::Real, DesktopKind::Practice, DesktopKind::Real}) {
        choice.Choose(kind);
        EXPECT_EQ(Reading(choice), kind);
        EXPECT_EQ(Remembered(), DesktopName(kind));
    }
    EXPECT_EQ(realsMade, 1);
}

// A Party table window on `desktop`, its alias Bob.
void PartyTable(platform::SimulatedDesktop& desktop, const std::string& title) {
    const platform::WindowId table = desktop.CreateWindow("PartyTable", title);
    desktop.CreateChild(table, "RichEdit", "Dealer: Game #1 starts.\r\n");
    desktop.CreateChild(table, "ComboBox", "Dealer: Everything");
    for (const char* s : {"a", "b", "c", "Ring game"})
        desktop.CreateChild(table, "Static", s);
}

// The app's windows over the choice, as veltrano wires them.
struct App {
    // The order of these members matters: the controller is built from the prompt and the windows
    // from the controller, and they are destroyed in reverse.
    veltrano::test::ScriptedPrompt prompt;
    Controller controller;
    capture::MainWindow main{controller};
    WindowSet windows{controller, main};

    App(const veltrano::test::TempFolder& folder, DesktopChoice& choice)
        : controller(folder.Path(), choice.Switch(), prompt) {
        // The main window already exists here, so its items take up the choice after they were
        // made. The controller reads through choice.Switch(), so switching desktops needs no new
        // controller.
        controller.SetDesktopChoice(&choice);
        controller.Start();
    }
    QAction& Item(const char* name) { return *main.findChild<QAction*>(QString::fromLatin1(name)); }
    std::string Checked() {
        // One string shows both items, so a single comparison also proves the other is off: both
        // checked would give "practice real", neither an empty string.
        return std::string(Item("PracticeDesktop1").isChecked() ? "practice " : "") +
               (Item("RealDesktop1").isChecked() ? "real" : "");
    }
    std::string Status() {
        // The timer's work is called by hand, as no event loop runs in the test, so that the label
        // is up to date when it is read.
        controller.Timer1Timer();
        return main.findChild<QLabel*>(QStringLiteral("StaticText1"))->text().toStdString();
    }
};

TEST_F(ChoiceFixture, TheOptionsItemsShowTheChoiceAndSwitchTheDesktopRead) {
    PartyTable(real, "Table 7 - $5/$10 - Good Luck Bob!");
    const std::unique_ptr<QSettings> settings = Settings();
    DesktopChoice choice(practice, MakeReal(), *settings);
    App app(folder, choice);
    EXPECT_EQ(app.Item("PracticeDesktop1").text(), "Practice table");
    EXPECT_EQ(app.Item("RealDesktop1").text(), DesktopCaption(DesktopKind::Real));
    EXPECT_TRUE(app.Item("RealDesktop1").isEnabled());
    EXPECT_EQ(app.Checked(), "practice ");
    // The table exists on `real` from the start, but the practice desktop is the one being read,
    // so none is found yet.
    EXPECT_EQ(app.Status(), "Searching for a table  |  ");

    app.Item("RealDesktop1").trigger();
    EXPECT_EQ(app.Checked(), "real");
    EXPECT_EQ(choice.Current(), DesktopKind::Real);
    EXPECT_EQ(app.Status(), "Connected to Table 7  |  ");
    EXPECT_EQ(Remembered(), Real);

    {
        // The next start reads what was chosen.
        const std::unique_ptr<QSettings> nextSettings = Settings();
        // No desktop is given here, so Real can come only from the file that the first App's menu
        // item wrote. The factory wraps the same `real`, so the table is found again.
        DesktopChoice next(practice, MakeReal(), *nextSettings);
        App nextApp(folder, next);
        EXPECT_EQ(nextApp.Checked(), "real");
        EXPECT_EQ(nextApp.Status(), "Connected to Table 7  |  ");
    }

    app.Item("PracticeDesktop1").trigger();
    EXPECT_EQ(app.Checked(), "practice ");
    EXPECT_EQ(app.Status(), "Searching for a table  |  ");
    EXPECT_EQ(Remembered(), Practice);
    EXPECT_TRUE(app.prompt.shown.empty());
}

#ifndef _WIN32
// A bridge that cannot be started: while the program finds no table, the main window's status
// line says why.
TEST_F(ChoiceFixture, TheBridgesTroubleShowsInTheMainWindow) {
    // A "wine" that is never run: the bridge it would start is missing.
    const std::filesystem::path wine = folder / "wine";
    folder.Write("wine", "#!/bin/sh\nexit 1\n");
    // Makes the script executable, so that Wine counts as found and the missing bridge file is
    // what gets reported.
    std::filesystem::permissions(wine, std::filesystem::perms::owner_all);
    const std::string empty = (folder / "empty").string();
    std::filesystem::create_directory(empty);
    struct Case {
        std::string program;
        const char* path; // PATH while the bridge starts; nullptr: as it is
        std::string status;
    };
    // The first case looks for the bare name in an empty folder and finds no Wine. The second
    // gives the script's full path, so Wine is found, but no veltrano-bridge.exe was written to
    // the folder.
    const Case cases[] = {
        {"wine", empty.c_str(), "Wine not found  |  "},
        {wine.string(), nullptr, "bridge not found  |  "},
    };
    // Copied into a string, because the pointer from getenv may not stay valid once setenv changes
    // PATH.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::unique_ptr<QSettings> settings = Settings();
        const auto makeBridge = [&] {
            platform::BridgeDesktop::Options options;
            options.bridgeFile = folder / "veltrano-bridge.exe";
            options.command = {c.program, options.bridgeFile.string()};
            return std::make_unique<platform::BridgeDesktop>(std::move(options));
        };
        // Real is given explicitly because the first case ends on the practice item, which is then
        // the remembered choice for the second.
        DesktopChoice choice(practice, makeBridge, *settings, DesktopKind::Real);
        App app(folder, choice);
        // PATH is changed only around Status(), whose timer call starts the bridge, and is put
        // back before the checks, so that a failed one cannot leave the empty folder as PATH.
        setenv("PATH", c.path != nullptr ? c.path : path.c_str(), 1);
        const std::string status = app.Status();
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(status, c.status);
        app.Item("PracticeDesktop1").trigger();
        EXPECT_EQ(app.Status(), "Searching for a table  |  ");
    }
}
#endif

// SetDesktopChoice is not called on this controller, so the main window has nothing to show or
// switch, and both items must be present but disabled and unchecked.
TEST(DesktopMenu, WithoutAChoiceTheItemsOfferNothing) {
    veltrano::test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    veltrano::test::ScriptedPrompt prompt;
    Controller controller(folder.Path(), desktop, prompt);
    capture::MainWindow main(controller);
    for (const char* name : {"PracticeDesktop1", "RealDesktop1"}) {
        SCOPED_TRACE(name);
        const QAction* item = main.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
        EXPECT_FALSE(item->isChecked());
    }
}

} // namespace
} // namespace veltrano::app
