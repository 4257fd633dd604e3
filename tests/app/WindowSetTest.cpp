#include "app/WindowSet.h"

#include "capture/windows/MainWindow.h"
#include "db/PlayerDatabase.h"
#include "db/windows/StatisticsWindow.h"
#include "play/windows/OddsWindow.h"
#include "profiles/windows/PostflopWindow.h"
#include "profiles/windows/PreflopWindow.h"
#include "support/ControllerFixture.h"
#include "ui/windows/FloatingSet.h"
#include "ui/windows/GraphWindows.h"
#include "ui/windows/HistoryWindow.h"
#include "ui/windows/PlayersChartWindow.h"
#include "ui/windows/ProfitChartWindow.h"
#include "ui/windows/SettingsDialog.h"
#include "ui/windows/StatsDisplay.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace veltrano::app {
namespace {

struct WindowSetFixture : veltrano::test::ControllerFixture {
    capture::MainWindow main{controller};

    void SetUp() override {
        controller.Start();
        main.move(700, 40);
        main.show();
    }

    QAbstractButton& Button(int k) {
        return *main.findChild<QAbstractButton*>(QStringLiteral("wndbutton%1").arg(k));
    }
    static QList<ui::ProfitChartWindow*> ProfitCharts() {
        QList<ui::ProfitChartWindow*> charts;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* chart = qobject_cast<ui::ProfitChartWindow*>(window))
                charts.append(chart);
        }
        return charts;
    }
};

TEST_F(WindowSetFixture, TheButtonsShowTheFloatingWindowsAndTheGraphsShareTheirPlace) {
    WindowSet windows(controller, main);
    const bool enabled[] = {true, true, true, true, true};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(Button(k).isEnabled(), enabled[k - 1]) << "wndbutton" << k;

    QTest::mouseClick(&Button(5), Qt::LeftButton);
    EXPECT_TRUE(windows.Stats().isVisible());
    EXPECT_FALSE(Button(5).isVisible());

    // Both graphs docked: showing the full graph hides the own graph and brings back its button,
    // and the other way round.
    QTest::mouseClick(&Button(4), Qt::LeftButton);
    EXPECT_TRUE(windows.OwnGraph().isVisible());
    QTest::mouseClick(&Button(3), Qt::LeftButton);
    EXPECT_TRUE(windows.FullGraph().isVisible());
    EXPECT_FALSE(windows.OwnGraph().isVisible());
    EXPECT_TRUE(Button(4).isVisible());
    QTest::mouseClick(&Button(4), Qt::LeftButton);
    EXPECT_TRUE(windows.OwnGraph().isVisible());
    EXPECT_FALSE(windows.FullGraph().isVisible());
    EXPECT_TRUE(Button(3).isVisible());
    EXPECT_TRUE(windows.Stats().isVisible()) << "the statistics display docks elsewhere";
    EXPECT_EQ(windows.OwnGraph().pos(), main.pos() + QPoint(6, 139));
}

TEST_F(WindowSetFixture, TheViewItemsShowTheirWindows) {
    WindowSet windows(controller, main);
    main.StatisticsAction()->trigger();
    EXPECT_TRUE(windows.Statistics().isVisible());
    EXPECT_EQ(windows.Statistics().frameGeometry().top(), 0);
    EXPECT_EQ(windows.Statistics().frameGeometry().right() + 1, main.frameGeometry().left());

    main.HistoryAction()->trigger();
    EXPECT_TRUE(windows.History().isVisible());

    main.FullGraphAction()->trigger();
    EXPECT_TRUE(windows.PlayersChart().isVisible());

    // "My Graph" opens a new chart of the user each time; closing one deletes it.
    main.MyGraphAction()->trigger();
    main.MyGraphAction()->trigger();
    QList<ui::ProfitChartWindow*> charts = ProfitCharts();
    ASSERT_EQ(charts.size(), 2);
    for (const ui::ProfitChartWindow* chart : charts)
        EXPECT_EQ(chart->Row(), 1);
    charts.front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ProfitCharts().size(), 1);
}

TEST_F(WindowSetFixture, TheOptionsItemsShowTheirWindows) {
    WindowSet windows(controller, main);
    ASSERT_TRUE(main.PreFlopAction()->isEnabled());
    main.PreFlopAction()->trigger();
    EXPECT_TRUE(windows.Preflop().isVisible());

    // The post-flop window and the settings dialog stand at the top of the screen against the
    // main window's left edge.
    main.PostFlopAction()->trigger();
    main.SettingsAction()->trigger();
    const QWidget* beside[] = {&windows.Postflop(), &windows.Settings()};
    for (const QWidget* window : beside) {
        EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
        EXPECT_EQ(window->frameGeometry().top(), 0) << window->objectName().toStdString();
        EXPECT_EQ(window->frameGeometry().right() + 1, main.frameGeometry().left())
            << window->objectName().toStdString();
    }
}

