/*
 * Checks the floating odds window: where it docks beside the main window, how its three fields
 * follow the advice view and how its close picture hides it again. The tests write to the view
 * that the window reads; changes made inside controller.Run must be in the fields when Run
 * returns, and values set earlier must be there from construction. Fields are found by object
 * name, and their colours are read from the palette or, in the last test, from a picture of the
 * window.
 */
#include "play/windows/OddsWindow.h"

#include "app/Controller.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"
#include "ui/windows/FloatingSet.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace veltrano::play {
namespace {

struct OddsWindowFixture : veltrano::test::ControllerFixture {
    AdviceView& view = controller.program().play.view;
    // A plain widget takes the place of the main window. It has no frame, so its position is that
    // of its contents and the docking numbers come out exactly.
    QWidget main{nullptr, Qt::Window | Qt::FramelessWindowHint};

    void SetUp() override {
        controller.Start();
        // Size and position are fixed before a test builds the odds window, because the expected
        // docked position is worked out from them.
        main.setFixedSize(312, 156);
        main.move(900, 40);
        main.show();
    }

    // Gives null when the window has no label of that name; the first test asserts that the three
    // names exist.
    static QLabel* Field(const OddsWindow& window, const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name));
    }
    // Reads the colour set in the palette, which does not prove that it is painted. The last test
    // looks at the pixels for that.
    static QColor Background(const OddsWindow& window, const char* name) {
        return Field(window, name)->palette().color(QPalette::Window);
    }
};

const QColor Grey(0xF0, 0xF0, 0xF0);
// The hexadecimal form in the remark has blue first: 7B is blue, E8 green and 91 red, the reverse
// of the order QColor takes.
const QColor Green(0x91, 0xE8, 0x7B); // $7BE891

TEST_F(OddsWindowFixture, IsTheDockedFloatingWindowOfTheFirstButton) {
    OddsWindow window(controller, main);
    EXPECT_EQ(window.objectName(), "Toddswnd");
    EXPECT_EQ(window.Which(), ui::Floating::Odds);
    // This gives x 743 and y 57. With a width of at most 157, checked at the end, the window stops
    // at x 900, where the main window begins.
    EXPECT_EQ(window.pos(), QPoint(900 - 157, 40 + 17));
    EXPECT_TRUE(window.Drag().docked);
    EXPECT_FALSE(window.isVisible()) << "hidden until the user opens it";
    for (const char* name : {"calledpotodds", "raisedpotodds", "handodds"}) {
        SCOPED_TRACE(name);
        // Ends the test if the label is missing, since the next lines use the pointer.
        ASSERT_NE(Field(window, name), nullptr);
        EXPECT_EQ(Field(window, name)->size(), QSize(59, 13));
        EXPECT_EQ(Field(window, name)->text(), "");
        EXPECT_EQ(Background(window, name), Grey);
    }
    EXPECT_LT(Field(window, "calledpotodds")->y(), Field(window, "raisedpotodds")->y());
    EXPECT_LT(Field(window, "raisedpotodds")->y(), Field(window, "handodds")->y());
    EXPECT_LE(window.width(), 157) << "clear of the main window when docked";
}

TEST_F(OddsWindowFixture, ShowsTheAdviceOddsAfterAnEvent) {
    OddsWindow window(controller, main);
    controller.Run([&] {
        view.calledpotodds = {"4:1", WorthGreen};
        view.raisedpotodds = {"<1:1", FieldGrey};
        view.handodds = {"12:1", FieldGrey};
    });
    EXPECT_EQ(Field(window, "calledpotodds")->text(), "4:1");
    EXPECT_EQ(Field(window, "raisedpotodds")->text(), "<1:1");
    EXPECT_EQ(Field(window, "handodds")->text(), "12:1");
    EXPECT_EQ(Background(window, "calledpotodds"), Green);
    EXPECT_EQ(Background(window, "raisedpotodds"), Grey);
    EXPECT_EQ(Background(window, "handodds"), Grey);

    // Only the colour changes here, so the field has to be updated for a new background even
    // though its text stays the same.
    controller.Run([&] { view.raisedpotodds.background = WorthGreen; });
    EXPECT_EQ(Background(window, "raisedpotodds"), Green);
    EXPECT_EQ(Field(window, "raisedpotodds")->text(), "<1:1");

    // A default value clears the field: no text, and the grey background again.
    controller.Run([&] { view.calledpotodds = {}; });
    EXPECT_EQ(Field(window, "calledpotodds")->text(), "");
    EXPECT_EQ(Background(window, "calledpotodds"), Grey);
}

