/*
 * Plays hands through a controller and compares the points, titles, legends and line widths of the
 * chart windows with the resulting player data. Hand and Scan change the shared tables inside
 * controller.Run, after which open windows are expected to have redrawn; the profit chart is the
 * exception and waits for a click. The players chart and the full graph draw the block of the
 * table scanned last, as ten player lines and a zero line, while the own graph follows the user
 * across tables. Two tests use a bare LineChart for the money labels and the thinning of long
 * lines.
 */
#include "db/PlayerDatabase.h"
#include "history/HandCounter.h"
#include "history/PlayersChart.h"
#include "program/Statistics.h"
#include "support/ControllerFixture.h"
#include "ui/windows/GraphWindows.h"
#include "ui/windows/LineChart.h"
#include "ui/windows/PlayersChartWindow.h"
#include "ui/windows/ProfitChartWindow.h"

#include <QCategoryAxis>
#include <QFile>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace veltrano::ui {
namespace {

using Points = QList<QPointF>;

struct ChartWindowsFixture : veltrano::test::ControllerFixture {
    // References into the controller's program, so a test reads and edits the same tables that the
    // windows draw from.
    db::DataTables& data = program.data;
    history::PlayersChart& chart = program.scan.chart;

    void SetUp() override {
        controller.Start();
        // Row 1 belongs to the user. Naming it in both tables makes a player called Hero in a hand
        // count as the user.
        data.spelardata.SetCell(db::ColName, 1, "Hero");
        data.tempspelardata.SetCell(db::ColName, 1, "Hero");
    }

    // One counted hand at `table` through the controller: every player listed gains `result`.
    void Hand(const std::string& table, const std::vector<std::string>& players, double result) {
        // The whole hand is one controller step, so the windows redraw once with finished data and
        // not after each table change.
        controller.Run([&] {
            // The block has to be found first: it is the place in the chart that CloseHand adds to
            // below. Finding it also makes this table the one on display.
            const int block = history::FindTableBlock(chart, table);
            data.activeplayers = players;
            // Cuts the table back to row 0 and the user's row 1, so players of an earlier hand are
            // not carried into this one.
            data.tempspelardata.SetRowCount(2);
            for (const std::string& name : players) {
                const int row = db::FindOrAddPlayerRow(data, name);
                const int handRow = db::FindOrAddHandRow(data, name);
                db::SetHandNumber(data, db::ColProfit, handRow, result);
                // The hand row gets this hand's result alone and the player row the running total:
                // results of -2 and 5.5 leave 3.5 in the player row.
                db::SetPlayerNumber(data, db::ColProfit, row,
                                    db::GetPlayerNumber(data, db::ColProfit, row) + result);
            }
            history::CloseHand(data, &chart, block);
            ++program.scan.handsCounted;
        });
    }
    // A scan of a table without a counted hand.
    void Scan(const std::string& table) {
        controller.Run([&] { history::FindTableBlock(chart, table); });
    }

