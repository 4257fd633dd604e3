#include "app/Controller.h"

#include "app/HandImport.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>

namespace veltrano::app {

namespace {

QTimer* MakeTimer(QObject* parent, const char* name, int interval, bool singleShot) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

// An import's slice of counting comes this often (in ms); between slices the other events go on.
constexpr int ImportSliceInterval = 10;

const QString HistoryFolderKey = QStringLiteral("historyFolder");

} // namespace

Controller::Controller(std::filesystem::path dataFolder, platform::Desktop& desktop,
                       platform::UserPrompt& prompt, QObject* parent)
    : QObject(parent), m_program(std::move(dataFolder), desktop, prompt) {
    setObjectName(QStringLiteral("controller"));
    m_timer1 = MakeTimer(this, "Timer1", m_program.settingsValues.capturetime, false);
    m_timer3 = MakeTimer(this, "Timer3", 1, true);
    m_timer4 = MakeTimer(this, "Timer4", 120000, false);
    m_timer5 = MakeTimer(this, "Timer5", 50, false);
    m_saveandclose = MakeTimer(this, "saveandclose", 1, true);
    m_importSlice = MakeTimer(this, "importSlice", ImportSliceInterval, false);
    connect(m_timer1, &QTimer::timeout, this, &Controller::Timer1Timer);
    connect(m_timer3, &QTimer::timeout, this, &Controller::Timer3Timer);
    connect(m_timer4, &QTimer::timeout, this, &Controller::Timer4Timer);
    connect(m_timer5, &QTimer::timeout, this, &Controller::TickerStep);
    connect(m_saveandclose, &QTimer::timeout, this, &Controller::SaveandcloseTimer);
    connect(m_importSlice, &QTimer::timeout, this, &Controller::ImportSlice);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &Controller::CommitData);
}

Controller::~Controller() = default;

void Controller::Start() {
    Run([&] { program::CreateProgram(m_program); });
    m_timer3->start();
}

void Controller::CloseOnSignals(const platform::TerminationSignals& caught) {
    auto* notifier = new QSocketNotifier(caught.ReadDescriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, &caught] {
        caught.Drain();
        CloseAfterSignal();
    });
}

void Controller::CloseAfterSignal() {
    // File > Exit cannot be chosen while a modal box waits for an answer (it may stand in the
    // middle of counting a hand), so the close waits for the box as well.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(100, this, &Controller::CloseAfterSignal);
        return;
    }
    RequestClose();
}

void Controller::Run(const std::function<void()>& work) {
    const program::ChangeWatch watch(m_program);
    program::RunGuarded(m_program, work);
    SyncTimers();
    emit Changed(watch.Report(m_program));
}

void Controller::SyncTimers() {
    const capture::TimerState& timers = m_program.capture.timers;
    auto apply = [](QTimer* timer, bool on) {
        if (on && !timer->isActive())
            timer->start();
        else if (!on && timer->isActive())
            timer->stop();
    };
    if (m_timer1->interval() != m_program.settingsValues.capturetime)
        m_timer1->setInterval(m_program.settingsValues.capturetime);
    apply(m_timer1, timers.timer1);
    apply(m_timer4, timers.timer4);
    apply(m_timer5, timers.timer5);
    apply(m_saveandclose, timers.saveandclose);
}

void Controller::Timer1Timer() {
    Run([&] { program::CaptureTick(m_program); });
}

void Controller::Timer3Timer() {
    program::StartupOutcome outcome = program::StartupOutcome::Run;
    Run([&] { outcome = program::StartupStep(m_program); });
    if (outcome == program::StartupOutcome::Terminate) {
        m_closing = true;
        QCoreApplication::exit(0);
        return;
    }
    if (outcome == program::StartupOutcome::Restart && m_restart)
        m_restart();
}

void Controller::Timer4Timer() {
    Run([&] { program::PeriodicSave(m_program); });
}

void Controller::SaveandcloseTimer() {
    Run([&] { program::SaveAndClose(m_program); });
    m_closing = true;
    QCoreApplication::exit(0);
}

