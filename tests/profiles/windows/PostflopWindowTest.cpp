/*
 * Drives the post-flop window as a user would, over a started program. Moving a slider or choosing
 * a preset updates the number labels, the status line and the profile's live sliders at once. The
 * settings table and the advisor's postflopResp and postflopAgg change only on Save. Cancel hides
 * the window without storing, and ShowWindow loads the positions from the table again, so the
 * tests compare these three places after each step.
 */
#include "profiles/windows/PostflopWindow.h"

#include "app/Controller.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace veltrano::profiles {
namespace {

// The started program with the window shown over its profile.
struct PostflopWindowFixture : veltrano::test::ControllerFixture {
    std::unique_ptr<PostflopWindow> window;

    void SetUp() override {
        controller.Start();
        window = std::make_unique<PostflopWindow>(controller);
        window->ShowWindow();
    }

    // Uses EXPECT because a fatal assertion is allowed only in a function returning void. A child
    // that is not found is reported by its object name.
    template <typename T> T* Child(const QString& name) const {
        T* child = window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    QSlider* Slider(int i) const { return Child<QSlider>(QStringLiteral("TrackBar%1").arg(i)); }
    QLabel* Number(int i) const { return Child<QLabel>(QStringLiteral("StaticText%1").arg(i)); }
    QLabel* StatusText() const { return Child<QLabel>(QStringLiteral("statustext")); }
    QLabel* StatusCaption() const { return Child<QLabel>(QStringLiteral("statusCaption")); }
    QTimer* StatusTimer() const { return Child<QTimer>(QStringLiteral("statusTimer")); }
    void Click(const char* name) const {
        QTest::mouseClick(Child<QPushButton>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Clicks the list's viewport, since visualItemRect gives positions in viewport coordinates.
    // ASSERT leaves this helper only; the calling test goes on.
    void ChoosePreset(const char* name) const {
        auto* list = Child<QListWidget>(QStringLiteral("presetList"));
        const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    }
    // Also checks that each number label agrees with its slider, so every comparison of Shown()
    // covers the labels too. Slider names count from 1 and the array from 0.
    PostflopValues Shown() const {
        PostflopValues values{};
        for (int i = 1; i <= PostflopSliderCount; ++i) {
            values[static_cast<std::size_t>(i - 1)] = Slider(i)->value();
            EXPECT_EQ(Number(i)->text(), QString::number(Slider(i)->value())) << i;
        }
        return values;
    }
    // Rows 2 to 4 hold the Resp values of flop, turn and river, rows 5 to 7 the Agg values, in the
    // same order as the sliders.
    std::vector<std::string> StoredRows() const {
        std::vector<std::string> rows;
        for (int row = 2; row <= 7; ++row)
            rows.push_back(program.settings.Cell(5, row));
        return rows;
    }
};

TEST_F(PostflopWindowFixture, ShowsTheStreetsThePresetsAndTheButtonsUncut) {
    EXPECT_EQ(window->objectName(), "TForm14");
    EXPECT_EQ(window->windowTitle(), "Post-Flop");
    EXPECT_TRUE(window->isWindow());
    const char* groups[] = {"Flop", "Turn", "River"};
    for (int street = 0; street < 3; ++street) {
        SCOPED_TRACE(groups[street]);
        auto* group =
            Child<QGroupBox>(QStringLiteral("%1Group").arg(QString(groups[street]).toLower()));
        EXPECT_EQ(group->title(), groups[street]);
        // Resp on the street's first slider, Agg on its second.
        for (int i : {street + 1, street + 4}) {
            // Flop owns sliders 1 and 4, Turn 2 and 5, River 3 and 6; being a descendant of the
            // group box proves that a control sits under the right street.
            EXPECT_TRUE(group->isAncestorOf(Slider(i))) << i;
            EXPECT_TRUE(group->isAncestorOf(Number(i))) << i;
            EXPECT_EQ(Slider(i)->minimum(), 0);
            EXPECT_EQ(Slider(i)->maximum(), 100);
        }
    }
    EXPECT_EQ(Shown(), DefaultPostflopValues);
    EXPECT_EQ(Child<QGroupBox>(QStringLiteral("presetGroup"))->title(), "Presets");
    auto* list = Child<QListWidget>(QStringLiteral("presetList"));
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), "Play Money");
    EXPECT_EQ(list->item(1)->text(), "Real Money");
    EXPECT_EQ(list->item(2)->text(), "1on1");
    EXPECT_EQ(list->item(3)->text(), "Maniac");
    EXPECT_EQ(Child<QPushButton>(QStringLiteral("saveButton"))->text(), "Save Settings");
    EXPECT_EQ(Child<QPushButton>(QStringLiteral("cancelButton"))->text(), "Cancel");
    EXPECT_EQ(StatusCaption()->text(), "STATUS:");
    EXPECT_FALSE(StatusCaption()->isVisible());

    // With the longest description showing, every control is whole, inside the window and clear
    // of the others; every preset shows without scrolling.
    Slider(6)->setValue(100);
    // Lets pending layout and paint events run, so the geometry read below already allows for the
    // new description text.
    QTest::qWait(0);
    std::vector<QWidget*> shown;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if ((qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
             qobject_cast<QSlider*>(child) || qobject_cast<QListWidget*>(child)) &&
            child->isVisible())
            shown.push_back(child);
    }
    for (QWidget* child : shown) {
        SCOPED_TRACE(child->objectName().toStdString() + " " +
                     child->property("text").toString().toStdString());
        // Siblings in different group boxes have unrelated coordinates, so each rectangle is
        // mapped to the window before it is compared.
        const QRect place(child->mapTo(window.get(), QPoint(0, 0)), child->size());
        EXPECT_TRUE(window->rect().contains(place));
        if (auto* label = qobject_cast<QLabel*>(child)) {
            // A label narrower than its size hint would cut its text off.
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
        for (QWidget* other : shown) {
            const QRect otherPlace(other->mapTo(window.get(), QPoint(0, 0)), other->size());
            if (other != child) {
                EXPECT_FALSE(place.intersects(otherPlace)) << other->objectName().toStdString();
            }
        }
    }
    for (int row = 0; row < list->count(); ++row) {
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(row))))
            << row;
    }
    // With the variable set to a folder, the window is also saved there as a picture; otherwise
    // nothing is written.
    if (const char* pictures = std::getenv("VELTRANO_PICTURES"))
        window->grab().save(QString::fromLocal8Bit(pictures) + QStringLiteral("/TForm14.png"));
}