    static Points Of(const LineChart& chart, int series) { return chart.Series(series)->points(); }
    static QPushButton* Button(const QWidget& window, const char* name) {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Gives null when the legend has no marker for the series, so a test can assert on it before
    // using it.
    static QLegendMarker* Marker(const LineChart& chart, int series) {
        const QList<QLegendMarker*> markers =
            chart.chart()->legend()->markers(chart.Series(series));
        return markers.isEmpty() ? nullptr : markers.front();
    }
};

TEST(LineChart, MoneyLabels) {
    // The minus goes before the dollar sign, and at most two decimals are shown without trailing
    // zeros: 12.5 stays $12.5 and 2.999 becomes $3. A value that rounds to zero loses its minus,
    // so -0.004 gives $0.
    const std::vector<std::pair<double, const char*>> cases = {{0, "$0"},
                                                               {-2, "-$2"},
                                                               {12.5, "$12.5"},
                                                               {0.25, "$0.25"},
                                                               {1234.567, "$1234.57"},
                                                               {1000000, "$1000000"},
                                                               {-0.004, "$0"},
                                                               {-7.1, "-$7.1"},
                                                               {2.999, "$3"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(MoneyLabel(value), QString::fromLatin1(text));
    }
}

TEST(LineChart, ALongLineShowsItsOutline) {
    LineChart chart(1, false);
    chart.resize(450, 266);
    std::vector<db::ChartPoint> points;
    // A jagged line between -300 and 699: the first step goes up by 919 to 619, the next down by
    // 81 to 538, and so on. Ten thousand points are far more than 450 pixels can show.
    for (int x = 0; x < 10000; ++x)
        points.push_back({static_cast<double>(x), static_cast<double>((x * 7919) % 1000) - 300});
    // Two lone spikes well outside that range, which the thinning has to keep.
    points[5000].y = -5000;
    points[7000].y = 9000;
    chart.SetPoints(0, points);
    const Points shown = chart.Series(0)->points();
    // Between one and four points for each pixel of width, here 450 to 1800 of the 10000.
    EXPECT_LE(shown.size(), 4 * 450);
    EXPECT_GE(shown.size(), 450);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), QPointF(0, -300));
    EXPECT_EQ(shown.back(), QPointF(9999, points.back().y));
    EXPECT_TRUE(shown.contains(QPointF(5000, -5000)));
    EXPECT_TRUE(shown.contains(QPointF(7000, 9000)));
    // Every point shown is a point of the line, in the line's order.
    double lastX = -1;
    for (const QPointF& point : shown) {
        // Each x equals the point's index in the vector, so it can be used to look up the original
        // point.
        const auto x = static_cast<std::size_t>(point.x());
        ASSERT_LT(x, points.size());
        EXPECT_EQ(point.y(), points[x].y);
        // Strictly growing x rules out repeated points as well as a changed order.
        EXPECT_GT(point.x(), lastX);
        lastX = point.x();
    }
    // A wider chart shows more of the line; a short line is shown as it is.
    chart.show();
    chart.resize(1800, 266);
    // Lets the resize reach the chart. SetPoints is not called again, so the chart must thin the
    // line anew from the full set it has kept.
    QApplication::processEvents();
    EXPECT_GT(chart.Series(0)->points().size(), shown.size());
    // A thousand points on 1800 pixels is less than one point per pixel, so nothing needs to be
    // left out.
    points.resize(1000);
    chart.SetPoints(0, points);
    EXPECT_EQ(chart.Series(0)->points().size(), 1000);
}

TEST_F(ChartWindowsFixture, ProfitChartOfANewPlayer) {
    Hand("T", {"Ann"}, -2);
    const int row = db::FindPlayerRow(data, "Ann");
    // The graph is stored as one text of running totals parted by spaces, beginning with the start
    // value 0. Entry n becomes the point at x = n, which gives (0, 0) and (1, -2) below.
    ASSERT_EQ(data.newgraphprofit.Cell(0, row), " 0 -2 ");

    // The window deletes itself after closing; a QPointer turns null then, where a plain pointer
    // would dangle.
    QPointer<ProfitChartWindow> window = OpenProfitChart(controller, row);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), "TForm5");
    EXPECT_EQ(window->windowTitle(), "Chart");
    EXPECT_EQ(window->size(), QSize(450, 300));
    EXPECT_EQ(window->Row(), row);
    LineChart& chart = window->Chart();
    EXPECT_EQ(chart.chart()->title(), "Veltrano - Profit graph for Ann");
    EXPECT_EQ(Of(chart, 0), (Points{{0, 0}, {1, -2}}));
    // The second series is the zero line. It spans the same x range as the profit line.
    EXPECT_EQ(Of(chart, 1), (Points{{0, 0}, {1, 0}}));
    EXPECT_EQ(chart.AxisX()->titleText(), "# Games played");
    EXPECT_EQ(chart.AxisY()->titleText(), "Profit");
    const QStringList labels = chart.AxisY()->categoriesLabels();
    EXPECT_TRUE(labels.contains("-$2")) << labels.join(' ').toStdString();
    EXPECT_TRUE(labels.contains("$0")) << labels.join(' ').toStdString();

    // Any number of charts can be open; each one deletes itself when closed.
    QPointer<ProfitChartWindow> other = OpenProfitChart(controller, 1);
    EXPECT_EQ(other->Chart().chart()->title(), "Veltrano - Profit graph for Hero");
    // The user has not played a hand yet, so the line is only its start point.
    EXPECT_EQ(Of(other->Chart(), 0), (Points{{0, 0}}));
    window->close();
    // Closing only schedules the deletion, and no event loop is running here to carry it out, so
    // the pending delete is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(other, nullptr);
    // This window was never closed, so the test has to delete it itself.
    delete other;
}

