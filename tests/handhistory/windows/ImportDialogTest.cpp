#include "handhistory/windows/ImportDialog.h"

#include "app/Controller.h"
#include "app/WindowSet.h"
#include "capture/windows/MainWindow.h"
#include "db/GridFile.h"
#include "db/PlayerDatabase.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "sim/HandHistoryWriter.h"
#include "sim/PracticeGame.h"
#include "support/ControllerFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace veltrano::handhistory {
namespace {

using namespace std::chrono_literals;

// Plays a practice table until `hands` hands are finished, writing them as PokerStars does into
// a file of `folder`; hands are numbered from `firstNumber`. Gives the hands written.
std::uint64_t WriteHistory(const std::filesystem::path& folder, const std::string& table,
                           std::uint64_t firstNumber, std::uint64_t hands) {
    sim::GameOptions options;
    options.seats = 6;
    options.seed = firstNumber;
    options.firstGameNumber = firstNumber;
    sim::PracticeGame game(options);
    sim::HistoryTable history;
    history.name = table;
    sim::HandHistoryWriter writer(folder, history);
    while (writer.HandsWritten() < hands) {
        game.Next();
        writer.Update(game);
    }
    return writer.HandsWritten();
}

// Picks `path` in an open file dialog, as a click of its Open button does.
void Pick(QFileDialog& files, const std::filesystem::path& path) {
    files.selectFile(QString::fromStdU16String(path.u16string()));
    static_cast<QDialog&>(files).accept();
}

QString Text(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The main window and every window beside it over a started controller, and a folder of hand
// histories: two tables' files (one in a subfolder) and a text file that is none.
struct ImportFixture : test::ControllerFixture {
    test::TempFolder histories;
    std::uint64_t handsWritten = 0;
    std::unique_ptr<capture::MainWindow> mainWindow;
    std::unique_ptr<app::WindowSet> windows;

    void SetUp() override {
        controller.Start();
        handsWritten += WriteHistory(histories.Path(), "Aruba", 500000001, 60);
        handsWritten += WriteHistory(histories / "older", "Bonaire", 600000001, 50);
        histories.Write("notes.txt", "to do: fold more\n");
        mainWindow = std::make_unique<capture::MainWindow>(controller);
        windows = std::make_unique<app::WindowSet>(controller, *mainWindow);
    }

    ImportDialog& Dialog() { return windows->Import(); }
    template <typename T> T* Child(QObject& parent, const char* name) {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Summary() { return Child<QPlainTextEdit>(Dialog(), "summaryText")->toPlainText(); }

    // Waits for the import under way to end, with the event loop running.
    bool WaitForEnd() {
        return QTest::qWaitFor([&] { return !controller.Importing(); }, 20000);
    }
    // Picks `path` in the file dialog that the button `button` opened.
    void PickWith(const char* button, const std::filesystem::path& path) {
        QTest::mouseClick(Child<QPushButton>(Dialog(), button), Qt::LeftButton);
        auto* files = Dialog().findChild<QFileDialog*>();
        ASSERT_NE(files, nullptr);
        handhistory::Pick(*files, path);
    }
};

TEST_F(ImportFixture, ImportCountsAFolderOnceAndKnowsItsHandsTheSecondTime) {
    int countedReports = 0;
    QObject::connect(
        &controller, &app::Controller::Changed,
        [&](const program::ChangeReport& report) { countedReports += report.handCounted; });

    mainWindow->findChild<QAction*>(QStringLiteral("Importhandhistories1"))->trigger();
    ASSERT_TRUE(Dialog().isVisible());
    EXPECT_TRUE(Child<QLabel>(Dialog(), "introText")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(Dialog(), "cancelButton")->isVisible());
    PickWith("chooseFolderButton", histories.Path());
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(controller.Importing());
    EXPECT_TRUE(Child<QPushButton>(Dialog(), "cancelButton")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(Dialog(), "closeButton")->isVisible());
    ASSERT_TRUE(WaitForEnd());

    EXPECT_EQ(db::CountedHands(program.data), handsWritten);
    EXPECT_EQ(program.scan.handsCounted, handsWritten);
    EXPECT_GT(countedReports, 0);
    const QString summary = Summary();
    EXPECT_TRUE(summary.contains(QStringLiteral("Hands counted: 110\n"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Hands already known: 0\n")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Not read: ") + Text(histories / "notes.txt")))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Stopped")));
    EXPECT_TRUE(Child<QPlainTextEdit>(Dialog(), "summaryText")->isVisible());
    EXPECT_TRUE(Child<QPushButton>(Dialog(), "closeButton")->isVisible());
    const auto* bar = Child<QProgressBar>(Dialog(), "progressBar");
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(
        Child<QLabel>(Dialog(), "progressText")->text().startsWith(QStringLiteral("files 3/3")));

    // The counted hands were saved with the import.
    {
        platform::SimulatedDesktop otherDesktop;
        test::ScriptedPrompt otherPrompt;
        program::Program saved(folder.Path(), otherDesktop, otherPrompt);
        program::CreateProgram(saved);
        EXPECT_EQ(db::CountedHands(saved.data), handsWritten);
        EXPECT_EQ(db::GridFileText(saved.data.spelardata),
                  db::GridFileText(program.data.spelardata));
    }

    // The same files again, this time picked one by one: every hand is known.
    const std::string players = db::GridFileText(program.data.spelardata);
    QTest::mouseClick(Child<QPushButton>(Dialog(), "closeButton"), Qt::LeftButton);
    EXPECT_FALSE(Dialog().isVisible());
    mainWindow->findChild<QAction*>(QStringLiteral("Importhandhistories1"))->trigger();
    QTest::mouseClick(Child<QPushButton>(Dialog(), "chooseFilesButton"), Qt::LeftButton);
    auto* files = Dialog().findChild<QFileDialog*>();
    ASSERT_NE(files, nullptr);
    // Both histories lie in the folder and its subfolder; the dialog picks the folder's one.
    std::filesystem::path aruba;
    for (const auto& entry : std::filesystem::directory_iterator(histories.Path())) {
        if (entry.path().filename().string().find("Aruba") != std::string::npos)
            aruba = entry.path();
    }
    ASSERT_FALSE(aruba.empty());
    Pick(*files, aruba);
    ASSERT_TRUE(controller.Importing());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Summary().contains(QStringLiteral("Hands counted: 0\nHands already known: 60\n")))
        << Summary().toStdString();

    ASSERT_TRUE(controller.ImportHandHistories({histories.Path()}));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(Summary().contains(QStringLiteral("Hands counted: 0\nHands already known: 110\n")))
        << Summary().toStdString();
    EXPECT_EQ(db::CountedHands(program.data), handsWritten);
    EXPECT_EQ(db::GridFileText(program.data.spelardata), players);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(ImportFixture, ImportSkipsWhatTheSettingsLeaveOutAndNamesWhatItCannotRead) {
    sim::GameOptions options;
    options.seats = 6;
    options.tournament = true;
    options.bigBlind = 10;
    options.firstGameNumber = 700000001;
    sim::PracticeGame game(options);
    sim::HistoryTable table;
    table.name = "Curacao";
    table.bigBlind = 10;
    table.dollar = false;
    table.tournament = true;
    sim::HandHistoryWriter writer(histories / "tournament", table);
    while (writer.HandsWritten() < 20) {
        game.Next();
        writer.Update(game);
    }
    program.settingsValues.playmoney = 0;

    ASSERT_TRUE(controller.ImportHandHistories(
        {histories / "tournament", histories / "nowhere", histories / "notes.txt"}));
    ASSERT_TRUE(WaitForEnd());
    const QString summary = Summary();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Hands counted: 0\nHands already known: 0\n"
                                                  "Hands skipped: 20\n")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Not read: ") + Text(histories / "nowhere")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Not read: ") + Text(histories / "notes.txt")));
    EXPECT_EQ(db::CountedHands(program.data), 0u);
}

