#include "ui/windows/FloatingWindow.h"

#include "ui/windows/Look.h"
#include "ui/windows/Placement.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <utility>

namespace veltrano::ui {

namespace {

constexpr int CloseSize = 9;

Point ToPoint(QPoint p) {
    return {p.x(), p.y()};
}

QPoint ToQPoint(Point p) {
    return {p.x, p.y};
}

Rect ToRect(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

// The small picture that closes its window: a box with a cross. It keeps the mouse to itself so
// that a click on it does not start a drag.
class ClosePicture final : public QWidget {
public:
    ClosePicture(QWidget* parent, std::function<void()> click)
        : QWidget(parent), m_click(std::move(click)) {
        setFixedSize(CloseSize, CloseSize);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xF4, 0xF4, 0xF4));
        painter.setPen(QColor(0x40, 0x48, 0x58));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawLine(2, 2, CloseSize - 3, CloseSize - 3);
        painter.drawLine(2, CloseSize - 3, CloseSize - 3, 2);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_click();
    }

private:
    std::function<void()> m_click;
};

} // namespace

QBitmap SkinMask(const QImage& skin) {
    // Pixels of the key colour become 0 in the mask: outside the window. A mask is in the
    // window's own pixels: a skin drawn for a scaled screen is taken one pixel in `ratio`.
    QImage mask =
        skin.convertToFormat(QImage::Format_RGB32).createMaskFromColor(SkinKey, Qt::MaskInColor);
    mask.setDevicePixelRatio(1);
    const QSize size = skin.deviceIndependentSize().toSize();
    if (mask.size() != size)
        mask = mask.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QBitmap::fromImage(mask);
}

QImage SkinImage(QSize size, qreal ratio) {
    ratio = std::max<qreal>(ratio, 1);
    QImage image(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage PanelSkin(QSize size, int captionHeight, qreal ratio) {
    QImage skin = SkinImage(size, ratio);
    skin.fill(SkinKey);
    QPainter painter(&skin);
    // No antialiasing: a blended edge pixel would be neither key colour nor panel.
    const QRectF outer(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QPainterPath panel;
    panel.addRoundedRect(outer, 5, 5);
    // The felt of every skinned window, with the caption strip darker and a gold rim.
    QLinearGradient body(0, 0, 0, size.height());
    body.setColorAt(0, QColor::fromRgb(look::FeltEdge));
    body.setColorAt(0.5, QColor::fromRgb(look::FeltMiddle));
    body.setColorAt(1, QColor::fromRgb(look::FeltEdge));
    painter.fillPath(panel, body);

    QPainterPath caption;
    caption.addRoundedRect(QRectF(2, 2, size.width() - 4.0, captionHeight), 3, 3);
    painter.fillPath(caption, QColor::fromRgb(look::Inset));

    painter.setPen(QColor::fromRgb(look::Gold));
    painter.drawPath(panel);
    return skin;
}

FloatingWindow::FloatingWindow(Floating which, QWidget& mainWindow, const char* closeName,
                               QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_which(which), m_mainWindow(mainWindow),
      m_closePicture(new ClosePicture(this, [this] { CloseClick(); })) {
    setObjectName(QString::fromLatin1(ClassName(which)));
    m_closePicture->setObjectName(QString::fromLatin1(closeName));
    setAttribute(Qt::WA_ShowWithoutActivating);
    move(DockPosition());
}

QPoint FloatingWindow::DockPosition() const {
    const QRect area = ScreenArea(m_mainWindow);
    if (area.isEmpty())
        return ToQPoint(
            ui::DockPosition(ToRect(m_mainWindow.frameGeometry()), DockOffset(m_which)));
    return ToQPoint(DockPositionOnScreen(ToRect(m_mainWindow.frameGeometry()), DockOffset(m_which),
                                         width(), height(), ToRect(area)));
}

void FloatingWindow::SetSkin(const QImage& skin) {
    m_skin = skin;
    setFixedSize(skin.deviceIndependentSize().toSize());
    setMask(SkinMask(skin));
    update();
}

void FloatingWindow::PlaceClosePicture(QPoint topLeft) {
    m_closePicture->move(topLeft);
    m_closePicture->raise();
}

void FloatingWindow::CloseClick() {
    hide();
    emit Closed(m_which);
}

bool FloatingWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Both stay above the poker client; raising does not move or activate.
        m_mainWindow.raise();
        raise();
    }
    return QWidget::event(event);
}

void FloatingWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_skin);
}

void FloatingWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    MouseDown(m_drag, ToPoint(event->globalPosition().toPoint()), ToPoint(pos()));
    event->accept();
}

void FloatingWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint to =
        ToQPoint(MouseMove(m_drag, ToPoint(event->globalPosition().toPoint()),
                           ToRect(frameGeometry()), ToRect(m_mainWindow.frameGeometry())));
    event->accept();
    if (to == pos())
        return;
    move(to);
    // The window being dragged is the active one, whether or not the platform says so yet.
    MovedWhileActive();
}

void FloatingWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    MouseUp(m_drag);
    event->accept();
}

void FloatingWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isActiveWindow())
        MovedWhileActive();
}

void FloatingWindow::MovedWhileActive() {
    const std::optional<Point> back = WindowMoved(
        m_drag, ToRect(frameGeometry()), ToRect(m_mainWindow.frameGeometry()), DockOffset(m_which));
    // Back at its dock position, on the screen's side that has room for it.
    if (back && DockPosition() != pos())
        move(DockPosition());
}

} // namespace veltrano::ui