TEST_F(PostflopWindowFixture, AMoveShowsItsNumberAndDescriptionUntilTheTimerHidesThem) {
    // The rows sit on the edges of the description ranges: for Resp 10, 30 and 70 still belong to
    // the lower text and 11, 31 and 71 start the next, while 0 has a text of its own. For Agg 0
    // and 100 are special, so 99 is still Aggressive. Each row gives its slider a new value, which
    // matters because QSlider reports no change when the value stays the same.
    const struct {
        int slider;
        int value;
        const char* text;
    } cases[] = {
        {1, 0, "Dont care if someone bets"},
        {1, 10, "Low respect for all bets"},
        {2, 11, "Care for big bets only"},
        {3, 30, "Care for big bets only"},
        {3, 31, "Weak for bets"},
        {1, 70, "Weak for bets"},
        {2, 71, "Very weak all bets"},
        {4, 0, "Calling station"},
        {4, 20, "Bet/raise great hands only"},
        {5, 21, "Passive"},
        {5, 61, "Aggressive"},
        {6, 99, "Aggressive"},
        {6, 100, "Bet when Raised pot odds are satisfied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slider) + " at " + std::to_string(c.value));
        Slider(c.slider)->setFocus();
        Slider(c.slider)->setValue(c.value);
        EXPECT_EQ(Number(c.slider)->text(), QString::number(c.value));
        EXPECT_EQ(StatusText()->text(), c.text);
        EXPECT_TRUE(StatusCaption()->isVisible());
        EXPECT_TRUE(StatusText()->isVisible());
        EXPECT_EQ(program.postflop.sliders[static_cast<std::size_t>(c.slider - 1)], c.value);
    }
    // A keyboard step is a move as well.
    Slider(1)->setFocus();
    // Slider 1 was left at 70, so one step to 71 also crosses into the next description.
    QTest::keyClick(Slider(1), Qt::Key_Right);
    EXPECT_EQ(Number(1)->text(), "71");
    EXPECT_EQ(StatusText()->text(), "Very weak all bets");

    QTimer* timer = StatusTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 4000);
    // Fires the timeout by hand, which runs the hiding without waiting the four seconds.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(StatusCaption()->isVisible());
    EXPECT_FALSE(StatusText()->isVisible());
    // Nothing of this is stored.
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{"25", "20", "15", "20", "30", "40"}));
}