TEST_F(ImportFixture, ImportCancelledMidWayKeepsWhatItCountedAndCountsNoHandTwice) {
    // One hand a slice, the slices back to back: the import is long enough to be cancelled.
    controller.SetImportSliceTime(0ns);
    controller.findChild<QTimer*>(QStringLiteral("importSlice"))->setInterval(0);
    ASSERT_TRUE(controller.ImportHandHistories({histories.Path()}));
    EXPECT_FALSE(controller.ImportHandHistories({histories.Path()})) << "one import at a time";
    // The user cancels as the progress shows the 30th hand counted.
    bool wasImporting = false;
    QMetaObject::Connection cancel;
    cancel = QObject::connect(&controller, &app::Controller::ImportProgressed, &Dialog(), [&] {
        if (db::CountedHands(program.data) < 30)
            return;
        QObject::disconnect(cancel);
        wasImporting = controller.Importing();
        QTest::mouseClick(Child<QPushButton>(Dialog(), "cancelButton"), Qt::LeftButton);
    });
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(wasImporting);
    EXPECT_FALSE(controller.Importing());
    const std::uint64_t counted = db::CountedHands(program.data);
    EXPECT_EQ(counted, 30u);
    EXPECT_EQ(controller.LastImportSummary().counted, counted);
    EXPECT_TRUE(controller.LastImportSummary().stopped);
    EXPECT_TRUE(Summary().contains(QStringLiteral("Stopped before the end")))
        << Summary().toStdString();
    QTest::qWait(50);
    EXPECT_EQ(db::CountedHands(program.data), counted) << "nothing is counted after Cancel";

    // The rest, then: the database comes to what one whole import gives.
    controller.SetImportSliceTime(8ms);
    ASSERT_TRUE(controller.ImportHandHistories({histories.Path()}));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(controller.LastImportSummary().known, counted);
    EXPECT_EQ(controller.LastImportSummary().counted, handsWritten - counted);
    EXPECT_EQ(db::CountedHands(program.data), handsWritten);

    test::TempFolder otherFolder;
    platform::SimulatedDesktop otherDesktop;
    test::ScriptedPrompt otherPrompt;
    app::Controller whole(otherFolder.Path(), otherDesktop, otherPrompt);
    whole.Start();
    ASSERT_TRUE(whole.ImportHandHistories({histories.Path()}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !whole.Importing(); }, 20000));
    EXPECT_EQ(db::GridFileText(program.data.spelardata),
              db::GridFileText(whole.program().data.spelardata));
    EXPECT_EQ(db::GridFileText(program.data.newgraphprofit),
              db::GridFileText(whole.program().data.newgraphprofit));
}

