#include "sim/windows/PracticeWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "cards/TableRenderer.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "sim/windows/NewTableDialog.h"
#include "support/ControllerFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace veltrano::sim {
namespace {

struct PracticeWindowFixture : veltrano::test::ControllerFixture {

    void SetUp() override {
        controller.Start();
        controller.Timer3Timer();
    }

    // A heads-up table against a calling station, who takes every hand to the river.
    static TableSetup HeadsUp() {
        TableSetup setup;
        setup.room = capture::RoomFamily::Party;
        setup.seats = 2;
        setup.styles = {Style::CallingStation};
        setup.seed = 4;
        return setup;
    }

    template <typename Control> static Control* Find(const QWidget& window, const char* name) {
        auto* control = window.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // The window's table steps on when the test says so, with a capture tick after each step.
    void Step(PracticeWindow& window) {
        window.Step();
        controller.Timer1Timer();
    }

    // Steps until the user is asked for a decision; false when none came.
    bool StepToTheHero(PracticeWindow& window) {
        for (int step = 0; step < 3000; ++step) {
            if (window.table().hero().Pending())
                return true;
            Step(window);
        }
        return false;
    }

    // The buttons offer the actions open at the decision, with the amounts that go in.
    static void ExpectButtonsFor(const QWidget& window, const DecisionView& view) {
        const auto* fold = Find<QPushButton>(window, "foldButton");
        const auto* call = Find<QPushButton>(window, "callButton");
        const auto* raise = Find<QPushButton>(window, "raiseButton");
        ASSERT_GT(view.stack, view.toCall + view.betUnit) << "no all-in at this table";
        EXPECT_EQ(fold->isEnabled(), view.toCall > 0);
        EXPECT_TRUE(call->isEnabled());
        EXPECT_EQ(call->text(), view.toCall == 0 ? QStringLiteral("Check")
                                                 : QStringLiteral("Call $%1").arg(view.toCall));
        EXPECT_EQ(raise->isEnabled(), view.canRaise);
        if (view.canRaise) {
            EXPECT_EQ(raise->text(),
                      view.toCall == 0
                          ? QStringLiteral("Bet $%1").arg(view.betUnit)
                          : QStringLiteral("Raise $%1").arg(view.toCall + view.betUnit));
        }
    }

    static void ExpectNoButtons(const QWidget& window) {
        for (const char* name : {"foldButton", "callButton", "raiseButton"})
            EXPECT_FALSE(Find<QPushButton>(window, name)->isEnabled()) << name;
    }
};

TEST_F(PracticeWindowFixture, ShowsTheTableAsItsClientDrawsIt) {
    PracticeWindow window(controller, desktop, HeadsUp());
    EXPECT_EQ(window.objectName(), "practiceWindow");
    const TableWindows& windows = window.table().client().windows();
    EXPECT_EQ(window.windowTitle(), app::FromWindows1252(desktop.WindowTitle(windows.table)));
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("Texas Hold'em - Good Luck Hero!")));
    EXPECT_EQ(Find<QLabel>(window, "tableStatus")->text().toStdString(),
              desktop.GetText(windows.status, std::string::npos));
    EXPECT_EQ(Find<QComboBox>(window, "chatModeBox")->currentText(), "No Player Chat");

    auto* timer = Find<QTimer>(window, "practiceTimer");
    EXPECT_TRUE(timer->isActive());
    timer->stop();
    auto* speed = Find<QComboBox>(window, "speedBox");
    for (const auto& [index, interval] :
         {std::pair{0, PracticeWindow::SlowInterval}, std::pair{2, PracticeWindow::FastInterval},
          std::pair{1, PracticeWindow::NormalInterval}}) {
        speed->setCurrentIndex(index);
        EXPECT_EQ(timer->interval(), interval);
    }

