/*
 * Shows three odds fields over a painted background and keeps them in step with the advisor's
 * view. The constructor paints the skin once, fills each label from the current view and then
 * listens for the controller's change reports. From there, a report that concerns the advice leads
 * to a comparison of each field with the copy last shown, and a label is touched only on a
 * difference. Skin and labels take their positions from the same constants, so the painted frames
 * surround the live fields.
 */
#include "play/windows/OddsWindow.h"

#include "app/Controller.h"
#include "app/TextConversion.h"
#include "ui/windows/Look.h"

#include <QLabel>
#include <QPainter>

#include <array>

namespace veltrano::play {

namespace {

constexpr QSize WindowSize{150, 66};
constexpr int CaptionHeight = 13;
constexpr QSize FieldSize{59, 13};
// Rows are 15 pixels apart and fields 13 high, which leaves two pixels between fields: row 0
// covers y 20 to 32, its lower frame line is at 33 and the upper one of row 1 at 34.
constexpr int FieldLeft = 84;
// The rows from the top: calling, raising, the hand.
constexpr std::array<int, 3> RowTop{20, 35, 50};
constexpr std::array<const char*, 3> RowLabel{"Call pot odds", "Raise pot odds", "Hand odds"};

QFont SmallFont(bool bold = false) {
    return ui::look::Font(9, bold);
}

QLabel* MakeField(QWidget* parent, const char* name, int row) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(QRect(QPoint(FieldLeft, RowTop[static_cast<std::size_t>(row)]), FieldSize));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(SmallFont(true));
    // A label does not paint its palette's Window colour by itself; without this the background
    // set in Write would not show.
    label->setAutoFillBackground(true);
    return label;
}

void Write(QLabel& label, const OddsField& field) {
    label.setText(app::FromWindows1252(field.text));
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, ui::look::FromBgr(field.background));
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
}

} // namespace

OddsWindow::OddsWindow(app::Controller& controller, QWidget& mainWindow, QWidget* parent)
    : ui::FloatingWindow(ui::Floating::Odds, mainWindow, "Image2", parent),
      m_controller(controller), m_calledpotodds(MakeField(this, "calledpotodds", 0)),
      m_raisedpotodds(MakeField(this, "raisedpotodds", 1)),
      m_handodds(MakeField(this, "handodds", 2)) {
    SetSkin(PaintSkin(devicePixelRatioF()));
    PlaceClosePicture({WindowSize.width() - 13, 3});
    setWindowTitle(QStringLiteral("Odds"));

    const AdviceView& view = m_controller.program().play.view;
    m_calledShown = view.calledpotodds;
    m_raisedShown = view.raisedpotodds;
    m_handShown = view.handodds;
    // The first write is unconditional: the shown copies already equal the view, so ShowField
    // would skip all three and leave the labels blank.
    Write(*m_calledpotodds, m_calledShown);
    Write(*m_raisedpotodds, m_raisedShown);
    Write(*m_handodds, m_handShown);
    connect(&m_controller, &app::Controller::Changed, this, &OddsWindow::Update);
}

QImage OddsWindow::PaintSkin(qreal ratio) {
    QImage skin = ui::PanelSkin(WindowSize, CaptionHeight, ratio);
    QPainter painter(&skin);
    painter.setFont(SmallFont(true));
    painter.setPen(QColor::fromRgb(ui::look::Gold));
    painter.drawText(QRect(8, 2, 100, CaptionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Odds"));

    painter.setFont(SmallFont());
    for (std::size_t row = 0; row < RowTop.size(); ++row) {
        const QRect field(QPoint(FieldLeft, RowTop[row]), FieldSize);
        painter.setPen(QColor::fromRgb(ui::look::SkinText));
        painter.drawText(QRect(7, field.top(), FieldLeft - 10, field.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(RowLabel[row]));
        // A sunken frame around the field.
        painter.setPen(QColor::fromRgb(ui::look::Inset));
        // QRect's right() and bottom() are the last pixels inside, so the frame lies one pixel
        // outside the label: x 83 and 143 around a field covering 84 to 142.
        painter.drawLine(field.left() - 1, field.top() - 1, field.right() + 1, field.top() - 1);
        painter.drawLine(field.left() - 1, field.top() - 1, field.left() - 1, field.bottom() + 1);
        // Drawn after the dark lines, so the two corners they share end up gold.
        painter.setPen(QColor::fromRgb(ui::look::Gold));
        painter.drawLine(field.left() - 1, field.bottom() + 1, field.right() + 1,
                         field.bottom() + 1);
        painter.drawLine(field.right() + 1, field.top() - 1, field.right() + 1, field.bottom() + 1);
    }
    return skin;
}

void OddsWindow::Update(const program::ChangeReport& report) {
    if (!report.advice)
        return;
    const AdviceView& view = m_controller.program().play.view;
    ShowField(*m_calledpotodds, view.calledpotodds, m_calledShown);
    ShowField(*m_raisedpotodds, view.raisedpotodds, m_raisedShown);
    ShowField(*m_handodds, view.handodds, m_handShown);
}

void OddsWindow::ShowField(QLabel& label, const OddsField& field, OddsField& shown) {
    if (field == shown)
        return;
    shown = field;
    Write(label, field);
}

} // namespace veltrano::play
