#pragma once

#include "cards/Image.h"

#include <string>

namespace veltrano::cards {

// A pixel's colour as text: the name of one of the twenty named colours ("clWhite",
// "clSilver", ...) or "$" and eight upper-case hexadecimal digits ("$00FEFEFE").
std::string ColourText(Pixel value);

// A pixel is light when the fourth character of its colour text is "F", "D", "E" or "h": pure
// white ("clWhite"), or an unnamed colour whose blue component is D0 to FF. Named colours
// with much blue (clBlue, clAqua, clSkyBlue, clCream, ...) are not light.
bool IsLight(Pixel value);

} // namespace veltrano::cards
