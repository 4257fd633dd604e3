/*
 * Draws profit lines over the number of games, with axis labels on round steps. SetPoints keeps a
 * series' full points and ShowPoints hands them to the Qt series, or only their outline when they
 * far outnumber the pixel columns. A change of width repeats this for the series it affects, from
 * the kept points. FitAxes works on what the visible series hold, and SetPoints does not call it,
 * so it has to be called after the points or the visibility change.
 */
#include "ui/windows/LineChart.h"

#include "ui/windows/Look.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace veltrano::ui {

namespace {

constexpr QRgb Grid = 0xFF2F5A4A;

// The step of about `parts` labels over `span`: 1, 2 or 5 times a power of ten, at least `least`.
double NiceStep(double span, int parts, double least) {
    const double raw = span / parts;
    // Written as a negation so that a NaN also returns here. Past this line raw is positive, as
    // the logarithm needs.
    if (!(raw > least))
        return least;
    // A span of 730 in 5 parts gives raw 146 and power 100; 100 is too small, so the step is 200.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw)
            return factor * power;
    }
    // Raw lies above 5 powers: 0.7 has power 0.1 and gets the step 1.
    return 10 * power;
}

// An outline keeps up to this many points per column, so a series with no more than that is shown
// in full.
constexpr int PointsPerColumn = 4;

// Appends the outline of `points` (in x order) over `columns` equal x ranges: per range its
// first, lowest, highest and last point, in their order.
void Outline(const std::vector<db::ChartPoint>& points, int columns, QList<QPointF>& out) {
    // The points must not be empty; ShowPoints calls this only with more than four.
    const double first = points.front().x;
    const double span = points.back().x - first;
    std::size_t begin = 0;
    while (begin < points.size()) {
        // The last point would fall one past the end: for x from 0 to 1000 over 100 columns, x =
        // 1000 gives 100 and is held at 99. When all points share one x, they all go in column 0.
        const auto column = [&](std::size_t i) {
            return span > 0 ? std::min(static_cast<int>((points[i].x - first) / span * columns),
                                       columns - 1)
                            : 0;
        };
        const int current = column(begin);
        std::size_t end = begin;
        std::size_t low = begin;
        std::size_t high = begin;
        while (end < points.size() && column(end) == current) {
            if (points[end].y < points[low].y)
                low = end;
            if (points[end].y > points[high].y)
                high = end;
            ++end;
        }
        // The four indices never decrease, so equal ones are neighbours and comparing with the
        // last one kept is enough. For points 5 to 9 with the highest at 5 and the lowest at 9,
        // the list 5, 5, 9, 9 yields two points.
        std::array<std::size_t, 4> keep{begin, std::min(low, high), std::max(low, high), end - 1};
        std::size_t last = points.size();
        for (std::size_t i : keep) {
            if (i == last)
                continue;
            out.append(QPointF(points[i].x, points[i].y));
            last = i;
        }
        begin = end;
    }
}

} // namespace

QString MoneyLabel(double value) {
    // Rounded to whole cents before the sign is chosen: -0.004 becomes "$0", while -2.5 becomes
    // "-$2.5".
    const double cents = std::nearbyint(std::abs(value) * 100);
    QString text = QString::number(cents / 100, 'f', 2);
    // The decimal point stops the loop, so 1200 goes from "1200.00" to "1200." and keeps its own
    // zeros.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The sign goes before the "$"; an amount that rounds to 0 has none.
    return (value < 0 && cents > 0 ? QStringLiteral("-$") : QStringLiteral("$")) + text;
}

LineChart::LineChart(int seriesCount, bool compact, QWidget* parent)
    : QChartView(parent), m_axisX(new QValueAxis), m_axisY(new QCategoryAxis),
      m_yParts(compact ? 3 : 4), m_points(static_cast<std::size_t>(seriesCount)),
      m_outlined(static_cast<std::size_t>(seriesCount), false), m_columns(width()) {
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
    // The view hands back the chart it started with, which is then ours to delete.
    QChart* const first = this->chart();
    setChart(chart);
    delete first;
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
    // Ticks stand at multiples of the interval that FitAxes sets, counted from 0.
    m_axisX->setTickType(QValueAxis::TicksDynamic);
    m_axisX->setTickAnchor(0);
    m_axisY->setTitleText(QStringLiteral("Profit"));
    m_axisY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);

    // A series can be attached only to axes of the chart it already belongs to, so both axes and
    // the series are added first.
    for (int i = 0; i < seriesCount; ++i) {
        auto* series = new QLineSeries(chart);
        chart->addSeries(series);
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
        m_series.push_back(series);
    }
    // With no points yet this gives x from 0 to 1 and y from $0 to $0.01.
    FitAxes();
}

