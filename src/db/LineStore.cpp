#include "db/LineStore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace veltrano::db {

namespace {

// True when one of the eight bytes at p is a CR or an LF (the bytes that hold a zero byte after
// an exclusive or with the byte sought are found all at once).
bool HasLineBreak(const char* p) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t Highs = 0x8080808080808080ull;
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t lf = word ^ (Ones * '\n');
    const std::uint64_t cr = word ^ (Ones * '\r');
    return (((lf - Ones) & ~lf) | ((cr - Ones) & ~cr)) & Highs;
}

} // namespace

void LineStore::Clear() {
    m_text.clear();
    m_lines.clear();
    m_edited.clear();
    m_rewritten.clear();
    m_oneText = false;
}

namespace {

// The text up to its first zero byte.
std::string_view UpToZero(std::string_view text) {
    if (const void* zero = std::memchr(text.data(), 0, text.size()))
        return text.substr(0,
                           static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()));
    return text;
}

} // namespace

void LineStore::AddText(std::string_view text) {
    const bool empty = m_lines.empty();
    text = UpToZero(text);
    const std::size_t base = m_text.size();
    m_text.append(text);
    SplitFrom(base);
    m_oneText = empty;
}

void LineStore::ReplaceText(std::string_view text) {
    const std::size_t old = m_text.size();
    if (!m_oneText || text.size() < old ||
        (old > 0 && std::memcmp(text.data(), m_text.data(), old) != 0)) {
        Clear();
        AddText(text);
        return;
    }
    // Rewritten lines read as the text has them again.
    for (const auto& [index, original] : m_rewritten)
        m_lines[index] = original;
    m_rewritten.clear();
    m_edited.clear();
    // The earlier text holds no zero byte, so one can only come in the part after it.
    text = text.substr(0, old + UpToZero(text.substr(old)).size());
    // The earlier text's last line may go on, and a CR that ended it may turn out to be the
    // first half of a CR LF: both are split again.
    std::size_t drop = 1;
    if (old > 0 && m_text[old - 1] == '\r' && m_lines.size() >= 2)
        drop = 2;
    const std::size_t from = m_lines[m_lines.size() - drop].start;
    m_lines.resize(m_lines.size() - drop);
    m_text.append(text.substr(old));
    SplitFrom(from);
}

void LineStore::SplitFrom(std::size_t from) {
    const char* const data = m_text.data() + from;
    const std::size_t size = m_text.size() - from;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < size) {
        // Eight bytes at a time while they hold no line break; then byte by byte to the break
        // among them (or to the end of the text).
        if (i + 8 <= size && !HasLineBreak(data + i)) {
            i += 8;
            continue;
        }
        const std::size_t end = std::min(size, i + 8);
        while (i < end && data[i] != '\n' && data[i] != '\r')
            ++i;
        if (i == end)
            continue;
        m_lines.push_back({0, static_cast<std::uint32_t>(i - start), from + start});
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = ++i;
    }
    m_lines.push_back({0, static_cast<std::uint32_t>(size - start), from + start});
}

void LineStore::AddLine(std::string_view line) {
    const std::size_t base = m_text.size();
    m_text.append(line);
    m_lines.push_back({0, static_cast<std::uint32_t>(line.size()), base});
    m_oneText = false;
}

std::string_view LineStore::Line(std::size_t index) const {
    if (index >= m_lines.size())
        return {};
    const Span& span = m_lines[index];
    const std::string& owner = span.owner == 0 ? m_text : m_edited[span.owner - 1];
    return std::string_view(owner).substr(span.start, span.length);
}

void LineStore::SetLine(std::size_t index, std::string_view text) {
    if (index >= m_lines.size())
        return;
    Span& span = m_lines[index];
    if (span.owner == 0) {
        m_rewritten.emplace_back(index, span);
        m_edited.emplace_back(text);
        span.owner = static_cast<std::uint32_t>(m_edited.size());
    } else {
        m_edited[span.owner - 1].assign(text);
    }
    span.start = 0;
    span.length = static_cast<std::uint32_t>(text.size());
}

std::string LineStore::Text() const {
    std::string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            out += "\r\n";
        out += Line(i);
    }
    return out;
}

} // namespace veltrano::db
