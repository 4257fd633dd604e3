#include "ui/windows/LineChart.h"

#include "ui/windows/Look.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrano::ui {

namespace {

constexpr QRgb Grid = 0xFF2F5A4A;

// The step of about `parts` labels over `span`: 1, 2 or 5 times a power of ten, at least `least`.
double NiceStep(double span, int parts, double least) {
    const double raw = span / parts;
    if (!(raw > least))
        return least;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw)
            return factor * power;
    }
    return 10 * power;
}

} // namespace

QString MoneyLabel(double value) {
    double cents = std::nearbyint(value * 100);
    if (cents == 0)
        cents = 0; // no "-0"
    QString text = QString::number(cents / 100, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return QLatin1Char('$') + text;
}

LineChart::LineChart(int seriesCount, bool compact, QWidget* parent)
    : QChartView(parent), m_axisX(new QValueAxis), m_axisY(new QCategoryAxis) {
    auto* chart = new QChart;
    chart->setTheme(QChart::ChartThemeDark);
    chart->setBackgroundBrush(QColor::fromRgb(look::Inset));
    chart->setBackgroundRoundness(0);
    chart->setTitleBrush(QColor::fromRgb(look::SkinText));
    chart->setTitleFont(look::Font(compact ? 9 : 12, true));
    chart->legend()->hide();
    if (compact) {
        chart->setMargins(QMargins(2, 0, 4, 2));
        chart->layout()->setContentsMargins(0, 0, 0, 0);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing, !compact);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(QColor::fromRgb(look::Inset));

    const int labelSize = compact ? 8 : 10;
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{m_axisX, m_axisY}) {
        axis->setLabelsFont(look::Font(labelSize));
        axis->setLabelsBrush(QColor::fromRgb(look::SkinText));
        axis->setTitleFont(look::Font(labelSize, true));
        axis->setTitleBrush(QColor::fromRgb(look::Gold));
        axis->setGridLineColor(QColor::fromRgb(Grid));
        axis->setLinePenColor(QColor::fromRgb(look::Gold));
    }
    m_axisX->setTitleText(QStringLiteral("# Games played"));
    m_axisX->setLabelFormat(QStringLiteral("%i"));
    m_axisX->setTickType(QValueAxis::TicksDynamic);
    m_axisX->setTickAnchor(0);
    m_axisY->setTitleText(QStringLiteral("Profit"));
    m_axisY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);

    for (int i = 0; i < seriesCount; ++i) {
        auto* series = new QLineSeries(chart);
        chart->addSeries(series);
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
        m_series.push_back(series);
    }
    FitAxes();
}

void LineChart::SetPoints(int index, const std::vector<db::ChartPoint>& points) {
    m_buffer.resize(static_cast<qsizetype>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        m_buffer[static_cast<qsizetype>(i)] = QPointF(points[i].x, points[i].y);
    Series(index)->replace(m_buffer);
}

void LineChart::FitAxes() {
    double maxX = 0;
    double minY = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest();
    for (const QLineSeries* series : m_series) {
        if (!series->isVisible())
            continue;
        // Points go in x order: the last one has the largest x.
        const QList<QPointF> points = series->points();
        if (points.isEmpty())
            continue;
        maxX = std::max(maxX, points.back().x());
        for (const QPointF& point : points) {
            minY = std::min(minY, point.y());
            maxY = std::max(maxY, point.y());
        }
    }
    if (minY > maxY)
        minY = maxY = 0;
    minY = std::min(minY, 0.0);
    maxY = std::max(maxY, 0.0);

    const double xStep = NiceStep(std::max(maxX, 1.0), 5, 1);
    m_axisX->setTickInterval(xStep);
    m_axisX->setRange(0, std::max(std::ceil(maxX / xStep) * xStep, 1.0));

    const double yStep = NiceStep(maxY - minY, 4, 0.01);
    const double low = std::floor(minY / yStep) * yStep;
    double high = std::ceil(maxY / yStep) * yStep;
    if (high <= low)
        high = low + yStep;
    for (const QString& label : m_axisY->categoriesLabels())
        m_axisY->remove(label);
    // The first category spans the step below the first label, which stands at its end.
    m_axisY->setStartValue(low - yStep);
    const int steps = static_cast<int>(std::lround((high - low) / yStep));
    for (int i = 0; i <= steps; ++i) {
        const double value = low + i * yStep;
        m_axisY->append(MoneyLabel(value), value);
    }
    m_axisY->setRange(low, high);
}

void LineChart::mousePressEvent(QMouseEvent* event) {
    QChartView::mousePressEvent(event);
    emit Clicked();
}

} // namespace veltrano::ui