// Options > Hand history folder: the folder chosen is followed and remembered for the next
// start; Stop following forgets it.
TEST_F(ImportFixture, HistoryFolderIsFollowedAndRememberedUntilStopped) {
    QSettings settings(Text(folder / "veltrano.ini"), QSettings::IniFormat);
    controller.RememberChoicesIn(settings);
    EXPECT_TRUE(program.historyFolder.empty());
    auto* choose = mainWindow->findChild<QAction*>(QStringLiteral("Handhistoryfolder1"));
    auto* stop = mainWindow->findChild<QAction*>(QStringLiteral("Stophandhistories1"));
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isEnabled());

    choose->trigger();
    auto* pick = mainWindow->findChild<QFileDialog*>();
    ASSERT_NE(pick, nullptr);
    Pick(*pick, histories.Path());
    EXPECT_EQ(program.historyFolder, histories.Path());
    EXPECT_TRUE(stop->isEnabled());

    // The next start follows it again.
    {
        QSettings again(Text(folder / "veltrano.ini"), QSettings::IniFormat);
        test::TempFolder otherFolder;
        platform::SimulatedDesktop otherDesktop;
        test::ScriptedPrompt otherPrompt;
        app::Controller next(otherFolder.Path(), otherDesktop, otherPrompt);
        next.RememberChoicesIn(again);
        EXPECT_EQ(next.program().historyFolder, histories.Path());
    }

    stop->trigger();
    EXPECT_TRUE(program.historyFolder.empty());
    EXPECT_FALSE(stop->isEnabled());
    QSettings after(Text(folder / "veltrano.ini"), QSettings::IniFormat);
    EXPECT_FALSE(after.contains(QStringLiteral("historyFolder")));
}

} // namespace
} // namespace veltrano::handhistory
