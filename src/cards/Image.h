#pragma once

#include "platform/Desktop.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace veltrano::cards {

using platform::Pixel;

// What a read outside an image gives: no colour a screen or a reference image can hold.
inline constexpr Pixel NoPixel = 0xFFFFFFFF;

// A rectangle of pixels (0x00BBGGRR), row by row from the top-left corner.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int w, int h, Pixel fill = 0)
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The pixel at (x, y); NoPixel outside the image.
    Pixel At(int x, int y) const {
        return Contains(x, y) ? pixels[static_cast<std::size_t>(y) * width + x] : NoPixel;
    }
    // Writes one pixel; outside the image it is ignored.
    void Set(int x, int y, Pixel value) {
        if (Contains(x, y))
            pixels[static_cast<std::size_t>(y) * width + x] = value;
    }
    // Fills the rectangle, cut at this image's edges: one run of each row.
    void Fill(int x0, int y0, int w, int h, Pixel value) {
        const int left = std::max(x0, 0);
        const int right = std::min(x0 + w, width);
        for (int y = std::max(y0, 0); y < std::min(y0 + h, height) && left < right; ++y)
            std::fill(Row(y) + left, Row(y) + right, value);
    }
    // Copies source with its top-left corner at (x0, y0), cut at this image's edges.
    void Draw(const Image& source, int x0, int y0) {
        const int left = std::max(x0, 0);
        const int right = std::min(x0 + source.width, width);
        for (int y = std::max(y0, 0); y < std::min(y0 + source.height, height) && left < right;
             ++y) {
            const Pixel* from = source.Row(y - y0) + (left - x0);
            std::copy(from, from + (right - left), Row(y) + left);
        }
    }
    // The first pixel of row y, which must lie in the image.
    Pixel* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    bool operator==(const Image&) const = default;
};

// The pixel of red, green and blue components 0..255.
constexpr Pixel Rgb(int red, int green, int blue) {
    return static_cast<Pixel>(red) | static_cast<Pixel>(green) << 8 |
           static_cast<Pixel>(blue) << 16;
}
constexpr int RedOf(Pixel p) {
    return static_cast<int>(p & 0xFF);
}
constexpr int GreenOf(Pixel p) {
    return static_cast<int>(p >> 8 & 0xFF);
}
constexpr int BlueOf(Pixel p) {
    return static_cast<int>(p >> 16 & 0xFF);
}

} // namespace veltrano::cards
