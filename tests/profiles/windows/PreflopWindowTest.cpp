/*
 * Drives the pre-flop window through its named child widgets and compares what it shows with what
 * the program's profile holds. Rule edits go to profile.groupvars and hand edits to
 * profile.grouplist at once; the save button carries both into profile.actionrules, while Cancel
 * or closing the window falls back to actionrules. program::SaveAll then writes the data files,
 * from which a second controller can start. Questions are answered from prompt.answers, which must
 * be filled before the click that asks, and they collect in prompt.shown. Group edits need rule
 * mode, which the toggle button aswitch turns on.
 */
#include "profiles/windows/PreflopWindow.h"

#include "app/Controller.h"
#include "db/GridFile.h"
#include "eval/StartingHands.h"
#include "profiles/HandColor.h"
#include "profiles/PreflopEditor.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace veltrano::profiles {
namespace {

// Copies the row texts from top to bottom, so a list taken before a click can be compared with the
// one after it.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// Searches children at any depth, as findChild does by default, so controls inside group boxes are
// found by name alone. The check is an EXPECT because an ASSERT needs a void function; it logs the
// missing name before the caller gets the null pointer.
template <typename T> T* ChildOf(const QWidget* parent, const QString& name) {
    T* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

// The program started on a fresh folder, with the window over it (hidden, as at start-up).
struct PreflopWindowFixture : veltrano::test::ControllerFixture {
    // Declared in the derived fixture, so it is destroyed before the base fixture's controller
    // that it was built on.
    std::unique_ptr<PreflopWindow> window;
    // A reference, bound after the base fixture is constructed, so assertions read the live
    // profile and not a snapshot.
    PreflopProfile& profile = program.preflop;

    void SetUp() override {
        // The window is built on a controller that has already started; the second run in the save
        // test keeps the same order.
        controller.Start();
        window = std::make_unique<PreflopWindow>(controller);
    }

    template <typename T> T* Child(const char* name) const {
        return ChildOf<T>(window.get(), QString::fromLatin1(name));
    }
    QListWidget* Groups() const { return Child<QListWidget>("grouplist"); }
    // The object name is "rule" followed by the position digit and the situation digit: Middle is
    // 1 and Reraised is 3, so their list is "rule13". The temporary string behind c_str() lives
    // until the whole call expression ends, long enough for the lookup.
    QComboBox* Rule(int position, int situation) const {
        return Child<QComboBox>(
            ("rule" + std::to_string(position) + std::to_string(situation)).c_str());
    }
    void Click(const char* button) const {
        QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton);
    }
    // CellRect gives grid coordinates, so the click must go to the handGrid widget and not to the
    // window. Rows and columns run from the ace down: 0 is the ace, 5 the nine, 12 the deuce.
    // Below the diagonal are the offsuit hands, so row 12, column 7 is 72 offsuit.
    void ClickCell(int row, int column) const {
        QTest::mouseClick(Child<HandGrid>("handGrid"), Qt::LeftButton, {},
                          HandGrid::CellRect(row, column).center());
    }
    // The fill of a cell, beside its frame and away from its name.
    std::uint32_t CellColor(int row, int column) const {
        const QImage grid = Child<HandGrid>("handGrid")->grab().toImage();
        const QPoint inside = HandGrid::CellRect(row, column).topLeft() + QPoint(2, 2);
        // QImage::pixel returns alpha in the top byte; masking it off leaves the plain RGB value
        // that HandColor is compared with.
        return grid.pixel(inside) & 0xFFFFFF;
    }
    // The item indexes the twelve lists show, by position.
    GroupRules ShownLists() const {
        // An entry is -1 where a list has no current item, which is how an empty rule cell
        // appears.
        GroupRules shown;
        for (int position = 0; position < PositionCount; ++position) {
            for (int situation = 0; situation < SituationCount; ++situation)
                shown[position][situation] = Rule(position, situation)->currentIndex();
        }
        return shown;
    }
    // Rule mode with the default groups, shown.
    void ShowDefaultGroups() {
        // The button toggles, so this helper has to start from calculation mode; called in rule
        // mode it would leave it.
        Click("aswitch");
        window->ShowWindow();
        prompt.answers = {true};
        Click("groupDefaultButton");
        // Exactly one question may have been asked since the fixture began, so call this before
        // anything else that prompts. A failed ASSERT leaves only this helper, not the test that
        // called it.
        ASSERT_EQ(prompt.shown.size(), 1u);
    }
    void SavePicture(const char* name) const {
        // Pictures are written only when VELTRANO_PICTURES names a folder. The result of save() is
        // not looked at, so a folder that cannot be written does not fail a test.
        if (const char* pictures = std::getenv("VELTRANO_PICTURES"))
            window->grab().save(QString::fromLocal8Bit(pictures) + QLatin1Char('/') +
                                QString::fromLatin1(name));
    }
};

// Indexed by position, then situation, with list item indexes as values. The first column stops at
// 1 because the CheckOrBet list has just two items, while the others have a third item, Raise, at
// index 2.
constexpr GroupRules BestRules = {{{1, 2, 2, 2}, {1, 2, 2, 2}, {1, 2, 2, 2}}};
constexpr GroupRules CheckFoldRules = {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}};

