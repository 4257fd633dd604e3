/*
 * Drives the real main window and its controller through clicks, drags, timer handlers, signals
 * and session requests, and checks what the user sees and what reaches the disk. Widgets, actions
 * and timers are found by object name, so those names are part of what is tested. The simulated
 * desktop supplies the tables, and a scripted prompt answers questions. Many tests call the timer
 * handlers directly, in the order the program needs: Timer3Timer starts the capture timer, then
 * Timer1Timer finds the table and fills the status texts. Closing goes through the saveandclose
 * timer, which saves before the program ends.
 */
#include "capture/windows/MainWindow.h"

#include "app/Controller.h"
#include "capture/windows/Skin.h"
#include "platform/SimulatedDesktop.h"
#include "platform/TerminationSignals.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "ui/windows/FloatingSet.h"
#include "ui/windows/FloatingWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace veltrano::capture {
namespace {

// The controller is started before a test builds its window, so each window is attached to a
// controller that is already running.
struct MainWindowFixture : veltrano::test::ControllerFixture {

    void SetUp() override { controller.Start(); }

    QString Label(const MainWindow& window, const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The timers are children of the controller, not of the window. The result is used unchecked,
    // so the name has to be that of an existing timer.
    bool Active(const char* name) {
        return controller.findChild<QTimer*>(QString::fromLatin1(name))->isActive();
    }
    // Runs the application's event loop until the program ends it: its exit code, or 99 when
    // it has not ended within ten seconds.
    static int RunEventLoop() {
        // Being local, the timer is gone once the loop returns and cannot end the loop of a later
        // round. The code 99 keeps a timeout apart from the 0 of a normal end.
        QTimer lost;
        lost.setSingleShot(true);
        QObject::connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        lost.start(10000);
        return QCoreApplication::exec();
    }
    // The EXPECT names the missing child in the test output before the pointer is used, so the
    // name has to exist for the test to go on.
    template <typename T> T& Find(const QObject& parent, const char* name) {
        T* child = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    // True for a pause by the user and also while a drag is under way; controller.UserPaused()
    // tells the user's own choice apart from that.
    bool Paused() const { return program.capture.capturePaused; }
};

// The four menus: where each opens, its items in order with their captions and whether they can
// be chosen yet.
TEST_F(MainWindowFixture, EachMenuButtonOpensItsMenuBelowIt) {
    // An empty name marks an entry whose object name is not compared, as for the two at the top of
    // the options menu; its caption and enabled state still are.
    struct Item {
        const char* name;
        const char* caption;
        bool enabled;
    };
    struct Case {
        const char* button;
        const char* menu;
        // Distance from the window's left edge. All four menus open 32 pixels below its top, so
        // with the window at (200, 100) the file menu belongs at (221, 132).
        int x;
        std::vector<Item> items;
    };
    const std::vector<Case> cases = {
        {"filebuttonclick",
         "filemenu",
         21,
         {{"Importhandhistories1", "Import hand histories…", true},
          {"Savebitmap1", "Save playersgraph.bmp", true},
          {"Resetall1", "Reset All", true},
          {"Exit1", "Exit", true}}},
        {"viewbuttonclick",
         "viewmenu",
         50,
         {{"Statistics1", "Statistics", true},
          {"FullGraph1", "Full Graph", true},
          {"MyGraph1", "My Graph", true},
          {"History1", "History", true}}},
        {"optionsbuttonclick",
         "optionsmenu",
         86,
         {{"", "Seat Position", true},
          {"", "Desktop", true},
          {"Handhistoryfolder1", "Hand history folder…", true},
          {"Stophandhistories1", "Stop following hand histories", false},
          {"PreFlop1", "Pre-Flop", true},
          {"PostFlop1", "Post-Flop", true},
          {"Settings1", "Settings", true}}},
        {"helpbuttonclick",
         "helpmenu",
         139,
         {{"OnlineManual1", "Online Manual", true},
          {"FAQ1", "FAQ", true},
          {"SupportedPokerRooms1", "Supported Poker Rooms", true},
          {"About1", "About...", true}}},
    };
    MainWindow window(controller);
    window.show();
    window.move(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto& button = Find<QAbstractButton>(window, c.button);
        auto& menu = Find<QMenu>(window, c.menu);
        // Only the press is sent, and the checks run while the menu is still open, so opening it
        // must return at once instead of waiting for a choice.
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(menu.pos(), window.pos() + QPoint(c.x, 32));
        std::vector<QAction*> items;
        // Separators are actions too; leaving them out makes the index of an item match its row in
        // the case.
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator())
                items.push_back(action);
        }
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(items.size(), c.items.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            SCOPED_TRACE(c.items[k].caption);
            EXPECT_EQ(items[k]->text(), c.items[k].caption);
            if (*c.items[k].name != '\0') {
                EXPECT_EQ(items[k]->objectName(), c.items[k].name);
            }
            EXPECT_EQ(items[k]->isEnabled(), c.items[k].enabled);
        }
        menu.hide();
        EXPECT_FALSE(button.isDown()) << "the button comes up with its menu";
    }
    EXPECT_EQ(window.OnlineManualAction()->objectName(), "OnlineManual1");
    EXPECT_EQ(window.FaqAction()->objectName(), "FAQ1");
    EXPECT_EQ(window.SupportedRoomsAction()->objectName(), "SupportedPokerRooms1");
    EXPECT_EQ(window.AboutAction()->objectName(), "About1");
}

// Eleven items are auto-detect followed by the seats 1 to 10. Auto-detect is stored as seat 0 and
// is the choice at the start.
TEST_F(MainWindowFixture, TheSeatMenuChecksExactlyTheChosenItem) {
    MainWindow window(controller);
    auto& seats = Find<QMenu>(window, "SeatPosition1");
    std::vector<QAction*> items;
    for (QAction* action : seats.actions()) {
        if (!action->isSeparator())
            items.push_back(action);
    }
    ASSERT_EQ(items.size(), 11u);
    // Collects the names of all checked items, so comparing with a list of one name shows both
    // that the chosen item is checked and that no other is.
    auto checked = [&] {
        std::vector<std::string> names;
        for (QAction* item : items) {
            if (item->isChecked())
                names.push_back(item->objectName().toStdString());
        }
        return names;
    };
    EXPECT_EQ(items[0]->text(), "Auto-detect");
    EXPECT_EQ(items[10]->text(), "10");
    EXPECT_EQ(checked(), std::vector<std::string>{"Autodetect1"});

    // N101 comes twice because triggering a checkable action normally toggles it: choosing the
    // current seat again must leave it checked. The last row goes back from a fixed seat to
    // auto-detect.
    const std::vector<std::pair<const char*, int>> choices = {
        {"N51", 5}, {"N101", 10}, {"N101", 10}, {"N11", 1}, {"Autodetect1", 0}};
    for (const auto& [name, seat] : choices) {
        SCOPED_TRACE(name);
        Find<QAction>(window, name).trigger();
        EXPECT_EQ(checked(), std::vector<std::string>{name});
        EXPECT_EQ(program.play.cardReader.seatPosition, seat);
    }
}

// The scripted answer has to be queued before the action is triggered, since the question is asked
// during the trigger. Answering no leaves the window open. Exit does not quit at once: it starts
// the saveandclose timer and leaves the capture timer stopped.
TEST_F(MainWindowFixture, FileMenuExitSavesAndResetAllAsks) {
    MainWindow window(controller);
    window.show();
    prompt.answers.push_back(false);
    Find<QAction>(window, "Resetall1").trigger();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, program::ResetAllQuestion);
    EXPECT_TRUE(window.isVisible());

