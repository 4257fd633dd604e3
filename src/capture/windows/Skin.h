#pragma once

#include <QAbstractButton>
#include <QImage>

#include <vector>

namespace veltrano::capture {

// The main window's skin picture: the felt inside a rounded outline with its gold rim, a dark
// inset behind each of the given panels, the program's name at `title`, and the transparent
// key colour (ui::SkinKey) outside the outline, for ui::SkinMask to cut the window's shape.
// Drawn at the screen's pixel `ratio`.
QImage MainSkin(QSize size, const std::vector<QRect>& insets, QRect title, qreal ratio = 1);

// A button on the skin: a small rounded rectangle with a caption, or with a pause sign when the
// caption is empty.
class SkinButton final : public QAbstractButton {
    Q_OBJECT

public:
    SkinButton(const QString& caption, QRect place, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The window's minimize and close pictures: a small round gold button with a dark sign.
class RoundButton final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Sign { Minimize, Close };
    RoundButton(Sign sign, QPoint place, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Sign m_sign;
};

// The picture over the play/pause button while the user has paused: the button's face with a
// play sign.
QPixmap PlayPicture(QSize size, qreal ratio = 1);

} // namespace veltrano::capture