TEST_F(PreflopWindowFixture, BothModesFitTheirControlsWithoutClippingOrOverlap) {
    EXPECT_EQ(window->objectName(), "TForm9");
    EXPECT_EQ(window->windowTitle(), "Pre-Flop Conclusions");
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Child<QSlider>("TrackBar1")->maximum(), 100);
    EXPECT_EQ(Child<QSlider>("TrackBar15")->maximum(), 100);
    EXPECT_EQ(Groups()->count(), 30);
    EXPECT_TRUE(Child<QPushButton>("saveButton")->isDefault());
    QComboBox* quick = Child<QComboBox>("quickSelect");
    EXPECT_EQ(quick->maxVisibleItems(), 20);
    ASSERT_EQ(quick->count(), 15);
    EXPECT_EQ(quick->itemText(4), "All: Bet/Raise");
    EXPECT_EQ(quick->itemText(5), "");
    EXPECT_EQ(quick->itemText(14), "9 - Best");
    EXPECT_EQ(Rule(Early, CheckOrBet)->count(), 2);
    EXPECT_EQ(Rule(Late, Reraised)->itemText(2), "Raise");
    window->ShowWindow();
    ASSERT_TRUE(window->isVisible());

    // Calculation mode has to come first, because the click on aswitch in the second pass toggles
    // away from it.
    for (const bool rules : {false, true}) {
        SCOPED_TRACE(rules ? "rule mode" : "calculation mode");
        if (rules) {
            Click("aswitch");
            prompt.answers = {true};
            Click("groupDefaultButton");
            // Fills the real-time check so its labels are measured with text in them. The change
            // goes through controller.Run, after which the window follows the program's state.
            controller.Run([&] { program.play.preflopCheck = {"Reraised", "Middle"}; });
            // Confirms that the group lines are filled before the layout is measured; an empty
            // list would make the rule mode pass say little.
            ASSERT_EQ(Groups()->item(7)->text().toStdString(), DefaultGroups[7].hands);
        }
        EXPECT_EQ(window->height(), 479);
        const QRect client = window->rect();
        const std::vector<const QWidget*> parents = {window.get(), Child<QWidget>("startingHands"),
                                                     Child<QWidget>("considerBox"),
                                                     Child<QWidget>("realTimeCheck")};
        for (const QWidget* parent : parents) {
            std::vector<const QWidget*> shown;
            for (const QWidget* child :
                 parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const QRect place = child->geometry();
                // QRect::right() is left + width - 1, so at the calculation width of 361 it is 360
                // and children starting at x = 360 or beyond are passed over. They still exist in
                // that mode and would otherwise fail the containment check below.
                if (parent == window.get() && place.left() >= client.right())
                    continue; // the right pane, beyond the narrowed window
                // Asks whether the child would show if the window did, which leaves out controls
                // hidden in the present mode.
                if (!child->isVisibleTo(window.get()))
                    continue;
                SCOPED_TRACE(child->objectName().toStdString() + " in " +
                             parent->objectName().toStdString());
                EXPECT_TRUE(parent->rect().contains(place));
                // Compared only with siblings already seen, so a pair is checked once. Rectangles
                // that merely touch do not intersect: one ending at pixel 9 and one starting at
                // pixel 10 pass.
                for (const QWidget* other : shown)
                    EXPECT_FALSE(other->geometry().intersects(place))
                        << other->objectName().toStdString();
                shown.push_back(child);
                // Texts are whole.
                if (const auto* label = qobject_cast<const QLabel*>(child)) {
                    // The size hint is the room the label's text asks for; a larger hint than the
                    // geometry means clipped text.
                    EXPECT_LE(label->sizeHint().width(), place.width())
                        << label->text().toStdString();
                    EXPECT_LE(label->sizeHint().height(), place.height())
                        << label->text().toStdString();
                }
                // QAbstractButton takes in check boxes as well as push buttons, so one branch
                // covers both.
                if (const auto* button = qobject_cast<const QAbstractButton*>(child)) {
                    EXPECT_LE(button->sizeHint().width(), place.width())
                        << button->text().toStdString();
                }
                if (const auto* list = qobject_cast<const QComboBox*>(child)) {
                    EXPECT_LE(list->sizeHint().width(), place.width())
                        << list->objectName().toStdString();
                }
            }
        }
        SavePicture(rules ? "TForm9-rules.png" : "TForm9.png");
    }
}

