#pragma once

#include "db/PlayerDatabase.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace veltrano::db {

// journal.dat: every hand counted since the data files were last saved, one record a hand,
// appended and flushed as the hand is counted. A kill between two saves then loses at most the
// hand whose record was being written: the next start replays the records over the saved set
// and saves it. A record holds what the hand changed in the saved tables: its new lines of
// games.dat, the whole rows of players.dat it touched, and the players whose profit series got
// a point (the point is the row's profit, which the row brings back). Records whose games line
// is in games.dat already were saved before the journal could be emptied, and are passed over,
// so that no hand is counted twice.
inline constexpr std::string_view JournalFile = "journal.dat";

class HandJournal {
public:
    // What a replay did.
    struct Replayed {
        std::size_t hands = 0;   // records applied
        std::size_t skipped = 0; // records of hands the saved set holds already
        std::string trouble;     // why the replay stopped early; empty when it did not
    };

    // Replays the journal at `file` over tables loaded from the saved set. A record cut short
    // at the end (the hand being written at a kill) is left out. A record that does not fit
    // the tables ends the replay with `trouble` said; the records before it stay applied.
    static Replayed Replay(const std::filesystem::path& file, DataTables& tables);

    // Starts writing records into `file`, after those it holds, from the state of `tables`.
    // Throws FileError when it cannot be opened.
    void Open(const std::filesystem::path& file, const DataTables& tables);
    bool IsOpen() const { return m_out.is_open(); }

    // Appends the record of the hand just counted into `tables` and flushes it. Throws
    // FileError when it cannot be written.
    void Record(const DataTables& tables);

    // Empties the journal once the tables it describes are saved.
    void Clear(const DataTables& tables);
    // Stops writing (the file stays).
    void Close() { m_out.close(); }

private:
    void Mark(const DataTables& tables);

    std::filesystem::path m_file;
    std::ofstream m_out;
    // How long the games lists and the player table were at the last record.
    std::array<std::size_t, 3> m_games{};
    int m_playerRows = 0;
    std::string m_record;
};

// Writes the hand just counted into the tables' journal, when they have one.
inline void JournalHand(const DataTables& tables) {
    if (tables.journal != nullptr)
        tables.journal->Record(tables);
}

} // namespace veltrano::db
