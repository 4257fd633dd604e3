/*
 * Draws two small profit charts, each in a floating window of its own, from the program data
 * behind the controller. The shared base builds the skin, the chart and the close picture and
 * listens to the controller's Changed signal; a report of a new chart or a counted hand leads to
 * Draw, which each window fills in its own way.
 */
#include "ui/windows/GraphWindows.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "db/PlayerDatabase.h"
#include "db/ProfitChart.h"
#include "ui/windows/LineChart.h"
#include "ui/windows/PlayersChartWindow.h"

#include <QLineSeries>

namespace veltrano::ui {

namespace {

constexpr QSize GraphWindowSize{300, 142};
constexpr int CaptionHeight = 13;
constexpr int Border = 4;

} // namespace

GraphWindow::GraphWindow(Floating which, int seriesCount, app::Controller& controller,
                         QWidget& mainWindow, QWidget* parent)
    : FloatingWindow(which, mainWindow, "Image2", parent), m_controller(controller),
      m_chart(new LineChart(seriesCount, true, this)) {
    SetSkin(PanelSkin(GraphWindowSize, CaptionHeight, devicePixelRatioF()));
    m_chart->setObjectName(QStringLiteral("chart"));
    // Leaves 4 pixels free at the left, right and bottom and 2 below the caption: the chart sits
    // at (4, 15) and is 292 x 123.
    m_chart->setGeometry(Border, CaptionHeight + 2, GraphWindowSize.width() - 2 * Border,
                         GraphWindowSize.height() - CaptionHeight - 2 - Border);
    m_chart->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture is 9 pixels wide, so at x = 287 it ends 4 pixels from the right edge.
    PlaceClosePicture({GraphWindowSize.width() - 13, 3});
    connect(&m_controller, &app::Controller::Changed, this, &GraphWindow::Update);
}

void GraphWindow::Update(const program::ChangeReport& report) {
    if (report.chart || report.handCounted)
        Draw();
}

OwnGraphWindow::OwnGraphWindow(app::Controller& controller, QWidget& mainWindow, QWidget* parent)
    : GraphWindow(Floating::OwnGraph, 2, controller, mainWindow, parent) {
    setWindowTitle(QStringLiteral("My Graph"));
    m_chart->Series(0)->setPen(QPen(QColor(0xF2, 0xD2, 0x7A), 1));
    m_chart->Series(1)->setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
    // Called here and not in the base constructor, where Draw is still pure virtual. It gives the
    // window its content before the first report.
    Draw();
}

void OwnGraphWindow::Draw() {
    const db::ProfitChartView view = db::ProfitChart(m_controller.program().data, 1);
    const QString title =
        QStringLiteral("Veltrano - Profit graph for ") + app::FromWindows1252(view.name);
    // An unchanged title is not set again, which spares the chart needless work on frequent
    // reports.
    if (m_chart->chart()->title() != title)
        m_chart->chart()->setTitle(title);
    m_chart->SetPoints(0, view.profit);
    m_chart->SetPoints(1, view.zero);
    m_chart->FitAxes();
}

FullGraphWindow::FullGraphWindow(app::Controller& controller, QWidget& mainWindow, QWidget* parent)
    : GraphWindow(Floating::FullGraph, history::ChartSlots + 1, controller, mainWindow, parent) {
    setWindowTitle(QStringLiteral("Full Graph"));
    // The bound is inclusive because the base was given ChartSlots + 1 series.
    for (int k = 0; k <= history::ChartSlots; ++k)
        m_chart->Series(k)->setPen(QPen(PlayersSeriesColour(k), 1));
    Draw();
}

void FullGraphWindow::Draw() {
    const program::Program& program = m_controller.program();
    const history::PlayersChart& data = program.scan.chart;
    const bool changed = m_feed.Rebuild(data, data.redrawBlock);
    // Done on every call, even with unchanged points, as the user's name is read anew from row 1.
    StressUserLine(*m_chart, m_feed.View(), program.data.spelardata.Cell(db::ColName, 1));
    if (changed)
        ShowPlayersChart(*m_chart, m_feed.View());
    const QString title = app::FromWindows1252(data.chart4Title);
    if (m_chart->chart()->title() != title)
        m_chart->chart()->setTitle(title);
}

} // namespace veltrano::ui
