/*
 * Checks the floating 13 by 13 grid that colours each starting hand by its weight in the odds
 * model. One test covers its place below the main window and how closing it hands its button back
 * through FloatingSet. The other changes the weights through controller.Run, lets Qt deliver the
 * paint events, and compares cell colours and repaint counts.
 */
#include "profiles/windows/OpponentModeler.h"

#include "eval/Odds.h"
#include "program/Program.h"
#include "support/ControllerFixture.h"
#include "ui/windows/FloatingSet.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace veltrano::profiles {
namespace {

constexpr std::uint32_t DarkRed = 0xB20000;
constexpr std::uint32_t DarkGreen = 0x00B214;

struct OpponentModelerFixture : veltrano::test::ControllerFixture {
    QWidget main{nullptr, Qt::Window | Qt::FramelessWindowHint};
    // Bound while the fixture is being constructed, before SetUp starts the controller, so
    // play.odds has to exist by then and must stay the same object afterwards.
    eval::OddsModel& odds = *program.play.odds;

    void SetUp() override {
        controller.Start();
        main.setFixedSize(312, 156);
        main.move(700, 300);
        main.show();
    }
    QWidget& Grid(const OpponentModeler& modeler) {
        return *modeler.findChild<QWidget*>(QStringLiteral("StringGrid1"));
    }
};

TEST_F(OpponentModelerFixture, IsTheDockedFloatingWindowOfTheSecondButton) {
    OpponentModeler modeler(controller, main);
    EXPECT_EQ(modeler.objectName(), "Topponentswnd");
    EXPECT_EQ(modeler.pos(), QPoint(700 + 6, 300 + 139));
    // Thirteen ranks each way, with cells 22 wide and 18 high.
    EXPECT_EQ(Grid(modeler).size(), QSize(13 * 22, 13 * 18));
    EXPECT_TRUE(modeler.rect().contains(Grid(modeler).geometry()));

    ui::FloatingSet floating(main);
    QSignalSpy buttons(&floating, &ui::FloatingSet::ButtonVisible);
    floating.Add(&modeler);
    floating.Show(ui::Floating::OpponentModeler);
    EXPECT_TRUE(modeler.isVisible());
    QTest::mouseClick(modeler.findChild<QWidget*>(QStringLiteral("Image2")), Qt::LeftButton);
    EXPECT_FALSE(modeler.isVisible());
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.last().at(0).value<ui::Floating>(), ui::Floating::OpponentModeler);
    EXPECT_TRUE(buttons.last().at(1).toBool()) << "closing brings back wndbutton2";
}

TEST_F(OpponentModelerFixture, AllRedBeforeTheFirstWeightingThenTheWeightsShow) {
    OpponentModeler modeler(controller, main);
    for (int row = 0; row < eval::GridSize; ++row) {
        for (int column = 0; column < eval::GridSize; ++column)
            ASSERT_EQ(modeler.CellColour(row, column), DarkRed) << row << "," << column;
    }

    modeler.show();
    QCoreApplication::processEvents();
    // Read after the events of the first show are processed, so that paint is not mistaken for the
    // one the weighting causes.
    const int painted = modeler.Repaints();
    // A weighting that leaves AA with all its weight and 72o with none, as an advice would.
    controller.Run([&] {
        for (auto& row : odds.cellWeightTable)
            row.fill(0.5);
        odds.cellWeightTable[0][0] = 1.0;
        odds.cellWeightTable[12][7] = 0.0; // "72 " offsuit: row of the 2, column of the 7
    });
    QCoreApplication::processEvents();
    EXPECT_GT(modeler.Repaints(), painted) << "a weighting repaints the grid";
    EXPECT_EQ(modeler.CellColour(0, 0), DarkGreen);
    EXPECT_EQ(modeler.CellColour(12, 7), DarkRed) << "a hand with no weight stays red";
    EXPECT_NE(modeler.CellColour(3, 4), DarkRed);
    EXPECT_NE(modeler.CellColour(3, 4), DarkGreen);

    // An event that leaves the weights alone does not repaint; a click does.
    const int before = modeler.Repaints();
    controller.Run([] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(modeler.Repaints(), before);
    // The point lies in the second row and second column, inside the grid. The weights are still
    // unchanged, so the extra repaint comes from the click alone.
    QTest::mouseClick(&Grid(modeler), Qt::LeftButton, {}, QPoint(30, 30));
    QCoreApplication::processEvents();
    EXPECT_GT(modeler.Repaints(), before);
}

} // namespace
} // namespace veltrano::profiles
