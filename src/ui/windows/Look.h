#pragma once

#include <QColor>
#include <QFont>

#include <cstdint>

// The one look of the program's skinned windows: the felt, its gold rim, the panels behind
// text, the buttons on the skin and the font.
namespace veltrano::ui::look {

inline constexpr QRgb FeltEdge = 0xFF17362C;   // the skin's top and bottom
inline constexpr QRgb FeltMiddle = 0xFF24503F; // the skin's middle
inline constexpr QRgb Gold = 0xFFC9A24A;       // the rim, outlines, close pictures
inline constexpr QRgb Inset = 0xFF0F261F;      // behind text panels
inline constexpr QRgb SkinText = 0xFFEDE6D3;   // text on the skin
inline constexpr QRgb ButtonFace = 0xFF2E6450;
inline constexpr QRgb ButtonHover = 0xFF3A7A62;
inline constexpr QRgb ButtonDown = 0xFF214A3B;

// DejaVu Sans at a pixel size.
QFont Font(int pixelSize, bool bold = false);

// A colour given as $00BBGGRR.
QColor FromBgr(std::uint32_t bbggrr);

} // namespace veltrano::ui::look