// With the main window against the screen's right edge, the statistics display opens on its
// left, whole on the screen, and follows it there; the odds window keeps its own side.
TEST_F(WindowSetFixture, FloatingWindowsOpenOnTheSideOfTheMainWindowThatHasRoom) {
    const QRect area = main.screen()->availableGeometry();
    main.move(area.right() + 1 - main.width(), 40);
    WindowSet windows(controller, main);
    QTest::mouseClick(&Button(5), Qt::LeftButton);
    QTest::mouseClick(&Button(1), Qt::LeftButton);
    const QRect stats = windows.Stats().frameGeometry();
    EXPECT_TRUE(area.contains(stats)) << stats.x() << "," << stats.y();
    EXPECT_LT(stats.left(), main.frameGeometry().left());
    EXPECT_EQ(windows.Odds().pos(), main.pos() + QPoint(-157, 17));

    // The user drags the main window down: its docked windows come along.
    main.move(area.right() + 1 - main.width(), 300);
    windows.Floating().MainWindowMoved();
    EXPECT_TRUE(area.contains(windows.Stats().frameGeometry()));
    EXPECT_EQ(windows.Stats().y(), 302);
}

// Minimising the main window minimises the application: the floating windows shown go with it
// and come back with it. The editors stand above the floating windows, which stand above the
// poker table.
TEST_F(WindowSetFixture, FloatingWindowsGoWithTheMainWindowAndStayUnderTheEditors) {
    WindowSet windows(controller, main);
    QTest::mouseClick(&Button(5), Qt::LeftButton);
    QTest::mouseClick(&Button(1), Qt::LeftButton);
    ASSERT_TRUE(windows.Stats().isVisible());
    main.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(windows.Stats().isVisible());
    EXPECT_FALSE(windows.Odds().isVisible());
    main.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(windows.Stats().isVisible());
    EXPECT_TRUE(windows.Odds().isVisible());
    EXPECT_FALSE(windows.OwnGraph().isVisible()) << "never shown, so not brought back";
    EXPECT_FALSE(Button(5).isVisible()) << "its button stays hidden while it is shown";

    EXPECT_TRUE(windows.Stats().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (const QWidget* editor : {static_cast<const QWidget*>(&windows.Preflop()),
                                  static_cast<const QWidget*>(&windows.Postflop()),
                                  static_cast<const QWidget*>(&windows.Settings())})
        EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            << editor->objectName().toStdString();
}

// A window the user moved opens where he left it, in this run and the next; one left where the
// screen no longer reaches comes back onto it. One he never moved opens beside the main window.
TEST_F(WindowSetFixture, MovedWindowsOpenWhereTheUserLeftThem) {
    const QString store = QString::fromStdString((folder / "positions.ini").string());
    {
        QSettings settings(store, QSettings::IniFormat);
        WindowSet windows(controller, main);
        windows.RememberPositionsIn(settings);
        main.StatisticsAction()->trigger();
        windows.Statistics().move(120, 230); // the user's drag
        windows.Statistics().hide();
        main.StatisticsAction()->trigger();
        EXPECT_EQ(windows.Statistics().pos(), QPoint(120, 230));

        main.HistoryAction()->trigger();
        EXPECT_EQ(windows.History().frameGeometry().right() + 1, main.frameGeometry().left())
            << "never moved: beside the main window";
    }
    QSettings settings(store, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("windows/TForm4")).toPoint(), QPoint(120, 230));
    settings.setValue(QStringLiteral("windows/TForm6"), QPoint(-5000, 40000)); // another screen
    WindowSet windows(controller, main);
    windows.RememberPositionsIn(settings);
    main.StatisticsAction()->trigger();
    EXPECT_EQ(windows.Statistics().pos(), QPoint(120, 230));
    main.SettingsAction()->trigger();
    const QRect area = main.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(windows.Settings().frameGeometry().topLeft()))
        << windows.Settings().x() << "," << windows.Settings().y();
}

TEST_F(WindowSetFixture, TheStatisticsDisplayOpensTheSheetAndTheChartOfAKnownName) {
    const int bob = db::FindOrAddPlayerRow(program.data, "Bob");
    WindowSet windows(controller, main);
    controller.Run([&] { program.play.opponents.cells[0][0] = "Bob"; });
    ui::StatsDisplay& display = windows.Stats();
    display.show();
    auto* grid = display.findChild<QAbstractItemView*>(QStringLiteral("StringGrid1"));
    auto click = [&](int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(0, column)).center());
    };
    click(0);
    EXPECT_TRUE(windows.Statistics().isVisible());
    EXPECT_EQ(program.statisticsSheet.Cell(1, 0), "Bob");
    click(1);
    const QList<ui::ProfitChartWindow*> charts = ProfitCharts();
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts.front()->Row(), bob);
}

TEST_F(WindowSetFixture, SavingThePlayersGraphWritesABitmapIntoTheDataFolder) {
    WindowSet windows(controller, main);
    main.SaveBitmapAction()->trigger();
    const std::filesystem::path file = folder.Path() / "playersgraph.bmp";
    ASSERT_TRUE(std::filesystem::exists(file));
    const QImage picture(QString::fromStdString(file.string()), "BMP");
    EXPECT_FALSE(picture.isNull());
}

} // namespace
} // namespace veltrano::app