    Find<QAction>(window, "Exit1").trigger();
    EXPECT_TRUE(Active("saveandclose"));
    EXPECT_FALSE(Active("Timer1"));
}

TEST_F(MainWindowFixture, MinimizeAndCloseButtons) {
    MainWindow window(controller);
    window.show();
    QTest::mouseClick(&Find<QAbstractButton>(window, "minimizebuttonclick"), Qt::LeftButton);
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
    // Brings the window back from its minimised state before the close button is clicked.
    window.showNormal();
    QTest::mouseClick(&Find<QAbstractButton>(window, "closebuttonclick"), Qt::LeftButton);
    EXPECT_TRUE(Active("saveandclose")) << "closing saves and quits";
    EXPECT_TRUE(window.isVisible());
}

// The window has no frame of its own, so its outline comes entirely from the mask made from the
// skin picture. The skin is first checked by itself and then as the mask of the real window.
TEST_F(MainWindowFixture, ABorderlessTopmostWindowShapedByItsSkin) {
    MainWindow window(controller);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.size(), QSize(312, 156));

    const QImage skin = MainSkin({312, 156}, {QRect(6, 24, 132, 114)}, QRect(200, 5, 74, 17));
    EXPECT_EQ(skin.pixel(0, 0), QColor(0xBA, 0xFF, 0x00).rgb()) << "a rounded corner";
    // The corner pixels are left out of the region. The points tested next pin down how far that
    // goes: (0, 0) is outside, but (9, 0) in the same row is already inside, and so is the middle
    // of the left edge.
    const QRegion shape(ui::SkinMask(skin));
    for (const QPoint corner : {QPoint(0, 0), QPoint(311, 0), QPoint(0, 155), QPoint(311, 155)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(156, 78), QPoint(9, 0), QPoint(0, 78), QPoint(20, 30)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    // The bounding rectangle still spans the full 312 by 156, since each side reaches the edge
    // somewhere between its rounded corners.
    EXPECT_EQ(window.mask().boundingRect(), QRect(0, 0, 312, 156));
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(156, 78)));
}

