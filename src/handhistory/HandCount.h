#pragma once

#include "handhistory/HandHistory.h"

#include <cstdint>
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

// Different: the hand's key is known, but the hand counted under it was another one (its
// players or actions differ); it is left alone.
enum class CountOutcome { Counted, Known, Different, Skipped };

// The hand's print (db::HandPrint): a hash of its seats and actions as read, the same for the
// same hand in any file of its site.
std::uint32_t HandHistoryPrint(const HandHistory& hand);

// Counts one hand read from a hand-history file into the player database, by the rules the
// dealer text is counted by (history::HandTally, history::CloseHand), and records its key, so
// that it is counted once whichever way it arrives. A hand already known is left alone (a
// different hand under a known key is named in `skipReason` as "PokerStars hand #123"); a
// play-money or tournament hand is skipped while `playmoney` is 0 (its reason then says which).
// A null chart leaves the players chart alone. The user's own row (row 1) takes the file's
// owner's name while it has none. Throws ConversionError when a counter is not a number.
CountOutcome CountHandHistory(db::DataTables& tables, const HandHistory& hand, int playmoney,
                              history::PlayersChart* chart, std::string* skipReason = nullptr);

} // namespace veltrano::handhistory
