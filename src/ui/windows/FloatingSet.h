#pragma once

#include "ui/FloatingDock.h"

#include <QObject>
#include <QPointer>

#include <array>

class QWidget;

namespace veltrano::ui {

class FloatingWindow; // QWidget

// The floating windows beside the main window, as the main window sees them: it shows them
// through its buttons (wndbutton1..5), carries the docked ones along when it moves, and keeps
// them topmost with itself. The windows the set holds may be destroyed before it.
class FloatingSet : public QObject {
    Q_OBJECT

public:
    explicit FloatingSet(QWidget& mainWindow, QObject* parent = nullptr);

    // Windows of later issues add themselves when they exist. A window replaces an earlier one
    // of the same kind. Its close picture makes the set show the window's button again.
    void Add(FloatingWindow* window);
    bool Has(Floating which) const;
    // Null when the set holds no such window.
    FloatingWindow* Window(Floating which) const;

    // A wndbutton click: the button hides, a docked window of the three that share the dock
    // offset (6, 139) hides each other shown docked one and brings its button back, and the
    // window shows, at its dock position when docked. Nothing happens for a window the set
    // lacks.
    void Show(Floating which);
    // The main window moved while it is the active window: every window whose keep-docked flag
    // is set, shown or hidden, moves to its dock position; torn-off windows stay.
    void MainWindowMoved();
    // The main window became active: it and the shown floating windows are raised, without
    // being moved or activated.
    void MainWindowActivated();

    // The main window was minimised (true) or restored (false): the shown floating windows go
    // with it and come back with it, their buttons as they were.
    void MainWindowMinimised(bool minimised);

    // The keep-docked flags of the windows the set holds (false for a missing window).
    DockedFlags Docked() const;

signals:
    // The main window shows (true) or hides (false) its wndbutton for the window.
    void ButtonVisible(veltrano::ui::Floating which, bool visible);

private:
    QWidget& m_mainWindow;
    std::array<QPointer<FloatingWindow>, 6> m_windows; // by Floating, index 0 unused
    std::array<bool, 6> m_hiddenWithMain{};            // hidden by MainWindowMinimised
};

} // namespace veltrano::ui
