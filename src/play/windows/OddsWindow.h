#pragma once

#include "play/AdviceView.h"
#include "ui/windows/FloatingWindow.h"

class QLabel;

namespace veltrano::app {
class Controller;
}
namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::play {

// The odds window `Toddswnd`: the pot odds of calling (`calledpotodds`) and of raising
// (`raisedpotodds`) and the hand odds (`handodds`), each on the grey field background or on
// green when calling or raising is worth it. A floating window docked at (-157, 17) from the
// main window; its close picture `Image2` brings back the main window's `wndbutton1`.
class OddsWindow final : public ui::FloatingWindow {
    Q_OBJECT

public:
    OddsWindow(app::Controller& controller, QWidget& mainWindow, QWidget* parent = nullptr);

    // Our own skin with the row labels, of the window's size.
    static QImage PaintSkin(qreal ratio);

private:
    void Update(const program::ChangeReport& report);
    // Writes a field only when what it shows changed.
    static void ShowField(QLabel& label, const OddsField& field, OddsField& shown);

    app::Controller& m_controller;
    QLabel* m_calledpotodds;
    QLabel* m_raisedpotodds;
    QLabel* m_handodds;
    // What each field shows now.
    OddsField m_calledShown;
    OddsField m_raisedShown;
    OddsField m_handShown;
};

} // namespace veltrano::play