TEST_F(PreflopWindowFixture, TheModeButtonSwitchesPaneCaptionsAndControls) {
    QLabel* mode = Child<QLabel>("modeLabel");
    QPushButton* aswitch = Child<QPushButton>("aswitch");
    const std::vector<QWidget*> calculationControls = {
        Child<QSlider>("TrackBar1"),     Child<QSlider>("TrackBar15"),
        Child<QCheckBox>("potcheck"),    Child<QCheckBox>("poscheck"),
        Child<QCheckBox>("numbercheck"), Child<QCheckBox>("flopcheck"),
        Child<QGroupBox>("considerBox"), Child<QLabel>("flopNote")};
    window->ShowWindow();
    // With auto adjust on, TrackBar15 is disabled in calculation mode too. Switching it off first
    // lets the last loop expect all the listed controls to be enabled.
    Child<QCheckBox>("flopcheck")->setChecked(false);
    EXPECT_EQ(mode->text(), "- Calculations");
    EXPECT_EQ(aswitch->text(), "Rules");
    EXPECT_EQ(window->width(), PreflopWindow::CalculationsClientWidth);
    EXPECT_EQ(window->SelectedGroup(), NoGroup);
    // Kept to prove at the end that a round trip through rule mode brings the calculated colour
    // back.
    const std::uint32_t aces = CellColor(0, 0);
    EXPECT_EQ(aces, HandColor(99, false));

    Click("aswitch");
    EXPECT_TRUE(profile.ruleBased);
    EXPECT_EQ(mode->text(), "- Rule based");
    EXPECT_EQ(aswitch->text(), "Calculations");
    EXPECT_EQ(window->width(), 770);
    EXPECT_EQ(window->height(), 479);
    // Entering rule mode selects group 0 without a click, so grid clicks and rule lists have a
    // target straight away.
    EXPECT_EQ(window->SelectedGroup(), 0);
    EXPECT_EQ(Groups()->currentRow(), 0);
    for (QWidget* control : calculationControls)
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // Rule mode paints with the fixed strength 50 in place of a calculated one, and the flag marks
    // membership of the selected group. No default groups were loaded here, so even the aces are
    // unmarked in group 0.
    EXPECT_EQ(CellColor(0, 0), HandColor(50, false));

    Click("aswitch");
    EXPECT_FALSE(profile.ruleBased);
    EXPECT_EQ(mode->text(), "- Calculations");
    EXPECT_EQ(aswitch->text(), "Rules");
    EXPECT_EQ(window->width(), 361);
    // Leaving rule mode drops the selection, which is why a grid click in calculation mode moves
    // nothing.
    EXPECT_EQ(window->SelectedGroup(), NoGroup);
    EXPECT_TRUE(Groups()->selectedItems().isEmpty());
    for (QWidget* control : calculationControls)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(CellColor(0, 0), aces);
}

