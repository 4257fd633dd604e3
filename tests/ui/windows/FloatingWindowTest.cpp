#include "ui/windows/FloatingWindow.h"

#include "ui/windows/FloatingSet.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace veltrano::ui {
namespace {

constexpr QPoint MainAt{1000, 100};

// A real main window stand-in: a top-level window of the main window's size.
struct MainStandIn : QWidget {
    MainStandIn() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setFixedSize(312, 156);
        move(MainAt);
        show();
    }
};

std::unique_ptr<FloatingWindow> MakeWindow(Floating which, QWidget& main,
                                           const char* closeName = "Image2") {
    auto window = std::make_unique<FloatingWindow>(which, main, closeName);
    window->SetSkin(PanelSkin({150, 66}));
    window->PlaceClosePicture({138, 4});
    return window;
}

// One mouse event at a screen position, as the platform delivers it to `target`.
void Mouse(QWidget& target, QEvent::Type type, QPoint global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, target.mapFromGlobal(QPointF(global)), QPointF(global), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// A drag: press at the first point, move through the others, release at the last; the window's
// place after each move.
std::vector<QPoint> Drag(QWidget& target, QWidget& window, std::vector<QPoint> cursor) {
    std::vector<QPoint> places;
    Mouse(target, QEvent::MouseButtonPress, cursor.front());
    for (std::size_t i = 1; i < cursor.size(); ++i) {
        Mouse(target, QEvent::MouseMove, cursor[i]);
        places.push_back(window.pos());
    }
    Mouse(target, QEvent::MouseButtonRelease, cursor.back());
    return places;
}

TEST(SkinMask, TheKeyColourIsOutside) {
    QImage skin(4, 3, QImage::Format_RGB32);
    skin.fill(qRgb(0x10, 0x20, 0x30));
    skin.setPixel(0, 0, SkinKey);
    skin.setPixel(3, 2, SkinKey);
    skin.setPixel(1, 1, qRgb(0xBA, 0xFF, 0x01)); // one step off the key: inside
    const QRegion shape(SkinMask(skin));
    for (int y = 0; y < skin.height(); ++y) {
        for (int x = 0; x < skin.width(); ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(shape.contains(QPoint(x, y)), skin.pixel(x, y) != SkinKey);
        }
    }
}

TEST(SkinMask, ThePanelSkinIsRoundedAndSolidInside) {
    const QImage skin = PanelSkin({150, 66});
    EXPECT_EQ(skin.pixel(0, 0), SkinKey) << "the corner is cut off";
    EXPECT_EQ(skin.pixel(149, 65), SkinKey);
    EXPECT_NE(skin.pixel(75, 0), SkinKey) << "the top edge is the panel's";
    EXPECT_NE(skin.pixel(0, 33), SkinKey);
    int keyInside = 0;
    for (int y = 5; y < 61; ++y) {
        for (int x = 5; x < 145; ++x)
            keyInside += skin.pixel(x, y) == SkinKey;
    }
    EXPECT_EQ(keyInside, 0);
}

struct FloatingWindowFixture : ::testing::Test {
    MainStandIn main;
    std::unique_ptr<FloatingWindow> odds = MakeWindow(Floating::Odds, main);
    const QPoint docked = MainAt + QPoint(-157, 17);

    void SetUp() override { odds->show(); }
};

TEST_F(FloatingWindowFixture, StartsDockedAtItsDockOffset) {
    EXPECT_EQ(odds->objectName(), "Toddswnd");
    EXPECT_EQ(odds->pos(), docked);
    EXPECT_EQ(odds->DockPosition(), docked);
    EXPECT_EQ(odds->Drag(), DragState{});
    const Qt::WindowFlags flags = odds->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(odds->size(), QSize(150, 66));
    EXPECT_FALSE(odds->mask().contains(QPoint(0, 0))) << "shaped by its skin";
    EXPECT_TRUE(odds->mask().contains(QPoint(75, 33)));
    ASSERT_NE(odds->findChild<QWidget*>("Image2"), nullptr);
    EXPECT_EQ(odds->findChild<QWidget*>("Image2")->geometry(), QRect(138, 4, 9, 9));
}

TEST_F(FloatingWindowFixture, ADockedWindowTearsOffOnceClearOfTheMainWindow) {
    const QPoint grab = docked + QPoint(7, 13);
    // Still over the main window at (900, 130) and (857 + 1, 130); clear at (857, 130).
    const std::vector<QPoint> places =
        Drag(*odds, *odds, {grab, {900, 130}, {858, 130}, {857, 130}, {700, 300}, {650, 320}});
    EXPECT_EQ(places, (std::vector<QPoint>{docked, docked, {850, 117}, {693, 287}, {643, 307}}));
    EXPECT_EQ(odds->Drag(), (DragState{0, 0, false, false}));
}

TEST_F(FloatingWindowFixture, ATornOffWindowDraggedOntoTheMainWindowSnapsBack) {
    Drag(*odds, *odds, {docked + QPoint(7, 13), {500, 500}});
    ASSERT_EQ(odds->pos(), QPoint(493, 487));
    const std::vector<QPoint> places =
        Drag(*odds, *odds, {{500, 500}, {800, 300}, {1100, 150}, {1150, 160}});
    EXPECT_EQ(places, (std::vector<QPoint>{{793, 287}, docked, docked}))
        << "at once, and it stays while the would-be place overlaps";
    EXPECT_EQ(odds->Drag(), DragState{}) << "docked again once released";
}

TEST_F(FloatingWindowFixture, AChildThatLeavesTheMouseDragsTheWindow) {
    auto* label = new QLabel(QStringLiteral("Call"), odds.get());
    label->setGeometry(8, 19, 60, 13);
    label->show();
    const QPoint onLabel = docked + QPoint(10, 20);
    Drag(*label, *odds, {onLabel, onLabel + QPoint(-300, 0)});
    EXPECT_EQ(odds->pos(), docked + QPoint(-300, 0));
    EXPECT_FALSE(odds->Drag().keepDocked);
}

TEST_F(FloatingWindowFixture, APressAtTheLeftEdgeNeverTearsOff) {
    Drag(*odds, *odds, {docked + QPoint(0, 13), {100, 100}, {50, 50}});
    EXPECT_EQ(odds->pos(), docked);
    EXPECT_EQ(odds->Drag(), DragState{});
}

TEST_F(FloatingWindowFixture, TheRightButtonDoesNotDrag) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 13), QPointF(docked + QPoint(7, 13)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(odds.get(), &press);
    EXPECT_EQ(odds->Drag(), DragState{});
}

