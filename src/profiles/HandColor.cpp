#include "profiles/HandColor.h"

#include <cmath>

namespace veltrano::profiles {

std::uint32_t HandColor(int value, bool dark) {
    // The hue is value / 284 of the full circle, converted by the usual HSV sectors.
    const double hue = value / 284.0 * 6.0;
    const double brightness = dark ? 0.7 : 1.0;
    const double sector = std::floor(hue);
    const double f = hue - sector;
    const double p = 0.0;
    const double q = brightness * (1.0 - f);
    const double t = brightness * f;
    double r = 0;
    double g = 0;
    double b = 0;
    switch (static_cast<int>(sector) % 6) {
    case 0:
        r = brightness, g = t, b = p;
        break;
    case 1:
        r = q, g = brightness, b = p;
        break;
    case 2:
        r = p, g = brightness, b = t;
        break;
    case 3:
        r = p, g = q, b = brightness;
        break;
    case 4:
        r = t, g = p, b = brightness;
        break;
    default:
        r = brightness, g = p, b = q;
        break;
    }
    // Each channel to the nearest of 0..255, halves to the even neighbour.
    auto channel = [](double x) { return static_cast<std::uint32_t>(std::nearbyint(x * 255.0)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

} // namespace veltrano::profiles
