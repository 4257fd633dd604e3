/*
 * Drives a StatisticsWindow with clicks and keys and compares what its widgets show with the
 * program's data. The fixture fills the player table before it builds the window, and its helpers
 * find the widgets by object name. A search or a pick in the list writes the program's
 * statisticsSheet, and the grid shows that sheet. Tests that change the data under the open window
 * do so inside controller.Run, because the window learns of changes through the controller's
 * reports. The scripted prompt stands in for the question dialog: it records what was asked and
 * gives the prepared answer.
 */
#include "db/windows/StatisticsWindow.h"

#include "app/Controller.h"
#include "db/PlayerDatabase.h"
#include "db/PlayerStatistics.h"
#include "db/windows/PlayerListModel.h"
#include "program/Program.h"
#include "program/Statistics.h"
#include "support/ControllerFixture.h"
#include "support/PlayerCells.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::db {
namespace {

using Sheet = std::vector<std::pair<QString, QString>>;

// A database of the user and two players, the window over it; the percentages are shown from
// five games on.
struct StatisticsWindowFixture : veltrano::test::ControllerFixture {
    std::unique_ptr<StatisticsWindow> window;

    // Row 0 holds no player, so four rows put the players at rows 1 to 3. Against the limit of
    // five games, Hero and Ann lie above it and Bob, with three, below. The window comes last, so
    // it opens over a filled table.
    void SetUp() override {
        controller.Start();
        program.settingsValues.nogamestodefine = 5;
        TextGrid& players = program.data.spelardata;
        players.SetRowCount(4);
        Player(1, "Hero", "Games=10 Profit=12");
        Player(2, "Ann", "Games=8 Profit=7 PF-Folds=2 #Wins=3 PF-Hands=8 PF-Raises=1");
        Player(3, "Bob", "Games=3 Profit=-1");
        window = std::make_unique<StatisticsWindow>(controller);
    }

    // Writes straight into the table without telling the window, so a test with the window open
    // wraps the call in controller.Run. Nothing is cleared first: cells that ForEachPlayerCell
    // does not hand over keep their old contents.
    void Player(int row, const std::string& name, const std::string& cells) {
        program.data.spelardata.SetCell(ColTag, row, "0");
        program.data.spelardata.SetCell(ColName, row, name);
        test::ForEachPlayerCell(cells, [&](int column, std::string value) {
            program.data.spelardata.SetCell(column, row, std::move(value));
        });
    }

    // The check is an EXPECT because a GoogleTest ASSERT cannot be used in a function that returns
    // a value. A missing or renamed child is therefore named in the output, but null still goes
    // back to the caller.
    template <typename T> T* Child(const char* name) const {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QTableWidget* Grid() const { return Child<QTableWidget>("StringGrid1"); }
    QLineEdit* Edit() const { return Child<QLineEdit>("Edit1"); }
    QListView* List() const { return Child<QListView>("ListBox1"); }
    // Asking for QAbstractButton lets one helper serve push buttons and radio buttons alike.
    void Click(const char* button) const {
        QTest::mouseClick(Child<QAbstractButton>(button), Qt::LeftButton);
    }

    // Calls text() on the item of both columns in each row, so the grid must own an item even
    // where a cell is empty.
    Sheet Shown() const {
        Sheet rows;
        for (int r = 0; r < StatisticsRows; ++r)
            rows.emplace_back(Grid()->item(r, 0)->text(), Grid()->item(r, 1)->text());
        return rows;
    }
    // The sheet with the given rows from the top and the others empty.
    static Sheet Expect(Sheet top) {
        // The added pairs hold null strings, which QString compares equal to empty ones. Bob's
        // four rows, for example, are padded with 18 empty rows to the full 22.
        top.resize(StatisticsRows);
        return top;
    }
    // Reads the names through the general model interface, so it sees the text the view would
    // draw, in the view's order.
    QStringList Listed() const {
        QStringList names;
        const QAbstractItemModel& model = *List()->model();
        for (int r = 0; r < model.rowCount(); ++r)
            names << model.index(r, 0).data().toString();
        return names;
    }
    void Search(const QString& name) const {
        Edit()->setText(name);
        Click("searchButton");
    }
};

TEST_F(StatisticsWindowFixture, IsAHiddenFramedWindowWithTheSheetTheListAndTheButtons) {
    EXPECT_EQ(window->objectName(), "TForm4");
    EXPECT_EQ(window->windowTitle(), "Statistics");
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->isVisible());

