#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace veltrano::db {

// A plain list of text lines (the name lists, the games list).
using LineList = std::vector<std::string>;

// A line list that also knows, without a walk, whether it holds a line: used for the list of
// hands already counted, which only ever grows.
class IndexedLineList {
public:
    const LineList& Lines() const { return m_lines; }
    std::size_t Count() const { return m_lines.size(); }
    bool Contains(std::string_view line) const { return m_set.contains(line); }
    void Append(std::string line);
    void Assign(LineList lines);
    void Clear();

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    LineList m_lines;
    std::unordered_set<std::string, TextHash, std::equal_to<>> m_set;
};

} // namespace veltrano::db
