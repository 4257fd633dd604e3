/*
 * Checks the settings dialog against the three places where a setting lives: the text cells of the
 * settings table, the applied values and the capture timer. Showing the dialog fills its controls
 * from the cells. A good save writes the cells, applies the values, sets the timer and hides the
 * dialog; a refused one reports the bad field and applies nothing. The fixture starts the program
 * and shows the dialog, and the tests then work the controls and compare the cells before and
 * after. The last test writes all to the folder and reads it back through a second controller.
 */
#include "ui/windows/SettingsDialog.h"

#include "app/Controller.h"
#include "platform/SimulatedDesktop.h"
#include "profiles/windows/PostflopWindow.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"
#include "support/ScriptedPrompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veltrano::ui {
namespace {

// The cells of columns 0 to 4 in use, by (column, row).
using Cells = std::map<std::pair<int, int>, std::string>;

// The cells as they stand after a first start. Column 0 holds the two sliders, column 1 the games,
// calls and checks needed, column 2 from row 2 on handhit, avgflop, the flop display and the unit,
// column 3 the capture time, and column 4 updates, play money and the four color deck. The keys
// also decide which cells Stored() reads, so a new setting has to be added here to be compared.
const Cells DefaultCells = {{{0, 0}, "4"},  {{0, 1}, "50"},   {{1, 0}, "1"},   {{1, 1}, "20"},
                            {{1, 2}, "20"}, {{2, 2}, "5"},    {{2, 3}, "5"},   {{2, 4}, "0"},
                            {{2, 5}, "0"},  {{3, 0}, "1000"}, {{4, 0}, "yes"}, {{4, 1}, "1"},
                            {{4, 2}, "0"}};

// The started program with the dialog shown over its settings.
struct SettingsDialogFixture : veltrano::test::ControllerFixture {
    // Filled in SetUp() once the controller has started. As a member of the derived fixture it is
    // destroyed before the controller that it refers to.
    std::unique_ptr<SettingsDialog> dialog;

    void SetUp() override {
        controller.Start();
        dialog = std::make_unique<SettingsDialog>(controller);
        dialog->ShowWindow();
    }

    // Finds a child by both type and object name, so a control that changed its class counts as
    // missing. The function returns a value, so it reports with EXPECT; ASSERT needs a void
    // function.
    template <typename T> T* Child(const char* name) const {
        T* child = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(name); }
    QSlider* Slider(const char* name) const { return Child<QSlider>(name); }
    bool Checked(const char* name) const { return Child<QAbstractButton>(name)->isChecked(); }
    // Clicks near the left end, where a box's or a radio button's indicator is.
    void Click(const char* name) const {
        QAbstractButton* button = Child<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The geometry is relative to the panel's parent, the 200 by 200 style map, and not to the
    // dialog.
    QRect Panel(const char* name) const { return Child<QLabel>(name)->geometry(); }

    // Reads the thirteen cells named in DefaultCells and no others, so a change to another cell
    // would not show in these comparisons.
    Cells Stored() const {
        Cells cells;
        for (const auto& [cell, text] : DefaultCells)
            cells[cell] = program.settings.Cell(cell.first, cell.second);
        return cells;
    }
    // Writes straight to the table, past the dialog and its checks. Cells not named keep their
    // text, and the dialog shows the change after the next ShowWindow().
    void Store(const Cells& cells) const {
        for (const auto& [cell, text] : cells)
            program.settings.SetCell(cell.first, cell.second, text);
    }
    // The capture timer, whose interval in milliseconds shows whether a saved capture time has
    // been applied.
    QTimer* Timer1() const { return controller.findChild<QTimer*>(QStringLiteral("Timer1")); }
};

TEST_F(SettingsDialogFixture, HasEveryControlOnItsTabWithNothingCutOrOverlapping) {
    EXPECT_EQ(dialog->objectName(), "TForm6");
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    auto* tabs = Child<QTabWidget>("tabs");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "General");
    EXPECT_EQ(tabs->tabText(1), "Definitions");
    EXPECT_EQ(tabs->tabText(2), "Conclusions");

