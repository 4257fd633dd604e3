// veltrano-screens OUTDIR: writes every window of Veltrano as a PNG at fixed moments of a seeded
// practice table, for the README and for review. It runs offscreen and fails on any Qt warning.

#include "app/Controller.h"
#include "app/Periphery.h"
#include "app/WindowSet.h"
#include "capture/windows/MainWindow.h"
#include "db/windows/StatisticsWindow.h"
#include "handhistory/windows/ImportDialog.h"
#include "platform/SimulatedDesktop.h"
#include "platform/UserPrompt.h"
#include "play/windows/OddsWindow.h"
#include "profiles/windows/OpponentModeler.h"
#include "profiles/windows/PostflopWindow.h"
#include "profiles/windows/PreflopWindow.h"
#include "program/Statistics.h"
#include "sim/HandHistoryWriter.h"
#include "sim/PracticeGame.h"
#include "sim/windows/NewTableDialog.h"
#include "sim/windows/PracticeWindow.h"
#include "ui/windows/GraphWindows.h"
#include "ui/windows/HistoryWindow.h"
#include "ui/windows/PlayersChartWindow.h"
#include "ui/windows/ProfitChartWindow.h"
#include "ui/windows/SettingsDialog.h"
#include "ui/windows/StatsDisplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace veltrano;

int warnings = 0;

void CountWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform cannot raise windows or pass on size hints, and says so; that is
    // the platform's limit, not a fault of a window.
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    if (type != QtDebugMsg && type != QtInfoMsg) {
        ++warnings;
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

// Questions are answered No unless the run says Yes for a moment, and messages only printed:
// nothing may wait for a person.
class PrintingPrompt final : public platform::UserPrompt {
public:
    void ShowMessage(const std::string& caption, const std::string& text) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    bool AskYesNo(const std::string&, const std::string&) override { return yes; }
    bool yes = false;
};

// The window as the desktop shows it: its skin's key colour left out, where it has a mask.
bool Save(QWidget& window, const QString& folder, const char* name) {
    // What the event loop would have done before the screen showed the window: layouts and
    // updates that were posted.
    QCoreApplication::processEvents();
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The mask is in the window's own pixels, the picture in the screen's.
    const qreal ratio = image.devicePixelRatio();
    if (!window.mask().isEmpty()) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!window.mask().contains(QPoint(qFloor(x / ratio), qFloor(y / ratio))))
                    image.setPixel(x, y, 0);
            }
        }
    }
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    return true;
}

// Plays a practice table of computer players offline until `hands` hands are finished, writing
// them into a PokerStars hand-history file of `folder` as that site writes its players' files.
// Gives the file.
std::filesystem::path WriteHistory(const std::filesystem::path& folder,
                                   const sim::HistoryTable& table, std::uint64_t firstNumber,
                                   std::uint64_t hands) {
    sim::GameOptions options;
    options.seats = table.seats;
    options.seed = firstNumber;
    options.firstGameNumber = firstNumber;
    options.bigBlind = table.bigBlind;
    options.tournament = table.tournament;
    sim::PracticeGame game(options);
    sim::HandHistoryWriter writer(folder, table);
    while (writer.HandsWritten() < hands) {
        game.Next();
        writer.Update(game);
    }
    return writer.file();
}

// Imports the paths through the controller and waits for the import's end.
bool ImportAndWait(app::Controller& controller, const std::vector<std::filesystem::path>& paths) {
    if (!controller.ImportHandHistories(paths))
        return false;
    QEventLoop loop;
    QObject::connect(&controller, &app::Controller::ImportFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (controller.Importing())
        loop.exec();
    return !controller.Importing();
}

} // namespace

