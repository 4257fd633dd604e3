#pragma once

#include "platform/Desktop.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The bridge's protocol: one request at a time over a byte stream, answered before the next.
// Every message is a frame: its body's length as 4 bytes little-endian, then the body. A request
// body is the operation's byte and its arguments; an answer body is a status byte and, when the
// status is Ok, the results. Numbers are little-endian (u32, u64, i32 as u32); a string is its
// length as u32 and its bytes, so any byte, zero included, passes; a list is its count as u32 and
// its items. The first request of a session is Hello with the client's version.
namespace veltrano::platform::bridge {

inline constexpr std::uint32_t ProtocolVersion = 1;
// The largest body either side sends or accepts: room for a 16 MiB text or 16 Mi pixels.
inline constexpr std::uint32_t MaxBodySize = 64u << 20;
// What the bridge names itself in its answer to Hello.
inline constexpr std::string_view BridgeName = "veltrano-bridge";

enum class Op : std::uint8_t {
    Hello = 1,             // u32 version -> u32 version, string name
    TopLevelWindows = 2,   // -> list of u64
    WindowTitle = 3,       // u64 -> string
    WindowClass = 4,       // u64 -> string
    IsWindow = 5,          // u64 -> u8
    IsShown = 6,           // u64 -> u8
    FindWindowOfClass = 7, // string -> u64
    FindChild = 8,         // u64 parent, u64 after, string -> u64
    GetText = 9,           // u64, u64 limit -> string
    ShowDropDown = 10,     // u64 -> nothing
    WindowRect = 11,       // u64 -> u8 present, i32 left, top, right, bottom
    CapturePixels = 12,    // i32 left, top, right, bottom -> list of u32
};

enum class Status : std::uint8_t {
    Ok = 0,
    BadRequest = 1, // the body could not be read, or its operation is unknown
    BadVersion = 2, // Hello with a version the bridge does not speak; u32 its own follows
    TooLarge = 3,   // the answer would not fit a frame
};

// A malformed body or frame.
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds a body.
class Writer {
public:
    Writer& U8(std::uint8_t value);
    Writer& U32(std::uint32_t value);
    Writer& U64(std::uint64_t value);
    Writer& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    Writer& String(std::string_view text);
    Writer& Rectangle(const Rect& rect);
    // A list of u32 values (pixels), written in one pass.
    Writer& U32List(const std::vector<std::uint32_t>& values);
    const std::string& Bytes() const { return m_bytes; }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads a body from the front; throws ProtocolError when it runs short.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    std::uint8_t U8();
    std::uint32_t U32();
    std::uint64_t U64();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::string String();
    Rect Rectangle();
    std::vector<std::uint32_t> U32List();
    // A list's count, checked against the bytes left for items of itemSize bytes each.
    std::uint32_t Count(std::size_t itemSize);
    bool AtEnd() const { return m_bytes.empty(); }

private:
    std::string_view Take(std::size_t size);
    std::string_view m_bytes;
};

// The answer body to one request body, read from the desktop.
std::string Answer(Desktop& desktop, std::string_view request);

// Serves requests from `in` and answers on `out` until `in` ends: the bridge's main loop. Returns
// 0 at the end of the input, 1 when a frame is broken (it cannot go on after that).
int Serve(Desktop& desktop, std::FILE* in, std::FILE* out);

// The 4-byte header of a frame with a body of `size` bytes.
std::string FrameHeader(std::uint32_t size);
// The body size a 4-byte frame header announces.
std::uint32_t FrameSize(const unsigned char* header);

} // namespace veltrano::platform::bridge