    const struct {
        const char* name;
        int tab;
        int maxLength;
    } edits[] = {{"capturetime", 0, 5},     {"nogamestodefine", 1, 3}, {"nocheckstodefine", 1, 3},
                 {"nocallstodefine", 1, 3}, {"avgflop", 1, 3},         {"handhit", 2, 3}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Edit(e.name)->maxLength(), e.maxLength);
        // Ancestry holds for pages that are not showing too, so the tab need not be switched for
        // this.
        EXPECT_TRUE(tabs->widget(e.tab)->isAncestorOf(Edit(e.name)));
    }
    const struct {
        const char* name;
        int tab;
        const char* text;
    } buttons[] = {
        {"fourcolordeck", 0, "Capture four color deck"},
        {"playmoney", 0, "Track play money and tournaments statistics."},
        {"checkforupdates", 0, "Automatically check for updates"},
        {"toriverradio", 2, "From flop to river"},
        {"toturnradio", 2, "From flop to turn"},
        {"procradio", 2, "%"},
        {"outsradio", 2, "Outs"},
        {"oddsradio", 2, "Odds"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(Child<QAbstractButton>(b.name)->text(), b.text);
        EXPECT_TRUE(tabs->widget(b.tab)->isAncestorOf(Child<QWidget>(b.name)));
    }
    EXPECT_EQ(Child<QGroupBox>("flopDisplay")->title(), "Display in the flop");
    EXPECT_EQ(Child<QGroupBox>("unit")->title(), "Unit");
    EXPECT_EQ(Child<QGroupBox>("playerDefinitions")->title(), "Player definitions");
    EXPECT_EQ(Slider("TrackBar1")->orientation(), Qt::Vertical);
    // The ranges fit the 200 pixel map: 50 steps of 4 pixels down and 100 steps of 2 pixels
    // across.
    EXPECT_EQ(Slider("TrackBar1")->maximum(), 50);
    EXPECT_EQ(Slider("TrackBar2")->orientation(), Qt::Horizontal);
    EXPECT_EQ(Slider("TrackBar2")->maximum(), 100);
    EXPECT_EQ(Child<QWidget>("styleMap")->size(), QSize(200, 200));
    EXPECT_EQ(Child<QLabel>("tightPassivePanel")->text(), "Tight/Passive");
    EXPECT_EQ(Child<QLabel>("looseAggressivePanel")->text(), "Loose/Aggressive");
    EXPECT_EQ(Child<QPushButton>("saveButton")->text(), "Save Settings");
    EXPECT_TRUE(Child<QPushButton>("saveButton")->isDefault());
    EXPECT_EQ(Child<QPushButton>("defaultButton")->text(), "Default");
    EXPECT_EQ(Child<QPushButton>("cancelButton")->text(), "Cancel");

    // On every tab each control is whole, inside the dialog and clear of the others.
    const char* pictures = std::getenv("VELTRANO_PICTURES");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        tabs->setCurrentIndex(tab);
        // Lets pending events run, so that the page just chosen is laid out before its controls
        // are measured.
        QTest::qWait(0);
        std::vector<QWidget*> shown;
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            // Group boxes and the tab widget are left out because they enclose other controls and
            // would count as overlapping them. Controls on the other pages drop out because they
            // are not visible.
            const bool control = qobject_cast<QLabel*>(child) || qobject_cast<QLineEdit*>(child) ||
                                 qobject_cast<QAbstractButton*>(child) ||
                                 qobject_cast<QSlider*>(child);
            // The map's panels share the map between them and are checked on their own.
            if (control && child->isVisible() && child->parentWidget()->objectName() != "styleMap")
                shown.push_back(child);
        }
        for (QWidget* child : shown) {
            SCOPED_TRACE(child->objectName().toStdString() + " " +
                         child->property("text").toString().toStdString());
            // The controls have different parents, so their places are mapped to the dialog before
            // they are compared.
            const QRect place(child->mapTo(dialog.get(), QPoint(0, 0)), child->size());
            EXPECT_TRUE(dialog->rect().contains(place));
            EXPECT_GE(child->width(), child->minimumSizeHint().width());
            if (auto* label = qobject_cast<QLabel*>(child)) {
                // A label narrower than its size hint would cut its text. Edits and sliders can do
                // with less than their hint, so they are held to the minimum above.
                EXPECT_GE(label->width(), label->sizeHint().width());
            }
            if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                EXPECT_GE(button->width(), button->sizeHint().width());
            }
            for (QWidget* other : shown) {
                if (other == child)
                    continue;
                const QRect otherPlace(other->mapTo(dialog.get(), QPoint(0, 0)), other->size());
                EXPECT_FALSE(place.intersects(otherPlace)) << other->objectName().toStdString();
            }
        }
        // With VELTRANO_PICTURES set, each tab is kept as a picture in that folder, such as
        // TForm6-General.png.
        if (pictures != nullptr)
            dialog->grab().save(QStringLiteral("%1/TForm6-%2.png")
                                    .arg(QString::fromLocal8Bit(pictures), tabs->tabText(tab)));
    }
}

