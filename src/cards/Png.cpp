/*
 * Reads and writes PNG images through libpng's simplified interface, with packed 8-bit RGB rows
 * between the library and Image. ReadPng loads the whole file and passes it to DecodePng, so files
 * and built-in bytes are decoded alike. Failures leave as FileError carrying libpng's own message.
 */
#include "cards/Png.h"

#include "base/Errors.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <png.h>

namespace veltrano::cards {

namespace {

// Three bytes make a pixel: pixel 2 comes from bytes 6, 7 and 8.
Image FromRgb(const std::vector<unsigned char>& rgb, int width, int height) {
    Image image(width, height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return image;
}

} // namespace

Image DecodePng(std::span<const unsigned char> bytes, const std::string& source) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0)
        throw FileError(source + ": not a readable PNG (" + png.message + ")");
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it. The buffer
    // starts zeroed, and without a background colour libpng composes transparent pixels onto it,
    // hence onto black.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) {
        const std::string message = png.message;
        png_image_free(&png);
        throw FileError(source + ": damaged PNG (" + message + ")");
    }
    return FromRgb(rgb, static_cast<int>(png.width), static_cast<int>(png.height));
}

Image ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError(file.string() + ": cannot be read");
    // An empty file gives no bytes, which DecodePng refuses.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    return DecodePng(bytes, file.string());
}

void WritePng(const std::filesystem::path& file, const Image& image) {
    std::vector<unsigned char> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (Pixel p : image.pixels) {
        rgb.push_back(static_cast<unsigned char>(RedOf(p)));
        rgb.push_back(static_cast<unsigned char>(GreenOf(p)));
        rgb.push_back(static_cast<unsigned char>(BlueOf(p)));
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // The second 0 is the row stride: rows are packed without padding, as filled above.
    if (png_image_write_to_file(&png, file.string().c_str(), 0, rgb.data(), 0, nullptr) == 0)
        throw FileError(file.string() + ": cannot be written (" + png.message + ")");
}

} // namespace veltrano::cards
