/*
 * Collects runs of text and replaces a visible field only when its plain lines change.
 */
#include "play/AdviceView.h"

namespace veltrano::play {

void RichText::Add(std::string_view text, Colour colour, Font font) {
    m_runs.push_back({std::string(text), colour, font});
}

std::string RichText::Plain() const {
    std::string text;
    for (const TextRun& run : m_runs)
        text += run.text;
    return text;
}

// "a\n\nb\n" gives "a", "" and "b"; an empty text gives no lines.
std::vector<std::string> RichText::Lines() const {
    std::vector<std::string> lines;
    const std::string text = Plain();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void CopyIfChanged(const RichText& source, ShownText& target) {
    // A change of colour or font alone leaves the target and its write count as they are, and "a"
    // equals "a\n".
    if (source.Lines() == target.text.Lines())
        return;
    target.text = source;
    ++target.writes;
}

} // namespace veltrano::play
