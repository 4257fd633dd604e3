#pragma once

#include "cards/Image.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace veltrano::cards {

// Decodes a PNG of any colour type and bit depth into opaque pixels (alpha is dropped).
// Throws FileError naming `source` when the bytes are no readable PNG.
Image DecodePng(std::span<const unsigned char> bytes, const std::string& source);

// Reads a PNG file. Throws FileError when it cannot be read or is no PNG.
Image ReadPng(const std::filesystem::path& file);

// Writes an 8-bit RGB PNG, replacing the file. Throws FileError when it cannot be written.
void WritePng(const std::filesystem::path& file, const Image& image);

} // namespace veltrano::cards
