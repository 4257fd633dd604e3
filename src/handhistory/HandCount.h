#pragma once

#include "handhistory/HandHistory.h"

#include <string>

namespace veltrano::db {
struct DataTables;
}
namespace veltrano::history {
struct PlayersChart;
}

namespace veltrano::handhistory {

// The letter a site's hands are keyed by in games.dat.
char SiteKey(Site site);

enum class CountOutcome { Counted, Known, Skipped };

// Counts one hand read from a hand-history file into the player database, by the rules the
// dealer text is counted by (history::HandTally, history::CloseHand), and records its key, so
// that it is counted once whichever way it arrives. A hand already known is left alone; a
// play-money or tournament hand is skipped while `playmoney` is 0 (its reason then says which).
// A null chart leaves the players chart alone. The user's own row (row 1) takes the file's
// owner's name while it has none. Throws ConversionError when a counter is not a number.
CountOutcome CountHandHistory(db::DataTables& tables, const HandHistory& hand, int playmoney,
                              history::PlayersChart* chart, std::string* skipReason = nullptr);

} // namespace veltrano::handhistory
