#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::db {

// A plain list of text lines (the name lists, the games list).
using LineList = std::vector<std::string>;

// A line list that also knows, without a walk, whether it holds a line: used for the lists of
// hands already counted, which only ever grow and may hold millions of ids. A line of up to 12
// bytes (every game id and hand key) is kept in a 13-byte record beside a table of record
// numbers, about a fifth of the memory of a string and a hash node each; a longer line is kept
// as a string.
class IndexedLineList {
public:
    std::size_t Count() const { return m_records.size(); }
    // The line at `index` (below Count()), valid until the list changes.
    std::string_view Line(std::size_t index) const;
    // A copy of every line in order.
    LineList Lines() const;
    bool Contains(std::string_view line) const;
    // The index of `line`, or npos when it is not in the list.
    std::size_t IndexOf(std::string_view line) const;
    void Append(std::string_view line);
    void Assign(const LineList& lines);
    void Clear();

private:
    static constexpr std::size_t ShortLine = 12;
    static constexpr std::uint8_t LongLine = 0xff; // the record holds an index into m_long
    struct Record {
        std::array<char, ShortLine> text{};
        std::uint8_t size = 0;
    };
    // The slot holding line, or the empty slot where it would go.
    std::size_t Slot(std::string_view line) const;
    void Grow();

    std::deque<Record> m_records; // a deque: growing never copies the records
    std::vector<std::string> m_long;
    // Open addressing, linear probing: record number + 1 in each slot, 0 for an empty slot; the
    // table is a power of two in size and at most 3/4 full.
    std::vector<std::uint32_t> m_slots;
};

} // namespace veltrano::db
