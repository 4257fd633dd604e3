/*
 * Stores lines in the order they were added and finds them by hash. Append puts a line's bytes, or
 * its index in m_long, into a record and enters the record's number in m_slots. Contains and
 * IndexOf go through Slot, which compares the lines themselves, so equal hashes do no harm.
 */
#include "db/LineList.h"

#include "db/TextHash.h"

#include <algorithm>
#include <cstring>

namespace veltrano::db {

std::string_view IndexedLineList::Line(std::size_t index) const {
    const Record& record = m_records[index];
    // Short records have sizes of 0 to 12, so 0xff cannot be mistaken for a length.
    if (record.size == LongLine) {
        std::uint32_t at = 0;
        std::memcpy(&at, record.text.data(), sizeof at);
        return m_long[at];
    }
    return {record.text.data(), record.size};
}

LineList IndexedLineList::Lines() const {
    LineList lines;
    lines.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i)
        lines.emplace_back(Line(i));
    return lines;
}

// Needs a table that is not empty and has a free slot, or the probing would never end; Append sees
// to both. The mask replaces a division because the size is a power of two.
std::size_t IndexedLineList::Slot(std::string_view line) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = TableHash(line) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = m_slots[slot];
        if (held == 0 || Line(held - 1) == line)
            return slot;
    }
}

bool IndexedLineList::Contains(std::string_view line) const {
    return !m_slots.empty() && m_slots[Slot(line)] != 0;
}

std::size_t IndexedLineList::IndexOf(std::string_view line) const {
    if (m_slots.empty())
        return std::string_view::npos;
    const std::uint32_t held = m_slots[Slot(line)];
    return held == 0 ? std::string_view::npos : held - 1;
}

void IndexedLineList::Grow() {
    // The slots are rebuilt from the records: the old table goes before the new one is made,
    // so that the two never take memory at once.
    const std::size_t size = std::max<std::size_t>(m_slots.size() * 2, 64);
    std::vector<std::uint32_t>().swap(m_slots);
    m_slots.assign(size, 0);
    for (std::uint32_t i = 0; i < m_records.size(); ++i)
        m_slots[Slot(Line(i))] = i + 1;
}

void IndexedLineList::Append(std::string_view line) {
    // Keeps the table at most 3/4 full: 64 slots take 48 lines, and the 49th doubles them to 128.
    if ((m_records.size() + 1) * 4 > m_slots.size() * 3)
        Grow();
    Record record;
    if (line.size() <= ShortLine) {
        std::memcpy(record.text.data(), line.data(), line.size());
        record.size = static_cast<std::uint8_t>(line.size());
    } else {
        const auto at = static_cast<std::uint32_t>(m_long.size());
        m_long.emplace_back(line);
        std::memcpy(record.text.data(), &at, sizeof at);
        record.size = LongLine;
    }
    const std::size_t slot = Slot(line);
    m_records.push_back(record);
    // A line added twice gets two records, and its slot then points to the later one.
    m_slots[slot] = static_cast<std::uint32_t>(m_records.size());
}

void IndexedLineList::Assign(const LineList& lines) {
    Clear();
    for (const std::string& line : lines)
        Append(line);
}

void IndexedLineList::Clear() {
    m_records = {};
    m_long = {};
    m_slots = {};
}

} // namespace veltrano::db