// Every control of the window lies inside it and apart from the others; only the six advice
// pictures share their place, and the marker runs over its scale.
TEST_F(MainWindowFixture, TheControlsFitTheWindowWithoutOverlapping) {
    MainWindow window(controller);
    window.show();
    // Connected to a table, so that every part of the status line has its text.
    controller.Timer3Timer();
    const auto table = desktop.CreateWindow("X", "Table 7 - $2/$4 - Good Luck Hero!");
    desktop.CreateChild(table, "richedit", "Dealer: hello");
    controller.Timer1Timer();
    // Only showfold stands for the advice pictures and only markerscale for the marker and its
    // scale, because those overlap on purpose; their places are compared further down.
    const QStringList names = {"filebuttonclick",    "viewbuttonclick",
                               "optionsbuttonclick", "helpbuttonclick",
                               "playbuttonclick",    "minimizebuttonclick",
                               "closebuttonclick",   "wndbutton1",
                               "wndbutton2",         "wndbutton3",
                               "wndbutton4",         "wndbutton5",
                               "outputdispcards",    "outputnameofhand",
                               "outputconclusions",  "showfold",
                               "hitonturn",          "markerscale",
                               "statusConnection",   "statusActivity",
                               "statusGames",        "Panel7"};
    std::vector<QRect> places;
    for (const QString& name : names) {
        auto* widget = window.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        // Geometry is relative to the parent, so the rectangles can be compared only when all
        // controls are direct children of the window.
        ASSERT_EQ(widget->parentWidget(), &window) << name.toStdString();
        const QRect place = widget->geometry();
        EXPECT_TRUE(window.mask().contains(place.topLeft()) &&
                    window.mask().contains(place.bottomRight()))
            << name.toStdString();
        // Compares each control with those placed before it, which covers each pair once: 22 names
        // give 231 pairs.
        for (std::size_t k = 0; k < places.size(); ++k) {
            EXPECT_FALSE(places[k].intersects(place))
                << name.toStdString() << " overlaps " << names[static_cast<int>(k)].toStdString();
        }
        places.push_back(place);
    }
    const QRect picture = Find<QWidget>(window, "showfold").geometry();
    for (const char* name : {"showcheck", "showcheckraise", "showbet", "showraise", "showcall"})
        EXPECT_EQ(Find<QWidget>(window, name).geometry(), picture) << name;
    const QRect scale = Find<QWidget>(window, "markerscale").geometry();
    // The marker is 9 pixels high and QRect::bottom() is top + height - 1, so a marker at its
    // lowest top of 121 ends at 129, the last row of the scale.
    const QRect marker = Find<QWidget>(window, "shape1").geometry();
    EXPECT_EQ(marker.size(), QSize(23, 9));
    EXPECT_EQ(scale.left(), marker.left());
    EXPECT_EQ(scale.top(), 38);
    EXPECT_EQ(scale.bottom(), 121 + 8) << "the marker's lowest place lies on the scale";
}