TEST_F(SettingsDialogFixture, ShowingSetsTheControlsFromTheTable) {
    EXPECT_EQ(Stored(), DefaultCells);
    // Each of the thirteen cells gets a text other than its default, so a control that ignored its
    // cell would still show the old value and fail.
    Store({{{0, 0}, "12"},
           {{0, 1}, "70"},
           {{1, 0}, "3"},
           {{1, 1}, "4"},
           {{1, 2}, "6"},
           {{2, 2}, "7"},
           {{2, 3}, "8"},
           {{2, 4}, "1"},
           {{2, 5}, "2"},
           {{3, 0}, "500"},
           {{4, 0}, "no"},
           {{4, 1}, "0"},
           {{4, 2}, "1"}});
    dialog->ShowWindow();
    EXPECT_EQ(Slider("TrackBar1")->value(), 12);
    EXPECT_EQ(Child<QLabel>("pfr")->text(), "12%");
    EXPECT_EQ(Slider("TrackBar2")->value(), 70);
    EXPECT_EQ(Child<QLabel>("flop")->text(), "70%");
    // 70 on the horizontal slider gives 2 * 70 = 140 pixels of width, and 12 on the vertical one
    // gives 4 * 12 = 48 of height.
    EXPECT_EQ(Panel("tightPassivePanel"), QRect(0, 0, 140, 48));
    EXPECT_EQ(Edit("nogamestodefine")->text(), "3");
    EXPECT_EQ(Edit("nocallstodefine")->text(), "4");
    EXPECT_EQ(Edit("nocheckstodefine")->text(), "6");
    EXPECT_EQ(Edit("handhit")->text(), "7");
    EXPECT_EQ(Edit("avgflop")->text(), "8");
    EXPECT_EQ(Edit("capturetime")->text(), "500");
    EXPECT_TRUE(Checked("toturnradio"));
    EXPECT_FALSE(Checked("toriverradio"));
    EXPECT_TRUE(Checked("oddsradio"));
    EXPECT_FALSE(Checked("checkforupdates"));
    EXPECT_FALSE(Checked("playmoney"));
    EXPECT_TRUE(Checked("fourcolordeck"));

    // The unit cell chooses one of three buttons; any other text leaves them as they were.
    const struct {
        const char* cell;
        const char* chosen;
    } units[] = {{"0", "procradio"}, {"1", "outsradio"}, {"x", "outsradio"},
                 {"2", "oddsradio"}, {"", "oddsradio"},  {"3", "oddsradio"}};
    // The order of the rows matters, as the choice carries over from one to the next: "x" follows
    // "1" and keeps outs, while the empty text and "3" follow "2" and keep odds.
    for (const auto& u : units) {
        SCOPED_TRACE(u.cell);
        program.settings.SetCell(2, 5, u.cell);
        dialog->ShowWindow();
        for (const char* radio : {"procradio", "outsradio", "oddsradio"})
            EXPECT_EQ(Checked(radio), std::string(radio) == u.chosen) << radio;
    }
}