TEST_F(PreflopWindowFixture, SlidersAndBoxesActAtOnceAndFollowTheLogic) {
    window->ShowWindow();
    QSlider* tightLoose = Child<QSlider>("TrackBar15");
    QCheckBox* autoAdjust = Child<QCheckBox>("flopcheck");
    autoAdjust->setChecked(false);
    EXPECT_FALSE(profile.flopcheck);
    ASSERT_TRUE(tightLoose->isEnabled());
    ASSERT_EQ(tightLoose->value(), 35);
    // The slider at 35 turns the score 20 into strength 10, which the next line spells out as a
    // plain number instead of calling HandStrength.
    const std::uint32_t eightSeven = CellColor(7, 6); // 87 offsuit, score 20
    EXPECT_EQ(eightSeven, HandColor(10, false));

    tightLoose->setValue(60);
    EXPECT_EQ(profile.trackBar15, 60);
    // The slider value is used directly as the index into LoosenessExponents, so 60 picks entry
    // 60.
    EXPECT_EQ(CellColor(7, 6), HandColor(HandStrength(20, eval::LoosenessExponents[60]), false));
    // Guards against a check that passes for nothing: if both strengths gave the same colour, the
    // repaint would go unproved.
    EXPECT_NE(CellColor(7, 6), eightSeven);

    Child<QSlider>("TrackBar1")->setValue(80);
    EXPECT_EQ(profile.preflopAggression, 80);
    Child<QCheckBox>("poscheck")->setChecked(false);
    EXPECT_FALSE(profile.poscheck);

    // Auto adjust hands the slider to the opponent pass, whose moves the window follows.
    autoAdjust->setChecked(true);
    EXPECT_TRUE(profile.flopcheck);
    EXPECT_FALSE(tightLoose->isEnabled());
    // Plays the part of the opponent pass by writing the profile inside controller.Run. The
    // disabled slider must still move to 35, and the grid must be repainted to match.
    controller.Run([&] { profile.trackBar15 = 35; });
    EXPECT_EQ(tightLoose->value(), 35);
    EXPECT_EQ(CellColor(7, 6), eightSeven);
    autoAdjust->setChecked(false);
    EXPECT_TRUE(tightLoose->isEnabled());

    // The real-time check follows the decision's report.
    controller.Run([&] { program.play.preflopCheck = {"Raised", "Late"}; });
    EXPECT_EQ(Child<QLabel>("curpot")->text(), "Raised");
    EXPECT_EQ(Child<QLabel>("curpos")->text(), "Late");
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PreflopWindowFixture, LeftDefaultResetsSlidersAndBoxesWithoutStoring) {
    window->ShowWindow();
    // Values are moved away from the defaults of 50 and 35 and the boxes unticked, so the button
    // has something to reset in all six controls.
    Child<QSlider>("TrackBar1")->setValue(90);
    Child<QSlider>("TrackBar15")->setValue(10);
    for (const char* box : {"potcheck", "poscheck", "numbercheck", "flopcheck"})
        Child<QCheckBox>(box)->setChecked(false);
    // Copied after the edits and before the click, so the comparison below isolates what the
    // default button does to the stored settings.
    const db::TextGrid settings = program.settings;

    Click("defaultButton");
    EXPECT_EQ(Child<QSlider>("TrackBar1")->value(), 50);
    EXPECT_EQ(Child<QSlider>("TrackBar15")->value(), 35);
    for (const char* box : {"potcheck", "poscheck", "numbercheck", "flopcheck"})
        EXPECT_TRUE(Child<QCheckBox>(box)->isChecked()) << box;
    EXPECT_EQ(profile.preflopAggression, 50);
    EXPECT_EQ(profile.trackBar15, 35);
    EXPECT_EQ(program.settings, settings);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PreflopWindowFixture, AClickMovesAHandIntoTheSelectedGroupAndOutAgain) {
    ShowDefaultGroups();
    // Nothing selected (calculation mode clears the selection): a click changes nothing.
    Click("aswitch");
    // The working hand lists, one string per group, copied to show that the click without a
    // selection leaves them alone.
    const std::vector<std::string> defaults = profile.grouplist;
    ClickCell(5, 5);
    EXPECT_EQ(profile.grouplist, defaults);
    Click("aswitch");

    Groups()->setCurrentRow(5);
    EXPECT_EQ(window->SelectedGroup(), 5);
    EXPECT_EQ(CellColor(5, 5), HandColor(50, false)); // 99, in group 3
    // 99 belongs to group 3 while group 5 is selected, so one click takes it out of the first and
    // appends it to the second. A hand fills four characters, padded with spaces: "99  " and "A8s
    // ". Trimming these strings would break the comparisons.
    ClickCell(5, 5);
    EXPECT_EQ(Groups()->item(3)->text(), "ATs KJs QJs JTs AQ  ");
    EXPECT_EQ(Groups()->item(5)->text(), "66  55  A8s A7s A6s A5s A4s A3s A2s 99  ");
    EXPECT_EQ(profile.grouplist[5], "66  55  A8s A7s A6s A5s A4s A3s A2s 99  ");
    EXPECT_EQ(CellColor(5, 5), HandColor(50, true));

    // A second click takes the hand out of the selected group. It does not go back to group 3, so
    // it now belongs to no group.
    ClickCell(5, 5);
    EXPECT_EQ(Groups()->item(5)->text(), "66  55  A8s A7s A6s A5s A4s A3s A2s ");
    EXPECT_EQ(Groups()->item(3)->text(), "ATs KJs QJs JTs AQ  ");
    EXPECT_EQ(CellColor(5, 5), HandColor(50, false));
    EXPECT_EQ(profile.groupvars.Cell(HandListColumn, 9), "") << "only a save stores the lists";
}

