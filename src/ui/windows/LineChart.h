#pragma once

#include "db/ProfitChart.h"

#include <QChartView>
#include <QList>
#include <QPointF>

#include <vector>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace veltrano::ui {

// A money amount as an axis label: "$", no thousands separator, at most two decimals and none
// when whole, the sign in front ("$0", "-$2", "$12.5", "$1234.57").
QString MoneyLabel(double value);

// The profit charts' one look: line series over an X axis titled "# Games played" and a Y axis
// titled "Profit" with money labels, dark on the felt. A click on the chart emits Clicked.
class LineChart final : public QChartView {
    Q_OBJECT

public:
    // `compact` is the small chart of a floating window: small fonts, thin margins.
    LineChart(int seriesCount, bool compact, QWidget* parent = nullptr);

    int SeriesCount() const { return static_cast<int>(m_series.size()); }
    QLineSeries* Series(int index) const { return m_series[static_cast<std::size_t>(index)]; }
    QValueAxis* AxisX() const { return m_axisX; }
    QCategoryAxis* AxisY() const { return m_axisY; }

    // Replaces the series' points in one call. Points must come in x order. A line of more points
    // than four per pixel column of the chart gets its outline instead: per column its first,
    // lowest, highest and last point, which draws the same picture; the outline follows the
    // chart's width.
    void SetPoints(int index, const std::vector<db::ChartPoint>& points);
    // Fits both axes to the points of the shown series, with money labels at even steps.
    void FitAxes();

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPoints(int index);

    std::vector<QLineSeries*> m_series;
    QValueAxis* m_axisX;
    QCategoryAxis* m_axisY;
    // The profit range is cut into about this many steps: a compact chart has room for fewer
    // labels, and the axis leaves out those that would overlap.
    int m_yParts;
    std::vector<std::vector<db::ChartPoint>> m_points; // every series' points as given
    std::vector<bool> m_outlined;                      // the series shows an outline of its points
    int m_columns;           // the pixel columns the outlines were made for
    QList<QPointF> m_buffer; // reused by every SetPoints
};

} // namespace veltrano::ui
