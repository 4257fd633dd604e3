#include "db/LineList.h"

namespace veltrano::db {

void IndexedLineList::Append(std::string line) {
    m_set.insert(line);
    m_lines.push_back(std::move(line));
}

void IndexedLineList::Assign(LineList lines) {
    m_lines = std::move(lines);
    m_set.clear();
    m_set.insert(m_lines.begin(), m_lines.end());
}

void IndexedLineList::Clear() {
    m_lines.clear();
    m_set.clear();
}

} // namespace veltrano::db
