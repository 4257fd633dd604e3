#include "app/TextConversion.h"

#include <QList>

namespace veltrano::app {

namespace {

// Code points of the bytes 0x80 to 0x9F; the five the code page leaves undefined map to
// themselves.
constexpr char16_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString FromWindows1252(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        out.append(byte >= 0x80 && byte < 0xA0 ? QChar(High[byte - 0x80]) : QChar(byte));
    }
    return out;
}

std::string ToWindows1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t code : text.toUcs4()) {
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out.push_back(static_cast<char>(code));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            if (High[i] == code)
                byte = static_cast<char>(0x80 + i);
        }
        out.push_back(byte);
    }
    return out;
}

} // namespace veltrano::app