    QTableWidget* grid = Grid();
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->rowCount(), 22);
    // isVisibleTo asks whether the header would show if the grid did. Plain isVisible would be
    // false here in any case, as the window is still hidden.
    EXPECT_FALSE(grid->horizontalHeader()->isVisibleTo(grid));
    EXPECT_FALSE(grid->verticalHeader()->isVisibleTo(grid));
    EXPECT_EQ(grid->columnWidth(0), 100);
    EXPECT_EQ(grid->columnWidth(1), 100);
    EXPECT_EQ(Shown(), Expect({}));
    EXPECT_EQ(Edit()->text(), "Name");
    EXPECT_TRUE(Child<QRadioButton>("currentPlayersButton")->isChecked());
    EXPECT_EQ(Child<QRadioButton>("currentPlayersButton")->text(), "Current players");
    EXPECT_EQ(Child<QRadioButton>("allPlayersButton")->text(), "All players");
    EXPECT_EQ(Child<QPushButton>("searchButton")->text(), "Search");
    EXPECT_EQ(Child<QPushButton>("profitChartButton")->text(), "Profit-Chart");
    EXPECT_EQ(Child<QPushButton>("resetPlayerButton")->text(), "Reset Player");
    EXPECT_NE(qobject_cast<PlayerListModel*>(List()->model()), nullptr);
    EXPECT_EQ(Listed(), QStringList());

    // Every row of the sheet is whole, with its "?" beside it; no control leaves the window.
    window->show();
    for (int r = 0; r < StatisticsRows; ++r) {
        SCOPED_TRACE(r);
        // visualItemRect answers in viewport coordinates, hence the comparison with the viewport's
        // rectangle: a row that needed scrolling would fall outside it.
        const QRect cell = grid->visualItemRect(grid->item(r, 1));
        EXPECT_TRUE(grid->viewport()->rect().contains(cell));
        auto* help = Child<QPushButton>(("helpButton" + std::to_string(r)).c_str());
        EXPECT_EQ(help->text(), "?");
        // The button's geometry is relative to its parent, so the middle of the row is mapped out
        // of the viewport before the two heights are compared.
        const int middle = grid->viewport()->mapTo(window.get(), cell.center()).y();
        EXPECT_GE(middle, help->geometry().top());
        EXPECT_LE(middle, help->geometry().bottom());
        EXPECT_GT(help->x(), grid->geometry().right());
    }
    // Three buttons act (search, chart and reset); the other 23 are the help buttons, one for each
    // of the 22 rows and one for the reset button.
    EXPECT_EQ(window->findChildren<QPushButton*>().size(), 3 + 23);
    // Restricted to direct children because geometry() is relative to the parent: a grandchild's
    // rectangle could not be compared with the window's own.
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(child->objectName().toStdString());
        EXPECT_TRUE(window->rect().contains(child->geometry()));
    }
    // Nor is any text of a full sheet cut short.
    Search(QStringLiteral("Ann"));
    // The item view leaves this margin on both sides of a cell's text. One pixel of the 100 wide
    // column goes to the grid line, which leaves 99 for the text and its two margins.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (const auto& [label, value] : Shown()) {
        for (const QString& text : {label, value})
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 2 * margin, 100 - 1)
                << text.toStdString();
    }
    // Confirms that the sheet just measured was filled down to its last row, since empty cells
    // would pass the width check without proving anything.
    EXPECT_EQ(Shown().at(21).first, "River-CheckRaise");
    Child<QRadioButton>("allPlayersButton")->click();
    // The window is rendered on each run, but the picture is written only if the environment
    // variable names a folder.
    const QImage picture = window->grab().toImage();
    if (const char* pictures = std::getenv("VELTRANO_PICTURES"))
        picture.save(QString::fromLocal8Bit(pictures) + QStringLiteral("/TForm4.png"));
}

