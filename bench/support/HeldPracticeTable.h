#pragma once

// A practice table on a simulated desktop, played until its dealer text holds a given number of
// lines and then held there: the table veltrano-practice --lines shows as real windows, built in
// the benchmark's own process.

#include "db/PlayerDatabase.h"
#include "platform/SimulatedDesktop.h"
#include "sim/PracticeTable.h"

#include <algorithm>
#include <cstddef>

namespace veltrano::bench {

class HeldPracticeTable {
public:
    // veltrano-practice's defaults: a Party table of six seats, seed 1, the big blind $2.
    explicit HeldPracticeTable(std::size_t lines)
        : m_table(m_desktop, m_data, Client(lines), sim::GameOptions{}) {
        // The computer plays every seat, so each step prints a line; the bound only keeps a
        // game that stopped from looping.
        for (std::size_t steps = 0; m_table.client().LinesShown() < lines && steps < 4 * lines;
             ++steps)
            m_table.Step();
    }

    platform::SimulatedDesktop& desktop() { return m_desktop; }
    std::size_t Lines() const { return m_table.client().LinesShown(); }

private:
    static sim::ClientOptions Client(std::size_t lines) {
        sim::ClientOptions client;
        client.keptLines = std::max(client.keptLines, lines);
        return client;
    }

    platform::SimulatedDesktop m_desktop;
    const db::DataTables m_data;
    sim::PracticeTable m_table;
};

} // namespace veltrano::bench
