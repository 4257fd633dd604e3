#pragma once

#include "ui/FloatingDock.h"

#include <QBitmap>
#include <QImage>
#include <QWidget>

namespace veltrano::ui {

// The skin colour that is transparent: it gives a skinned window its shape (RGB #BAFF00).
inline constexpr QRgb SkinKey = 0xFFBAFF00;

// The shape a skin gives its window: every pixel but those of the key colour, in the window's
// own (device-independent) pixels whatever the skin's pixel ratio.
QBitmap SkinMask(const QImage& skin);

// An image of `size` device-independent pixels with room for `ratio` device pixels in each, for
// a skin painted in the window's own coordinates and shown sharp on a scaled screen.
QImage SkinImage(QSize size, qreal ratio);

// Our own floating-window skin of the given size: a bevelled grey-blue panel with rounded
// corners, the key colour outside them, and a caption strip of `captionHeight` pixels; drawn at
// the screen's pixel `ratio`.
QImage PanelSkin(QSize size, int captionHeight = 13, qreal ratio = 1);

// A borderless, always-on-top window beside the main window, drawn on its skin. It is dragged by
// its skin (and by any child that leaves the mouse to it), docks to the main window at its dock
// offset, is torn off and snapped back by the overlap rules, and closes through its close
// picture. It starts docked, placed at its dock position.
class FloatingWindow : public QWidget {
    Q_OBJECT

public:
    // `closeName` is the object name of the close picture (`Image2` for the odds window). The
    // main window must outlive the floating window.
    FloatingWindow(Floating which, QWidget& mainWindow, const char* closeName,
                   QWidget* parent = nullptr);

    Floating Which() const { return m_which; }
    const DragState& Drag() const { return m_drag; }
    // Where the window sits when docked, for the main window where it is now.
    QPoint DockPosition() const;

    // The window takes the skin's size and shape and paints it as its background.
    void SetSkin(const QImage& skin);
    const QImage& Skin() const { return m_skin; }
    // Puts the close picture with its top-left corner at `topLeft`.
    void PlaceClosePicture(QPoint topLeft);

signals:
    // The close picture hid the window: the main window shows its button again.
    void Closed(veltrano::ui::Floating which);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CloseClick();
    // The window moved while it is the active window: it snaps back when the rules say so.
    void MovedWhileActive();

    Floating m_which;
    QWidget& m_mainWindow;
    DragState m_drag;
    QImage m_skin;
    QWidget* m_closePicture;
};

} // namespace veltrano::ui