TEST_F(SettingsDialogFixture, SavingStoresAppliesAndHides) {
    // Every control is moved off its default, so each cell and value compared below must come from
    // this save. The three boxes are toggled by their clicks: updates and play money go off, the
    // four color deck goes on.
    Slider("TrackBar1")->setValue(10);
    Slider("TrackBar2")->setValue(30);
    Edit("nogamestodefine")->setText("2");
    Edit("nocallstodefine")->setText("9");
    Edit("nocheckstodefine")->setText("11");
    Edit("handhit")->setText("40");
    Edit("avgflop")->setText("60");
    Edit("capturetime")->setText("250");
    Click("checkforupdates");
    Click("playmoney");
    Click("fourcolordeck");
    Click("toturnradio");
    Click("outsradio");
    // Pins the old pace first, so that the 250 at the end can be put down to the save.
    ASSERT_EQ(Timer1()->interval(), 1000);
    Click("saveButton");

    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Stored(), (Cells{{{0, 0}, "10"},
                               {{0, 1}, "30"},
                               {{1, 0}, "2"},
                               {{1, 1}, "9"},
                               {{1, 2}, "11"},
                               {{2, 2}, "40"},
                               {{2, 3}, "60"},
                               {{2, 4}, "1"},
                               {{2, 5}, "1"},
                               {{3, 0}, "250"},
                               {{4, 0}, "no"},
                               {{4, 1}, "0"},
                               {{4, 2}, "1"}}));
    const SettingsValues& values = program.settingsValues;
    EXPECT_EQ(values.pfrThreshold, 10);
    EXPECT_EQ(values.flopThreshold, 30);
    EXPECT_EQ(values.nogamestodefine, 2);
    EXPECT_EQ(values.nocallstodefine, 9);
    EXPECT_EQ(values.nocheckstodefine, 11);
    EXPECT_EQ(values.avgflop, 60);
    EXPECT_EQ(values.flopDisplay, 1);
    EXPECT_EQ(values.oddsUnit, 1);
    EXPECT_EQ(values.capturetime, 250);
    // The update setting stays a "yes" or "no" text in the applied values too, while the other two
    // boxes become 1 or 0.
    EXPECT_EQ(values.checkforupdates, "no");
    EXPECT_EQ(values.playmoney, 0);
    EXPECT_EQ(values.fourcolordeck, 1);
    // The dialog has one handhit field, but the applied value is a set of entries, and all of them
    // take the number.
    for (int hit : values.handhit)
        EXPECT_EQ(hit, 40);
    // The capture tick runs at the new pace at once.
    EXPECT_EQ(Timer1()->interval(), 250);
}

TEST_F(SettingsDialogFixture, TheUpdateBoxSaysWhatItDoesInThisBuild) {
    const auto* note = dialog->findChild<QLabel*>(QStringLiteral("updatesNote"));
    ASSERT_NE(note, nullptr);
    // Looks for this phrase alone, so the rest of the note can be reworded freely.
    EXPECT_TRUE(note->text().contains(QStringLiteral("checks nothing over the network")));
}

