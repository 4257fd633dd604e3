/*
 * Draws the players' lines in one chart whose legend also picks the line to stress. A redraw can
 * start from the controller's Changed signal or from the reset button; PlayersChartFeed turns the
 * scan's chart data into a view, and only a view that differs from the last one goes through
 * ShowPlayersChart to the LineChart. Series and slots share their index, with the zero line behind
 * the slots at index Lines. The legend is detached from the chart, so Layout places it by hand and
 * has to run again after the names change.
 */
#include "ui/windows/PlayersChartWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "db/PlayerDatabase.h"
#include "program/Statistics.h"
#include "ui/windows/FeltSkin.h"
#include "ui/windows/LineChart.h"
#include "ui/windows/Look.h"

#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>

#include <array>
#include <utility>

namespace veltrano::ui {

namespace {

constexpr QSize PlayersChartSize{450, 300};
constexpr int PlayersBelowChart = 34;
// Measured from the window's right and bottom edges to the buttons' top-left corners. At 450 by
// 300 the buttons stand at x 365, Statistics at y 224 and Reset Chart at y 244, both over the
// chart's lower right corner, as the chart ends at y 266.
constexpr int ButtonsFromRight = 85;
constexpr int ResetChartAboveBottom = 56;
constexpr int StatisticsAboveBottom = 76;
constexpr QSize PlayersButtonSize{75, 20};
constexpr int Lines = history::ChartSlots;
// The legend keeps a column at the right, from below the title down to above the buttons.
constexpr int LegendWidth = 100;
constexpr int LegendTop = 30;
constexpr int LegendGap = 6;
// The felt's buttons are made for larger faces: these two must fit their small size.
const char* const SmallButtons = "QPushButton { padding: 0px 2px; min-height: 0px; }";

// Indexed like the chart's series, so the zero line's colour must stay last. With more slots than
// colours the missing entries would be 0 and drawn black.
constexpr std::array<QRgb, Lines + 1> SeriesColours{
    0xFFD90000, 0xFF80FF80, 0xFFFFFF00, 0xFFFF8000, 0xFF0000FF, 0xFFFFFFFF,
    0xFF808080, 0xFFFF00FF, 0xFF008080, 0xFF7DA8EE, 0xFF008000,
};

void SetWidth(QLineSeries& series, int width) {
    QPen pen = series.pen();
    // Setting a pen redraws the line, so an unchanged width is left alone.
    if (pen.width() == width)
        return;
    pen.setWidth(width);
    series.setPen(pen);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(PlayersButtonSize);
    return button;
}

} // namespace

QColor PlayersSeriesColour(int index) {
    return QColor::fromRgb(SeriesColours[static_cast<std::size_t>(index)]);
}

bool PlayersChartFeed::Rebuild(const history::PlayersChart& chart, int block) {
    history::BuildPlayersChartView(chart, block, m_next);
    // Without m_built a first view equal to the empty m_view would count as unchanged and not
    // reach the chart.
    if (m_built && m_next == m_view)
        return false;
    // Swapping trades the buffers instead of copying the points; m_next keeps the old view until
    // the next build.
    std::swap(m_next, m_view);
    m_built = true;
    return true;
}

void ShowPlayersChart(LineChart& chart, const history::PlayersChartView& view) {
    for (int k = 0; k < Lines; ++k) {
        QLineSeries& series = *chart.Series(k);
        const std::string& name = view.names[static_cast<std::size_t>(k)];
        const QString title = app::FromWindows1252(name);
        if (series.name() != title)
            series.setName(title);
        series.setVisible(!name.empty());
    }
    for (int k = 0; k <= Lines; ++k)
        chart.SetPoints(k, view.series[static_cast<std::size_t>(k)]);
    for (QLegendMarker* marker : chart.chart()->legend()->markers(chart.Series(Lines)))
        marker->setVisible(false);
    // Last, because the fit goes by the points and the visible series set above.
    chart.FitAxes();
}

void StressUserLine(LineChart& chart, const history::PlayersChartView& view,
                    std::string_view userName) {
    for (int k = 0; k < Lines; ++k) {
        const std::string& name = view.names[static_cast<std::size_t>(k)];
        // The emptiness test keeps an empty userName from widening the lines of unnamed slots.
        SetWidth(*chart.Series(k), !name.empty() && name == userName ? 2 : 1);
    }
}

PlayersChartWindow::PlayersChartWindow(app::Controller& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), m_controller(controller),
      m_chart(new LineChart(Lines + 1, false, this)),
      m_resetChart(MakeButton(this, "resetChartButton", "Reset Chart")),
      m_statistics(MakeButton(this, "statisticsButton", "Statistics")) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Players Chart"));
    setStyleSheet(FeltStyleSheet() + QString::fromLatin1(SmallButtons));
    setPalette(FeltPalette());
    m_chart->setObjectName(QStringLiteral("chart"));