// With three games Bob is below the limit of five, so his sheet ends after four rows and has no
// percentages. His profit of -1 over 3 games gives -0.33 per game.
const Sheet BobsSheet = {
    {"Name", "Bob"}, {"#Games", "3"}, {"Profit", "$-1"}, {"Profit/Game", "$-0.33/Game"}};

TEST_F(StatisticsWindowFixture, SearchAndEnterShowTheTypedPlayer) {
    Search(QStringLiteral("Bob"));
    EXPECT_EQ(Shown(), Expect(BobsSheet));
    // Cell takes the column first, then the row: this is the value beside "Name" in the program's
    // own sheet, which must agree with the grid.
    EXPECT_EQ(program.statisticsSheet.Cell(1, 0), "Bob");

    Edit()->setText(QStringLiteral("Ann"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(Shown().at(0), std::make_pair(QString("Name"), QString("Ann")));
    // Ann's 3 wins in 8 are 37.5%, shown rounded up to 38%. She has more than five games, so the
    // percentages appear.
    EXPECT_EQ(Shown().at(4), std::make_pair(QString("Win"), QString("38%")));
    EXPECT_EQ(Shown().at(21).first, "River-CheckRaise");

    // The name is looked up as the table holds it: Windows-1252.
    controller.Run([&] { Player(3, "Jos\xE9\x80", "Games=1"); });
    // The euro sign tells the encodings apart: it is byte 0x80 in Windows-1252, while Latin-1 has
    // no euro sign. The é alone would be the same byte in both.
    Search(QString::fromUtf8("José€"));
    EXPECT_EQ(Shown().at(0), std::make_pair(QString("Name"), QString::fromUtf8("José€")));
    EXPECT_EQ(Shown().at(1), std::make_pair(QString("#Games"), QString("1")));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(StatisticsWindowFixture, AnUnknownNameShowsUserNotFoundAndNothingCanBeDoneWithIt) {
    // These are copies, not references, so the later comparisons really set the state before
    // against the state after.
    const TextGrid players = program.data.spelardata;
    const TextGrid series = program.data.newgraphprofit;
    QSignalSpy charts(window.get(), &StatisticsWindow::ProfitChartRequested);
    // A known player is shown first, so each button would have someone to act on if the failed
    // search left the earlier player selected.
    Search(QStringLiteral("Bob"));
    // A name that is absent, one that differs from "Bob" only in case, and an empty one: the
    // lookup is exact and treats all three as unknown.
    for (const QString& unknown : {QStringLiteral("Nobody"), QStringLiteral("bob"), QString()}) {
        SCOPED_TRACE(unknown.toStdString());
        Search(unknown);
        EXPECT_EQ(Shown(), Expect({{"User not found", ""}}));
        Click("profitChartButton");
        Click("resetPlayerButton");
        EXPECT_EQ(charts.count(), 0);
        EXPECT_TRUE(prompt.shown.empty()) << "no question asked";
        EXPECT_EQ(program.data.spelardata, players);
        EXPECT_EQ(program.data.newgraphprofit, series);
        EXPECT_EQ(Shown(), Expect({{"User not found", ""}}));
    }
}

// The signal carries the player's row in the table, not a position in the list: 3 for Bob and 1
// for Hero. Searching between the clicks shows that the row follows the player on the sheet.
TEST_F(StatisticsWindowFixture, ProfitChartAsksForTheShownPlayersRow) {
    QSignalSpy charts(window.get(), &StatisticsWindow::ProfitChartRequested);
    Search(QStringLiteral("Bob"));
    Click("profitChartButton");
    Search(QStringLiteral("Hero"));
    Click("profitChartButton");
    ASSERT_EQ(charts.count(), 2);
    EXPECT_EQ(charts.at(0).at(0).toInt(), 3);
    EXPECT_EQ(charts.at(1).at(0).toInt(), 1);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(StatisticsWindowFixture, ResetPlayerAsksAndOnNoChangesNothing) {
    Search(QStringLiteral("Ann"));
    const Sheet sheet = Shown();
    const TextGrid players = program.data.spelardata;
    const TextGrid series = program.data.newgraphprofit;
    // The answer has to be queued before the click, since the question is asked and answered while
    // the click is being handled.
    prompt.answers = {false};
    Click("resetPlayerButton");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].caption, "Confirmation");
    EXPECT_EQ(prompt.shown[0].text, "Are you sure you want to reset this player?");
    EXPECT_TRUE(prompt.shown[0].question);
    EXPECT_EQ(program.data.spelardata, players);
    EXPECT_EQ(program.data.newgraphprofit, series);
    EXPECT_EQ(Shown(), sheet);
}

TEST_F(StatisticsWindowFixture, ResetPlayerOnYesForgetsThePlayerButKeepsTheName) {
    // Both players get a profit series of their own, so the test can tell clearing Ann's row from
    // clearing the neighbouring one.
    controller.Run([&] {
        AppendProfitPoint(program.data, 2);
        AppendProfitPoint(program.data, 3);
    });
    const std::string bobsSeries = program.data.newgraphprofit.Cell(0, 3);
    // Without this check the later comparison with NewProfitSeries could pass although the reset
    // had done nothing.
    ASSERT_NE(program.data.newgraphprofit.Cell(0, 2), NewProfitSeries);
    Search(QStringLiteral("Ann"));
    prompt.answers = {true};
    Click("resetPlayerButton");
    ASSERT_EQ(prompt.shown.size(), 1u);

    // A reference this time, as the table is to be read after the reset. The row stays in place,
    // so Bob keeps row 3; from ColProfit on, Ann's cells are empty, while her name and tag remain.
    const TextGrid& players = program.data.spelardata;
    EXPECT_EQ(players.RowCount(), 4);
    EXPECT_EQ(players.Cell(ColName, 2), "Ann");
    EXPECT_EQ(players.Cell(ColTag, 2), "0");
    for (int column = ColProfit; column < PlayerColumnCount; ++column)
        EXPECT_EQ(players.Cell(column, 2), "") << "column " << column;
    EXPECT_EQ(program.data.newgraphprofit.Cell(0, 2), NewProfitSeries);
    EXPECT_EQ(players.Cell(ColGames, 3), "3") << "the others stay";
    EXPECT_EQ(program.data.newgraphprofit.Cell(0, 3), bobsSeries);
    EXPECT_EQ(Shown(), Expect({{"Name", "Ann"}}));

    // The sheet still names her: looking her up again shows a player without games.
    QSignalSpy charts(window.get(), &StatisticsWindow::ProfitChartRequested);
    // The chart can still be asked for, because the sheet keeps Ann's name and her row 2 still
    // exists.
    Click("profitChartButton");
    ASSERT_EQ(charts.count(), 1);
    EXPECT_EQ(charts.at(0).at(0).toInt(), 2);
    Search(QStringLiteral("Ann"));
    EXPECT_EQ(Shown(), Expect({{"Name", "Ann"}, {"#Games", "0"}}));
}

TEST_F(StatisticsWindowFixture, AMousePressInTheNameFieldEmptiesItAndTheSheet) {
    Search(QStringLiteral("Ann"));
    // Press and release are sent separately to show that the press alone empties the field and the
    // sheet.
    QTest::mousePress(Edit(), Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), "");
    EXPECT_EQ(Shown(), Expect({}));
    EXPECT_EQ(program.statisticsSheet, MakeStatisticsSheet());
    QTest::mouseRelease(Edit(), Qt::LeftButton);
    // The keys go into the emptied field. Had "Ann" been left there, the search would not be for
    // "Bob". Key_Enter is the keypad's key, whereas the earlier search test uses Key_Return.
    QTest::keyClicks(Edit(), QStringLiteral("Bob"));
    QTest::keyClick(Edit(), Qt::Key_Enter);
    EXPECT_EQ(Shown(), Expect(BobsSheet));
}

TEST_F(StatisticsWindowFixture, AllPlayersListsTheDatabaseInRowOrder) {
    // Set without controller.Run on purpose: choosing a radio button must read the names afresh.
    // Bob before Hero differs from the row order, so the two lists cannot be mistaken for each
    // other.
    program.data.assumedplayers = {"Bob", "Hero"};
    Child<QRadioButton>("allPlayersButton")->click();
    EXPECT_EQ(Listed(), (QStringList{"Hero", "Ann", "Bob"}));
    Child<QRadioButton>("currentPlayersButton")->click();
    EXPECT_EQ(Listed(), (QStringList{"Bob", "Hero"}));
}

// No button is touched here. The list has to follow each report by itself when names are replaced,
// reordered, added or all removed.
TEST_F(StatisticsWindowFixture, CurrentPlayersFollowWhatTheControllerReports) {
    controller.Run([&] { program.data.assumedplayers = {"Bob", "Ann"}; });
    EXPECT_EQ(Listed(), (QStringList{"Bob", "Ann"}));
    controller.Run([&] { program.data.assumedplayers = {"Ann", "Hero", "Bob"}; });
    EXPECT_EQ(Listed(), (QStringList{"Ann", "Hero", "Bob"}));
    controller.Run([&] { program.data.assumedplayers.clear(); });
    EXPECT_EQ(Listed(), QStringList());
}

TEST_F(StatisticsWindowFixture, AllPlayersTakeInThePlayersOfACountedHand) {
    Child<QRadioButton>("allPlayersButton")->click();
    // Selects Ann, so that the checks at the end can show that the selection survives the growth
    // of the list. A model reset would drop it.
    List()->setCurrentIndex(List()->model()->index(1, 0));
    QSignalSpy resets(List()->model(), &QAbstractItemModel::modelReset);
    controller.Run([&] {
        FindOrAddPlayerRow(program.data, "Cid");
        FindOrAddPlayerRow(program.data, "Dan");
        ++program.scan.handsCounted;
    });
    EXPECT_EQ(Listed(), (QStringList{"Hero", "Ann", "Bob", "Cid", "Dan"}));
    EXPECT_EQ(resets.count(), 0) << "new players are added to the list, not listed afresh";
    EXPECT_EQ(List()->currentIndex().row(), 1);
    EXPECT_TRUE(List()->selectionModel()->isSelected(List()->currentIndex()));
}

TEST_F(StatisticsWindowFixture, PickingAnEntryOfTheListShowsThatPlayer) {
    Child<QRadioButton>("allPlayersButton")->click();
    // The entries need a layout on screen before visualRect gives places that a click can hit.
    window->show();
    QListView* list = List();
    const auto releaseOver = [&](int row) {
        const QRect entry = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    };
    // List rows count from 0 and leave out the table's row 0, so entry 2 is Bob, who stands in
    // table row 3. Each Up key then moves one entry back, to Ann and to Hero.
    releaseOver(2);
    EXPECT_EQ(Shown(), Expect(BobsSheet));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(Shown().at(0).second, "Ann");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(Shown().at(0).second, "Hero");
    // A modifier let go shows the selected entry again, even after the sheet was emptied.
    controller.Run([&] { program.statisticsSheet.ClearCells(); });
    QTest::keyClick(list, Qt::Key_Shift);
    EXPECT_EQ(Shown().at(0).second, "Hero");
    // Typing jumps to a name.
    QTest::keyClicks(list, QStringLiteral("bo"));
    // The list's type-ahead ignores case, so "bo" finds Bob although the name field would not
    // accept "bob".
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(Shown(), Expect(BobsSheet));
    // A release below the last entry picks nobody.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(4, list->viewport()->height() - 2));
    EXPECT_EQ(Shown(), Expect(BobsSheet));
}

TEST_F(StatisticsWindowFixture, FollowsTheSheetThroughReportsAndRewritesOnlyChangedCells) {
    Search(QStringLiteral("Ann"));
    // Marks written behind the window's back show which cells the next event rewrites.
    Grid()->item(0, 1)->setText(QStringLiteral("mark"));
    Grid()->item(1, 1)->setText(QStringLiteral("mark"));
    // The name is written again unchanged and the games go from 8 to 9. The first mark must
    // therefore survive, while the second is overwritten.
    controller.Run([&] {
        Player(2, "Ann", "Games=9");
        program::ShowPlayerStatistics(program, "Ann");
    });
    EXPECT_EQ(Grid()->item(0, 1)->text(), "mark") << "the name did not change";
    EXPECT_EQ(Grid()->item(1, 1)->text(), "9");
    // A change the controller did not report is not seen.
    program::ShowPlayerStatistics(program, "Bob");
    EXPECT_EQ(Grid()->item(1, 1)->text(), "9");
    // An empty Run does not bring in the earlier change either: Bob's 3 games would show here if
    // it did.
    controller.Run([] {});
    EXPECT_EQ(Grid()->item(1, 1)->text(), "9");
}

// The contrast ratio (WCAG) between the most common colour of a picture, its background, and
// the colour of its pixels farthest from it in lightness, its text.
double ContrastOf(const QImage& picture) {
    // Masking with 0xFFFFFF removes the alpha byte, so pixels of the same colour are counted
    // together whatever their alpha. The picture needs at least one pixel, as the largest count is
    // read without a check for an empty map.
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & 0xFFFFFF];
    }
    // Undoes the sRGB curve for each channel and weighs the results by how bright the eye finds
    // them, giving 0 for black and 1 for white.
    const auto lightness = [](QRgb rgb) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) +
               0.0722 * linear(qBlue(rgb));
    };
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // Starting from the background itself means that a picture of a single colour ends with a
    // ratio of 1, which fails a readability check.
    double farthest = lightness(background);
    for (const auto& [rgb, count] : counts) {
        // The absolute distance finds the text whether it is darker or lighter than its
        // background. Blended pixels at the edges of letters lie between the two and do not win.
        if (std::abs(lightness(rgb) - lightness(background)) >
            std::abs(farthest - lightness(background)))
            farthest = lightness(rgb);
    }
    const double light = std::max(farthest, lightness(background));
    const double dark = std::min(farthest, lightness(background));
    // Black on white gives 1.05 / 0.05 = 21, the highest possible ratio; dividing the lighter by
    // the darker keeps it from falling below 1.
    return (light + 0.05) / (dark + 0.05);
}

