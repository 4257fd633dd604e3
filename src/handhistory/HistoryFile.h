#pragma once

#include "handhistory/HandHistory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano::handhistory {

// One hand's text cut from a file, with the line and byte offset it starts at.
struct HandText {
    std::string_view text; // from the hand's first line to the next hand's (or the end)
    int firstLine = 0;     // 1-based
    std::uint64_t end = 0; // the byte of the file just past the hand's text
    bool complete = false; // followed by another hand, or by a blank line after its text
    int nextLine = 0;      // the line at `end`
    // The text's lines, split at "\n" without their line ends, valid as long as the text.
    std::span<const std::string_view> lines;
};

// Cuts a hand-history file into hands as it is read, block by block, so that a file of any size
// is read in little memory: lines are cut from the file's bytes and decoded one by one (UTF-8
// with or without its mark, UTF-16 LE with or without it, CRLF or LF), so that every hand knows
// the byte of the file where it ends. The site is told by the first hand start. A hand is
// complete when the next hand has begun or a blank line follows it; the last hand of a file
// that ends in its middle (still being written, or cut) is handed out as incomplete.
class HistoryFile {
public:
    // Opens the file at a byte offset where a hand (or the blank lines before it) starts, that
    // offset being on line `firstLine`. Throws FileError when it cannot be opened.
    explicit HistoryFile(const std::filesystem::path& path, std::uint64_t offset = 0,
                         int firstLine = 1);

    // The site, once the first hand start has been read; nothing for a file of no known format.
    std::optional<Site> site() const { return m_site; }

    // The next hand, or nothing at the end of the file. The text stays valid until the next
    // call. Throws FileError when the file cannot be read.
    std::optional<HandText> Next();

    // Bytes of the file read so far and its size when opened.
    std::uint64_t BytesRead() const { return m_offset; }
    std::uint64_t Size() const { return m_size; }

private:
    struct Line {
        // Decoded, without its line end: a view of the block read, or of `decoded` for a line
        // that needed decoding; valid until the next line is read.
        std::string_view text;
        std::string decoded;
        std::uint64_t end = 0; // the file offset past its line end
        // Where the line lies in the buffer: from `start` to `next` (past its line end). Its
        // text is those bytes, bar the line feed, unless it had to be decoded.
        std::size_t start = 0;
        std::size_t next = 0;
        bool inPlace = false;
    };
    // Reads the next line into `line`; false at the end of the file.
    bool NextLine(Line& line);
    bool Fill();

    std::filesystem::path m_path;
    std::ifstream m_in;
    std::uint64_t m_size = 0;
    std::uint64_t m_offset = 0; // file offset of Buffer()[m_pos]
    bool m_utf16 = false;
    bool m_eof = false;
    // The bytes read and not yet handed out: the first m_filled bytes of m_storage.
    std::string m_storage;
    std::size_t m_filled = 0;
    std::string_view Buffer() const { return {m_storage.data(), m_filled}; }
    bool m_anyCr = false; // a CR has been read: lines are looked at for one
    std::size_t m_pos = 0;
    std::optional<Site> m_site;
    int m_line = 1; // the line number of the next line
    // A hand start read ahead, which opens the next hand: its text, end and line.
    // Starts a hand with a line, or adds one to it.
    void BeginHand(const Line& line);
    void AddToHand(const Line& line);
    std::string_view HandSoFar() const;
    std::span<const std::string_view> HandLines();

    // The first line of the next hand, read already: decoded, or where it lies in the buffer.
    std::optional<std::string> m_ahead;
    std::optional<Line> m_aheadInPlace;
    std::uint64_t m_aheadEnd = 0;
    int m_aheadLine = 0;
    Line m_lineBuffer;
    // The hand being read or handed out last: most hands are read where they lie in the buffer
    // (from m_handStart to m_handEnd, kept there by Fill), the rest are copied into m_hand.
    std::string m_hand;
    bool m_handInPlace = false;
    bool m_handOpen = false; // a hand is being read
    std::size_t m_handStart = 0;
    std::size_t m_handEnd = 0;
    // The hand's lines as (offset from its first byte, length), and as views once handed out.
    std::vector<std::pair<std::size_t, std::size_t>> m_lineSpans;
    std::vector<std::string_view> m_lineViews;
};

} // namespace veltrano::handhistory