TEST_F(SettingsDialogFixture, BadEditsAreRefusedWithTheMessageAndNotStored) {
    // The rows mark out the limits: handhit takes 0 and 100 but not 101, whereas nogamestodefine
    // refuses 0. Letters, an empty field and a negative number are refused as well.
    const struct {
        const char* edit;
        const char* text;
        bool good;
    } cases[] = {
        {"nogamestodefine", "0", false},  {"avgflop", "abc", false},
        {"handhit", "101", false},        {"capturetime", "", false},
        {"nocallstodefine", "-1", false}, {"handhit", "100", true},
        {"handhit", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " '" + c.text + "'");
        prompt.shown.clear();
        // Refills the controls from the cells, so that the bad text of the previous case does not
        // spoil this one.
        dialog->ShowWindow();
        // Taken anew for each case, after the dialog is shown, because a good case changes both
        // the cells and the values.
        const Cells before = Stored();
        const SettingsValues valuesBefore = program.settingsValues;
        Edit(c.edit)->setText(QString::fromLatin1(c.text));
        // The capture time gets a valid 700 unless it is the field under test. A good save then
        // shows in the timer, and a refused one must leave even this valid neighbour unstored.
        Edit("capturetime")
            ->setText(QString::fromLatin1(c.edit == std::string("capturetime") ? c.text : "700"));
        Click("saveButton");
        if (c.good) {
            EXPECT_TRUE(prompt.shown.empty());
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(program.settings.Cell(2, 2), c.text);
            EXPECT_EQ(program.settingsValues.handhit.back(), std::stoi(c.text));
            EXPECT_EQ(Timer1()->interval(), 700);
            continue;
        }
        // Exactly one message, and a plain notice instead of a question.
        ASSERT_EQ(prompt.shown.size(), 1u);
        EXPECT_EQ(prompt.shown[0].text, BadValueMessage);
        EXPECT_FALSE(prompt.shown[0].question);
        EXPECT_TRUE(dialog->isVisible());
        // The cells can be compared whole here because no slider, box or radio button was touched.
        // A refused save does write those choices, as the next test shows, but here they are the
        // same texts as before.
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(program.settingsValues.capturetime, valuesBefore.capturetime);
        EXPECT_EQ(program.settingsValues.handhit, valuesBefore.handhit);
        EXPECT_EQ(Timer1()->interval(), valuesBefore.capturetime);
        // The bad field is marked and has the focus, with its text selected for retyping.
        EXPECT_TRUE(Edit(c.edit)->property("bad").toBool());
        // focusWidget() gives the dialog's own focus child, which holds even when the dialog is
        // not the active window.
        EXPECT_EQ(dialog->focusWidget(), Edit(c.edit));
        EXPECT_EQ(Edit(c.edit)->selectedText(), QString::fromLatin1(c.text));
    }
    // Put right, the field loses its mark.
    Edit("handhit")->setText("5");
    Edit("nocallstodefine")->setText("20");
    Edit("capturetime")->setText("700");
    Click("saveButton");
    // All the edits are looked at, since the refused cases above marked five different fields in
    // turn.
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->property("bad").toBool()) << edit->objectName().toStdString();
}

// Pins how far a refused save gets. The slider and radio button cells are already written, "20"
// and "1", while the number cell keeps its old "1". The applied values stay at 4 and 0, so until a
// good save the table and the running program differ. Moving the number checks ahead of the
// choices would change this.
TEST_F(SettingsDialogFixture, ARefusedSaveKeepsTheChoicesButAppliesNothing) {
    Click("toturnradio");
    Slider("TrackBar1")->setValue(20);
    Edit("nogamestodefine")->setText("0");
    Click("saveButton");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(program.settings.Cell(2, 4), "1");
    EXPECT_EQ(program.settings.Cell(0, 0), "20");
    EXPECT_EQ(program.settings.Cell(1, 0), "1");
    EXPECT_EQ(program.settingsValues.flopDisplay, 0);
    EXPECT_EQ(program.settingsValues.pfrThreshold, 4);
}

