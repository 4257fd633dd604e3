#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano::db {

// A list of text lines filled from one text at a time, kept as one buffer and the places of its
// lines so that refilling it with a large text allocates nothing once warmed up. Lines can be
// rewritten one by one. Lines are indexed from 0 (the first line).
class LineStore {
public:
    // Empties the store.
    void Clear();
    // Adds a text as lines: every CR LF, lone LF and lone CR ends a line, and the text after
    // the last break, even an empty one, is a line too. So "a\r\nb\r\n" adds "a", "b" and "".
    // The text ends at its first zero byte.
    void AddText(std::string_view text);
    // Adds one line as it is.
    void AddLine(std::string_view line);
    // Holds the lines of text alone, as Clear() and AddText(text) would. When the store holds
    // the lines of one earlier text (rewritten lines or not) and text begins with that text (a
    // control that only grew), the lines before the earlier text's last one are kept, those
    // rewritten read as the text has them again, and only the rest is split.
    void ReplaceText(std::string_view text);

    std::size_t Count() const { return m_lines.size(); }
    // The line at index; empty text for an index outside the store.
    std::string_view Line(std::size_t index) const;
    // Rewrites the line at index; an index outside the store is ignored.
    void SetLine(std::size_t index, std::string_view text);

    // All lines joined with CR LF, as a text control would show them.
    std::string Text() const;

private:
    struct Span {
        std::uint32_t owner; // 0: m_text, otherwise 1 + index into m_edited
        std::uint32_t length;
        std::size_t start;
    };

    // Splits m_text from position `from` to its end into lines.
    void SplitFrom(std::size_t from);

    std::string m_text;
    std::vector<Span> m_lines;
    std::deque<std::string> m_edited;
    std::vector<std::pair<std::size_t, Span>> m_rewritten; // each rewritten line as it was
    bool m_oneText = false; // the lines are those of one AddText into an empty store, some
                            // maybe rewritten since
};

} // namespace veltrano::db
