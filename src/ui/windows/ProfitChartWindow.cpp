/*
 * Shows one player's profit line and the zero line in a LineChart, with a button to reset that
 * player. Draw is the one path from data to picture: it computes a fresh view for m_row and
 * replaces title, points and axes; the constructor, a click on the chart and the reset button lead
 * to it. The window doesn't follow the controller's changes by itself, so the picture is as old as
 * the last Draw.
 */
#include "ui/windows/ProfitChartWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "db/ProfitChart.h"
#include "program/Statistics.h"
#include "ui/windows/FeltSkin.h"
#include "ui/windows/LineChart.h"

#include <QGuiApplication>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace veltrano::ui {

namespace {

constexpr QSize ProfitChartSize{450, 300};
constexpr int BelowChart = 34;
constexpr int ButtonFromRight = 83;
constexpr QSize ButtonSize{78, 22};

} // namespace

ProfitChartWindow::ProfitChartWindow(app::Controller& controller, int row, QWidget* parent)
    : QWidget(parent, Qt::Window), m_controller(controller), m_row(row),
      m_chart(new LineChart(2, false, this)),
      m_resetPlayer(new QPushButton(QStringLiteral("Reset Player"), this)) {
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Chart"));
    // The felt's buttons are made for larger faces: this one must fit its small size.
    setStyleSheet(FeltStyleSheet() +
                  QStringLiteral("QPushButton { padding: 0px 2px; min-height: 0px; }"));
    setPalette(FeltPalette());
    m_chart->setObjectName(QStringLiteral("chart"));
    m_chart->Series(0)->setPen(QPen(QColor(0xF2, 0xD2, 0x7A), 2));
    m_chart->Series(1)->setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
    m_resetPlayer->setObjectName(QStringLiteral("resetPlayerButton"));
    m_resetPlayer->resize(ButtonSize);

    resize(ProfitChartSize);
    Layout(); // a hidden window gets its resize event only when shown
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(m_chart, &LineChart::Clicked, this, &ProfitChartWindow::Draw);
    connect(m_resetPlayer, &QPushButton::clicked, this, &ProfitChartWindow::ResetPlayerClick);
    Draw();
}

void ProfitChartWindow::Draw() {
    const db::ProfitChartView view = db::ProfitChart(m_controller.program().data, m_row);
    m_chart->chart()->setTitle(QStringLiteral("Veltrano - Profit graph for ") +
                               app::FromWindows1252(view.name));
    m_chart->SetPoints(0, view.profit);
    m_chart->SetPoints(1, view.zero);
    // After both SetPoints, as the axes are fitted to the points the series hold.
    m_chart->FitAxes();
}

void ProfitChartWindow::ResetPlayerClick() {
    m_controller.Run([this] { program::ResetPlayer(m_controller.program(), m_row); });
    // Runs whatever became of the reset: when nothing was reset it merely draws the present data
    // again.
    Draw();
}

void ProfitChartWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFelt(painter, rect());
}

void ProfitChartWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void ProfitChartWindow::Layout() {
    m_chart->setGeometry(0, 0, width(), std::max(height() - BelowChart, 0));
    // At 450 by 300 the chart ends at y 266 and the button stands at x 367, y 272; being 22 high
    // it leaves 6 pixels above and below.
    m_resetPlayer->move(width() - ButtonFromRight, height() - BelowChart + 6);
}

ProfitChartWindow* OpenProfitChart(app::Controller& controller, int row, QWidget* parent) {
    auto* window = new ProfitChartWindow(controller, row, parent);
    // The window frees itself on close, so the returned pointer must not be used after that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace veltrano::ui
