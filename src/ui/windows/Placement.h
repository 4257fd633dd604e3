#pragma once

class QRect;
class QWidget;

namespace veltrano::ui {

// The available area (without panels and docks) of the screen that shows the main window.
QRect ScreenArea(const QWidget& mainWindow);

// Opens a window left of the main window at the top of its screen, moved as little as needed to
// lie whole on that screen.
void PlaceBeside(QWidget& window, const QWidget& mainWindow);

// Moves a window as little as needed to lie whole on the main window's screen (its top-left
// corner on it when it is larger, so that its title bar stays within reach).
void KeepOnScreen(QWidget& window, const QWidget& mainWindow);

} // namespace veltrano::ui
