/*
 * Drives a StatsDisplay with synthetic mouse and key events and checks its texts, its signals and
 * the size of its grid. Tests write rows into program.play.opponents through controller.Run and
 * read the labels and cells straight afterwards, so the display must have refreshed by the time
 * Run returns. Child widgets are looked up by object name, which means that a renamed label, grid
 * or close image shows up here at run time and not when compiling. Database rows and queued prompt
 * answers have to be in place before the click or key that uses them.
 */
#include "ui/windows/StatsDisplay.h"

#include "db/PlayerDatabase.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"
#include "ui/windows/FloatingSet.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace veltrano::ui {
namespace {

// Each test builds its own display on top of this, after SetUp has started the controller and
// placed the main window, because the display's docked position is worked out from main.
struct StatsDisplayFixture : veltrano::test::ControllerFixture {
    // Without a frame, pos() is also the corner of the client area, so the expected positions need
    // no allowance for a title bar.
    QWidget main{nullptr, Qt::Window | Qt::FramelessWindowHint};

    void SetUp() override {
        controller.Start();
        main.setFixedSize(312, 156);
        main.move(700, 40);
        main.show();
    }

    // The opponents' pass of a tick, as the controller reports it.
    void ShowOpponents(const std::vector<std::array<std::string, 6>>& rows,
                       const char* toCaption = "To Flop", const char* raiseCaption = "PF-R") {
        controller.Run([&] {
            play::OpponentGrid& grid = program.play.opponents;
            // Clearing the whole grid first is what blanks the rows a shorter pass leaves out: one
            // row after two leaves row 1 empty.
            grid = {};
            // rows may not be longer than grid.cells; the index is not checked here.
            for (std::size_t r = 0; r < rows.size(); ++r)
                grid.cells[r] = rows[r];
            grid.toCaption = toCaption;
            grid.raiseCaption = raiseCaption;
        });
    }

