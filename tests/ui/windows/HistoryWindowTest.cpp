/*
 * Checks the window that shows the dealer text held in the program's line store. The text is
 * copied into a read-only text area when the window is shown and again on a double click; lines
 * added in between stay unseen until then. The tests therefore change the store first and then
 * show or double-click.
 */
#include "ui/windows/HistoryWindow.h"

#include "app/Controller.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace veltrano::ui {
namespace {

struct HistoryWindowFixture : veltrano::test::ControllerFixture {
    db::LineStore& lines = program.data.spelhistoria;

    // Static and returning a value, so it reports a missing text area with EXPECT; ASSERT works
    // only in functions returning void.
    static QPlainTextEdit* Text(const HistoryWindow& window) {
        auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("History"));
        EXPECT_NE(text, nullptr);
        return text;
    }
};

TEST_F(HistoryWindowFixture, IsAHiddenWindowWithOneReadOnlyTextArea) {
    // A hundred lines overflow the 617 pixel high area, so the scroll bar has a range and its end
    // can be told from its start.
    for (int hand = 1; hand <= 100; ++hand)
        lines.AddLine("Dealer: Game #" + std::to_string(hand) + " starts.");
    HistoryWindow window(controller);
    EXPECT_EQ(window.objectName(), "TForm13");
    EXPECT_EQ(window.windowTitle(), "History - double click to update");
    EXPECT_FALSE(window.isVisible());
    QPlainTextEdit* text = Text(window);
    EXPECT_EQ(text->size(), QSize(257, 617));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    window.show();
    EXPECT_TRUE(window.rect().contains(text->geometry()));
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum())
        << "the newest line in view";
    // VELTRANO_PICTURES names a folder to keep the picture in, for a look at it.
    if (const char* pictures = std::getenv("VELTRANO_PICTURES"))
        window.grab().save(QString::fromLocal8Bit(pictures) + QStringLiteral("/TForm13.png"));
}

TEST_F(HistoryWindowFixture, ShowsTheDealerTextWhenShownAndAfterADoubleClick) {
    // The byte 0x80 is the euro sign in Windows-1252. The literal is split because the hex escape
    // would otherwise take in the digit 3. Each CR LF pair must come out as one line break.
    lines.AddText("Dealer: Game #1 starts.\r\nDealer: Ann folds\r\nDealer: Bob wins \x80"
                  "3");
    HistoryWindow window(controller);
    QPlainTextEdit* text = Text(window);
    EXPECT_EQ(text->toPlainText(), "");
    window.show();
    EXPECT_EQ(text->toPlainText(),
              QString::fromUtf8("Dealer: Game #1 starts.\nDealer: Ann folds\nDealer: Bob wins €3"));

    // New hands read from the table appear only on a double click.
    controller.Run([&] { lines.AddText("\r\nDealer: Game #2 starts."); });
    EXPECT_FALSE(text->toPlainText().contains("Game #2"));
    // A scroll area gets its mouse events through its viewport, so the click goes there.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(text->toPlainText().endsWith("Dealer: Game #2 starts."));
    EXPECT_TRUE(text->toPlainText().startsWith("Dealer: Game #1 starts."));

    // Shown again after being closed, it reads the text anew.
    window.hide();
    // With the old hand gone from the store, the exact comparison below shows that the text is
    // replaced and not added to.
    lines.Clear();
    lines.AddText("Dealer: Game #3 starts.");
    window.show();
    EXPECT_EQ(text->toPlainText(), "Dealer: Game #3 starts.");
}

TEST_F(HistoryWindowFixture, StandsAtTheTopLeftOfTheMainWindow) {
    QWidget main(nullptr, Qt::Window | Qt::FramelessWindowHint);
    main.setFixedSize(312, 156);
    main.move(900, 40);
    main.show();
    HistoryWindow window(controller);
    window.show();
    window.PlaceBeside(main);
    EXPECT_EQ(window.frameGeometry().top(), 0);
    // QRect::right() is the last column inside, one less than left plus width, hence the + 1.
    EXPECT_EQ(window.frameGeometry().right() + 1, main.frameGeometry().left());
}

} // namespace
} // namespace veltrano::ui
