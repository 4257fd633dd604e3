#include "handhistory/HistoryFile.h"

#include "base/Errors.h"
#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"

#include <algorithm>
#include <cstring>

namespace veltrano::handhistory {

namespace {

constexpr std::size_t BlockSize = 1 << 17;

} // namespace

HistoryFile::HistoryFile(const std::filesystem::path& path, std::uint64_t offset, int firstLine)
    : m_path(path), m_line(firstLine) {
    m_in.open(path, std::ios::binary);
    if (!m_in)
        throw FileError(path.string() + ": cannot be opened");
    m_in.seekg(0, std::ios::end);
    m_size = static_cast<std::uint64_t>(m_in.tellg());
    m_in.seekg(0);
    // The encoding is told by the file's first bytes, wherever reading starts.
    std::string head(std::min<std::uint64_t>(m_size, 64 * 1024), '\0');
    m_in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // And the site by its first hands: Party's hands open with a line of 888's wording.
    m_site = DetectSite(DecodeHistoryText(head));
    const std::size_t odd = std::min<std::size_t>(head.size(), 200) & ~std::size_t{1};
    std::size_t zeros = 0;
    for (std::size_t i = 1; i < odd; i += 2)
        zeros += head[i] == '\0' ? 1 : 0;
    m_utf16 = head.starts_with("\xFF\xFE") || (odd >= 4 && zeros * 4 >= odd);
    std::uint64_t start = offset;
    if (offset == 0) {
        if (head.starts_with("\xEF\xBB\xBF"))
            start = 3;
        else if (head.starts_with("\xFF\xFE"))
            start = 2;
    }
    m_in.clear();
    m_in.seekg(static_cast<std::streamoff>(std::min(start, m_size)));
    m_offset = std::min(start, m_size);
}

bool HistoryFile::Fill() {
    if (m_eof)
        return false;
    // The hand being read stays where it is in the buffer: only what lies before it goes.
    const std::size_t drop = m_handOpen && m_handInPlace ? std::min(m_pos, m_handStart) : m_pos;
    std::memmove(m_storage.data(), m_storage.data() + drop, m_filled - drop);
    m_filled -= drop;
    m_pos -= drop;
    if (m_handOpen && m_handInPlace) {
        m_handStart -= drop;
        m_handEnd -= drop;
    }
    // The storage only grows: a block is read into room that is there already.
    const std::size_t had = m_filled;
    if (m_storage.size() < had + BlockSize)
        m_storage.resize(had + BlockSize);
    m_in.read(m_storage.data() + had, static_cast<std::streamsize>(BlockSize));
    const auto got = static_cast<std::size_t>(m_in.gcount());
    m_filled = had + got;
    // Most files hold no CR at all: then no line needs a look for one. Once one is seen, every
    // line is looked at.
    m_anyCr = m_anyCr || Buffer().substr(had).find('\r') != std::string_view::npos;
    if (got < BlockSize) {
        if (m_in.bad())
            throw FileError(m_path.string() + ": cannot be read");
        m_eof = true;
    }
    return got > 0;
}

bool HistoryFile::NextLine(Line& line) {
    const std::size_t unit = m_utf16 ? 2 : 1;
    std::size_t end = std::string::npos;
    for (;;) {
        std::size_t from = m_pos;
        while (true) {
            end = Buffer().find('\n', from);
            if (end == std::string::npos || !m_utf16)
                break;
            // In UTF-16 a line end is the unit "\n\0" at an even distance from the line start.
            if ((end - m_pos) % 2 == 0 && end + 1 < m_filled && m_storage[end + 1] == '\0')
                break;
            if ((end - m_pos) % 2 == 0 && end + 1 >= m_filled) {
                end = std::string::npos; // its second byte is not read yet
                break;
            }
            from = end + 1;
        }
        if (end != std::string::npos || m_eof)
            break;
        if (!Fill() && m_eof)
            break;
    }
    if (m_pos >= m_filled && end == std::string::npos)
        return false;
    std::string_view raw;
    const bool ended = end != std::string::npos;
    line.start = m_pos;
    if (!ended) {
        raw = Buffer().substr(m_pos);
        m_pos = m_filled;
    } else {
        raw = std::string_view(m_storage.data() + m_pos, end - m_pos); // end lies in the buffer
        m_pos = end + unit;
    }
    m_offset += raw.size() + (ended ? unit : 0);
    line.end = m_offset;
    line.next = m_pos;
    line.inPlace = false;
    if (m_utf16) {
        line.decoded = DecodeHistoryText("\xFF\xFE" + std::string(raw));
        line.text = line.decoded;
    } else if (!m_anyCr || raw.find('\r') == std::string_view::npos) {
        line.text = raw; // the common line: read where it lies in the block
        line.inPlace = true;
    } else {
        line.decoded = DecodeHistoryText(raw);
        line.text = line.decoded;
    }
    while (!line.text.empty() && (line.text.back() == '\n' || line.text.back() == '\r'))
        line.text.remove_suffix(1);
    return true;
}

void HistoryFile::BeginHand(const Line& line) {
    m_hand.clear();
    m_handOpen = true;
    m_handInPlace = line.inPlace;
    m_handStart = m_handEnd = line.start;
    m_lineSpans.clear();
    AddToHand(line);
}

void HistoryFile::AddToHand(const Line& line) {
    if (m_handInPlace && line.inPlace && line.start == m_handEnd) {
        m_lineSpans.emplace_back(line.start - m_handStart, line.text.size());
        m_handEnd = line.next;
        return;
    }
    if (m_handInPlace) {
        m_hand.assign(Buffer().substr(m_handStart, m_handEnd - m_handStart));
        m_handInPlace = false;
    }
    // A decoded line may hold a line feed of its own (a lone CR made one): it makes two lines.
    std::size_t at = m_hand.size();
    for (std::size_t end = line.text.find('\n'); end != std::string_view::npos;
         end = line.text.find('\n', end + 1)) {
        const std::size_t next = m_hand.size() + end + 1;
        m_lineSpans.emplace_back(at, next - 1 - at);
        at = next;
    }
    m_lineSpans.emplace_back(at, m_hand.size() + line.text.size() - at);
    m_hand += line.text;
    m_hand += '\n';
}

std::span<const std::string_view> HistoryFile::HandLines() {
    const std::string_view text = HandSoFar();
    m_lineViews.clear();
    for (const auto& [offset, length] : m_lineSpans)
        m_lineViews.push_back(text.substr(offset, length));
    return m_lineViews;
}

std::string_view HistoryFile::HandSoFar() const {
    if (m_handInPlace)
        return Buffer().substr(m_handStart, m_handEnd - m_handStart);
    return m_hand;
}

std::optional<HandText> HistoryFile::Next() {
    int firstLine = 0;
    bool started = false;
    bool blankAfter = false;
    std::uint64_t end = m_offset;
    m_handOpen = false;
    if (m_aheadInPlace) {
        BeginHand(*m_aheadInPlace);
        firstLine = m_aheadLine;
        end = m_aheadEnd;
        started = true;
        m_aheadInPlace.reset();
    } else if (m_ahead) {
        Line ahead;
        ahead.text = *m_ahead;
        BeginHand(ahead);
        firstLine = m_aheadLine;
        end = m_aheadEnd;
        started = true;
        m_ahead.reset();
    }
    Line& line = m_lineBuffer;
    while (NextLine(line)) {
        const int number = m_line++;
        const std::string_view text = Trim(line.text);
        if (!m_site && !text.empty()) {
            if (const auto site = DetectSite(text))
                m_site = site;
        }
        const bool start = m_site && !text.empty() && IsHandStart(*m_site, text);
        if (start && started) {
            if (line.inPlace)
                m_aheadInPlace = line;
            else
                m_ahead.emplace(line.text);
            m_aheadEnd = line.end;
            m_aheadLine = number;
            m_handOpen = false;
            return HandText{HandSoFar(), firstLine, end, true, number, HandLines()};
        }
        if (start) {
            started = true;
            firstLine = number;
            BeginHand(line); // lines before the first start belong to no hand
        } else if (started) {
            AddToHand(line);
        }
        if (!started) {
            end = line.end;
            continue;
        }
        // A blank line ends the hand unless text that starts no hand follows it.
        blankAfter = text.empty();
        end = line.end;
    }
    m_handOpen = false;
    if (!started)
        return std::nullopt;
    return HandText{HandSoFar(), firstLine, end, blankAfter, m_line, HandLines()};
}

} // namespace veltrano::handhistory
