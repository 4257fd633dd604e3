#pragma once

#include "cli/TableReplay.h"
#include "db/PlayerDatabase.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "support/PlayerCells.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace veltrano::test {

// The fixture folder of the dealer-text transcripts.
inline std::string ReadHistoryFixture(const std::string& name) {
    std::ifstream in(std::string(VELTRANO_TEST_DATA) + "/history/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A whole `spelardata` row from its name, tag and "Header=value" cells; every other cell empty.
inline std::vector<std::string> PlayerRow(const std::string& tag, const std::string& name,
                                          const std::string& cells) {
    std::vector<std::string> row(db::PlayerColumnCount);
    row[db::ColTag] = tag;
    row[db::ColName] = name;
    ForEachPlayerCell(cells, [&](int column, std::string value) {
        row[static_cast<std::size_t>(column)] = std::move(value);
    });
    return row;
}

inline std::vector<std::string> RowOf(const db::TextGrid& grid, int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        cells.push_back(grid.Cell(c, row));
    return cells;
}

// A program over a fresh data folder and a simulated desktop, as the app runs it.
struct ProgramFixture : ::testing::Test {
    TempFolder folder;
    platform::SimulatedDesktop desktop;
    ScriptedPrompt prompt;
    program::Program program{folder.Path(), desktop, prompt};

    void SetUp() override { program::CreateProgram(program); }
};

} // namespace veltrano::test