// The floating windows' buttons: enabled for the windows that exist, each hiding itself when it
// shows its window and coming back when the window goes.
TEST_F(MainWindowFixture, EachWindowButtonShowsItsFloatingWindow) {
    using ui::Floating;
    MainWindow window(controller);
    window.show();
    // Button numbers run from 1 to 5 while the arrays below start at 0, hence the k - 1 in the
    // checks.
    auto button = [&](int k) -> QAbstractButton& {
        return Find<QAbstractButton>(window, QStringLiteral("wndbutton%1").arg(k).toLatin1());
    };
    const QStringList captions = {"Odds", "Opp", "Full", "Mine", "Stats"};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(button(k).text(), captions[k - 1]);
        EXPECT_FALSE(button(k).isEnabled()) << "no floating windows yet: wndbutton" << k;
    }

    // The set and the floating windows are declared after the main window and are therefore
    // destroyed before it.
    ui::FloatingSet floating(window);
    ui::FloatingWindow odds(Floating::Odds, window, "Image2");
    ui::FloatingWindow full(Floating::FullGraph, window, "Image2");
    ui::FloatingWindow own(Floating::OwnGraph, window, "Image2");
    for (ui::FloatingWindow* w : {&odds, &full, &own})
        floating.Add(w);
    window.SetFloatingWindows(&floating);
    // Only Odds, FullGraph and OwnGraph were added, so the buttons Opp and Stats stay disabled.
    const bool enabled[] = {true, false, true, true, false};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(button(k).isEnabled(), enabled[k - 1]) << "wndbutton" << k;

    QTest::mouseClick(&button(1), Qt::LeftButton);
    EXPECT_TRUE(odds.isVisible());
    EXPECT_FALSE(button(1).isVisible());
    // The point (4, 4) of the floating window's Image2 lies on its close picture. Hiding the
    // window this way has to reach the main window, which shows the button again.
    QTest::mouseClick(odds.findChild<QWidget*>("Image2"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(odds.isVisible());
    EXPECT_TRUE(button(1).isVisible()) << "the close picture brings the button back";

    // The own graph and the full graph share their dock place: showing one hides the other.
    QTest::mouseClick(&button(4), Qt::LeftButton);
    EXPECT_TRUE(own.isVisible());
    // One click changes four things: the full graph appears and its button goes, while the own
    // graph goes and its button returns.
    QTest::mouseClick(&button(3), Qt::LeftButton);
    EXPECT_TRUE(full.isVisible());
    EXPECT_FALSE(own.isVisible());
    EXPECT_FALSE(button(3).isVisible());
    EXPECT_TRUE(button(4).isVisible());

    // Without a set there is nothing to show, so the buttons must be disabled again, even one
    // whose window could be opened a moment before.
    window.SetFloatingWindows(nullptr);
    EXPECT_FALSE(button(4).isEnabled());
}

// The same button pauses and resumes. The picture on it and the status text have to follow within
// the click, because no timer handler is called in between. The text ends in the separator that
// divides the parts of the ticker.
TEST_F(MainWindowFixture, PlayButtonPausesAndResumes) {
    MainWindow window(controller);
    window.show();
    auto& play = Find<QAbstractButton>(window, "playbuttonclick");
    auto& picture = Find<QLabel>(window, "playbutton");
    EXPECT_FALSE(picture.isVisible());
    QTest::mouseClick(&play, Qt::LeftButton);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(picture.isVisible()) << "visible: paused by the user";
    // The status says so, and so does the ticker.
    EXPECT_EQ(Find<QLabel>(window, "StaticText2").text(), "Paused  |  ");
    EXPECT_TRUE(Find<QLabel>(window, "scrolltext1").text().contains(QStringLiteral("Paused")));
    QTest::mouseClick(&play, Qt::LeftButton);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(picture.isVisible());
    EXPECT_EQ(Find<QLabel>(window, "StaticText2").text(), "");
}

// A drag on the skin pauses the capture while the mouse is down and leaves it as the user set
// it; the window follows the cursor on the axes grabbed inside the window.
TEST_F(MainWindowFixture, DraggingTheWindowPausesOnlyWhileTheMouseIsDown) {
    struct Case {
        const char* name;
        bool userPaused;
        // Given in the skin's coordinates. A press at x = 0 or y = 0 has no offset on that axis,
        // which is why the expected move is 0 there.
        QPoint press; // on the skin
        QPoint moveBy;
        QPoint expectedMove;
    };
    const Case cases[] = {
        {"running", false, {60, 100}, {30, 20}, {30, 20}},
        {"paused by the user", true, {60, 100}, {-25, 5}, {-25, 5}},
        {"pressed on the left edge: no sideways move", false, {0, 100}, {30, 20}, {0, 20}},
        {"pressed on the top edge: no move up or down", false, {60, 0}, {30, 20}, {30, 0}},
    };
    MainWindow window(controller);
    window.show();
    auto& skin = Find<QWidget>(window, "Image1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one window and controller, so the pause is toggled only when the state
        // left by the previous row differs from the wanted one.
        if (controller.UserPaused() != c.userPaused)
            controller.TogglePause();
        window.move(200, 100);
        const QPoint start = window.pos();
        QTest::mousePress(&skin, Qt::LeftButton, {}, c.press);
        EXPECT_TRUE(Paused());
        QTest::mouseMove(&skin, c.press + c.moveBy);
        EXPECT_EQ(window.pos(), start + c.expectedMove);
        // The window has already moved under the cursor, so the same spot on the screen has other
        // coordinates in the skin. In the left edge row that is (0, 100) + (30, 20) - (0, 20) =
        // (30, 100).
        QTest::mouseRelease(&skin, Qt::LeftButton, {}, c.press + c.moveBy - c.expectedMove);
        EXPECT_EQ(Paused(), c.userPaused);
        // The picture shows the user's pause alone: after the release it must not be left over
        // from the pause that the drag caused.
        EXPECT_EQ(Find<QLabel>(window, "playbutton").isVisible(), c.userPaused);
        // With the button up the window no longer follows the mouse.
        QTest::mouseMove(&skin, c.press + QPoint(40, 40));
        EXPECT_EQ(window.pos(), start + c.expectedMove);
    }
}

TEST_F(MainWindowFixture, DraggingTheTickerStopsItAndPausesTheCapture) {
    MainWindow window(controller);
    window.show();
    controller.Timer3Timer();
    controller.Timer1Timer();
    // The drag is expected to stop the ticker's timer, which proves something only if the timer
    // was running before.
    ASSERT_TRUE(Active("Timer5"));
    auto& ticker = Find<QLabel>(window, "scrolltext1");
    auto& grip = Find<QWidget>(window, "Image2");
    for (const bool userPaused : {false, true}) {
        SCOPED_TRACE(userPaused ? "paused by the user" : "running");
        if (controller.UserPaused() != userPaused)
            controller.TogglePause();
        // Read anew in each round, because the ticker stays where the previous drag dropped it.
        const int left = ticker.x();
        QTest::mousePress(&grip, Qt::LeftButton, {}, QPoint(100, 5));
        EXPECT_TRUE(Paused());
        EXPECT_FALSE(Active("Timer5"));
        // The grip itself does not move, so going from x = 100 to x = 60 shifts the ticker by
        // exactly -40.
        QTest::mouseMove(&grip, QPoint(60, 5));
        EXPECT_EQ(ticker.x(), left - 40);
        QTest::mouseRelease(&grip, Qt::LeftButton, {}, QPoint(60, 5));
        EXPECT_EQ(Paused(), userPaused);
        // The ticker scrolls on after the release even when the user has paused the capture; only
        // the drag stops it.
        EXPECT_TRUE(Active("Timer5"));
        EXPECT_EQ(ticker.x(), left - 40);
    }
}

// Follows the texts from the start to the first table. Right after the start only Timer4 runs of
// the two checked; Timer1, which looks for the table, waits for Timer3Timer and then ticks once a
// second.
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

    // The title holds single bytes in Windows-1252, where 0xE9 is é and 0x80 is the euro sign. The
    // alias has to appear as those characters, which reading the bytes as UTF-8 or Latin-1 would
    // not give.
    const auto table = desktop.CreateWindow("X", "Table 7 - $2/$4 - Good Luck B\xe9\x80!");
    desktop.CreateChild(table, "richedit", "Dealer: hello");
    controller.Timer1Timer();
    EXPECT_EQ(Label(window, "StaticText1"), "Connected to Table 7  |  ");
    // The ticker joins all parts with the separator and ends with the alias.
    EXPECT_EQ(Label(window, "scrolltext1"),
              QString::fromUtf8("Connected to Table 7  |  Waiting for new games  |  #Games: 0  |  "
                                "Your Alias: B\u00e9\u20ac"));
    EXPECT_TRUE(Active("Timer5"));
}

