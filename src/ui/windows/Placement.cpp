/*
 * Finds a corner for a window and lets OnScreen shift it into the main window's screen before
 * moving the window there.
 */
#include "ui/windows/Placement.h"

#include "ui/FloatingDock.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace veltrano::ui {

QRect ScreenArea(const QWidget& mainWindow) {
    const QScreen* screen = mainWindow.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the empty rectangle makes MoveOnScreen skip the fitting.
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

namespace {

void MoveOnScreen(QWidget& window, QPoint topLeft, const QRect& area) {
    if (area.isEmpty()) {
        window.move(topLeft);
        return;
    }
    // The frame's size, title bar included, because move() places the frame too.
    const QSize size = window.frameGeometry().size();
    const Point at = OnScreen({topLeft.x(), topLeft.y()}, size.width(), size.height(),
                              {area.left(), area.top(), area.width(), area.height()});
    window.move(at.x, at.y);
}

} // namespace

void PlaceBeside(QWidget& window, const QWidget& mainWindow) {
    const QRect main = mainWindow.frameGeometry();
    const QRect area = ScreenArea(mainWindow);
    // A main window at x 500 and a frame 300 wide ask for x 200.
    MoveOnScreen(window, {main.left() - window.frameGeometry().width(), area.top()}, area);
}

void KeepOnScreen(QWidget& window, const QWidget& mainWindow) {
    MoveOnScreen(window, window.frameGeometry().topLeft(), ScreenArea(mainWindow));
}

} // namespace veltrano::ui