TEST_F(ChartWindowsFixture, ProfitChartRedrawsOnAClickAndResetsItsPlayer) {
    Hand("T", {"Ann"}, -2);
    Hand("T", {"Ann"}, 5.5);
    const int row = db::FindPlayerRow(data, "Ann");
    ProfitChartWindow window(controller, row);
    window.show();
    // The chart leaves a strip of 34 pixels at the bottom for the button: 300 - 34 = 266.
    EXPECT_EQ(window.Chart().geometry(), QRect(0, 0, 450, 266));
    ASSERT_EQ(Of(window.Chart(), 0), (Points{{0, 0}, {1, -2}, {2, 3.5}}));

    // The chart follows the data only when clicked.
    Hand("T", {"Ann"}, 1);
    EXPECT_EQ(Of(window.Chart(), 0).size(), 3);
    // A chart view is a scroll area and receives its mouse events through the viewport, so the
    // click is sent there.
    QTest::mouseClick(window.Chart().viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(Of(window.Chart(), 0), (Points{{0, 0}, {1, -2}, {2, 3.5}, {3, 4.5}}));

    QPushButton* reset = Button(window, "resetPlayerButton");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), "Reset Player");
    // The scripted answer to the next question; false stands for No.
    prompt.answers = {false};
    QTest::mouseClick(reset, Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, program::ResetPlayerQuestion);
    EXPECT_EQ(Of(window.Chart(), 0).size(), 4) << "No changes nothing";
    EXPECT_EQ(data.spelardata.Cell(db::ColGames, row), "3");

    prompt.answers = {true};
    QTest::mouseClick(reset, Qt::LeftButton);
    // After Yes the window redraws by itself, without a click on the chart, and both lines shrink
    // to the start point.
    EXPECT_EQ(Of(window.Chart(), 0), (Points{{0, 0}}));
    EXPECT_EQ(Of(window.Chart(), 1), (Points{{0, 0}}));

    window.resize(600, 400);
    // The strip keeps its 34 pixels, 400 - 34 = 366, and the button below keeps its distance of 83
    // from the right edge.
    EXPECT_EQ(window.Chart().geometry(), QRect(0, 0, 600, 366));
    EXPECT_EQ(reset->x(), 600 - 83);
}

