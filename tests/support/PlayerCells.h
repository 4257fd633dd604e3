#pragma once

#include "db/PlayerDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace veltrano::test {

// Reads "Header=value" cells ("Games=100 PF-Folds=70") naming `spelardata` columns by their
// header texts, and hands each column and value to `take`. An unknown header fails the test.
inline void ForEachPlayerCell(const std::string& cells,
                              const std::function<void(int column, std::string value)>& take) {
    db::DataTables headers;
    db::WriteHeaders(headers);
    std::istringstream in(cells);
    std::string cell;
    while (in >> cell) {
        const std::size_t eq = cell.find('=');
        int column = -1;
        for (int c = 1; c < db::PlayerColumnCount; ++c) {
            if (headers.spelardata.Cell(c, 0) == cell.substr(0, eq))
                column = c;
        }
        EXPECT_GE(column, 0) << "no column " << cell;
        if (column >= 0)
            take(column, cell.substr(eq + 1));
    }
}

} // namespace veltrano::test