    // k runs from 1 to 6, left to right. An unknown number makes findChild return null, which is
    // dereferenced at once.
    static QString Header(const StatsDisplay& display, int k) {
        return display.findChild<QLabel*>(QStringLiteral("Label%1").arg(k))->text();
    }
    static QTableWidget& Grid(const StatsDisplay& display) {
        return *display.findChild<QTableWidget*>(QStringLiteral("StringGrid1"));
    }
    // Takes the row first, while CellText takes the column first: ClickCell(display, 0, 1) hits
    // the cell that CellText(1, 0) reads. The click goes to the viewport because visualRect
    // answers in viewport coordinates.
    static void ClickCell(StatsDisplay& display, int row, int column) {
        QTableWidget& grid = Grid(display);
        const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    }
    // Keys go to the table itself and not to its viewport, and act on the current cell, so tests
    // call setCurrentCell first.
    void Key(StatsDisplay& display, int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&Grid(display), static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(StatsDisplayFixture, IsTheDockedFloatingWindowOfTheFifthButton) {
    StatsDisplay display(controller, main);
    EXPECT_EQ(display.objectName(), "Tstatswnd");
    EXPECT_EQ(display.Which(), Floating::Statistics);
    EXPECT_EQ(display.size(), QSize(336, 163));
    // The docked place is main's corner plus (295, 2), here (995, 42). As main is 312 wide, the
    // display overlaps its right edge by 17 pixels.
    EXPECT_EQ(display.pos(), QPoint(700 + 295, 40 + 2));
    EXPECT_TRUE(display.Drag().docked);
    const QTableWidget& grid = Grid(display);
    EXPECT_EQ(grid.columnCount(), 6);
    EXPECT_EQ(display.RowCount(), 10);
    // The six widths add up to 310, which leaves 26 of the window's 336 pixels for everything
    // beside the columns.
    const int widths[] = {67, 45, 37, 36, 83, 42};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid.columnWidth(c), widths[c]) << "column " << c;
    EXPECT_EQ(grid.rowHeight(0), 11);
    // QRect::right() is the last column inside the rectangle, so the limit is width() - 1, here
    // 335; bottom() works the same way.
    EXPECT_LE(grid.geometry().right(), display.width() - 1) << "the grid fits the window";
    EXPECT_LE(grid.geometry().bottom(), display.height() - 1);

    FloatingSet floating(main);
    QSignalSpy buttons(&floating, &FloatingSet::ButtonVisible);
    floating.Add(&display);
    floating.Show(Floating::Statistics);
    EXPECT_TRUE(display.isVisible());
    QTest::mouseClick(display.findChild<QWidget*>(QStringLiteral("Image2")), Qt::LeftButton);
    EXPECT_FALSE(display.isVisible());
    // An assertion, since last() on an empty spy would be undefined.
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.last().at(0).value<Floating>(), Floating::Statistics);
    EXPECT_TRUE(buttons.last().at(1).toBool()) << "closing brings back wndbutton5";
}

TEST_F(StatsDisplayFixture, ShowsThePlayersAndTheStreetsHeaders) {
    StatsDisplay display(controller, main);
    // No pass has run yet, so these are the captions the window starts with; only labels 3 and 4
    // change with the street.
    EXPECT_EQ(Header(display, 1), "Name");
    EXPECT_EQ(Header(display, 2), "WinQ");
    EXPECT_EQ(Header(display, 3), "To Flop");
    EXPECT_EQ(Header(display, 4), "PF-R");
    EXPECT_EQ(Header(display, 5), "Style");
    EXPECT_EQ(Header(display, 6), "#Games");

    ShowOpponents({{"Bob", "1.5", "40%", "10%", "Loose/Passive", "12"},
                   {"J\xF6rg", "0.2", "20%", "5%", "Tight/Passive", "0"}},
                  "To River", "Trn-R");
    EXPECT_EQ(Header(display, 3), "To River");
    EXPECT_EQ(Header(display, 4), "Trn-R");
    EXPECT_EQ(display.CellText(0, 0), "Bob");
    EXPECT_EQ(display.CellText(4, 0), "Loose/Passive");
    // The single byte F6 in the row must come out as the two UTF-8 bytes C3 B6. Reading the row as
    // UTF-8 would fail here, as F6 followed by "rg" is not valid.
    EXPECT_EQ(display.CellText(0, 1), QString::fromUtf8("J\xC3\xB6rg")) << "Windows-1252 text";
    EXPECT_EQ(display.CellText(5, 1), "0");

    // A player who left empties his row; the next pass writes what it has.
    ShowOpponents({{"Bob", "1.6", "41%", "10%", "Loose/Passive", "13"}});
    EXPECT_EQ(display.CellText(1, 0), "1.6");
    EXPECT_EQ(display.CellText(0, 1), "");
}

TEST_F(StatsDisplayFixture, ClicksOnAKnownNameShowTheSheetOrTheChart) {
    // Only Bob gets a database row. "Nobody" appears in the grid below but stays unknown to the
    // database, which is the case the later clicks need.
    const int bob = db::FindOrAddPlayerRow(program.data, "Bob");
    db::SetPlayerNumber(program.data, db::ColGames, bob, 3);
    StatsDisplay display(controller, main);
    display.show();
    ShowOpponents(
        {{"Bob", "1.5", "40%", "10%", "Loose/Passive", "3"}, {"Nobody", "0", "0%", "0%", "", "0"}});
    QSignalSpy statistics(&display, &StatsDisplay::StatisticsRequested);
    QSignalSpy chart(&display, &StatsDisplay::ProfitChartRequested);

    ClickCell(display, 0, 0);
    EXPECT_EQ(statistics.count(), 1);
    EXPECT_EQ(program.statisticsSheet.Cell(1, 0), "Bob");
    EXPECT_EQ(program.statisticsSheet.Cell(1, 1), "3");

    ClickCell(display, 0, 1);
    ASSERT_EQ(chart.count(), 1);
    // The signal carries the player's row in the database, not the row clicked in the grid.
    EXPECT_EQ(chart.last().at(0).toInt(), bob);

    // A name the database does not know, an empty row and the other columns open nothing.
    for (auto [row, column] : {std::pair{1, 0}, {1, 1}, {5, 0}, {0, 2}, {0, 5}})
        ClickCell(display, row, column);
    EXPECT_EQ(statistics.count(), 1);
    EXPECT_EQ(chart.count(), 1);
    EXPECT_EQ(program.statisticsSheet.Cell(1, 0), "Bob") << "the sheet still shows Bob";
    // Clicking must not leave a cell highlighted either.
    EXPECT_TRUE(Grid(display).selectedItems().isEmpty());
}

// A drag that starts on a name moves the window and opens nothing; the window follows the
// cursor, so the button comes up over the same cell.
TEST_F(StatsDisplayFixture, ADragFromANameTearsTheWindowOffWithoutOpeningAnything) {
    db::SetPlayerNumber(program.data, db::ColGames, db::FindOrAddPlayerRow(program.data, "Bob"), 3);
    StatsDisplay display(controller, main);
    display.show();
    ShowOpponents({{"Bob", "1.5", "40%", "10%", "Loose/Passive", "3"}});
    QSignalSpy statistics(&display, &StatsDisplay::StatisticsRequested);
    QSignalSpy chart(&display, &StatsDisplay::ProfitChartRequested);
    QTableWidget& grid = Grid(display);
    for (int column : {0, 1}) {
        SCOPED_TRACE(column);
        // Worked out again for each column, since the first drag has already moved the window.
        const QPoint at = grid.visualRect(grid.model()->index(0, column)).center();
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at);
        const QPoint away = grid.viewport()->mapToGlobal(at) + QPoint(40, 30);
        // Built by hand because the two positions must disagree: the local one stays on the cell,
        // as it does when the window follows the cursor, while the global one moves by (40, 30). A
        // move event names no button of its own and lists the held one separately.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(away), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &move);
        // Press and release hit the same cell, so only the move between them tells this from a
        // click.
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(statistics.count(), 0);
    EXPECT_EQ(chart.count(), 0);
    // A click is still a click.
    ClickCell(display, 0, 0);
    EXPECT_EQ(statistics.count(), 1);
}

TEST_F(StatsDisplayFixture, GridKeysAppendInsertAndDeleteRows) {
    StatsDisplay display(controller, main);
    display.show();
    QTableWidget& grid = Grid(display);
    ShowOpponents({{"Bob", "1.5", "40%", "10%", "Loose/Passive", "3"}});

    // Row 9 is the last of the ten rows the window starts with.
    grid.setCurrentCell(9, 0);
    Key(display, Qt::Key_Down);
    EXPECT_EQ(display.RowCount(), 11) << "Down on the last row appends one";
    grid.setCurrentCell(3, 0);
    Key(display, Qt::Key_Down);
    EXPECT_EQ(display.RowCount(), 11) << "Down elsewhere only moves";

    grid.setCurrentCell(0, 0);
    Key(display, Qt::Key_Insert);
    EXPECT_EQ(display.RowCount(), 12);
    EXPECT_EQ(display.CellText(0, 0), "");
    EXPECT_EQ(display.CellText(0, 1), "Bob") << "the row moved down";

    // Ctrl+Delete asks; Cancel keeps the row, OK deletes it.
    grid.setCurrentCell(0, 0);
    // No answer is queued at this point, and the row count staying at 12 shows that the prompt
    // then counts as cancelled.
    Key(display, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().text, "Are you sure you want to delete this row?");
    EXPECT_EQ(display.RowCount(), 12);
    prompt.answers = {true};
    Key(display, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(display.RowCount(), 11);
    EXPECT_EQ(display.CellText(0, 0), "Bob");
    Key(display, Qt::Key_Delete);
    EXPECT_EQ(display.RowCount(), 11) << "Delete without Ctrl does nothing";

    // Never fewer than two rows.
    while (display.RowCount() > 2) {
        // One answer is queued for each prompt. The loop goes from 11 rows to 2 and ends only
        // because every confirmed delete removes a row.
        prompt.answers = {true};
        grid.setCurrentCell(display.RowCount() - 1, 0);
        Key(display, Qt::Key_Delete, Qt::ControlModifier);
    }
    // The answer is ready, so it is the lower limit and not a refusal that keeps the second row.
    prompt.answers = {true};
    Key(display, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(display.RowCount(), 2);

    // The opponents' pass writes the rows the grid has.
    ShowOpponents({{"Ann", "1", "1%", "1%", "", "1"},
                   {"Cy", "2", "2%", "2%", "", "2"},
                   {"Di", "3", "3%", "3%", "", "3"}});
    // Three players arrive but two rows are left, so Di has no row to go to and the first two must
    // still be written.
    EXPECT_EQ(display.CellText(0, 0), "Ann");
    EXPECT_EQ(display.CellText(0, 1), "Cy");
}

} // namespace
} // namespace veltrano::ui