TEST_F(FloatingWindowFixture, TheClosePictureHidesTheWindow) {
    std::vector<Floating> closed;
    QObject::connect(odds.get(), &FloatingWindow::Closed,
                     [&](Floating which) { closed.push_back(which); });
    QWidget* close = odds->findChild<QWidget*>("Image2");
    QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(odds->isVisible());
    EXPECT_EQ(closed, std::vector<Floating>{Floating::Odds});
    EXPECT_EQ(odds->pos(), docked) << "a click on the close picture does not drag";
    EXPECT_EQ(odds->Drag(), DragState{});
}

TEST_F(FloatingWindowFixture, ActivationMovesNothing) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(odds.get(), &activate);
    EXPECT_EQ(odds->pos(), docked);
    EXPECT_EQ(main.pos(), MainAt);
    EXPECT_TRUE(odds->isVisible());
}

struct FloatingSetFixture : ::testing::Test {
    MainStandIn main;
    FloatingSet set{main};
    std::vector<std::pair<Floating, bool>> buttons;
    std::unique_ptr<FloatingWindow> own = MakeWindow(Floating::OwnGraph, main);
    std::unique_ptr<FloatingWindow> full = MakeWindow(Floating::FullGraph, main);
    std::unique_ptr<FloatingWindow> modeler = MakeWindow(Floating::OpponentModeler, main);
    std::unique_ptr<FloatingWindow> odds = MakeWindow(Floating::Odds, main);
    std::unique_ptr<FloatingWindow> stats = MakeWindow(Floating::Statistics, main, "Image3");

    void SetUp() override {
        for (FloatingWindow* window :
             {own.get(), full.get(), modeler.get(), odds.get(), stats.get()})
            set.Add(window);
        QObject::connect(&set, &FloatingSet::ButtonVisible, [&](Floating which, bool visible) {
            buttons.emplace_back(which, visible);
        });
    }
    // Drags a window clear of the main window: it is torn off.
    void TearOff(FloatingWindow& window, QPoint to) {
        Drag(window, window, {window.pos() + QPoint(5, 5), to + QPoint(5, 5)});
        ASSERT_FALSE(window.Drag().keepDocked);
    }
};

TEST_F(FloatingSetFixture, HoldsTheWindowsItWasGiven) {
    for (const Floating which : CarryOrder) {
        EXPECT_TRUE(set.Has(which));
        EXPECT_EQ(set.Window(which)->Which(), which);
    }
    stats.reset();
    EXPECT_FALSE(set.Has(Floating::Statistics)) << "a destroyed window drops out";
    EXPECT_EQ(set.Window(Floating::Statistics), nullptr);
    set.Show(Floating::Statistics);
    EXPECT_TRUE(buttons.empty()) << "nothing to show";
}

TEST_F(FloatingSetFixture, ShowingHidesTheButtonAndShowsTheWindow) {
    set.Show(Floating::Odds);
    EXPECT_TRUE(odds->isVisible());
    EXPECT_EQ(odds->pos(), MainAt + QPoint(-157, 17));
    EXPECT_EQ(buttons, (std::vector<std::pair<Floating, bool>>{{Floating::Odds, false}}));
}