TEST_F(ChartWindowsFixture, PlayersChartDrawsTheTablesBlock) {
    PlayersChartWindow window(controller);
    EXPECT_FALSE(window.isVisible());
    // The legend lays out its entries once it has been on the screen.
    window.show();
    QApplication::processEvents();
    // Hidden again on purpose: the width check further down relies on the rule for redraws of a
    // hidden window.
    window.hide();
    EXPECT_EQ(window.objectName(), "TForm3");
    EXPECT_EQ(window.windowTitle(), "Players Chart");
    EXPECT_EQ(window.size(), QSize(450, 300));
    LineChart& chart = window.Chart();
    // Slots 0 to 9 are for players and series 10 is the zero line, the only one visible before a
    // hand.
    ASSERT_EQ(chart.SeriesCount(), 11);
    const std::vector<QColor> colours = {QColor(0xD9, 0, 0),
                                         QColor(0x80, 0xFF, 0x80),
                                         Qt::yellow,
                                         QColor(0xFF, 0x80, 0),
                                         Qt::blue,
                                         Qt::white,
                                         QColor(0x80, 0x80, 0x80),
                                         QColor(Qt::magenta),
                                         QColor(0, 0x80, 0x80),
                                         QColor(0x7D, 0xA8, 0xEE),
                                         QColor(0, 0x80, 0)};
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(chart.Series(k)->pen().color(), colours[static_cast<std::size_t>(k)]);
        EXPECT_EQ(chart.Series(k)->isVisible(), k == 10) << "no slot has a name yet";
    }
    EXPECT_EQ(chart.chart()->title(), "Veltrano - Full Graph");
    EXPECT_EQ(chart.chart()->legend()->brush().color(), QColor(Qt::black));

    std::vector<std::string> eleven;
    // One player more than there are slots, so P11 finds no place in the first hand. Hero replaces
    // P5 and sits in slot 4.
    for (int i = 1; i <= 11; ++i)
        eleven.push_back("P" + std::to_string(i));
    eleven[4] = "Hero";
    Hand("A", eleven, 1);
    EXPECT_EQ(chart.chart()->title(), "Veltrano - Full graph for A");
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(chart.Series(k)->name().toStdString(), eleven[static_cast<std::size_t>(k)]);
        EXPECT_TRUE(chart.Series(k)->isVisible());
        ASSERT_NE(Marker(chart, k), nullptr);
        EXPECT_TRUE(Marker(chart, k)->isVisible());
        EXPECT_EQ(Of(chart, k), (Points{{0, 0}, {1, 1}}));
        // Hidden window: the user's line is stressed.
        EXPECT_EQ(chart.Series(k)->pen().width(), k == 4 ? 2 : 1);
    }
    // The zero line does have a marker; it is hidden rather than missing.
    ASSERT_NE(Marker(chart, 10), nullptr);
    EXPECT_FALSE(Marker(chart, 10)->isVisible()) << "the zero line stays out of the legend";
    EXPECT_EQ(Of(chart, 10), (Points{{0, 0}, {1, 0}}));

    // P2 leaves: P11, not charted before, takes slot 2 with a line from this hand on.
    eleven.erase(eleven.begin() + 1);
    Hand("A", eleven, 2);
    EXPECT_EQ(chart.Series(1)->name(), "P11");
    // P11 has a profit total of 1 + 2 = 3 by now, but its line begins at 0 on the x of the
    // previous hand and rises by this hand's 2 only.
    EXPECT_EQ(Of(chart, 1), (Points{{1, 0}, {2, 2}}));
    EXPECT_EQ(Of(chart, 0), (Points{{0, 0}, {1, 1}, {2, 3}}));

    // Another table: its own block, two slots; the other series leave chart and legend.
    Hand("B", {"Zed", "Yan"}, -1);
    EXPECT_EQ(chart.chart()->title(), "Veltrano - Full graph for B");
    EXPECT_EQ(chart.Series(0)->name(), "Zed");
    // Hands are counted per block: the first hand at B is drawn at x = 1 although two were played
    // at A.
    EXPECT_EQ(Of(chart, 0), (Points{{0, 0}, {1, -1}}));
    for (int k = 2; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(chart.Series(k)->isVisible());
        EXPECT_FALSE(Marker(chart, k)->isVisible());
    }
    // Back at the first table: its block is found again.
    Scan("A");
    EXPECT_EQ(chart.Series(1)->name(), "P11");
    EXPECT_TRUE(chart.Series(9)->isVisible());
    // The scan adds no hand, so P1 still has three points, with 1 + 2 = 3 as the last.
    EXPECT_EQ(Of(chart, 0), (Points{{0, 0}, {1, 1}, {2, 3}}));
}

TEST_F(ChartWindowsFixture, PlayersChartLinesWidths) {
    PlayersChartWindow window(controller);
    Hand("A", {"P1", "Hero", "P3"}, 1);
    LineChart& chart = window.Chart();
    // The window has not been shown yet, so the redraw after the hand stresses the user, who sits
    // in slot 1.
    EXPECT_EQ(chart.Series(1)->pen().width(), 2);

    // A legend click stresses the clicked line only.
    ASSERT_NE(Marker(chart, 2), nullptr);
    // The marker's signal is raised directly, which avoids having to find the marker's place on
    // the screen.
    emit Marker(chart, 2)->clicked();
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(chart.Series(k)->pen().width(), k == 2 ? 2 : 1) << k;

    // On the screen the lines keep the user's choice through redraws.
    window.show();
    Hand("A", {"P1", "Hero", "P3"}, 1);
    EXPECT_EQ(chart.Series(1)->pen().width(), 1);
    EXPECT_EQ(chart.Series(2)->pen().width(), 2);
    // Hidden again, the next redraw stresses the user's line.
    window.hide();
    // A scan is enough to cause the redraw; no hand is needed.
    Scan("A");
    EXPECT_EQ(chart.Series(1)->pen().width(), 2);
    EXPECT_EQ(chart.Series(2)->pen().width(), 1);
}

