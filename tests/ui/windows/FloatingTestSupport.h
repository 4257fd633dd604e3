#pragma once

#include "ui/windows/FloatingWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <vector>

// What the floating-window tests share: a main window stand-in, a skinned window and mouse
// events at screen positions.
namespace veltrano::ui::test {

constexpr QPoint MainAt{1000, 100};

// A real main window stand-in: a top-level window of the main window's size.
struct MainStandIn : QWidget {
    MainStandIn() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setFixedSize(312, 156);
        move(MainAt);
        show();
    }
};

inline std::unique_ptr<FloatingWindow> MakeWindow(Floating which, QWidget& main,
                                                  const char* closeName = "Image2") {
    auto window = std::make_unique<FloatingWindow>(which, main, closeName);
    window->SetSkin(PanelSkin({150, 66}));
    window->PlaceClosePicture({138, 4});
    return window;
}

// One mouse event at a screen position, as the platform delivers it to `target`.
inline void Mouse(QWidget& target, QEvent::Type type, QPoint global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, target.mapFromGlobal(QPointF(global)), QPointF(global), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// A drag: press at the first point, move through the others, release at the last; the window's
// place after each move.
inline std::vector<QPoint> Drag(QWidget& target, QWidget& window, std::vector<QPoint> cursor) {
    std::vector<QPoint> places;
    Mouse(target, QEvent::MouseButtonPress, cursor.front());
    for (std::size_t i = 1; i < cursor.size(); ++i) {
        Mouse(target, QEvent::MouseMove, cursor[i]);
        places.push_back(window.pos());
    }
    Mouse(target, QEvent::MouseButtonRelease, cursor.back());
    return places;
}

} // namespace veltrano::ui::test
