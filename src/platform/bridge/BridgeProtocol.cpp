/*
 * Turns byte frames into calls on a Desktop and the results back into bytes. Serve reads one frame
 * at a time and passes its body to Answer, which unpacks it with Reader, runs the operation
 * through AnswerOrThrow and gets back a body built by Writer. A malformed body costs only that
 * request, answered with BadRequest, while a broken frame ends the loop. No state passes from one
 * request to the next.
 */
#include "platform/bridge/BridgeProtocol.h"

#include <algorithm>
#include <cstring>

namespace veltrano::platform::bridge {

Writer& Writer::U8(std::uint8_t value) {
    m_bytes.push_back(static_cast<char>(value));
    return *this;
}

Writer& Writer::U32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return *this;
}

Writer& Writer::U64(std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
        m_bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return *this;
}

Writer& Writer::String(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    m_bytes.append(text);
    return *this;
}

Writer& Writer::Rectangle(const Rect& rect) {
    return I32(rect.left).I32(rect.top).I32(rect.right).I32(rect.bottom);
}

Writer& Writer::U32List(const std::vector<std::uint32_t>& values) {
    U32(static_cast<std::uint32_t>(values.size()));
    const std::size_t start = m_bytes.size();
    // Sized once and then filled through a raw pointer, which is taken only after the resize
    // because that may move the buffer.
    m_bytes.resize(start + 4 * values.size());
    char* out = m_bytes.data() + start;
    for (const std::uint32_t value : values) {
        out[0] = static_cast<char>(value & 0xFF);
        out[1] = static_cast<char>((value >> 8) & 0xFF);
        out[2] = static_cast<char>((value >> 16) & 0xFF);
        out[3] = static_cast<char>(value >> 24);
        out += 4;
    }
    return *this;
}

// Every read ends up here, so this one check bounds them all. The view points into the caller's
// bytes and is valid only as long as they are.
std::string_view Reader::Take(std::size_t size) {
    if (size > m_bytes.size())
        throw ProtocolError("the message ends too early");
    const std::string_view taken = m_bytes.substr(0, size);
    m_bytes.remove_prefix(size);
    return taken;
}

std::uint8_t Reader::U8() {
    return static_cast<std::uint8_t>(Take(1)[0]);
}

