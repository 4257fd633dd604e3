#pragma once

#include <string>
#include <string_view>

namespace veltrano::base {

// Text arithmetic with 1-based positions, as titles and dealer lines are cut.

// The position of the first occurrence of part in text; 0 when absent or part is empty.
inline int Pos(std::string_view part, std::string_view text) {
    if (part.empty())
        return 0;
    const std::size_t pos = text.find(part);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

// count characters from position start; a start below 1 counts from 1, a count below 1 or a
// start past the end gives nothing.
inline std::string_view Copy(std::string_view text, long long start, long long count) {
    if (start < 1)
        start = 1;
    if (count < 1 || start > static_cast<long long>(text.size()))
        return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

// The text without blanks and control characters at either end.
inline std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace veltrano::base