TEST_F(PreflopWindowFixture, SelectingAGroupShowsItsRulesAndAListWritesItsCell) {
    ShowDefaultGroups();
    EXPECT_EQ(ShownLists(), BestRules);
    Groups()->setCurrentRow(6); // "3 - OK"
    // Outer braces are positions, inner ones situations: nothing but index 0 in early position,
    // and one index 1 each in middle and late position.
    EXPECT_EQ(ShownLists(), (GroupRules{{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}}));
    EXPECT_EQ(CellColor(10, 10), HandColor(50, true)); // 44
    EXPECT_EQ(CellColor(0, 0), HandColor(50, false));

    Rule(Late, Raised)->setCurrentIndex(2);
    // In groupvars the column is the situation and the row is 3 * group + position, so group 6
    // starts at row 18. The cell stores the list index as text.
    EXPECT_EQ(profile.groupvars.Cell(Raised, 3 * 6 + Late), "2");
    controller.Run([&] { profile.groupvars.SetCell(NoRaises, 3 * 6 + Early, ""); });
    // A list widget signals only a change of row, so the selection goes to group 0 and back to
    // make the rule lists read the emptied cell.
    Groups()->setCurrentRow(0);
    Groups()->setCurrentRow(6);
    EXPECT_EQ(Rule(Early, NoRaises)->currentIndex(), -1) << "an empty cell shows nothing";
    EXPECT_EQ(Rule(Late, Raised)->currentIndex(), 2);
}

