#pragma once

#include "capture/CaptureState.h"
#include "sim/PracticeClient.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

namespace veltrano::sim {

// A mark the felt shows over the table's picture, in the picture's pixels.
struct FeltMark {
    enum class Kind { Plate, Bet, Pot, Button };
    Kind kind = Kind::Plate;
    int seat = -1;    // the game's seat; -1 for the pot
    QString text{};   // a plate's name, a bet's amount, "Pot: $14", "D"
    QString detail{}; // a plate's stack
    QRect box{};
    bool toAct = false;  // a plate whose player is asked to act
    bool folded = false; // a plate whose player is out of the hand
    bool operator==(const FeltMark&) const = default;
};

// The marks of a felt at a family's table of the picture's size: each seated player's plate
// (name and stack) beside his cards, his bet and the dealer button towards the table's middle,
// the pot over the board. Every seat of the game has its places whether taken or not, so marks
// stay put; none covers a card, the action area or another mark. Amounts as the table writes
// them: "$12" where it plays dollars, "12" in chips. Empty seats show nothing.
std::vector<FeltMark> FeltMarks(const FeltView& felt, capture::RoomFamily family, bool dollar,
                                QSize picture);

// The marks painted over the table's picture; the mouse passes through to the picture.
class FeltOverlay final : public QWidget {
    Q_OBJECT

public:
    explicit FeltOverlay(QWidget* parent);

    void SetMarks(std::vector<FeltMark> marks);
    const std::vector<FeltMark>& marks() const { return m_marks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<FeltMark> m_marks;
};

} // namespace veltrano::sim