TEST_F(FloatingSetFixture, ShowingOneOfTheWindowsSharingTheDockOffsetHidesTheOthers) {
    using enum Floating;
    using Buttons = std::vector<std::pair<Floating, bool>>;
    const struct {
        const char* name;
        std::vector<Floating> shownBefore;
        std::vector<Floating> tornOff;
        Floating shown;
        Buttons buttons;
        std::vector<Floating> visibleAfter;
    } cases[] = {
        {"full graph over the own graph",
         {OwnGraph},
         {},
         FullGraph,
         {{FullGraph, false}, {OwnGraph, true}},
         {FullGraph}},
        {"own graph over the full graph and the modeler",
         {FullGraph, OpponentModeler},
         {},
         OwnGraph,
         {{OwnGraph, false}, {OpponentModeler, true}, {FullGraph, true}},
         {OwnGraph}},
        {"modeler over both graphs",
         {FullGraph, OwnGraph},
         {},
         OpponentModeler,
         {{OpponentModeler, false}, {FullGraph, true}, {OwnGraph, true}},
         {OpponentModeler}},
        {"a torn-off own graph stays",
         {OwnGraph},
         {OwnGraph},
         FullGraph,
         {{FullGraph, false}},
         {OwnGraph, FullGraph}},
        {"a torn-off full graph hides nothing",
         {OwnGraph},
         {FullGraph},
         FullGraph,
         {{FullGraph, false}},
         {OwnGraph, FullGraph}},
        {"odds and statistics share nothing",
         {OwnGraph, Statistics},
         {},
         Odds,
         {{Odds, false}},
         {OwnGraph, Statistics, Odds}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainStandIn caseMain;
        FloatingSet caseSet(caseMain);
        std::vector<std::unique_ptr<FloatingWindow>> windows;
        for (const Floating which : CarryOrder) {
            windows.push_back(MakeWindow(which, caseMain));
            caseSet.Add(windows.back().get());
        }
        int far = 0;
        for (const Floating which : c.tornOff) {
            FloatingWindow& window = *caseSet.Window(which);
            window.show();
            Drag(window, window, {window.pos() + QPoint(5, 5), QPoint(100 + far, 600)});
            far += 200;
            window.hide();
        }
        for (const Floating which : c.shownBefore)
            caseSet.Window(which)->show();
        Buttons seen;
        QObject::connect(&caseSet, &FloatingSet::ButtonVisible,
                         [&](Floating which, bool visible) { seen.emplace_back(which, visible); });
        caseSet.Show(c.shown);
        EXPECT_EQ(seen, c.buttons);
        for (const Floating which : CarryOrder) {
            SCOPED_TRACE(ClassName(which));
            const bool visible = std::find(c.visibleAfter.begin(), c.visibleAfter.end(), which) !=
                                 c.visibleAfter.end();
            EXPECT_EQ(caseSet.Window(which)->isVisible(), visible);
        }
    }
}

TEST_F(FloatingSetFixture, ClosingAWindowBringsItsButtonBack) {
    set.Show(Floating::Statistics);
    buttons.clear();
    QTest::mouseClick(stats->findChild<QWidget*>("Image3"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(stats->isVisible());
    EXPECT_EQ(buttons, (std::vector<std::pair<Floating, bool>>{{Floating::Statistics, true}}));
}

TEST_F(FloatingSetFixture, MovingTheMainWindowCarriesTheDockedWindows) {
    set.Show(Floating::Odds);
    set.Show(Floating::Statistics);
    set.Show(Floating::OwnGraph);
    TearOff(*stats, {200, 600});
    main.move(400, 50);
    set.MainWindowMoved();
    EXPECT_EQ(odds->pos(), QPoint(243, 67));
    EXPECT_EQ(own->pos(), QPoint(406, 189));
    EXPECT_EQ(full->pos(), QPoint(406, 189)) << "hidden docked windows come along too";
    EXPECT_EQ(stats->pos(), QPoint(200, 600)) << "a torn-off window stays";
    EXPECT_TRUE(odds->Drag().docked);
    EXPECT_EQ(buttons.size(), 3u);
}

TEST_F(FloatingSetFixture, AShownDockedWindowSitsAtItsDockPosition) {
    main.move(300, 300);
    set.Show(Floating::Statistics);
    EXPECT_EQ(stats->pos(), QPoint(595, 302));
    TearOff(*stats, {20, 700});
    stats->hide();
    set.Show(Floating::Statistics);
    EXPECT_EQ(stats->pos(), QPoint(20, 700)) << "a torn-off window shows where it was left";
}

TEST_F(FloatingSetFixture, ActivatingTheMainWindowShowsNothing) {
    set.Show(Floating::Odds);
    set.MainWindowActivated();
    EXPECT_TRUE(odds->isVisible());
    EXPECT_FALSE(stats->isVisible());
    EXPECT_EQ(odds->pos(), MainAt + QPoint(-157, 17));
}

} // namespace
} // namespace veltrano::ui