std::uint32_t Reader::U32() {
    const std::string_view bytes = Take(4);
    std::uint32_t value = 0;
    // Goes from the last byte to the first, so the first ends up lowest: 01 02 00 00 gives 0x0201,
    // which is 513. The unsigned char cast keeps bytes from 0x80 up from being sign-extended.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

std::uint64_t Reader::U64() {
    // Two statements, because the order of two calls within one expression is not fixed and the
    // low half comes first.
    const std::uint64_t low = U32();
    const std::uint64_t high = U32();
    return low | (high << 32);
}

std::string Reader::String() {
    const std::uint32_t size = U32();
    return std::string(Take(size));
}

Rect Reader::Rectangle() {
    Rect rect;
    rect.left = I32();
    rect.top = I32();
    rect.right = I32();
    rect.bottom = I32();
    return rect;
}

std::vector<std::uint32_t> Reader::U32List() {
    // Count compares the count with the bytes left before the vector is allocated, so a false one
    // throws instead of taking gigabytes.
    std::vector<std::uint32_t> values(Count(4));
    const std::string_view bytes = Take(4 * values.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::uint32_t& value : values) {
        value = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
                static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
        in += 4;
    }
    return values;
}

std::uint32_t Reader::Count(std::size_t itemSize) {
    const std::uint32_t count = U32();
    // Dividing cannot overflow as count * itemSize could: with 10 bytes left and items of 4, a
    // count of 2 passes and 3 throws. itemSize must not be 0.
    if (count > m_bytes.size() / itemSize)
        throw ProtocolError("a list is longer than its message");
    return count;
}

std::string FrameHeader(std::uint32_t size) {
    return Writer().U32(size).Take();
}

std::uint32_t FrameSize(const unsigned char* header) {
    return static_cast<std::uint32_t>(header[0]) | static_cast<std::uint32_t>(header[1]) << 8 |
           static_cast<std::uint32_t>(header[2]) << 16 |
           static_cast<std::uint32_t>(header[3]) << 24;
}

namespace {

std::string StatusOnly(Status status) {
    return Writer().U8(static_cast<std::uint8_t>(status)).Take();
}

Writer Ok() {
    Writer writer;
    writer.U8(static_cast<std::uint8_t>(Status::Ok));
    return writer;
}

// The answer to a well-formed request; throws ProtocolError for a malformed one.
std::string AnswerOrThrow(Desktop& desktop, Reader& request) {
    // A byte that matches no case leaves the switch and is answered with BadRequest at the end.
    const auto op = static_cast<Op>(request.U8());
    switch (op) {
    case Op::Hello: {
        if (request.U32() != ProtocolVersion)
            return Writer()
                .U8(static_cast<std::uint8_t>(Status::BadVersion))
                .U32(ProtocolVersion)
                .Take();
        return Ok().U32(ProtocolVersion).String(BridgeName).Take();
    }
    case Op::TopLevelWindows: {
        const std::vector<WindowId> windows = desktop.TopLevelWindows();
        Writer answer = Ok();
        answer.U32(static_cast<std::uint32_t>(windows.size()));
        for (const WindowId window : windows)
            answer.U64(window);
        return answer.Take();
    }
    case Op::WindowTitle:
        return Ok().String(desktop.WindowTitle(request.U64())).Take();
    case Op::WindowClass:
        return Ok().String(desktop.WindowClass(request.U64())).Take();
    case Op::IsWindow:
        return Ok().U8(desktop.IsWindow(request.U64()) ? 1 : 0).Take();
    case Op::IsShown:
        return Ok().U8(desktop.IsShown(request.U64()) ? 1 : 0).Take();
    case Op::FindWindowOfClass:
        return Ok().U64(desktop.FindWindowOfClass(request.String())).Take();
    case Op::FindChild: {
        // Read in statements of their own, since the order in which call arguments are evaluated
        // is not fixed.
        const WindowId parent = request.U64();
        const WindowId after = request.U64();
        return Ok().U64(desktop.FindChild(parent, after, request.String())).Take();
    }
    case Op::GetText: {
        const WindowId window = request.U64();
        // The answer must fit a frame: longer texts are cut as a smaller limit would cut them.
        const std::uint64_t limit = std::min<std::uint64_t>(request.U64(), MaxBodySize - 16);
        return Ok().String(desktop.GetText(window, static_cast<std::size_t>(limit))).Take();
    }
    case Op::ShowDropDown:
        desktop.ShowDropDown(request.U64());
        return Ok().Take();
    case Op::WindowRect: {
        const std::optional<Rect> rect = desktop.WindowRect(request.U64());
        // A rectangle is sent even when the window has none, so the answer is 18 bytes either way.
        return Ok().U8(rect ? 1 : 0).Rectangle(rect.value_or(Rect{})).Take();
    }
    case Op::CapturePixels: {
        const Rect area = request.Rectangle();
        // A negative extent counts as 0, and 64 bits hold the product of any two such ints.
        const std::uint64_t width = static_cast<std::uint64_t>(std::max(area.Width(), 0));
        const std::uint64_t height = static_cast<std::uint64_t>(std::max(area.Height(), 0));
        // At 4 bytes a pixel the limit is 16777212 pixels: 4096 x 4095 passes, 4096 x 4096 is
        // refused before anything is captured. The 16 bytes set aside cover the status byte and
        // the list's count.
        if (width * height > (MaxBodySize - 16) / 4)
            return StatusOnly(Status::TooLarge);
        return Ok().U32List(desktop.CapturePixels(area)).Take();
    }
    }
    return StatusOnly(Status::BadRequest);
}

bool ReadExactly(std::FILE* in, void* buffer, std::size_t size) {
    return size == 0 || std::fread(buffer, 1, size, in) == size;
}

} // namespace

std::string Answer(Desktop& desktop, std::string_view request) {
    Reader reader(request);
    try {
        std::string answer = AnswerOrThrow(desktop, reader);
        // Leftover bytes also make a request malformed. They are noticed after the operation has
        // run, so its answer is dropped.
        if (!reader.AtEnd())
            return StatusOnly(Status::BadRequest);
        return answer;
    } catch (const ProtocolError&) {
        return StatusOnly(Status::BadRequest);
    }
}

int Serve(Desktop& desktop, std::FILE* in, std::FILE* out) {
    std::string body;
    for (;;) {
        unsigned char header[4];
        const std::size_t got = std::fread(header, 1, sizeof header, in);
        // Input that ends between two frames is the normal end; 1 to 3 header bytes or a read
        // error return 1 below.
        if (got == 0 && std::feof(in))
            return 0;
        if (got != sizeof header)
            return 1;
        const std::uint32_t size = FrameSize(header);
        // Checked before the resize, so a wrong header cannot ask for up to 4 GiB.
        if (size > MaxBodySize)
            return 1;
        body.resize(size);
        if (!ReadExactly(in, body.data(), size))
            return 1;
        const std::string answer = Answer(desktop, body);
        const std::string frame = FrameHeader(static_cast<std::uint32_t>(answer.size()));
        // The flush matters because the client waits for this answer before its next request; left
        // in the buffer, it would stall both sides.
        if (std::fwrite(frame.data(), 1, frame.size(), out) != frame.size() ||
            std::fwrite(answer.data(), 1, answer.size(), out) != answer.size() ||
            std::fflush(out) != 0)
            return 1;
    }
}

} // namespace veltrano::platform::bridge