int main(int argc, char** argv) {
    // "--scale F" draws every window as a screen scaled by F does (1.5 for 150 %).
    if (argc == 4 && std::string_view(argv[2]) == "--scale") {
        qputenv("QT_SCALE_FACTOR", argv[3]);
        argc = 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "Usage: veltrano-screens OUTDIR [--scale F]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; a fresh one when the session has none.
    std::string runtime = "/tmp/veltrano-screens-XXXXXX";
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && mkdtemp(runtime.data()) != nullptr)
        qputenv("XDG_RUNTIME_DIR", runtime.c_str());
    qInstallMessageHandler(CountWarnings);
    QApplication application(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    QTemporaryDir data;
    platform::SimulatedDesktop desktop;
    PrintingPrompt prompt;
    app::Controller controller(data.path().toStdString(), desktop, prompt);
    controller.Start();
    controller.Timer3Timer();

    sim::TableSetup setup;
    setup.seed = 7;
    sim::PracticeWindow practice(controller, desktop, setup);
    capture::MainWindow window(controller);
    app::WindowSet windows(controller, window);
    window.move(400, 40);

    const program::Program& program = controller.program();
    const auto& view = program.play.view;
    const auto heroToAct = [&] { return practice.table().hero().Pending().has_value(); };
    // The user checks or calls whenever it is his turn, so he sees every street.
    const auto callButton = practice.findChild<QAbstractButton*>(QStringLiteral("callButton"));
    if (callButton == nullptr) {
        std::fprintf(stderr, "the practice window has no call button\n");
        return 1;
    }
    // Plays until `moment` holds (checked at the user's turn and after every tick).
    const auto playUntil = [&](const std::function<bool()>& moment) {
        for (int step = 0; step < 20000; ++step) {
            if (heroToAct()) {
                if (moment())
                    return true;
                callButton->click();
            }
            practice.Step();
            controller.Timer1Timer();
            if (!heroToAct() && moment())
                return true;
        }
        return false;
    };

    bool ok = true;
    const auto shot = [&](QWidget& w, const char* name) { ok = Save(w, out, name) && ok; };

    // The first tick finds the table in the middle of a hand: the main window says what it waits
    // for.
    practice.Step();
    controller.Timer1Timer();
    shot(window, "main-waiting.png");

    const bool preflop = playUntil([&] {
        return heroToAct() && program.play.live.street == play::Preflop &&
               !view.youshouldthis.empty() && view.action != play::ActionImage::None;
    });
    if (!preflop)
        std::fprintf(stderr, "no pre-flop advice at the user's turn\n");
    shot(window, "main-preflop.png");
    shot(practice, "practice-table.png");

    const bool flop = playUntil([&] {
        return heroToAct() && program.play.live.street == play::Flop &&
               view.action != play::ActionImage::None && !view.outputconclusions.text.Empty();
    });
    if (!flop)
        std::fprintf(stderr, "no flop advice at the user's turn\n");
    shot(window, "main-flop.png");
    // Drawn as the odds button would show it, without a window on a screen that has none.
    shot(windows.Odds(), "odds.png");
    shot(windows.Stats(), "stats-display.png");
    shot(windows.Modeler(), "opponent-modeler.png");

    controller.TogglePause();
    shot(window, "main-paused.png");

    // The dialogs as Options shows them: every tab of the settings, the pre-flop editor in both
    // modes (group 0 selected, its hands dark), the post-flop profile.
    windows.Settings().ShowWindow();
    const auto tabs = windows.Settings().findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (int tab = 0; tabs != nullptr && tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        const std::string name = "settings-" + std::to_string(tab + 1) + ".png";
        shot(windows.Settings(), name.c_str());
    }
    windows.Settings().hide();
    windows.Preflop().ShowWindow();
    shot(windows.Preflop(), "preflop-calc.png");
    const auto modeButton =
        windows.Preflop().findChild<QAbstractButton*>(QStringLiteral("aswitch"));
    if (modeButton != nullptr)
        modeButton->click();
    // A first start has no groups: the groups' "Default" fills them, group 0 stays selected.
    const auto groupDefault =
        windows.Preflop().findChild<QAbstractButton*>(QStringLiteral("groupDefaultButton"));
    if (groupDefault != nullptr) {
        prompt.yes = true;
        groupDefault->click();
        prompt.yes = false;
    }
    shot(windows.Preflop(), "preflop-rules.png");
    if (modeButton != nullptr)
        modeButton->click();
    windows.Preflop().hide();
    windows.Postflop().ShowWindow();
    shot(windows.Postflop(), "postflop.png");
    windows.Postflop().hide();
    if (tabs == nullptr || modeButton == nullptr || groupDefault == nullptr) {
        std::fprintf(stderr, "the settings have no tabs or the pre-flop editor lacks a button\n");
        ok = false;
    }

    app::AboutBox about(QString::fromStdString(program.settingsValues.checkforupdates));
    about.adjustSize();
    shot(about, "about.png");
    app::RoomsWindow rooms;
    rooms.adjustSize();
    shot(rooms, "rooms.png");
    // Help > Manual, read inside Veltrano.
    window.OnlineManualAction()->trigger();
    shot(windows.Help(), "help.png");
    windows.Help().hide();
    // The practice table's "New table..." dialog, with a hand-history folder chosen.
    sim::TableSetup written = setup;
    written.handHistoryFolder = QDir::home().filePath("Hand histories").toStdString();
    sim::NewTableDialog newTable(written, &practice);
    newTable.adjustSize();
    shot(newTable, "new-table.png");

    // Three hundred hands with the computer in the user's seat, so that the statistics and the
    // charts have something to show.
    controller.TogglePause();
    const auto computerPlays =
        practice.findChild<QAbstractButton*>(QStringLiteral("computerPlaysHero"));
    if (computerPlays == nullptr) {
        std::fprintf(stderr, "the practice window has no computerPlaysHero box\n");
        return 1;
    }
    computerPlays->click();
    for (int step = 0; step < 200000 && program.scan.handsCounted < 300; ++step) {
        practice.Step();
        controller.Timer1Timer();
    }
    const bool counted = program.scan.handsCounted >= 300;
    if (!counted)
        std::fprintf(stderr, "only %llu hands counted\n",
                     static_cast<unsigned long long>(program.scan.handsCounted));

    // The sheet of the opponent with the most hands, as "Search" shows it.
    int regular = 2;
    for (int row = 2; row < program.data.spelardata.RowCount(); ++row) {
        if (std::atof(program.data.spelardata.Cell(db::ColGames, row).c_str()) >
            std::atof(program.data.spelardata.Cell(db::ColGames, regular).c_str()))
            regular = row;
    }
    controller.Run([&] {
        program::ShowPlayerStatistics(controller.program(),
                                      program.data.spelardata.Cell(db::ColName, regular));
    });
    windows.ShowStatistics();
    shot(windows.Statistics(), "statistics.png");
    shot(*windows.OpenProfitChart(regular), "profit-chart.png");
    windows.ShowPlayersChart();
    shot(windows.PlayersChart(), "players-chart.png");
    shot(windows.OwnGraph(), "own-graph.png");
    shot(windows.FullGraph(), "full-graph.png");
    windows.ShowHistory();
    shot(windows.History(), "history.png");

    // Three tables' hand histories imported as a folder, one of them imported before: the
    // dialog at the end of the import, with its summary.
    QTemporaryDir histories;
    const std::filesystem::path historyFolder = histories.path().toStdString();
    const std::filesystem::path aruba =
        WriteHistory(historyFolder, sim::HistoryTable{}, 500000001, 120);
    sim::HistoryTable bonaire;
    bonaire.name = "Bonaire";
    bonaire.seats = 9;
    WriteHistory(historyFolder / "2025", bonaire, 600000001, 250);
    sim::HistoryTable curacao;
    curacao.name = "Curacao";
    curacao.bigBlind = 20;
    curacao.dollar = false;
    curacao.tournament = true;
    WriteHistory(historyFolder / "tournaments", curacao, 700000001, 80);
    const bool imported =
        ImportAndWait(controller, {aruba}) && ImportAndWait(controller, {historyFolder});
    if (!imported)
        std::fprintf(stderr, "the hand histories were not imported\n");
    shot(windows.Import(), "import.png");

    if (warnings > 0)
        std::fprintf(stderr, "%d warning(s)\n", warnings);
    return ok && preflop && flop && counted && imported && warnings == 0 ? 0 : 1;
}