// The status line shows the connection, the activity and the game count where they stay put,
// while the ticker scrolls them past; a part too long for its place ends in an ellipsis and
// shows whole in its tip.
TEST_F(MainWindowFixture, TheStatusLineShowsTheConnectionTheActivityAndTheGameCount) {
    MainWindow window(controller);
    window.show();
    auto& connection = Find<QLabel>(window, "statusConnection");
    auto& activity = Find<QLabel>(window, "statusActivity");
    auto& games = Find<QLabel>(window, "statusGames");
    EXPECT_EQ(connection.text(), "Searching for a poker table");
    EXPECT_EQ(activity.text(), "");

    controller.Timer3Timer();
    const auto table = desktop.CreateWindow("X", "Table 7 - $2/$4 - Good Luck Hero!");
    desktop.CreateChild(table, "richedit", "Dealer: hello");
    controller.Timer1Timer();
    EXPECT_EQ(connection.text(), "Connected to Table 7");
    EXPECT_EQ(games.text(), "#Games: 0");
    EXPECT_EQ(activity.toolTip(), "Waiting for new games");
    // The activity may be shortened. Dropping its last character removes the ellipsis, and what is
    // left must be the start of the full text; an unshortened text passes as well.
    EXPECT_TRUE(QStringLiteral("Waiting for new games").startsWith(activity.text().chopped(1)))
        << activity.text().toStdString();
    EXPECT_LE(activity.geometry().right(), games.geometry().left());
    for (const QLabel* label : {&connection, &activity, &games})
        EXPECT_TRUE(label->isVisible());

    QTest::mouseClick(&Find<QAbstractButton>(window, "playbuttonclick"), Qt::LeftButton);
    // Pausing replaces the activity at once and leaves the game count as it was.
    EXPECT_EQ(activity.text(), "Paused");
    EXPECT_EQ(games.text(), "#Games: 0");
}

