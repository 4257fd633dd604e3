/*
 * Checks how a skin image becomes a window shape, and how a floating window docks to the main
 * window, tears off and snaps back. The mask tests compare images with the region made from them,
 * pixel by pixel or by area. The window tests share a fixture with a main window at a fixed place
 * and one docked window, and send it mouse events at screen positions. A drag moves the window by
 * the cursor's travel, so the expected places follow from the grab point. Both windows are real
 * and shown, and some tests need one of them to be active.
 */
#include "ui/windows/FloatingWindow.h"

#include "ui/windows/FloatingTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QtMath>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veltrano::ui {
namespace {

using namespace veltrano::ui::test;

TEST(SkinMask, TheKeyColourIsOutside) {
    QImage skin(4, 3, QImage::Format_RGB32);
    skin.fill(qRgb(0x10, 0x20, 0x30));
    skin.setPixel(0, 0, SkinKey);
    skin.setPixel(3, 2, SkinKey);
    skin.setPixel(1, 1, qRgb(0xBA, 0xFF, 0x01)); // one step off the key: inside
    // Read back as a region, the mask must agree with the image at all 12 pixels. The near-key
    // pixel at (1, 1) guards against a tolerant colour match.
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
    // Five pixels in from each side leaves x 5 to 144 and y 5 to 60, clear of the rounding. A
    // key-coloured pixel there would be a hole in the window's shape.
    int keyInside = 0;
    for (int y = 5; y < 61; ++y) {
        for (int x = 5; x < 145; ++x)
            keyInside += skin.pixel(x, y) == SkinKey;
    }
    EXPECT_EQ(keyInside, 0);
}

// On a screen scaled by 150 % or 200 % the skin is drawn with that many pixels to each of the
// window's, while the window's size and shape stay in its own pixels: the whole window shows,
// sharp, not its top-left part.
TEST(SkinMask, ASkinForAScaledScreenShapesTheWholeWindow) {
    const QImage plain = PanelSkin({150, 66});
    const QRegion plainShape(SkinMask(plain));
    for (const qreal ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage skin = PanelSkin({150, 66}, 13, ratio);
        EXPECT_EQ(skin.deviceIndependentSize().toSize(), QSize(150, 66));
        // At 1.5 the image is 225 by 99 pixels, at 2.0 it is 300 by 132, while its size in window
        // units stays 150 by 66.
        EXPECT_EQ(skin.size(), QSize(qCeil(150 * ratio), qCeil(66 * ratio)));
        const QRegion shape(SkinMask(skin));
        EXPECT_EQ(shape.boundingRect(), QRect(0, 0, 150, 66));
        EXPECT_TRUE(shape.contains(QPoint(140, 60))) << "the bottom right is the window's";
        EXPECT_FALSE(shape.contains(QPoint(0, 0))) << "the corner is cut off";
        // The same shape as at 100 %, but for a few pixels where the corners round.
        int differing = 0;
        // The exclusive-or keeps the pixels that lie in just one of the two shapes, and their
        // areas add up to the number that differ.
        for (const QRect& part : shape.xored(plainShape))
            differing += part.width() * part.height();
        EXPECT_LE(differing, 16);

        MainStandIn main;
        FloatingWindow window(Floating::Odds, main, "Image2");
        window.SetSkin(skin);
        EXPECT_EQ(window.size(), QSize(150, 66));
    }
}

// The main window is declared before the floating one because it is passed to that window's
// construction, and so it is also destroyed after it. The dock place works out as (1000 - 157, 100
// + 17) = (843, 117). The window is 150 wide, so it ends at x 993, 7 pixels short of the main
// window.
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
    // Qt's window types share bits, so the whole type field is compared instead of testing for one
    // flag.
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
    // The grab is at (850, 130), 7 right and 13 down in the window. A cursor at x 858 would put
    // the window at 851, ending at 1001 and overlapping by one column, so it stays docked. At 857
    // it would end at 1000, just clear, and it jumps to the cursor.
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
    // The cursor at (800, 300) gives (793, 287), which ends at x 943 and is free. At (1100, 150)
    // the place would be (1093, 137), over the main window, so the window goes to its dock.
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
    // The point is two pixels right of and one below the label's corner. Qt passes a mouse event
    // that a child ignores on to its parent, which is how the window gets the drag.
    const QPoint onLabel = docked + QPoint(10, 20);
    Drag(*label, *odds, {onLabel, onLabel + QPoint(-300, 0)});
    EXPECT_EQ(odds->pos(), docked + QPoint(-300, 0));
    EXPECT_FALSE(odds->Drag().keepDocked);
}

TEST_F(FloatingWindowFixture, MovedOntoTheMainWindowWhileActiveItSnapsBack) {
    Drag(*odds, *odds, {docked + QPoint(7, 13), {500, 500}});
    odds->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(odds.get()));
    odds->move(700, 150);
    EXPECT_EQ(odds->pos(), QPoint(700, 150)) << "touching is not overlapping";
    // From x 1100 to 1250 the window would lie within the main window's 1000 to 1312, so it is
    // sent to its dock.
    odds->move(1100, 150);
    EXPECT_EQ(odds->pos(), docked);
    EXPECT_EQ(odds->Drag(), (DragState{0, 0, true, false})) << "keep docked waits for a release";
}

TEST_F(FloatingWindowFixture, MovedOntoTheMainWindowWhileInactiveItStays) {
    Drag(*odds, *odds, {docked + QPoint(7, 13), {500, 500}});
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The same move as in the active case, but with the main window active, so the overlap is left
    // alone.
    odds->move(1100, 150);
    EXPECT_EQ(odds->pos(), QPoint(1100, 150));
}

TEST_F(FloatingWindowFixture, APressAtTheLeftEdgeNeverTearsOff) {
    // Both cursor points are far from the main window. What differs from the other drags is the
    // grab at x offset 0 instead of 7.
    Drag(*odds, *odds, {docked + QPoint(0, 13), {100, 100}, {50, 50}});
    EXPECT_EQ(odds->pos(), docked);
    EXPECT_EQ(odds->Drag(), DragState{});
}

TEST_F(FloatingWindowFixture, TheRightButtonDoesNotDrag) {
    // Built by hand because the shared helper sends presses of the left button.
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
    // The picture is 9 by 9 pixels, so (4, 4) is its centre.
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

} // namespace
} // namespace veltrano::ui
