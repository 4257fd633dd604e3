#pragma once

#include "play/AdviceView.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QWidget;

namespace veltrano::program {
struct ChangeReport;
}

namespace veltrano::app {
class Controller;
}

namespace veltrano::play {

// A rich text as the HTML a label shows: each run in its colour and font, a line break as a
// break (a final one opens no further line). Runs in the symbol font carry the suits as the
// bytes $AA spades, $A7 clubs, $A9 hearts, $A8 diamonds; all other text is Windows-1252.
// `shrink` makes every font that many pixels smaller.
QString RichTextHtml(const RichText& text, int shrink = 0);

// Where the display's controls sit on the window that holds them. The marker's top comes from
// the view, so it is given in the holder's coordinates like the rest.
struct AdvicePlaces {
    QPoint outputdispcards;
    QPoint outputnameofhand;
    QPoint outputconclusions;
    QPoint advicePicture; // showfold, showcheck, ...: all six at this place
    QPoint hitonturn;
    int markerLeft = 0; // shape1 and the scale it runs on
};

// The card and advice display on the main window: the card line `outputdispcards`, the hand's
// name `outputnameofhand`, the better hands `outputconclusions`, the six advice pictures
// (`showfold` ... `showcall`), the strength marker `shape1` on its scale `markerscale`, and
// `hitonturn`. It repaints on the controller's reports that say the advice changed, and
// rewrites a text field only when the advisor copied new contents into it.
class AdviceDisplay final : public QObject {
    Q_OBJECT

public:
    AdviceDisplay(app::Controller& controller, QWidget& holder, const AdvicePlaces& places);

private:
    struct Field {
        QLabel* label = nullptr;
        std::uint64_t shownWrites = 0;
        bool shown = false;
    };

    void Update(const program::ChangeReport& report);
    void Show();
    static void Rewrite(Field& field, const ShownText& text);

    app::Controller& m_controller;
    Field m_outputdispcards;
    Field m_outputnameofhand;
    Field m_outputconclusions;
    std::array<QLabel*, 6> m_pictures{}; // in the order of ActionImage after None
    QLabel* m_shape1 = nullptr;
    QLabel* m_hitonturn = nullptr;
};

} // namespace veltrano::play