    for (int step = 0; step < 40; ++step)
        window.Step();
    // The dealer text, line for line; the picture, pixel for pixel, as the program reads them.
    const QString dealer = Find<QPlainTextEdit>(window, "dealerText")->toPlainText() + "\n";
    EXPECT_EQ(dealer.toStdString(), desktop.GetText(windows.dealer, std::string::npos));
    const QImage picture = Find<QLabel>(window, "tablePicture")->pixmap().toImage();
    const platform::Rect rect = *desktop.WindowRect(windows.table);
    ASSERT_EQ(picture.size(), QSize(rect.Width(), rect.Height()));
    const std::vector<platform::Pixel> pixels = desktop.CapturePixels(rect);
    int differing = 0;
    for (int y = 0; y < rect.Height(); ++y) {
        for (int x = 0; x < rect.Width(); ++x) {
            const platform::Pixel p = pixels[static_cast<std::size_t>(y * rect.Width() + x)];
            const QRgb q = picture.pixel(x, y);
            differing += qRed(q) == static_cast<int>(p & 0xFF) &&
                                 qGreen(q) == static_cast<int>((p >> 8) & 0xFF) &&
                                 qBlue(q) == static_cast<int>((p >> 16) & 0xFF)
                             ? 0
                             : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

// At the user's turn the felt names every seated player beside his cards with his stack, marks
// the button and the user's turn, and writes the pot as the table writes money; it is drawn over
// the picture only: what the user sees differs from the desktop's pixels, which the program
// reads, but nowhere on a card or the action area.
TEST_F(PracticeWindowFixture, TheFeltShowsThePlayersBesideTheirCards) {
    TableSetup cash = HeadsUp();
    cash.seats = 6;
    TableSetup chips = cash;
    chips.room = capture::RoomFamily::Prima;
    chips.seats = 10;
    chips.money = TableMoney::Tournament;
    for (const TableSetup& setup : {cash, chips}) {
        SCOPED_TRACE(setup.seats);
        PracticeWindow window(controller, desktop, setup);
        Find<QTimer>(window, "practiceTimer")->stop();
        ASSERT_TRUE(StepToTheHero(window));
        const PracticeGame& game = window.table().game();
        const DecisionView view = *window.table().hero().Pending();
        const bool dollar = setup.money == TableMoney::Cash;

        std::map<int, std::string> names;
        for (std::size_t s = 0; s < game.seats().size(); ++s) {
            if (!game.seats()[s].name.empty())
                names[static_cast<int>(s)] = game.seats()[s].name;
        }
        std::map<int, std::string> plates;
        const FeltMark* pot = nullptr;
        int buttons = 0;
        for (const FeltMark& mark : window.feltMarks()) {
            if (mark.kind == FeltMark::Kind::Plate) {
                plates[mark.seat] = mark.text;
                EXPECT_EQ(mark.toAct, mark.seat == game.heroSeat()) << mark.seat;
                if (mark.seat == game.heroSeat()) {
                    EXPECT_EQ(mark.detail, MoneyText(view.stack, dollar));
                }
            } else if (mark.kind == FeltMark::Kind::Pot) {
                pot = &mark;
            } else if (mark.kind == FeltMark::Kind::Button) {
                ++buttons;
                EXPECT_EQ(mark.seat, game.hands().back().button);
            }
        }
        EXPECT_EQ(plates, names);
        EXPECT_EQ(buttons, 1);
        ASSERT_NE(pot, nullptr);
        EXPECT_EQ(pot->text, "Pot: " + MoneyText(view.pot, dollar));

        auto* label = Find<QLabel>(window, "tablePicture");
        label->ensurePolished(); // the style sheet's rim around the picture
        const QImage shown = label->grab(label->contentsRect()).toImage();
        const capture::RoomFamily room = window.table().client().room();
        std::vector<platform::Rect> kept = {cards::ActionAreaBox(room)};
        for (int s = 0; s < setup.seats; ++s)
            kept.push_back(cards::SeatCardsBox(room, s));
        for (int k = 0; k < cards::BoardCards; ++k)
            kept.push_back(cards::BoardCardBox(room, k));
        const platform::Rect rect = *desktop.WindowRect(window.table().client().windows().table);
        ASSERT_EQ(shown.size(), QSize(rect.Width(), rect.Height()));
        const std::vector<platform::Pixel> pixels = desktop.CapturePixels(rect);
        int marked = 0;
        for (int y = 0; y < rect.Height(); ++y) {
            for (int x = 0; x < rect.Width(); ++x) {
                const platform::Pixel p = pixels[static_cast<std::size_t>(y * rect.Width() + x)];
                const QRgb q = shown.pixel(x, y);
                if (q == qRgb(static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>((p >> 16) & 0xFF)))
                    continue;
                const bool onCards = std::ranges::any_of(kept, [&](const platform::Rect& r) {
                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                });
                ASSERT_FALSE(onCards) << "covered at " << x << "," << y;
                ++marked;
            }
        }
        EXPECT_GT(marked, 2000) << "the felt's marks show over the picture";
    }
}

// The number of lines of games.dat that name the game.
std::size_t TimesCounted(const program::Program& program, std::uint64_t game) {
    return static_cast<std::size_t>(
        std::ranges::count_if(program.data.scannedgames.Lines(), [&](const std::string& id) {
            return id.starts_with(std::to_string(game));
        }));
}

// One hand played to the end with the buttons, the program reading the table after every step:
// at each of the hero's turns on the four streets the advice is there, the program sees the
// street the game is on, and the buttons are the actions open. (The program follows a hand once
// it has seen the start of the one before, so the table's first hand is played but not checked.)
TEST_F(PracticeWindowFixture, AWholeHandIsPlayedWithTheButtons) {
    PracticeWindow window(controller, desktop, HeadsUp());
    Find<QTimer>(window, "practiceTimer")->stop();
    ASSERT_FALSE(Find<QCheckBox>(window, "computerPlaysHero")->isChecked()) << "the user plays";

    std::uint64_t hand = 0;
    std::set<int> streets;
    int turns = 0;
    while (streets.size() < 4) {
        ASSERT_TRUE(StepToTheHero(window));
        ASSERT_LT(++turns, 100) << "no hand went to the river";
        const DecisionView view = *window.table().hero().Pending();
        const std::uint64_t number = window.table().game().hands().back().gameNumber;
        SCOPED_TRACE("game " + std::to_string(number) + " street " + std::to_string(view.street));
        ExpectButtonsFor(window, view);
        EXPECT_TRUE(Find<QLabel>(window, "turnText")->text().startsWith("Your turn"));
        if (window.table().game().handsStarted() > 1) {
            if (number != hand) {
                // The last hand ended before the river: this one is played instead.
                hand = number;
                streets.clear();
            }
            streets.insert(view.street);
            EXPECT_FALSE(program.play.view.youshouldthis.empty());
            EXPECT_EQ(program.play.live.street, view.street);
        }

        const QString before = Find<QPlainTextEdit>(window, "dealerText")->toPlainText();
        QTest::mouseClick(Find<QPushButton>(window, "callButton"), Qt::LeftButton);
        controller.Timer1Timer();
        EXPECT_FALSE(window.table().hero().Pending().has_value());
        ExpectNoButtons(window);
        EXPECT_NE(Find<QPlainTextEdit>(window, "dealerText")->toPlainText(), before)
            << "the click printed a line at once";
    }
    // Played out, the hand is counted once the next one starts.
    for (int step = 0; step < 300 && TimesCounted(program, hand) == 0; ++step) {
        if (window.table().hero().Pending())
            QTest::mouseClick(Find<QPushButton>(window, "callButton"), Qt::LeftButton);
        Step(window);
    }
    EXPECT_EQ(TimesCounted(program, hand), 1u);
    EXPECT_TRUE(prompt.shown.empty());
}

// The seat passes to the computer and back: the table plays on without the user, and waits
// again once the user has the seat back; closing the window gives the seat to the computer.
TEST_F(PracticeWindowFixture, TheComputerTakesTheSeatAndGivesItBack) {
    PracticeWindow window(controller, desktop, HeadsUp());
    Find<QTimer>(window, "practiceTimer")->stop();
    auto* computer = Find<QCheckBox>(window, "computerPlaysHero");
    ASSERT_TRUE(StepToTheHero(window));
    EXPECT_TRUE(Find<QPushButton>(window, "callButton")->isEnabled());

    QTest::mouseClick(computer, Qt::LeftButton);
    ASSERT_TRUE(computer->isChecked());
    ExpectNoButtons(window);
    EXPECT_EQ(Find<QLabel>(window, "turnText")->text(), "The computer plays Hero");
    const std::uint64_t hands = window.table().game().handsStarted();
    for (int step = 0; step < 300; ++step) {
        Step(window);
        ASSERT_FALSE(window.table().hero().Pending().has_value());
        ExpectNoButtons(window);
    }
    EXPECT_GT(window.table().game().handsStarted(), hands + 2) << "the table played on";

    QTest::mouseClick(computer, Qt::LeftButton);
    EXPECT_FALSE(computer->isChecked());
    ASSERT_TRUE(StepToTheHero(window));
    EXPECT_TRUE(Find<QPushButton>(window, "callButton")->isEnabled());
    window.Step();
    EXPECT_TRUE(window.table().hero().Pending().has_value()) << "the table waits for the user";

    // Closed, the window leaves nobody at the buttons: the computer takes the seat.
    window.show();
    window.close();
    EXPECT_TRUE(computer->isChecked());
    EXPECT_FALSE(window.table().UserPlaysHero());
}

// A new table of another family replaces the old one on the desktop, and the program, which
// reads only the desktop, connects to it.
TEST_F(PracticeWindowFixture, TheNewTableDialogDealsAnotherTable) {
    PracticeWindow window(controller, desktop, HeadsUp());
    Find<QTimer>(window, "practiceTimer")->stop();
    for (int step = 0; step < 5; ++step)
        Step(window);
    const std::string oldName = window.table().client().texts().title;
    EXPECT_EQ(program.capture.roomFamily, capture::RoomFamily::Party);

    QTest::mouseClick(Find<QPushButton>(window, "newTableButton"), Qt::LeftButton);
    auto* dialog = Find<NewTableDialog>(window, "newTableDialog");
    ASSERT_NE(dialog, nullptr);
    Find<QComboBox>(*dialog, "roomBox")->setCurrentIndex(2);
    Find<QComboBox>(*dialog, "seatsBox")->setCurrentText("7");
    Find<QComboBox>(*dialog, "moneyBox")->setCurrentIndex(2);
    auto* ok = Find<QPushButton>(*dialog, "newTableOk");
    for (const char* style : {"styleRock", "styleTightAggressive", "styleLoosePassive",
                              "styleCallingStation", "styleLooseAggressive", "styleManiac"})
        Find<QCheckBox>(*dialog, style)->setChecked(false);
    EXPECT_FALSE(ok->isEnabled()) << "players need a style";
    Find<QCheckBox>(*dialog, "styleManiac")->setChecked(true);
    Find<QCheckBox>(*dialog, "styleRock")->setChecked(true);
    QTest::keyClicks(Find<QLineEdit>(*dialog, "seedEdit"), "12x3");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "seedEdit")->text(), "123") << "digits only";
    QTest::mouseClick(ok, Qt::LeftButton);

    const PracticeTable& table = window.table();
    EXPECT_EQ(table.client().room(), capture::RoomFamily::Paradise);
    EXPECT_EQ(table.game().options().seats, 7);
    EXPECT_EQ(table.game().options().seed, 123u);
    EXPECT_TRUE(table.game().options().tournament);
    for (const SeatedPlayer& player : table.game().seats()) {
        if (!player.hero) {
            EXPECT_TRUE(player.style == Style::Rock || player.style == Style::Maniac);
        }
    }
    EXPECT_EQ(desktop.TopLevelWindows().size(), 3u) << "the Party lobby and table are gone";
    EXPECT_EQ(window.windowTitle(),
              app::FromWindows1252(desktop.WindowTitle(table.client().windows().table)));
    EXPECT_NE(table.client().texts().title, oldName);

    for (int step = 0; step < 5; ++step)
        Step(window);
    EXPECT_EQ(program.capture.roomFamily, capture::RoomFamily::Paradise);
    EXPECT_EQ(program.capture.status.staticText1,
              "Connected to " + std::string(TableNames[123 % TableNames.size()]) + "  |  ");
    EXPECT_TRUE(program.capture.isTournament);
}

} // namespace
} // namespace veltrano::sim