TEST_F(PreflopWindowFixture, QuickSelectActsOnlyOnTheShownWindow) {
    Click("aswitch");
    ASSERT_EQ(window->SelectedGroup(), 0);
    QComboBox* quick = Child<QComboBox>("quickSelect");
    const db::TextGrid before = profile.groupvars;
    const GroupRules lists = ShownLists();
    // Setting the index from code emits the same change signal as a user's pick, so only the
    // window's hidden state keeps the rules as they are.
    quick->setCurrentIndex(14); // "9 - Best", while hidden
    EXPECT_EQ(profile.groupvars, before);
    EXPECT_EQ(ShownLists(), lists);

    window->ShowWindow();
    Groups()->setCurrentRow(9);
    // QComboBox signals nothing when the index stays the same. That this second pick of 14 acts
    // shows that the box was no longer standing at 14 after the ignored one.
    quick->setCurrentIndex(14);
    EXPECT_EQ(ShownLists(), BestRules);
    EXPECT_EQ(ShownRules(profile.groupvars, 9), BestRules);
    // The box falls back to no item after acting, so the same entry can be picked twice running.
    EXPECT_EQ(quick->currentIndex(), -1);
    quick->setCurrentIndex(5); // the separator
    EXPECT_EQ(ShownRules(profile.groupvars, 9), BestRules);
    quick->setCurrentIndex(0); // "All: Check/Fold"
    EXPECT_EQ(ShownLists(), CheckFoldRules);
    EXPECT_EQ(ShownRules(profile.groupvars, 9), CheckFoldRules);
    // Neighbouring groups share the grid, so group 8 is compared with its state from before to
    // catch a write to the wrong rows.
    EXPECT_EQ(ShownRules(profile.groupvars, 8), ShownRules(before, 8));

    // Closed by its frame's button, the window is hidden for quick select too.
    // Closing drops the unsaved rules.
    window->close();
    // Closing must clear profile.visible and bring the working rules back to the saved ones, just
    // as Cancel does.
    EXPECT_FALSE(profile.visible);
    EXPECT_EQ(profile.groupvars, profile.actionrules);
    const db::TextGrid closed = profile.groupvars;
    quick->setCurrentIndex(14);
    EXPECT_EQ(profile.groupvars, closed);
}

TEST_F(PreflopWindowFixture, ClearAndDefaultGroupsAskAndOnYesReplaceTheGroups) {
    ShowDefaultGroups();
    // One row per button: the question it asks, then the rules and the hand line group 0 must have
    // after a Yes. The second case starts from the groups the first one cleared, so "AA  KK  " can
    // only come from the defaults.
    struct Case {
        const char* button;
        const char* question;
        GroupRules group0;
        const char* line0;
    };
    const Case cases[] = {
        {"clearGroupsButton", "This will delete ALL groups!\r Do you want to continue?",
         CheckFoldRules, ""},
        {"groupDefaultButton", "This will reset ALL groups to default!\r Do you want to continue?",
         BestRules, "AA  KK  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Gives group 9 a hand that neither outcome keeps and selects a row other than 0. No must
        // then preserve the edits and the selection, and Yes must visibly replace both.
        Groups()->setCurrentRow(9);
        Child<QComboBox>("quickSelect")->setCurrentIndex(2);
        ClickCell(12, 7);
        const db::TextGrid groupvars = profile.groupvars;
        const std::vector<std::string> lines = profile.grouplist;
        const QStringList shown = Lines(Groups());
        // Emptied because the earlier prompts are still recorded, and the size check below expects
        // just this one.
        prompt.shown.clear();
        prompt.answers = {false};
        Click(c.button);
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].caption, "Veltrano");
        EXPECT_EQ(prompt.shown[0].text, c.question);
        EXPECT_EQ(profile.groupvars, groupvars);
        EXPECT_EQ(profile.grouplist, lines);
        EXPECT_EQ(Lines(Groups()), shown);
        EXPECT_EQ(window->SelectedGroup(), 9);

        // The same click again, now confirmed: the selection returns to group 0, so the rule lists
        // show that group's new rules.
        prompt.answers = {true};
        Click(c.button);
        EXPECT_EQ(window->SelectedGroup(), 0);
        EXPECT_EQ(Groups()->currentRow(), 0);
        EXPECT_EQ(ShownLists(), c.group0);
        EXPECT_EQ(Groups()->item(0)->text(), c.line0);
        EXPECT_EQ(Groups()->item(9)->text(), "");
        EXPECT_EQ(ShownRules(profile.groupvars, 9), CheckFoldRules);
        // Replacing the groups changes the working lists only. The hand-list column stays empty in
        // all rows until the save button fills it.
        for (int row = 0; row < GroupvarsRows; ++row)
            EXPECT_EQ(profile.groupvars.Cell(HandListColumn, row), "") << row;
    }
}