TEST_F(OddsWindowFixture, ShowsTheViewItFindsWhenCreated) {
    // Set outside controller.Run and before the window exists, so no event delivers these values;
    // the constructor has to read them from the view.
    view.handodds = {"3:1", FieldGrey};
    view.raisedpotodds = {"2:1", WorthGreen};
    const OddsWindow window(controller, main);
    EXPECT_EQ(Field(window, "handodds")->text(), "3:1");
    EXPECT_EQ(Background(window, "raisedpotodds"), Green);
}

TEST_F(OddsWindowFixture, LeavesUnchangedFieldsAlone) {
    OddsWindow window(controller, main);
    controller.Run([&] {
        view.calledpotodds = {"4:1", WorthGreen};
        view.handodds = {"12:1", FieldGrey};
    });
    // Marks written behind the window's back show which fields the next event rewrites.
    Field(window, "calledpotodds")->setText(QStringLiteral("mark"));
    Field(window, "handodds")->setText(QStringLiteral("mark"));
    // One field changes and the other does not, so the comparison has to be made for each field
    // and not for the odds as a whole.
    controller.Run([&] { view.handodds.text = "11:1"; });
    EXPECT_EQ(Field(window, "calledpotodds")->text(), "mark") << "unchanged: not rewritten";
    EXPECT_EQ(Field(window, "handodds")->text(), "11:1");

    // An event that changes nothing of the advice leaves every field alone.
    Field(window, "handodds")->setText(QStringLiteral("mark"));
    controller.Run([] {});
    EXPECT_EQ(Field(window, "handodds")->text(), "mark");
    // Nor does a change of the advice elsewhere.
    controller.Run([&] { view.shape1Top = 50; });
    EXPECT_EQ(Field(window, "handodds")->text(), "mark");
    EXPECT_EQ(Field(window, "calledpotodds")->text(), "mark");
}

TEST_F(OddsWindowFixture, ItsClosePictureBringsBackTheFirstButton) {
    OddsWindow window(controller, main);
    ui::FloatingSet set(main);
    set.Add(&window);
    std::vector<std::pair<ui::Floating, bool>> buttons;
    // Records each signal with its order, so the final check covers the sequence as well as the
    // last state.
    QObject::connect(&set, &ui::FloatingSet::ButtonVisible, [&](ui::Floating which, bool visible) {
        buttons.emplace_back(which, visible);
    });
    set.Show(ui::Floating::Odds);
    EXPECT_TRUE(window.isVisible());
    QTest::mouseClick(window.findChild<QWidget*>("Image2"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(window.isVisible());
    // Opening the window hides its button, hence false first; the click on the close picture
    // brings the button back, hence true.
    EXPECT_EQ(buttons, (std::vector<std::pair<ui::Floating, bool>>{{ui::Floating::Odds, false},
                                                                   {ui::Floating::Odds, true}}));
}

TEST_F(OddsWindowFixture, ItsFieldsReadOnTheirBackgrounds) {
    OddsWindow window(controller, main);
    controller.Run([&] {
        view.calledpotodds = {"4:1", WorthGreen};
        view.raisedpotodds = {"<1:1", FieldGrey};
        view.handodds = {"12:1", FieldGrey};
    });
    window.show();
    const QImage picture = window.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(window.size()));
    // Two pixels in from the corner, where the background is expected and not a letter.
    const QPoint called = Field(window, "calledpotodds")->geometry().topLeft() + QPoint(2, 2);
    const QPoint raised = Field(window, "raisedpotodds")->geometry().topLeft() + QPoint(2, 2);
    EXPECT_EQ(picture.pixelColor(called), Green);
    EXPECT_EQ(picture.pixelColor(raised), Grey);
    // Some dark text in the middle of each field.
    for (const char* name : {"calledpotodds", "raisedpotodds", "handodds"}) {
        SCOPED_TRACE(name);
        const QRect field = Field(window, name)->geometry();
        int dark = 0;
        // QRect's bottom and right are the last row and column inside the rectangle, so both loops
        // include them.
        for (int y = field.top(); y <= field.bottom(); ++y) {
            // Counts the dark pixels, as the comparison adds 0 or 1. Neither background counts:
            // qGray gives 240 for the grey and 185 for the green, both well over 100.
            for (int x = field.left(); x <= field.right(); ++x)
                dark += qGray(picture.pixel(x, y)) < 100;
        }
        EXPECT_GT(dark, 5);
    }
    // VELTRANO_PICTURES names a folder to keep the picture in, for a look at it.
    if (const char* pictures = std::getenv("VELTRANO_PICTURES"))
        picture.save(QString::fromLocal8Bit(pictures) + QStringLiteral("/Toddswnd.png"));
}

} // namespace
} // namespace veltrano::play
