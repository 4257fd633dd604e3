/*
 * Checks the set of floating windows kept around a main window: which of them are visible, where
 * they sit and when their buttons come and go. Show reports the window's button as hidden, shows
 * the window and hides docked ones that share its place, whose buttons are reported visible again;
 * closing a window does the same for its own button. Docked windows follow the main window, while
 * one dragged clear of it stays where it was left. The fixture records the button reports in
 * order.
 */
#include "ui/windows/FloatingSet.h"

#include "ui/windows/FloatingTestSupport.h"
#include "ui/windows/FloatingWindow.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace veltrano::ui {
namespace {

using namespace veltrano::ui::test;

// Members are destroyed in reverse order: the windows go first, then the list that reports are
// written to, the set, and last the main window that was passed to all of them.
struct FloatingSetFixture : ::testing::Test {
    MainStandIn main;
    FloatingSet set{main};
    std::vector<std::pair<Floating, bool>> buttons;
    std::unique_ptr<FloatingWindow> own = MakeWindow(Floating::OwnGraph, main);
    std::unique_ptr<FloatingWindow> full = MakeWindow(Floating::FullGraph, main);
    std::unique_ptr<FloatingWindow> modeler = MakeWindow(Floating::OpponentModeler, main);
    std::unique_ptr<FloatingWindow> odds = MakeWindow(Floating::Odds, main);
    // This window is closed by a click on Image3, while the odds window is closed through Image2.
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
        // The window is gripped 5 pixels inside its corner and released 5 pixels inside the
        // target, so its corner lands exactly on the target.
        Drag(window, window, {window.pos() + QPoint(5, 5), to + QPoint(5, 5)});
        ASSERT_FALSE(window.Drag().keepDocked);
    }
};

TEST_F(FloatingSetFixture, HoldsTheWindowsItWasGiven) {
    for (const Floating which : CarryOrder) {
        EXPECT_TRUE(set.Has(which));
        EXPECT_EQ(set.Window(which)->Which(), which);
    }
    set.Add(odds.get());
    set.Show(Floating::Odds);
    QTest::mouseClick(odds->findChild<QWidget*>("Image2"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(buttons, (std::vector<std::pair<Floating, bool>>{{Floating::Odds, false},
                                                               {Floating::Odds, true}}))
        << "a window added twice reports its close once";
    buttons.clear();
    // The set does not own its windows: the fixture destroys this one while it is still a member.
    stats.reset();
    EXPECT_FALSE(set.Has(Floating::Statistics)) << "a destroyed window drops out";
    EXPECT_EQ(set.Window(Floating::Statistics), nullptr);
    set.Show(Floating::Statistics);
    EXPECT_TRUE(buttons.empty()) << "nothing to show";
}

TEST_F(FloatingSetFixture, ShowingHidesTheButtonAndShowsTheWindow) {
    set.Show(Floating::Odds);
    EXPECT_TRUE(odds->isVisible());
    // The docked place of the odds window: 157 to the left of the main window's corner and 17
    // below it.
    EXPECT_EQ(odds->pos(), MainAt + QPoint(-157, 17));
    EXPECT_EQ(buttons, (std::vector<std::pair<Floating, bool>>{{Floating::Odds, false}}));
}

TEST_F(FloatingSetFixture, ShowingOneOfTheWindowsSharingTheDockOffsetHidesTheOthers) {
    using enum Floating;
    using Buttons = std::vector<std::pair<Floating, bool>>;
    const struct {
        const char* name;
        std::vector<Floating> shownBefore;
        // Being torn off exempts a window both ways: it is not hidden by others, and showing it
        // hides none.
        std::vector<Floating> tornOff;
        Floating shown;
        // Compared in order: the report for the window being shown comes first, then one for each
        // window it hides.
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
        // Each case has its own main window and set, so that no docking state is carried over from
        // the case before.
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
            // The window is visible only for the drag. What is on the screen when the case starts
            // is decided by shownBefore alone.
            window.show();
            Drag(window, window, {window.pos() + QPoint(5, 5), QPoint(100 + far, 600)});
            far += 200;
            window.hide();
        }
        // Shown directly and not through the set, which would hide windows sharing a place before
        // the case begins.
        for (const Floating which : c.shownBefore)
            caseSet.Window(which)->show();
        Buttons seen;
        // Connected only now, so that the reports seen come from the one call to Show below.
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
    // Drops the report made by Show, so that only the one from closing is left to compare.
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
    // The set is told of the move by hand; this call is what carries the windows along.
    set.MainWindowMoved();
    // Each docked window keeps its offset to the main window: 400 - 157 = 243 and 50 + 17 = 67.
    EXPECT_EQ(odds->pos(), QPoint(243, 67));
    EXPECT_EQ(own->pos(), QPoint(406, 189));
    EXPECT_EQ(full->pos(), QPoint(406, 189)) << "hidden docked windows come along too";
    EXPECT_EQ(stats->pos(), QPoint(200, 600)) << "a torn-off window stays";
    // Being carried along does not count as being dragged away.
    EXPECT_TRUE(odds->Drag().docked);
    // One report for each of the three calls to Show; the move adds none.
    EXPECT_EQ(buttons.size(), 3u);
}

TEST_F(FloatingSetFixture, AShownDockedWindowSitsAtItsDockPosition) {
    main.move(300, 300);
    set.Show(Floating::Statistics);
    // MainWindowMoved was not called after the move, so Show itself worked out the place from the
    // main window's present position: 300 + 295 and 300 + 2.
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
    // The statistics window was never shown, and activation must not bring it up or shift the odds
    // window.
    EXPECT_FALSE(stats->isVisible());
    EXPECT_EQ(odds->pos(), MainAt + QPoint(-157, 17));
}

} // namespace
} // namespace veltrano::ui
