#include "capture/windows/MainWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltrano::capture {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

MainWindow::MainWindow(app::Controller& controller, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_controller(controller) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Veltrano v") + QString::fromLatin1(program::VersionText));
    setFixedSize(312, 156);

    auto* fileButton = new QToolButton(this);
    fileButton->setObjectName(QStringLiteral("filebuttonclick"));
    fileButton->setText(QStringLiteral("File"));
    fileButton->setPopupMode(QToolButton::InstantPopup);
    auto* fileMenu = new QMenu(fileButton);
    fileMenu->addAction(QStringLiteral("Reset All"), &m_controller,
                        &app::Controller::ResetAllClick);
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
                           QString::fromLatin1(program::VersionText));
    m_scrolltext1->adjustSize();
    m_scrolltext1->move(0, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileButton, 0, Qt::AlignLeft);
    layout->addWidget(m_staticText1);
    layout->addWidget(m_staticText2);
    layout->addWidget(m_staticText3);
    layout->addStretch();
    layout->addWidget(m_panel7);

    if (const QScreen* screen = this->screen())
        move(screen->geometry().width() - width() - 344, 0);

    connect(&m_controller, &app::Controller::Changed, this, &MainWindow::Update);
    connect(&m_controller, &app::Controller::TickerStep, this, &MainWindow::Timer5Timer);
    ShowStatus();
}

void MainWindow::Update(const program::ChangeReport& report) {
    if (report.status)
        ShowStatus();
}

void MainWindow::ShowStatus() {
    const capture::StatusView& status = m_controller.program().capture.status;
    m_staticText1->setText(app::FromWindows1252(status.staticText1));
    m_staticText2->setText(app::FromWindows1252(status.staticText2));
    m_staticText3->setText(app::FromWindows1252(status.staticText3));
    if (!status.scrolltext1.empty()) {
        const QString ticker = app::FromWindows1252(status.scrolltext1);
        if (m_scrolltext1->text() != ticker) {
            m_scrolltext1->setText(ticker);
            m_scrolltext1->adjustSize();
        }
    }
}

void MainWindow::Timer5Timer() {
    QPoint pos = m_scrolltext1->pos();
    pos.rx() -= 1;
    if (pos.x() + m_scrolltext1->width() < 0 || pos.x() > m_panel7->width())
        pos.setX(m_panel7->width());
    m_scrolltext1->move(pos);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_controller.Closing()) {
        event->accept();
        return;
    }
    event->ignore();
    m_controller.RequestClose();
}

} // namespace veltrano::capture