void LineChart::SetPoints(int index, const std::vector<db::ChartPoint>& points) {
    m_points[static_cast<std::size_t>(index)] = points;
    ShowPoints(index);
}

void LineChart::ShowPoints(int index) {
    const std::vector<db::ChartPoint>& points = m_points[static_cast<std::size_t>(index)];
    // Guards the outline against a width of zero.
    const int columns = std::max(width(), 1);
    const bool outline = points.size() > static_cast<std::size_t>(PointsPerColumn) *
                                             static_cast<std::size_t>(columns);
    // Remembered for resizeEvent, which must redo an outline even when the new width has room for
    // all the points.
    m_outlined[static_cast<std::size_t>(index)] = outline;
    m_columns = columns;
    m_buffer.clear();
    if (outline) {
        Outline(points, columns, m_buffer);
    } else {
        m_buffer.reserve(static_cast<qsizetype>(points.size()));
        for (const db::ChartPoint& point : points)
            m_buffer.append(QPointF(point.x, point.y));
    }
    Series(index)->replace(m_buffer);
}

void LineChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // Outlines depend on the width alone, so a change of height needs nothing.
    if (width() == m_columns)
        return;
    for (int i = 0; i < SeriesCount(); ++i) {
        const std::size_t count = m_points[static_cast<std::size_t>(i)].size();
        const bool outline =
            count > static_cast<std::size_t>(PointsPerColumn) * static_cast<std::size_t>(width());
        // With 4000 points, widening from 800 to 1000 pixels brings back the full line, since 4000
        // is no longer above 4 x 1000. A series shown in full at both widths is left alone.
        if (outline || m_outlined[static_cast<std::size_t>(i)])
            ShowPoints(i);
    }
    m_columns = width();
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
    // Still crossed over when no visible series has a point.
    if (minY > maxY)
        minY = maxY = 0;
    // The zero line stays in view even when all profits lie on one side of it.
    minY = std::min(minY, 0.0);
    maxY = std::max(maxY, 0.0);

    const double xStep = NiceStep(std::max(maxX, 1.0), 5, 1);
    m_axisX->setTickInterval(xStep);
    // The range ends on a whole step: a largest x of 730 with step 200 gives 800.
    m_axisX->setRange(0, std::max(std::ceil(maxX / xStep) * xStep, 1.0));

    // Profits from -30 to 95 in 4 parts give step 50, so the axis runs from -50 to 100 with the
    // labels -$50, $0, $50 and $100.
    const double yStep = NiceStep(maxY - minY, m_yParts, 0.01);
    const double low = std::floor(minY / yStep) * yStep;
    double high = std::ceil(maxY / yStep) * yStep;
    // Happens when every profit is 0; the axis still needs some height.
    if (high <= low)
        high = low + yStep;
    // The axis refuses a label it already has, so the old ones must go before new ones are added.
    for (const QString& label : m_axisY->categoriesLabels())
        m_axisY->remove(label);
    // The first category spans the step below the first label, which stands at its end.
    m_axisY->setStartValue(low - yStep);
    // Rounded, not cut off: a quotient just below a whole number would lose the top label.
    const int steps = static_cast<int>(std::lround((high - low) / yStep));
    for (int i = 0; i <= steps; ++i) {
        // Computed from low each time, so that rounding errors do not add up over the steps.
        const double value = low + i * yStep;
        m_axisY->append(MoneyLabel(value), value);
    }
    m_axisY->setRange(low, high);
}

void LineChart::mousePressEvent(QMouseEvent* event) {
    QChartView::mousePressEvent(event);
    // Emitted on the press, whichever mouse button it was, after the view has handled the event.
    emit Clicked();
}

} // namespace veltrano::ui