// Each tick moves the text one pixel to the left until it has left the panel completely.
TEST_F(MainWindowFixture, TickerReentersFromTheRight) {
    MainWindow window(controller);
    controller.Timer1Timer();
    QLabel* ticker = window.findChild<QLabel*>("scrolltext1");
    const int start = ticker->x();
    window.Timer5Timer();
    EXPECT_EQ(ticker->x(), start - 1);
    // Puts the ticker just out of sight: a text 200 pixels wide goes to x = -201, so its last
    // pixel is at -2 and the next tick has to bring it round.
    ticker->move(-ticker->width() - 1, ticker->y());
    window.Timer5Timer();
    EXPECT_GT(ticker->x(), 0) << "back at the panel's right edge";
}

TEST_F(MainWindowFixture, ClosingSavesOnce) {
    MainWindow window(controller);
    window.show();
    // close() only asks. The window refuses and starts the saveandclose timer, and both capture
    // timers stop, so no new hand changes the data before it is written.
    window.close();
    EXPECT_TRUE(window.isVisible()) << "the close is refused until the data is saved";
    EXPECT_TRUE(Active("saveandclose"));
    EXPECT_FALSE(Active("Timer1"));
    EXPECT_FALSE(Active("Timer4"));
    // Calls the handler directly instead of waiting for the timer, so the files can be checked
    // without an event loop.
    controller.SaveandcloseTimer();
    EXPECT_TRUE(folder.Exists("players.dat"));
    EXPECT_TRUE(folder.Exists("settings.dat"));
}