    QLegend& legend = *m_chart->chart()->legend();
    legend.setAlignment(Qt::AlignLeft); // one entry a line
    legend.detachFromChart();
    // A detached legend takes no room by itself: the right margin of 100 + 2 * 6 = 112 pixels
    // keeps the lines out of its column.
    m_chart->chart()->setMargins(QMargins(6, 6, LegendWidth + 2 * LegendGap, 6));
    legend.setBackgroundVisible(true);
    legend.setBrush(Qt::black);
    legend.setPen(QColor::fromRgb(look::Gold));
    legend.setLabelColor(QColor::fromRgb(look::SkinText));
    legend.setFont(look::Font(10));
    legend.show();
    for (int k = 0; k <= Lines; ++k) {
        QLineSeries& series = *m_chart->Series(k);
        series.setPen(QPen(PlayersSeriesColour(k), 1));
        if (k == Lines)
            continue;
        for (QLegendMarker* marker : legend.markers(&series))
            connect(marker, &QLegendMarker::clicked, this, [this, k] { LegendClick(k); });
    }

    resize(PlayersChartSize);
    Layout(); // a hidden window gets its resize event only when shown
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(m_resetChart, &QPushButton::clicked, this, &PlayersChartWindow::ResetChartClick);
    connect(m_statistics, &QPushButton::clicked, this, &PlayersChartWindow::StatisticsRequested);
    connect(&m_controller, &app::Controller::Changed, this, &PlayersChartWindow::Update);
    Redraw();
}

void PlayersChartWindow::Redraw() {
    const program::Program& program = m_controller.program();
    const history::PlayersChart& data = program.scan.chart;
    const bool changed = m_feed.Rebuild(data, data.redrawBlock);
    // Only while hidden, so that a line picked in the legend stays picked for as long as the
    // window is shown.
    if (!isVisible())
        StressUserLine(*m_chart, m_feed.View(), program.data.spelardata.Cell(db::ColName, 1));
    if (changed) {
        ShowPlayersChart(*m_chart, m_feed.View());
        // A legend apart from the chart lays its entries out only when placed: the names just
        // set would stay cut to what they were.
        Layout();
    }
    // The title is compared on its own, as it can change while the view stays the same.
    const QString title = app::FromWindows1252(data.chart4Title);
    if (m_chart->chart()->title() != title)
        m_chart->chart()->setTitle(title);
}

void PlayersChartWindow::Update(const program::ChangeReport& report) {
    if (report.chart)
        Redraw();
}

void PlayersChartWindow::ResetChartClick() {
    bool reset = false;
    // The flag is filled by reference and read right after, so this relies on Run calling the
    // lambda before it returns.
    m_controller.Run([&] { reset = program::ResetPlayersChart(m_controller.program()); });
    if (reset)
        Redraw();
}

void PlayersChartWindow::LegendClick(int index) {
    for (int k = 0; k < Lines; ++k)
        SetWidth(*m_chart->Series(k), k == index ? 2 : 1);
}

void PlayersChartWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFelt(painter, rect());
}

void PlayersChartWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void PlayersChartWindow::Layout() {
    m_chart->setGeometry(0, 0, width(), std::max(height() - PlayersBelowChart, 0));
    m_resetChart->move(width() - ButtonsFromRight, height() - ResetChartAboveBottom);
    m_statistics->move(width() - ButtonsFromRight, height() - StatisticsAboveBottom);
    // A height of 300 gives 300 - 76 - 6 = 218, so the legend is 188 high; in a very low window
    // its height stops at 0 instead of turning negative.
    const int legendBottom = height() - StatisticsAboveBottom - LegendGap;
    QLegend& legend = *m_chart->chart()->legend();
    legend.setGeometry(QRectF(width() - LegendWidth - LegendGap, LegendTop, LegendWidth,
                              std::max(legendBottom - LegendTop, 0)));
    // activate() does nothing on a layout that counts as up to date, hence invalidate() first.
    legend.layout()->invalidate();
    legend.layout()->activate();
}

bool SavePlayersGraph(const PlayersChartWindow& window, const std::filesystem::path& folder,
                      QString& message) {
    const QString path = QString::fromStdString((folder / "playersgraph.bmp").string());
    // grab() renders the chart widget alone; the buttons are its siblings and stay out of the
    // picture.
    const QImage image = window.Chart().grab().toImage();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        message = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        message = QStringLiteral("Cannot write %1: the picture could not be stored").arg(path);
        return false;
    }
    if (!file.commit()) {
        message = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace veltrano::ui
