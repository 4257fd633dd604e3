#pragma once

#include "play/AdviceView.h"

#include <QPixmap>

// The artwork of the card and advice display, painted in code so that it stays crisp at its
// few pixels.
namespace veltrano::play {

inline constexpr QSize AdvicePictureSize{58, 23};
inline constexpr QSize MarkerSize{23, 9};
inline constexpr QSize HitOnTurnSize{121, 25};

// The picture of an advice: a rounded badge with the word ("Check!" for a check-raise). Empty
// for ActionImage::None.
QPixmap AdvicePicture(ActionImage image, qreal ratio = 1);

// The strength marker: a gold pointer with a line across the scale.
QPixmap MarkerPicture(qreal ratio = 1);

// The scale the marker runs on, as tall as the marker's whole run: green at the top (certain
// win) through yellow to red at the bottom (no chance).
QPixmap MarkerScalePicture(qreal ratio = 1);

// The note shown on the flop while the better hands are counted for the turn card only.
QPixmap HitOnTurnPicture(qreal ratio = 1);

} // namespace veltrano::play