TEST_F(ChartWindowsFixture, ScansBetweenHandsLeaveTheLinesAlone) {
    PlayersChartWindow window(controller);
    Hand("A", {"P1", "Hero"}, 1);
    // Counts how often the points are really replaced, which a look at the points cannot tell from
    // a redraw with the same ones.
    QSignalSpy replaced(window.Chart().Series(0), &QXYSeries::pointsReplaced);
    Scan("A");
    Scan("A");
    EXPECT_EQ(replaced.count(), 0);
    Hand("A", {"P1", "Hero"}, 1);
    // One replacement for the hand, although Hand changes several tables on the way.
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(Of(window.Chart(), 0), (Points{{0, 0}, {1, 1}, {2, 2}}));
    // The user's line is stressed on every redraw of the hidden window, changed or not.
    emit Marker(window.Chart(), 0)->clicked();
    // The click must have taken the stress away from the user first, or the check after the scan
    // would prove nothing.
    ASSERT_EQ(window.Chart().Series(1)->pen().width(), 1);
    Scan("A");
    EXPECT_EQ(window.Chart().Series(1)->pen().width(), 2);
}

TEST_F(ChartWindowsFixture, PlayersChartButtons) {
    PlayersChartWindow window(controller);
    Hand("A", {"P1", "P2"}, 1);
    Hand("A", {"P1", "P2"}, 1);
    QPushButton* reset = Button(window, "resetChartButton");
    QPushButton* statistics = Button(window, "statisticsButton");
    ASSERT_NE(reset, nullptr);
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(reset->text(), "Reset Chart");
    EXPECT_EQ(statistics->text(), "Statistics");

    prompt.answers = {false};
    QTest::mouseClick(reset, Qt::LeftButton);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, program::ResetChartQuestion);
    // The start row and one row for each of the two hands.
    EXPECT_EQ(chart.graphplot.RowCount(), 3) << "No changes nothing";
    EXPECT_EQ(window.Chart().Series(0)->points().size(), 3);

    prompt.answers = {true};
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_EQ(chart.graphplot.RowCount(), 1);
    // Each player won 1 + 1 = 2. The reset drops the rows but not the totals, so the new line
    // starts at 2 and not at 0.
    EXPECT_EQ(window.Chart().Series(0)->points(), (Points{{0, 2}}))
        << "only the start row, at the player's total";

    // The button is judged by the signal it raises; what is done with the request lies outside the
    // window.
    QSignalSpy requested(&window, &PlayersChartWindow::StatisticsRequested);
    QTest::mouseClick(statistics, Qt::LeftButton);
    EXPECT_EQ(requested.count(), 1);

    // Shown first because Qt delivers the resize event at once only to a visible widget and holds
    // it back for a hidden one.
    window.show();
    window.resize(700, 500);
    EXPECT_EQ(window.Chart().geometry(), QRect(0, 0, 700, 466));
    // Both buttons keep their distance from the bottom right corner: here they land at (615, 444)
    // and (615, 424).
    EXPECT_EQ(reset->pos(), QPoint(700 - 85, 500 - 56));
    EXPECT_EQ(statistics->pos(), QPoint(700 - 85, 500 - 76));
}