TEST_F(PostflopWindowFixture, APresetFillsTheSlidersAndCancelLeavesTheProfile) {
    // Play Money equals the starting values, so it comes last: chosen first it would move no
    // slider and leave no status. In this order slider 6 goes 40, 100, 50, 10, 40, so it moves
    // each time and its description is the one left showing.
    const struct {
        const char* name;
        PostflopValues values;
        const char* status; // the description of the last slider that moved
    } presets[] = {
        {"Maniac", {0, 0, 0, 100, 100, 100}, "Bet when Raised pot odds are satisfied"},
        {"Real Money", {60, 50, 40, 30, 40, 50}, "Passive"},
        {"1on1", {0, 0, 0, 10, 10, 10}, "Bet/raise great hands only"},
        {"Play Money", {25, 20, 15, 20, 30, 40}, "Passive"},
    };
    for (const auto& p : presets) {
        SCOPED_TRACE(p.name);
        ChoosePreset(p.name);
        EXPECT_EQ(Shown(), p.values);
        EXPECT_EQ(program.postflop.sliders, p.values);
        EXPECT_EQ(StatusText()->text(), p.status);
        EXPECT_TRUE(StatusText()->isVisible());
    }
    ChoosePreset("Maniac");
    Click("cancelButton");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{"25", "20", "15", "20", "30", "40"}));
    // The advisor's values still match the stored rows although the live sliders went to Maniac
    // before the cancel.
    EXPECT_EQ(program.postflop.postflopResp, (std::array<int, 3>{25, 20, 15}));
    EXPECT_EQ(program.postflop.postflopAgg, (std::array<int, 3>{20, 30, 40}));

    // Showing again brings back the stored positions with the status line cleared.
    window->ShowWindow();
    EXPECT_EQ(Shown(), DefaultPostflopValues);
    // Loading the stored positions moves the sliders back from Maniac, and a move normally fills
    // the status line and starts the timer. ShowWindow therefore has to end with both cleared,
    // whatever those moves set off.
    EXPECT_EQ(StatusText()->text(), "");
    EXPECT_FALSE(StatusText()->isVisible());
    EXPECT_FALSE(StatusTimer()->isActive());
}

TEST_F(PostflopWindowFixture, SaveStoresTheSixRowsAndTheAdvisorsValues) {
    ChoosePreset("Real Money");
    // Changes one slider after the preset, so the 55 below shows that saving takes the positions
    // on screen and not the preset's own 50.
    Slider(2)->setValue(55);
    Click("saveButton");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(StoredRows(), (std::vector<std::string>{"60", "55", "40", "30", "40", "50"}));
    EXPECT_EQ(program.postflop.postflopResp, (std::array<int, 3>{60, 55, 40}));
    EXPECT_EQ(program.postflop.postflopAgg, (std::array<int, 3>{30, 40, 50}));

    // The window shows the table, whatever the sliders held before.
    program.settings.SetCell(5, 4, "7");
    Slider(1)->setValue(3);
    window->ShowWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Shown(), (PostflopValues{60, 55, 7, 30, 40, 50}));
}

TEST_F(PostflopWindowFixture, SitsAtTheTopLeftOfTheMainWindow) {
    QWidget mainWindow;
    mainWindow.setGeometry(700, 150, 300, 200);
    mainWindow.show();
    window->PlaceBeside(mainWindow);
    // QRect::right() is the last column inside the rectangle, so adding 1 gives the first one
    // beyond it and the two frames touch without overlapping. The top follows the screen's edge
    // and not the main window's own top at 150.
    EXPECT_EQ(window->frameGeometry().right() + 1, mainWindow.frameGeometry().left());
    EXPECT_EQ(window->frameGeometry().top(), mainWindow.screen()->geometry().top());
}

} // namespace
} // namespace veltrano::profiles