TEST_F(PreflopWindowFixture, SaveSettingsStoresWhatTheNextRunShows) {
    ShowDefaultGroups();
    Groups()->setCurrentRow(9);
    ClickCell(12, 7); // 72 offsuit
    Rule(Middle, Reraised)->setCurrentIndex(2);
    Child<QSlider>("TrackBar1")->setValue(70);
    // Sliders and boxes are disabled in rule mode for a user, so these edits are made in
    // calculation mode. Returning to rule mode before the save makes the stored mode "1".
    Click("aswitch"); // back to calculations, then rule mode again for the save
    Child<QSlider>("TrackBar15")->setValue(64);
    Child<QCheckBox>("numbercheck")->setChecked(false);
    Child<QCheckBox>("flopcheck")->setChecked(false);
    Click("aswitch");

    Click("saveButton");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(profile.visible);
    // A group's hand line sits in the first of its three rows: 3 * 9 = 27 for group 9. The rule
    // below is one row further, 3 * 9 + 1 = 28, since Middle is 1.
    EXPECT_EQ(profile.actionrules.Cell(HandListColumn, 27), "72  ");
    EXPECT_EQ(profile.actionrules.Cell(Reraised, 28), "2");
    EXPECT_EQ(program.settings.Cell(ProfileColumn, RowMode), "1");
    // Writes the data files that the second controller reads further down from the same folder.
    program::SaveAll(program);

    // An unsaved edit is dropped when the window is shown again.
    window->ShowWindow();
    Groups()->setCurrentRow(9);
    Rule(Middle, Reraised)->setCurrentIndex(0);
    Click("cancelButton");
    EXPECT_FALSE(window->isVisible());
    window->ShowWindow();
    Groups()->setCurrentRow(9);
    EXPECT_EQ(Rule(Middle, Reraised)->currentIndex(), 2);
    Click("cancelButton");

    // A second run with its own desktop and prompt shares nothing with the first but the folder,
    // so what it shows must have come from the files.
    platform::SimulatedDesktop desktop2;
    veltrano::test::ScriptedPrompt prompt2;
    app::Controller next(folder.Path(), desktop2, prompt2);
    next.Start();
    PreflopWindow shown(next);
    shown.ShowWindow();
    EXPECT_TRUE(prompt2.shown.empty());
    EXPECT_EQ(ChildOf<QPushButton>(&shown, "aswitch")->text(), "Calculations");
    EXPECT_EQ(ChildOf<QLabel>(&shown, "modeLabel")->text(), "- Rule based");
    EXPECT_EQ(shown.width(), 770);
    EXPECT_EQ(ChildOf<QSlider>(&shown, "TrackBar1")->value(), 70);
    EXPECT_EQ(ChildOf<QSlider>(&shown, "TrackBar15")->value(), 64);
    EXPECT_TRUE(ChildOf<QCheckBox>(&shown, "potcheck")->isChecked());
    EXPECT_TRUE(ChildOf<QCheckBox>(&shown, "poscheck")->isChecked());
    EXPECT_FALSE(ChildOf<QCheckBox>(&shown, "numbercheck")->isChecked());
    EXPECT_FALSE(ChildOf<QCheckBox>(&shown, "flopcheck")->isChecked());
    auto* lines = ChildOf<QListWidget>(&shown, "grouplist");
    EXPECT_EQ(lines->item(0)->text(), "AA  KK  ");
    EXPECT_EQ(lines->item(9)->text(), "72  ");
    // The rule lists show one group at a time, so group 9 must be selected first. "rule13" is the
    // changed cell, and "rule23", the late position beside it, must still be 0.
    lines->setCurrentRow(9);
    EXPECT_EQ(ChildOf<QComboBox>(&shown, "rule13")->currentIndex(), 2);
    EXPECT_EQ(ChildOf<QComboBox>(&shown, "rule23")->currentIndex(), 0);

    // The new run's advice follows the saved rule: 72 offsuit raises a reraise in middle
    // position, where the default profile folds it.
    PreflopInput input;
    // Owing 3 with a big blind of 1 is reported as Reraised, and a seat at 50 percent as Middle,
    // which together lead to the saved cell. The two suits differ, so the hand is 72 offsuit and
    // not 72 suited.
    input.bigBlindAmount = 1;
    input.amountToCall = 3;
    input.seatPercent = 50;
    input.activePlayers = 4;
    input.rank1 = 7;
    input.suit1 = 1;
    input.rank2 = 2;
    input.suit2 = 2;
    const PreflopDecision decision = PreflopAdvice(next.program().preflop, input);
    EXPECT_EQ(decision.advice, "Raise");
    EXPECT_EQ(decision.curpot, "Reraised");
    EXPECT_EQ(decision.curpos, "Middle");
}