TEST_F(ChartWindowsFixture, GraphWindowsFollowThePlayersChart) {
    // Without a frame the position and size of the window are those of its contents, so the docked
    // positions can be given exactly.
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setFixedSize(312, 156);
    main.move(900, 40);
    main.show();
    PlayersChartWindow players(controller);
    OwnGraphWindow own(controller, main);
    FullGraphWindow full(controller, main);
    EXPECT_EQ(own.objectName(), "Tmygraphwnd");
    EXPECT_EQ(full.objectName(), "Tfullgraphwnd");
    EXPECT_EQ(own.Which(), Floating::OwnGraph);
    EXPECT_EQ(full.Which(), Floating::FullGraph);
    EXPECT_EQ(own.size(), QSize(300, 142));
    // Both graphs dock 6 to the right of and 139 below the main window's corner: 900 + 6 and 40 +
    // 139.
    EXPECT_EQ(own.pos(), QPoint(906, 179));
    EXPECT_EQ(full.pos(), QPoint(906, 179));
    EXPECT_EQ(own.Chart().AxisX()->titleText(), "# Games played");
    EXPECT_EQ(full.Chart().AxisY()->titleText(), "Profit");

    Hand("A", {"Hero", "P2"}, -1.25);
    Hand("A", {"Hero", "P2", "P3"}, 4);
    // The points are running totals: -1.25 and then -1.25 + 4 = 2.75.
    EXPECT_EQ(Of(own.Chart(), 0), (Points{{0, 0}, {1, -1.25}, {2, 2.75}}));
    EXPECT_EQ(Of(own.Chart(), 1), (Points{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(own.Chart().chart()->title(), "Veltrano - Profit graph for Hero");
    EXPECT_EQ(full.Chart().chart()->title(), "Veltrano - Full graph for A");
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        // Compared with the players chart and not with fixed points, as the full graph has to
        // mirror it series by series, hidden ones included.
        EXPECT_EQ(Of(full.Chart(), k), Of(players.Chart(), k));
        EXPECT_EQ(full.Chart().Series(k)->name(), players.Chart().Series(k)->name());
        EXPECT_EQ(full.Chart().Series(k)->isVisible(), players.Chart().Series(k)->isVisible());
    }
    // P3 joins in the second hand, so its line starts at 0 on x = 1.
    EXPECT_EQ(Of(full.Chart(), 2), (Points{{1, 0}, {2, 4}}));

    // A scan of another table redraws the full graph with that table's (empty) block.
    Scan("B");
    EXPECT_TRUE(Of(full.Chart(), 0).isEmpty());
    // The own graph belongs to the user and not to a table, so the scan of B leaves its start
    // point and two hands in place.
    EXPECT_EQ(Of(own.Chart(), 0).size(), 3);
}

TEST_F(ChartWindowsFixture, SavesThePlayersChartAsABitmap) {
    PlayersChartWindow window(controller);
    Hand("A", {"Hero", "P2"}, 3);
    QString message;
    ASSERT_TRUE(SavePlayersGraph(window, folder.Path(), message)) << message.toStdString();
    const QString path = QString::fromStdString((folder / "playersgraph.bmp").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The two letters every Windows bitmap starts with, so the format is checked apart from the
    // file name.
    EXPECT_EQ(file.read(2), "BM");
    file.close();
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    // The picture holds the chart only, without the strip of buttons: 300 - 34 = 266.
    EXPECT_EQ(image.size(), QSize(450, 266));
    // Saving again replaces the file.
    std::filesystem::resize_file(folder / "playersgraph.bmp", 10);
    ASSERT_TRUE(SavePlayersGraph(window, folder.Path(), message));
    EXPECT_EQ(QImage(path).size(), QSize(450, 266));

    // Emptied so that the text checked below can only come from the failing save.
    message.clear();
    EXPECT_FALSE(SavePlayersGraph(window, folder / "missing", message));
    EXPECT_TRUE(message.contains("playersgraph.bmp")) << message.toStdString();
    // A missing folder is an error to report; saving must not create it.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(ChartWindowsFixture, AFailedSaveKeepsTheOldBitmap) {
    PlayersChartWindow window(controller);
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    folder.Write("locked/playersgraph.bmp", "old picture");
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // while the old picture can still be read.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    // Root may write in spite of the permissions, so the save would not fail. The rights are given
    // back before skipping, so the folder can be cleaned up.
    if (access(locked.c_str(), W_OK) == 0) {
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user can write into a read-only folder";
    }
    QString message;
    EXPECT_FALSE(SavePlayersGraph(window, locked, message));
    EXPECT_FALSE(message.isEmpty());
    // Restored before the remaining checks, as a failed ASSERT leaves the test at once and would
    // otherwise leave a locked folder behind.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    QFile old(QString::fromStdString((locked / "playersgraph.bmp").string()));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

} // namespace
} // namespace veltrano::ui
