/*
 * Reads and writes PNG images through the Windows Imaging Component. Decoding and writing both
 * enter COM, create an imaging factory and run a chain of calls that share one HRESULT: after a
 * failure the remaining steps are skipped, and the check at the end of the chain throws FileError
 * with the code. Pixels cross the border as blue, green, red bytes and are reordered to and from
 * Pixel.
 */
#include "base/Errors.h"
#include "cards/Png.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

namespace veltrano::cards {

namespace {

using Microsoft::WRL::ComPtr;

// COM for the calling thread for as long as one image is read or written. A thread that
// already entered another apartment keeps it: the imaging objects work in either.
class ComScope {
public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        // S_FALSE, given when the thread had already entered COM, counts as success and needs its
        // own CoUninitialize. A refused entry (another apartment) must not be balanced, or the
        // thread would lose the COM its owner set up.
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }

private:
    HRESULT m_result;
};

// "0x", eight digits and the terminator take 11 of the 16 characters. E_FAIL comes out as
// 0x80004005.
std::string HexCode(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

// The calling thread must be in COM already, so callers hold a ComScope. The source serves the
// error message alone.
ComPtr<IWICImagingFactory> ImagingFactory(const std::string& source) {
    ComPtr<IWICImagingFactory> factory;
    const HRESULT result = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_PPV_ARGS(&factory));
    if (FAILED(result))
        throw FileError(source + ": the Windows Imaging Component is not available (" +
                        HexCode(result) + ")");
    return factory;
}

} // namespace

Image DecodePng(std::span<const unsigned char> bytes, const std::string& source) {
    // Declared before the COM pointers so that it is destroyed after them: they must be released
    // while COM is still open on this thread.
    const ComScope com;
    const ComPtr<IWICImagingFactory> factory = ImagingFactory(source);
    // The stream takes its length as a DWORD; a larger size would be cut short by the cast below.
    if (bytes.size() > std::numeric_limits<DWORD>::max())
        throw FileError(source + ": not a readable PNG (too large)");

    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    // The PNG decoder itself, not one found by the bytes: other image formats are no PNG.
    HRESULT result = factory->CreateStream(&stream);
    // The stream reads the caller's bytes in place, so they must stay alive until decoding ends.
    // The const_cast satisfies the parameter type; the stream is used for reading here.
    if (SUCCEEDED(result))
        result = stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                              static_cast<DWORD>(bytes.size()));
    if (SUCCEEDED(result))
        result = factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder);
    if (SUCCEEDED(result))
        result = decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand);
    if (SUCCEEDED(result))
        result = decoder->GetFrame(0, &frame);
    if (FAILED(result))
        throw FileError(source + ": not a readable PNG (" + HexCode(result) + ")");

    // Premultiplied pixels are the colours composed onto black, as libpng drops an alpha
    // channel. (libpng composes in linear light, so half-transparent pixels may come out a few
    // levels apart; opaque and fully transparent ones are the same.)
    UINT width = 0;
    UINT height = 0;
    ComPtr<IWICFormatConverter> converter;
    result = frame->GetSize(&width, &height);
    if (SUCCEEDED(result))
        result = factory->CreateFormatConverter(&converter);
    // Palette, grey and 16-bit images all become four bytes a pixel here, so the copy below needs
    // one layout.
    if (SUCCEEDED(result))
        result = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA,
                                       WICBitmapDitherTypeNone, nullptr, 0.0,
                                       WICBitmapPaletteTypeCustom);
    if (FAILED(result))
        throw FileError(source + ": damaged PNG (" + HexCode(result) + ")");
    const std::size_t stride = std::size_t{4} * width;
    // Image keeps its sides as int and CopyPixels takes the buffer size as UINT, so both limits
    // are checked before the casts. At four bytes a pixel, 30000 x 30000 needs 3,600,000,000 bytes
    // and still passes.
    if (width > static_cast<UINT>(std::numeric_limits<int>::max()) ||
        height > static_cast<UINT>(std::numeric_limits<int>::max()) ||
        stride * height > std::numeric_limits<UINT>::max())
        throw FileError(source + ": damaged PNG (too large)");
    std::vector<unsigned char> bgra(stride * height);
    // A null rectangle asks for the whole image. Damage in the pixel data can first show here,
    // after the header was accepted.
    result = converter->CopyPixels(nullptr, static_cast<UINT>(stride),
                                   static_cast<UINT>(bgra.size()), bgra.data());
    if (FAILED(result))
        throw FileError(source + ": damaged PNG (" + HexCode(result) + ")");

    Image image(static_cast<int>(width), static_cast<int>(height));
    // Pixel 2 starts at byte 8: blue 8, green 9, red 10; the alpha in byte 11 is left out.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgb(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]);
    return image;
}

Image ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError(file.string() + ": cannot be read");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    return DecodePng(bytes, file.string());
}

void WritePng(const std::filesystem::path& file, const Image& image) {
    const ComScope com;
    const std::string name = file.string();
    const ComPtr<IWICImagingFactory> factory = ImagingFactory(name);

    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and get 16, while 676
    // pixels take 2028 and need no padding.
    const std::size_t stride = (std::size_t{3} * static_cast<std::size_t>(image.width) + 3) / 4 * 4;
    std::vector<unsigned char> bgr(stride * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Rows start a stride apart, not three times the width; the padding bytes stay zero.
        unsigned char* row = bgr.data() + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < image.width; ++x) {
            const Pixel p = image.At(x, y);
            row[3 * x] = static_cast<unsigned char>(BlueOf(p));
            row[3 * x + 1] = static_cast<unsigned char>(GreenOf(p));
            row[3 * x + 2] = static_cast<unsigned char>(RedOf(p));
        }
    }

    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> properties;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    HRESULT result = factory->CreateStream(&stream);
    if (SUCCEEDED(result))
        result = stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE);
    if (SUCCEEDED(result))
        result = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(result))
        result = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
    // The new frame comes with a bag of encoder options, which is passed on unchanged to keep the
    // defaults.
    if (SUCCEEDED(result))
        result = encoder->CreateNewFrame(&frame, &properties);
    if (SUCCEEDED(result))
        result = frame->Initialize(properties.Get());
    if (SUCCEEDED(result))
        result = frame->SetSize(static_cast<UINT>(image.width), static_cast<UINT>(image.height));
    // The format is passed in and written back, so it has to be compared before pixels laid out as
    // BGR are handed over.
    if (SUCCEEDED(result))
        result = frame->SetPixelFormat(&format);
    // The encoder names the format it takes; 24-bit BGR is the one every PNG encoder offers.
    if (SUCCEEDED(result) && !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        result = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    if (SUCCEEDED(result))
        result = frame->WritePixels(static_cast<UINT>(image.height), static_cast<UINT>(stride),
                                    static_cast<UINT>(bgr.size()), bgr.data());
    // The frame must be committed before the encoder, whose commit completes the file.
    if (SUCCEEDED(result))
        result = frame->Commit();
    if (SUCCEEDED(result))
        result = encoder->Commit();
    if (FAILED(result))
        throw FileError(name + ": cannot be written (" + HexCode(result) + ")");
}

} // namespace veltrano::cards
