/*
 * Shows the odds model's weight for each starting hand as a coloured 13 x 13 grid in a floating
 * window. ModelerGrid keeps a reference to the model and works out the colours while painting, so
 * a repaint is enough to show new weights. The controller's Changed signal reaches Update, which
 * asks for that repaint when the report names the weights.
 */
#include "profiles/windows/OpponentModeler.h"

#include "app/Controller.h"
#include "eval/Odds.h"
#include "profiles/HandColor.h"
#include "ui/windows/Look.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace veltrano::profiles {

namespace {

constexpr QSize CellSize{22, 18};
constexpr int CaptionHeight = 13;
constexpr int Border = 5;
constexpr QSize GridPixels{CellSize.width() * eval::GridSize, CellSize.height() * eval::GridSize};
// The 4 is the gap between caption and grid: 286 + 10 = 296 wide, 234 + 13 + 4 + 5 = 256 high.
constexpr QSize WindowSize{GridPixels.width() + 2 * Border,
                           GridPixels.height() + CaptionHeight + 4 + Border};

} // namespace

// The 13 x 13 cells with the starting hands' names, each in the colour of its weight.
class ModelerGrid final : public QWidget {
public:
    // Keeps a reference to the model, which must outlive this widget.
    ModelerGrid(const eval::OddsModel& odds, QWidget* parent) : QWidget(parent), m_odds(odds) {
        setObjectName(QStringLiteral("StringGrid1"));
        setFixedSize(GridPixels);
        setCursor(Qt::PointingHandCursor);
    }

    std::uint32_t Colour(int row, int column) const {
        const double weight =
            m_odds.cellWeightTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        // A weight that is not a number shows as none.
        const double shown = std::isfinite(weight) ? weight : 0.0;
        // Converting a NaN or an infinity to int is undefined, so the check above has to come
        // first. A weight of 0.37 asks for colour value 37.
        return HandColor(static_cast<int>(std::nearbyint(shown * 100)), true);
    }
    int Repaints() const { return m_repaints; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Counts paint events, not requests: Qt may merge several update() calls into one.
        ++m_repaints;
        QPainter painter(this);
        painter.setFont(ui::look::Font(10, true));
        const eval::StartingHandGridTable& names = eval::StartingHandGrid();
        for (int row = 0; row < eval::GridSize; ++row) {
            for (int column = 0; column < eval::GridSize; ++column) {
                const QRect cell(QPoint(column * CellSize.width(), row * CellSize.height()),
                                 CellSize);
                painter.fillRect(cell, QColor::fromRgb(0xFF000000 | Colour(row, column)));
                painter.setPen(Qt::black);
                // A one-pixel outline reaches one pixel past the rectangle's width and height;
                // shrinking it keeps the frame inside its own cell, where the neighbour's fill
                // cannot cover it.
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                // Pairs in navy, the other hands in black.
                painter.setPen(row == column ? QColor(0x00, 0x00, 0x80) : QColor(Qt::black));
                // Trimming drops the trailing blank of pairs and unsuited names, which would push
                // the text off centre.
                painter.drawText(
                    cell, Qt::AlignCenter,
                    QString::fromStdString(
                        names[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
                        .trimmed());
            }
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        update();
    }

private:
    const eval::OddsModel& m_odds;
    int m_repaints = 0;
};

OpponentModeler::OpponentModeler(app::Controller& controller, QWidget& mainWindow, QWidget* parent)
    : ui::FloatingWindow(ui::Floating::OpponentModeler, mainWindow, "Image2", parent),
      m_controller(controller), m_grid(new ModelerGrid(*controller.program().play.odds, this)) {
    SetSkin(PaintSkin(devicePixelRatioF()));
    PlaceClosePicture({WindowSize.width() - 13, 3});
    setWindowTitle(QStringLiteral("Opponent Modeler"));
    m_grid->move(Border, CaptionHeight + 4);
    // The table starts consistent with the weights the model holds now.
    m_controller.Run([&] { eval::PrepareWeights(*m_controller.program().play.odds, 1.0, 1.0); });
    // Connected after the first weighting, so Update hears of later changes only.
    connect(&m_controller, &app::Controller::Changed, this, &OpponentModeler::Update);
}

QImage OpponentModeler::PaintSkin(qreal ratio) {
    QImage skin = ui::PanelSkin(WindowSize, CaptionHeight, ratio);
    QPainter painter(&skin);
    painter.setFont(ui::look::Font(9, true));
    painter.setPen(QColor::fromRgb(ui::look::Gold));
    painter.drawText(QRect(8, 2, 200, CaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Opponent Modeler"));
    return skin;
}

// Computed from the model at the time of the call, so it can differ from the pixels until the next
// repaint.
std::uint32_t OpponentModeler::CellColour(int row, int column) const {
    return m_grid->Colour(row, column);
}

int OpponentModeler::Repaints() const {
    return m_grid->Repaints();
}

void OpponentModeler::Update(const program::ChangeReport& report) {
    if (report.weights)
        m_grid->update();
}

} // namespace veltrano::profiles