TEST_F(SettingsDialogFixture, TheSlidersSplitTheStyleMap) {
    const std::pair<const char*, QString> captions[] = {
        {"tightPassivePanel", "Tight/Passive"},
        {"loosePassivePanel", "Loose/Passive"},
        {"tightAggressivePanel", "Tight/Aggressive"},
        {"looseAggressivePanel", "Loose/Aggressive"},
    };
    // The cases take in both ends of each slider, where panels shrink to nothing, and narrow
    // strips: 2/90 leaves the loose panels 20 pixels wide, and 47/96 leaves 8 pixels of width and
    // 12 of height.
    const struct {
        int pfr;
        int flop;
    } cases[] = {{50, 0}, {0, 100}, {4, 50}, {25, 30}, {10, 20}, {2, 90}, {47, 96}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pfr) + "/" + std::to_string(c.flop));
        Slider("TrackBar1")->setValue(c.pfr);
        Slider("TrackBar2")->setValue(c.flop);
        // The vertical slider sets the height of the passive panels and the horizontal one the
        // width of the tight panels. For 25/30 the split is at 100 and the left part is 60 wide,
        // so the four panels are 60 or 140 wide and 100 high, and fill the map without gap or
        // overlap.
        const int split = 4 * c.pfr;
        const int left = 2 * c.flop;
        EXPECT_EQ(Panel("tightPassivePanel"), QRect(0, 0, left, split));
        EXPECT_EQ(Panel("loosePassivePanel"), QRect(left, 0, 200 - left, split));
        EXPECT_EQ(Panel("tightAggressivePanel"), QRect(0, split, left, 200 - split));
        EXPECT_EQ(Panel("looseAggressivePanel"), QRect(left, split, 200 - left, 200 - split));
        // A caption shows whole, on one line where there is room, or not at all.
        for (const auto& [name, caption] : captions) {
            SCOPED_TRACE(name);
            const QLabel* panel = Child<QLabel>(name);
            const QString text = panel->text();
            // No caption is a valid outcome for a panel too small to hold one, and there is then
            // nothing to measure.
            if (text.isEmpty())
                continue;
            // The two-line form breaks after the slash, which stays on the first line: "Tight/"
            // above "Passive".
            const QString broken =
                QString(caption).replace(QLatin1Char('/'), QStringLiteral("/\n"));
            EXPECT_TRUE(text == caption || text == broken) << text.toStdString();
            // With no flags set, the size takes line breaks into account, so a two-line caption is
            // measured at its full height.
            const QSize need = panel->fontMetrics().size(0, text);
            EXPECT_LE(need.width(), panel->width());
            EXPECT_LE(need.height(), panel->height());
            // From 120 by 40 pixels on, a caption that shows must not be broken.
            if (panel->width() >= 120 && panel->height() >= 40) {
                EXPECT_EQ(text, caption);
            }
        }
        EXPECT_EQ(Child<QLabel>("pfr")->text(), QStringLiteral("%1%").arg(c.pfr));
        EXPECT_EQ(Child<QLabel>("flop")->text(), QStringLiteral("%1%").arg(c.flop));
    }
    // At 50 the passive panels take the whole height.
    Slider("TrackBar1")->setValue(50);
    EXPECT_EQ(Panel("tightPassivePanel").height(), 200);
    EXPECT_EQ(Panel("loosePassivePanel").height(), 200);
    EXPECT_EQ(Panel("tightAggressivePanel").height(), 0);
    EXPECT_EQ(Panel("looseAggressivePanel").height(), 0);
}

TEST_F(SettingsDialogFixture, CancelDropsTheEditsAndDefaultOnlyRefillsTheControls) {
    Slider("TrackBar1")->setValue(30);
    Edit("capturetime")->setText("99");
    Click("fourcolordeck");
    Click("oddsradio");
    // Cancel hides the dialog without writing, and the next ShowWindow() fills the controls from
    // the untouched cells, so none of the four edits survives.
    Click("cancelButton");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Stored(), DefaultCells);
    EXPECT_EQ(program.settingsValues.capturetime, 1000);
    dialog->ShowWindow();
    EXPECT_EQ(Slider("TrackBar1")->value(), 4);
    // Back at the default of 4, the passive panels are 4 * 4 = 16 pixels high, so the map has
    // followed the slider.
    EXPECT_EQ(Panel("tightPassivePanel").height(), 16);
    EXPECT_EQ(Edit("capturetime")->text(), "1000");
    EXPECT_FALSE(Checked("fourcolordeck"));
    EXPECT_TRUE(Checked("procradio"));

    // "Default" puts the defaults on the controls and stores nothing.
    Store({{{0, 1}, "80"}, {{1, 0}, "7"}, {{2, 5}, "1"}, {{4, 0}, "no"}, {{3, 0}, "3000"}});
    // The table now differs from the defaults in five cells, which lets the comparison after the
    // click tell whether "Default" wrote anything.
    const Cells stored = Stored();
    dialog->ShowWindow();
    EXPECT_EQ(Slider("TrackBar2")->value(), 80);
    EXPECT_EQ(Edit("nogamestodefine")->text(), "7");
    // An unsaved edit on top of the stored cells; "Default" has to replace it as well.
    Edit("handhit")->setText("77");
    Click("defaultButton");
    EXPECT_EQ(Stored(), stored);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Slider("TrackBar2")->value(), 50);
    EXPECT_EQ(Panel("tightPassivePanel").width(), 100);
    EXPECT_EQ(Edit("nogamestodefine")->text(), "1");
    EXPECT_EQ(Edit("handhit")->text(), "5");
    EXPECT_EQ(Edit("capturetime")->text(), "1000");
    EXPECT_TRUE(Checked("checkforupdates"));
    EXPECT_TRUE(Checked("procradio"));
    // Saving is what carries the defaults to the table, and all five changed cells go back with
    // it.
    Click("saveButton");
    EXPECT_EQ(Stored(), DefaultCells);
}

