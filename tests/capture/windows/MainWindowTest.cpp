#include "capture/windows/MainWindow.h"

#include "app/Controller.h"
#include "platform/SimulatedDesktop.h"
#include "platform/TerminationSignals.h"
#include "program/Program.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace veltrano::capture {
namespace {

struct MainWindowFixture : ::testing::Test {
    test::TempFolder folder;
    platform::SimulatedDesktop desktop;
    test::ScriptedPrompt prompt;
    app::Controller controller{folder.Path(), desktop, prompt};
    program::Program& program = controller.program();

    void SetUp() override { controller.Start(); }

    QString Label(const MainWindow& window, const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    bool Active(const char* name) {
        return controller.findChild<QTimer*>(QString::fromLatin1(name))->isActive();
    }
    // Runs the application's event loop until the program ends it: its exit code, or 99 when
    // it has not ended within ten seconds.
    static int RunEventLoop() {
        QTimer lost;
        lost.setSingleShot(true);
        QObject::connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        lost.start(10000);
        return QCoreApplication::exec();
    }
};

TEST_F(MainWindowFixture, StartsSearchingThenShowsTheTable) {
    MainWindow window(controller);
    EXPECT_EQ(window.objectName(), "TForm1");
    EXPECT_EQ(window.windowTitle(), "Veltrano v3.31");
    EXPECT_EQ(Label(window, "StaticText1"), "Searching for a poker table  |  ");
    EXPECT_EQ(Label(window, "scrolltext1"), "  Veltrano  3.31");
    EXPECT_FALSE(Active("Timer1"));
    EXPECT_TRUE(Active("Timer4"));

    controller.Timer3Timer();
    EXPECT_TRUE(Active("Timer1"));
    EXPECT_EQ(controller.findChild<QTimer*>("Timer1")->interval(), 1000);

    const auto table = desktop.CreateWindow("X", "Table 7 - $2/$4 - Good Luck B\xe9\x80!");
    desktop.CreateChild(table, "richedit", "Dealer: hello");
    controller.Timer1Timer();
    EXPECT_EQ(Label(window, "StaticText1"), "Connected to Table 7  |  ");
    EXPECT_EQ(Label(window, "scrolltext1"),
              QString::fromUtf8("Connected to Table 7  |  Waiting for new games  |  #Games: 0  |  "
                                "Your Alias: B\u00e9\u20ac"));
    EXPECT_TRUE(Active("Timer5"));
}

TEST_F(MainWindowFixture, TickerReentersFromTheRight) {
    MainWindow window(controller);
    controller.Timer1Timer();
    QLabel* ticker = window.findChild<QLabel*>("scrolltext1");
    const int start = ticker->x();
    window.Timer5Timer();
    EXPECT_EQ(ticker->x(), start - 1);
    ticker->move(-ticker->width() - 1, ticker->y());
    window.Timer5Timer();
    EXPECT_GT(ticker->x(), 0) << "back at the panel's right edge";
}

TEST_F(MainWindowFixture, ClosingSavesOnce) {
    MainWindow window(controller);
    window.show();
    window.close();
    EXPECT_TRUE(window.isVisible()) << "the close is refused until the data is saved";
    EXPECT_TRUE(Active("saveandclose"));
    EXPECT_FALSE(Active("Timer1"));
    EXPECT_FALSE(Active("Timer4"));
    controller.SaveandcloseTimer();
    EXPECT_TRUE(folder.Exists("players.dat"));
    EXPECT_TRUE(folder.Exists("settings.dat"));
}

TEST_F(MainWindowFixture, ATerminationSignalSavesAndEndsTheEventLoop) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string game = "game-" + std::to_string(signal);
        const platform::TerminationSignals caught;
        app::Controller running(folder.Path(), desktop, prompt);
        running.Start();
        running.program().data.scannedgames.Append(game);
        MainWindow window(running);
        window.show();
        running.CloseOnSignals(caught);
        QTimer::singleShot(0, [signal] { raise(signal); });
        EXPECT_EQ(RunEventLoop(), 0);
        EXPECT_NE(folder.Read("games.dat").find(game), std::string::npos);
        EXPECT_TRUE(folder.Exists("players.dat"));
        EXPECT_FALSE(running.findChild<QTimer*>("Timer1")->isActive());
        EXPECT_FALSE(running.findChild<QTimer*>("Timer4")->isActive());
    }
}

TEST_F(MainWindowFixture, ASignalWaitsForAnOpenQuestionBeforeClosing) {
    const platform::TerminationSignals caught;
    MainWindow window(controller);
    window.show();
    controller.CloseOnSignals(caught);
    controller.Timer3Timer();
    QMessageBox question(QMessageBox::Question, "Veltrano", "Go on?", QMessageBox::Yes, &window);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    raise(SIGTERM);
    QTest::qWait(300);
    EXPECT_FALSE(folder.Exists("players.dat")) << "saved while the question was open";
    EXPECT_TRUE(Active("Timer1"));

    QTimer::singleShot(0, [&] { question.accept(); });
    EXPECT_EQ(RunEventLoop(), 0);
    EXPECT_TRUE(folder.Exists("players.dat"));
}

TEST_F(MainWindowFixture, TheSessionsRequestToSaveSavesAllData) {
    auto* manager = qApp->findChild<QSessionManager*>();
    ASSERT_NE(manager, nullptr);
    MainWindow window(controller);
    window.show();
    program.data.scannedgames.Append("4711");
    emit static_cast<QGuiApplication*>(qApp)->commitDataRequest(*manager);
    EXPECT_NE(folder.Read("games.dat").find("4711"), std::string::npos);
    EXPECT_TRUE(folder.Exists("players.dat"));
    EXPECT_TRUE(folder.Exists("settings.dat"));
    EXPECT_TRUE(window.isVisible()) << "the program goes on until the session ends it";
}

} // namespace
} // namespace veltrano::capture