TEST_F(StatisticsWindowFixture, TheHelpButtonsTellWhatTheRowsMean) {
    window->show();
    const std::vector<std::pair<const char*, QString>> cases = {
        {"helpButton0", QStringLiteral("The name of the player")},
        {"helpButton2", QString::fromUtf8("The player´s total profit.")},
        {"helpButton6", QStringLiteral("WinQuote (WinQ) tells you how good the player is. A "
                                       "good player has a high WinQ.")},
        {"helpButton21", QStringLiteral("% of checks in River that the player check raised.")},
        {"resetHelpButton", QStringLiteral("You can reset this specific player here. Other "
                                           "players will still remain in the database.")},
    };
    for (const auto& [button, text] : cases) {
        SCOPED_TRACE(button);
        Click(button);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), text);
        // Readable: its text stands out from its background.
        QWidget* tip = nullptr;
        // QToolTip does not hand out its widget, and the tip is a window of its own, not a child
        // of the tested one. It is therefore looked up among the top-level widgets by its class
        // name.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible())
                tip = top;
        }
        ASSERT_NE(tip, nullptr);
        // Grey of 119 in each channel on white comes to about 4.48 and would just fail.
        EXPECT_GE(ContrastOf(tip->grab().toImage()), 4.5);
        QToolTip::hideText();
    }
}

TEST_F(StatisticsWindowFixture, StandsAtTheTopLeftOfTheMainWindow) {
    // Without a frame, this window's frameGeometry equals its plain geometry, so its left edge is
    // exactly 900.
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setFixedSize(312, 156);
    main.move(900, 40);
    main.show();
    // Shown before it is placed, because the size of the frame is known only once the window is on
    // screen.
    window->show();
    window->PlaceBeside(main);
    EXPECT_EQ(window->frameGeometry().top(), 0);
    // QRect::right() is the last column inside the rectangle, so the + 1 makes the edges touch:
    // 899 beside 900. The top is 0, not the 40 of the main window.
    EXPECT_EQ(window->frameGeometry().right() + 1, main.frameGeometry().left());
}

} // namespace
} // namespace veltrano::db
