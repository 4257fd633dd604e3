/*
 * Keeps one window per kind in a table of guarded pointers, so that a destroyed window reads as
 * null and is skipped. Showing a window hides its button and the windows that clash with it; a
 * window's Closed signal brings the button back. Moving, minimising and activating the main window
 * are passed on to the held windows by the matching methods, which the owner of the set has to
 * call.
 */
#include "ui/windows/FloatingSet.h"

#include "ui/windows/FloatingWindow.h"

#include <QWidget>

namespace veltrano::ui {

namespace {

std::size_t Index(Floating which) {
    return static_cast<std::size_t>(which);
}

} // namespace

FloatingSet::FloatingSet(QWidget& mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow) {
    setObjectName(QStringLiteral("floatingSet"));
}

void FloatingSet::Add(FloatingWindow* window) {
    if (window == nullptr)
        return;
    FloatingWindow* old = Window(window->Which());
    // Adding the same window again must not connect a second time, or one close would emit
    // ButtonVisible twice.
    if (old == window)
        return;
    // A replaced window may live on; its close must no longer touch a button that now stands for
    // the new window.
    if (old != nullptr)
        disconnect(old, &FloatingWindow::Closed, this, nullptr);
    m_windows[Index(window->Which())] = window;
    connect(window, &FloatingWindow::Closed, this,
            [this](Floating which) { emit ButtonVisible(which, true); });
}

bool FloatingSet::Has(Floating which) const {
    return Window(which) != nullptr;
}

FloatingWindow* FloatingSet::Window(Floating which) const {
    return m_windows[Index(which)].data();
}

DockedFlags FloatingSet::Docked() const {
    DockedFlags docked;
    for (const Floating which : CarryOrder) {
        if (const FloatingWindow* window = Window(which))
            docked.Set(which, window->Drag().keepDocked);
    }
    return docked;
}

void FloatingSet::Show(Floating which) {
    FloatingWindow* window = Window(which);
    if (window == nullptr)
        return;
    emit ButtonVisible(which, false);
    for (const Floating other : HiddenWhenShowing(which, Docked())) {
        // A hidden window's button is already visible.
        FloatingWindow* shown = Window(other);
        if (!shown->isVisible())
            continue;
        shown->hide();
        emit ButtonVisible(other, true);
    }
    // A torn-off window shows where it was left.
    if (window->Drag().keepDocked)
        window->move(window->DockPosition());
    window->show();
    window->raise();
}

void FloatingSet::MainWindowMoved() {
    const QRect main = m_mainWindow.frameGeometry();
    for (const Carried& carried :
         CarryAlong({main.left(), main.top(), main.width(), main.height()}, Docked()))
        // At the dock position, or on the main window's other side where the screen ends.
        Window(carried.which)->move(Window(carried.which)->DockPosition());
}

void FloatingSet::MainWindowMinimised(bool minimised) {
    // Only windows hidden here are marked, so a restore leaves closed ones hidden. No
    // ButtonVisible is emitted either way.
    for (std::size_t k = 1; k < m_windows.size(); ++k) {
        FloatingWindow* window = m_windows[k];
        if (window == nullptr)
            continue;
        if (minimised && window->isVisible()) {
            window->hide();
            m_hiddenWithMain[k] = true;
        } else if (!minimised && m_hiddenWithMain[k]) {
            window->show();
            m_hiddenWithMain[k] = false;
        }
    }
}

void FloatingSet::MainWindowActivated() {
    // The main window goes first, so that the floating windows end up above it.
    m_mainWindow.raise();
    for (const QPointer<FloatingWindow>& window : m_windows) {
        if (window != nullptr && window->isVisible())
            window->raise();
    }
}

} // namespace veltrano::ui