TEST_F(SettingsDialogFixture, SitsAtTheTopLeftOfTheMainWindow) {
    QWidget mainWindow;
    mainWindow.setGeometry(800, 120, 300, 200);
    mainWindow.show();
    dialog->PlaceBeside(mainWindow);
    // The frame geometry takes in the window borders, so the two frames meet edge to edge.
    // QRect::right() is the last column inside, hence the + 1.
    EXPECT_EQ(dialog->frameGeometry().right() + 1, mainWindow.frameGeometry().left());
    // The top is that of the main window's screen, not the main window's own 120.
    EXPECT_EQ(dialog->frameGeometry().top(), mainWindow.screen()->geometry().top());
}

TEST_F(SettingsDialogFixture, SavedSettingsAndProfileComeBackInANewRun) {
    Edit("capturetime")->setText("1500");
    Edit("avgflop")->setText("12");
    Click("oddsradio");
    Slider("TrackBar2")->setValue(64);
    Click("saveButton");
    profiles::PostflopWindow postflop(controller);
    postflop.ShowWindow();
    // The sliders get 11, 21 and so on up to 61, all different, so two of them swapped on the way
    // to the file or back would show.
    for (int slider = 1; slider <= 6; ++slider)
        postflop.findChild<QSlider*>(QStringLiteral("TrackBar%1").arg(slider))
            ->setValue(10 * slider + 1);
    QTest::mouseClick(postflop.findChild<QPushButton*>(QStringLiteral("saveButton")),
                      Qt::LeftButton);
    // Both windows have saved into the running program; this writes it to the folder that the
    // second controller starts from.
    program::SaveAll(program);

    platform::SimulatedDesktop desktop2;
    veltrano::test::ScriptedPrompt prompt2;
    // A second controller on the same folder, with its own desktop and prompt, shares no state in
    // memory with the first, so what it shows was read from the files.
    app::Controller again(folder.Path(), desktop2, prompt2);
    again.Start();
    // Loading what was just saved must raise no message.
    EXPECT_TRUE(prompt2.shown.empty());
    EXPECT_EQ(again.program().settingsValues.capturetime, 1500);
    // 61 is the sixth slider's value, 10 * 6 + 1, which lands in the third entry of this list.
    EXPECT_EQ(again.program().postflop.postflopAgg[2], 61);
    SettingsDialog dialog2(again);
    dialog2.ShowWindow();
    EXPECT_EQ(dialog2.findChild<QLineEdit*>(QStringLiteral("capturetime"))->text(), "1500");
    EXPECT_EQ(dialog2.findChild<QLineEdit*>(QStringLiteral("avgflop"))->text(), "12");
    EXPECT_TRUE(dialog2.findChild<QRadioButton*>(QStringLiteral("oddsradio"))->isChecked());
    EXPECT_EQ(dialog2.findChild<QSlider*>(QStringLiteral("TrackBar2"))->value(), 64);
    profiles::PostflopWindow postflop2(again);
    postflop2.ShowWindow();
    for (int slider = 1; slider <= 6; ++slider) {
        SCOPED_TRACE(slider);
        EXPECT_EQ(postflop2.findChild<QSlider*>(QStringLiteral("TrackBar%1").arg(slider))->value(),
                  10 * slider + 1);
        // The label beside a slider must show the loaded number too, not just the slider's
        // position.
        EXPECT_EQ(postflop2.findChild<QLabel*>(QStringLiteral("StaticText%1").arg(slider))->text(),
                  QString::number(10 * slider + 1));
    }
}

} // namespace
} // namespace veltrano::ui