// Cleared or default groups that were not saved are gone with Cancel: from the window, from
// the next showing, and from the data files saved meanwhile or later.
TEST_F(PreflopWindowFixture, CancelDropsClearedGroupsAndNoSaveStoresThem) {
    ShowDefaultGroups();
    // Saves the default groups first, so "AA  KK  " is the stored line that the unsaved changes
    // below must not replace.
    Click("saveButton");
    // Loads the file into a new grid at each call, so it reports what is on disk and not what the
    // program has in memory.
    const auto storedLine = [&] {
        db::TextGrid stored;
        db::LoadGridFile(stored, folder.Path() / "pfgroups.dat");
        return stored.Cell(HandListColumn, 0);
    };
    for (const char* button : {"clearGroupsButton", "groupDefaultButton"}) {
        SCOPED_TRACE(button);
        window->ShowWindow();
        if (std::string(button) == "groupDefaultButton")
            ClickCell(0, 0); // AA out of group 0: the default groups would bring it back
        prompt.answers = {true};
        Click(button);
        program::SaveAll(program); // the data files' own save, while the window is open
        // The window holds changed groups at this moment, yet the file keeps the old line, because
        // saving the data files takes the accepted rules and not the working copy.
        EXPECT_EQ(storedLine(), "AA  KK  ");
        Click("cancelButton");
        // Saves once more after Cancel, in case the dropped groups had found their way into the
        // accepted rules.
        program::SaveAll(program);
        EXPECT_EQ(storedLine(), "AA  KK  ");
        window->ShowWindow();
        EXPECT_EQ(Groups()->item(0)->text(), "AA  KK  ");
        Click("cancelButton");
    }
}

TEST_F(PreflopWindowFixture, EnterSaves) {
    ShowDefaultGroups();
    Groups()->setCurrentRow(9);
    ClickCell(12, 7); // 72 offsuit
    // The key is sent to the window itself and not to a control. It must have the full effect of
    // the save button: the window hides and the edit reaches actionrules.
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(profile.actionrules.Cell(HandListColumn, 27), "72  ");
}

} // namespace
} // namespace veltrano::profiles
