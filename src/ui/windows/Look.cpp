/*
 * Makes the skin's smoothed font and unpacks colour numbers that hold blue in the high byte.
 */
#include "ui/windows/Look.h"

namespace veltrano::ui::look {

QFont Font(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QColor FromBgr(std::uint32_t bbggrr) {
    // 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(bbggrr & 0xFF), static_cast<int>((bbggrr >> 8) & 0xFF),
                  static_cast<int>((bbggrr >> 16) & 0xFF));
}

} // namespace veltrano::ui::look
