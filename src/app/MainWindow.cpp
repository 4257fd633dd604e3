#include "app/MainWindow.h"

#include "app/TextConversion.h"
#include "capture/Program.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltrano::app {

namespace {

QTimer* MakeTimer(QObject* parent, const char* name, int interval, bool singleShot) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(interval);
    timer->setSingleShot(singleShot);
    return timer;
}

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

MainWindow::MainWindow(capture::Program& program, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_program(program) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Veltrano v") + QString::fromLatin1(capture::VersionText));
    setFixedSize(312, 156);

    auto* fileButton = new QToolButton(this);
    fileButton->setObjectName(QStringLiteral("filebuttonclick"));
    fileButton->setText(QStringLiteral("File"));
    fileButton->setPopupMode(QToolButton::InstantPopup);
    auto* fileMenu = new QMenu(fileButton);
    fileMenu->addAction(QStringLiteral("Reset All"), this, &MainWindow::ResetAllClick);
    fileMenu->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    fileButton->setMenu(fileMenu);

    m_staticText1 = MakeLabel(this, "StaticText1");
    m_staticText2 = MakeLabel(this, "StaticText2");
    m_staticText3 = MakeLabel(this, "StaticText3");

    m_panel7 = new QFrame(this);
    m_panel7->setObjectName(QStringLiteral("Panel7"));
    m_panel7->setFrameShape(QFrame::StyledPanel);
    m_panel7->setFixedHeight(22);
    m_scrolltext1 = MakeLabel(m_panel7, "scrolltext1");
    m_scrolltext1->setText(QStringLiteral("  Veltrano  ") +
                           QString::fromLatin1(capture::VersionText));
    m_scrolltext1->adjustSize();
    m_scrolltext1->move(0, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileButton, 0, Qt::AlignLeft);
    layout->addWidget(m_staticText1);
    layout->addWidget(m_staticText2);
    layout->addWidget(m_staticText3);
    layout->addStretch();
    layout->addWidget(m_panel7);

    m_timer1 = MakeTimer(this, "Timer1", m_program.settingsValues.capturetime, false);
    m_timer3 = MakeTimer(this, "Timer3", 1, true);
    m_timer4 = MakeTimer(this, "Timer4", 120000, false);
    m_timer5 = MakeTimer(this, "Timer5", 50, false);
    m_saveandclose = MakeTimer(this, "saveandclose", 1, true);
    connect(m_timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    connect(m_timer3, &QTimer::timeout, this, &MainWindow::Timer3Timer);
    connect(m_timer4, &QTimer::timeout, this, &MainWindow::Timer4Timer);
    connect(m_timer5, &QTimer::timeout, this, &MainWindow::Timer5Timer);
    connect(m_saveandclose, &QTimer::timeout, this, &MainWindow::SaveandcloseTimer);

    if (const QScreen* screen = this->screen())
        move(screen->geometry().width() - width() - 344, 0);

    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &MainWindow::CommitData);

    ShowStatus();
    m_timer3->start();
    SyncTimers();
}

void MainWindow::CloseOnSignals(const platform::TerminationSignals& caught) {
    auto* notifier = new QSocketNotifier(caught.ReadDescriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, &caught] {
        caught.Drain();
        CloseAfterSignal();
    });
}

void MainWindow::CloseAfterSignal() {
    // File > Exit cannot be chosen while a modal box waits for an answer (it may stand in the
    // middle of counting a hand), so the close waits for the box as well.
    if (QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(100, this, &MainWindow::CloseAfterSignal);
        return;
    }
    close();
}

void MainWindow::ShowStatus() {
    const capture::StatusView& status = m_program.capture.status;
    m_staticText1->setText(FromWindows1252(status.staticText1));
    m_staticText2->setText(FromWindows1252(status.staticText2));
    m_staticText3->setText(FromWindows1252(status.staticText3));
    if (!status.scrolltext1.empty()) {
        const QString ticker = FromWindows1252(status.scrolltext1);
        if (m_scrolltext1->text() != ticker) {
            m_scrolltext1->setText(ticker);
            m_scrolltext1->adjustSize();
        }
    }
}

void MainWindow::SyncTimers() {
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

void MainWindow::Timer1Timer() {
    capture::RunGuarded(m_program, [&] { capture::CaptureTick(m_program); });
    ShowStatus();
    SyncTimers();
}

void MainWindow::Timer3Timer() {
    capture::StartupOutcome outcome = capture::StartupOutcome::Run;
    capture::RunGuarded(m_program, [&] { outcome = capture::StartupStep(m_program); });
    if (outcome == capture::StartupOutcome::Terminate) {
        m_closing = true;
        QCoreApplication::exit(0);
        return;
    }
    if (outcome == capture::StartupOutcome::Restart && m_restart) {
        m_restart();
        return;
    }
    ShowStatus();
    SyncTimers();
}

void MainWindow::Timer4Timer() {
    capture::RunGuarded(m_program, [&] { capture::SaveAll(m_program); });
}

void MainWindow::Timer5Timer() {
    // One pixel to the left; re-enter from the right once wholly out of the panel.
    QPoint pos = m_scrolltext1->pos();
    pos.rx() -= 1;
    if (pos.x() + m_scrolltext1->width() < 0 || pos.x() > m_panel7->width())
        pos.setX(m_panel7->width());
    m_scrolltext1->move(pos);
}

void MainWindow::SaveandcloseTimer() {
    capture::RunGuarded(m_program, [&] { capture::SaveAndClose(m_program); });
    SyncTimers();
    m_closing = true;
    QCoreApplication::exit(0);
}

void MainWindow::ResetAllClick() {
    bool restart = false;
    capture::RunGuarded(m_program, [&] { restart = capture::ResetAll(m_program); });
    if (restart && m_restart)
        m_restart();
}

void MainWindow::CommitData() {
    capture::RunGuarded(m_program, [&] { capture::SaveAll(m_program); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    m_timer3->stop();
    capture::RequestClose(m_program);
    SyncTimers();
}

} // namespace veltrano::app