// Each round builds its own controller, because the one before has already closed. The folder is
// shared and games.dat stays from round to round, so the game's name contains the signal number:
// finding it proves that this round saved.
TEST_F(MainWindowFixture, ATerminationSignalSavesAndEndsTheEventLoop) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        const std::string game = "game-" + std::to_string(signal);
        // Has to exist before the signal is raised, since the default action for these three
        // signals would end the test process.
        const platform::TerminationSignals caught;
        app::Controller running(folder.Path(), desktop, prompt);
        running.Start();
        running.program().data.scannedgames.Append(game);
        MainWindow window(running);
        window.show();
        running.CloseOnSignals(caught);
        // Raised from inside the event loop, so the signal arrives while the program is running
        // normally and the loop can then be ended by it.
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
    // Opened with show() and not exec(), so that the test goes on while the question is up. The
    // ASSERT makes sure that it really is the active modal window; otherwise there would be
    // nothing to wait for.
    QMessageBox question(QMessageBox::Question, "Veltrano", "Go on?", QMessageBox::Yes, &window);
    question.setWindowModality(Qt::ApplicationModal);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    raise(SIGTERM);
    // Keeps events running for 300 ms, time in which a close that ignored the question would save.
    // Timer1 still being active shows that closing has not even begun.
    QTest::qWait(300);
    EXPECT_FALSE(folder.Exists("players.dat")) << "saved while the question was open";
    EXPECT_TRUE(Active("Timer1"));

    // No second signal is raised: the first one must be remembered and acted on once the question
    // is answered. The answer is given from inside the loop, so the close follows while the loop
    // runs.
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
    // Emits the request by hand, as the session would at logout. The files are checked straight
    // after it with no event loop between, so the handler must have written them before it
    // returns. It must not take the closing path, because the window stays open.
    emit static_cast<QGuiApplication*>(qApp)->commitDataRequest(*manager);
    EXPECT_NE(folder.Read("games.dat").find("4711"), std::string::npos);
    EXPECT_TRUE(folder.Exists("players.dat"));
    EXPECT_TRUE(folder.Exists("settings.dat"));
    EXPECT_TRUE(window.isVisible()) << "the program goes on until the session ends it";
}

} // namespace
} // namespace veltrano::capture