void Controller::TogglePause() {
    Run([&] {
        m_userPaused = !m_userPaused;
        program::SetUserPaused(m_program, m_userPaused);
    });
}

void Controller::BeginDrag() {
    Run([&] { m_program.capture.capturePaused = true; });
}

void Controller::EndDrag() {
    Run([&] { m_program.capture.capturePaused = m_userPaused; });
}

void Controller::BeginTickerDrag() {
    Run([&] {
        m_program.capture.capturePaused = true;
        m_program.capture.timers.timer5 = false;
    });
}

void Controller::EndTickerDrag() {
    Run([&] {
        m_program.capture.capturePaused = m_userPaused;
        m_program.capture.timers.timer5 = true;
    });
}

void Controller::RequestClose() {
    if (m_closing || m_program.capture.timers.saveandclose)
        return;
    m_timer3->stop();
    Run([&] { program::RequestClose(m_program); });
}

void Controller::ResetAllClick() {
    bool restart = false;
    Run([&] { restart = program::ResetAll(m_program); });
    if (restart && m_restart)
        m_restart();
}

void Controller::SetSeatPosition(int seat) {
    Run([&] { cards::ChooseSeatMenuItem(m_program.play.cardReader, seat); });
}

void Controller::SetDesktopChoice(DesktopChoice* choice) {
    m_desktops = choice;
    if (m_desktops != nullptr)
        emit DesktopChosen(m_desktops->Current());
}

void Controller::ChooseDesktop(DesktopKind kind) {
    if (m_desktops == nullptr)
        return;
    Run([&] { m_desktops->Choose(kind); });
    emit DesktopChosen(kind);
}

void Controller::CommitData() {
    Run([&] { program::SaveAll(m_program); });
}

void Controller::RememberChoicesIn(QSettings& settings) {
    m_settings = &settings;
    const QString folder = settings.value(HistoryFolderKey).toString();
    if (!folder.isEmpty())
        ChooseHistoryFolder(std::filesystem::path(folder.toStdU16String()));
}

void Controller::ChooseHistoryFolder(const std::filesystem::path& folder) {
    Run([&] { m_program.historyFolder = folder; });
    if (m_settings != nullptr) {
        if (folder.empty())
            m_settings->remove(HistoryFolderKey);
        else
            m_settings->setValue(HistoryFolderKey, QString::fromStdU16String(folder.u16string()));
        m_settings->sync();
    }
    emit HistoryFolderChosen();
}

bool Controller::ImportHandHistories(const std::vector<std::filesystem::path>& paths) {
    if (m_import)
        return false;
    m_importProgress = {};
    m_import = std::make_unique<HandImport>(paths);
    m_importSlice->start();
    emit ImportStarted();
    return true;
}

void Controller::ImportSlice() {
    // A fault's message box runs an event loop of its own, in which no second slice may start.
    if (!m_import || m_slicing)
        return;
    m_slicing = true;
    bool over = false;
    bool fault = true;
    Run([&] {
        over = m_import->CountSome(m_program.data, m_program.settingsValues.playmoney,
                                   m_importSliceTime, m_program.scan.handsCounted);
        fault = false;
    });
    m_slicing = false;
    // The user may have cancelled meanwhile, in the message box's event loop.
    if (!m_import)
        return;
    // The fault was shown; a database that cannot take one hand takes no more.
    if (fault) {
        m_import->Stop();
        over = true;
    }
    m_importProgress = m_import->Progress();
    emit ImportProgressed();
    // A window may have cancelled the import on its progress.
    if (over && m_import)
        FinishImport();
}

void Controller::CancelImport() {
    if (!m_import)
        return;
    m_import->Stop();
    m_importProgress = m_import->Progress();
    FinishImport();
}

void Controller::FinishImport() {
    m_importSlice->stop();
    m_importSummary = m_import->Summary();
    m_import.reset();
    Run([&] { program::SaveAll(m_program); });
    emit ImportFinished();
}

} // namespace veltrano::app
