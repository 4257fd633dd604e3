#include "app/WindowSet.h"

#include "capture/windows/MainWindow.h"
#include "db/PlayerDatabase.h"
#include "db/windows/StatisticsWindow.h"
#include "profiles/windows/PostflopWindow.h"
#include "profiles/windows/PreflopWindow.h"
#include "support/ControllerFixture.h"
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
