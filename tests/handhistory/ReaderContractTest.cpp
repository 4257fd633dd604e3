// What every format's reader promises for any text, checked on the texts that once broke it.

#include "handhistory/HistoryText.h"
#include "handhistory/Readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veltrano::handhistory::contract {
namespace {

// A hand that ends before it can be read is damaged at one of its own lines, its last.
TEST(Readers, HandCutShortIsDamagedAtItsLastLine) {
    struct Case {
        const char* what;
        HandReadFunction read;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        // Found by fuzz_pokerstars: a header alone; a header and a table line, and no seat.
        {"PokerStars without a table line", ReadPokerStarsHand,
         "PokerStars Game #39691267062:  Hold'em Limit ($0.25/$0.50 USD) - 2010/02/13 12:42:26 "
         "$13ET\n",
         "no table line"},

        {"PokerStars without seats", ReadPokerStarsHand,
         "PokerStars Game #45201040877: Tournament #280631121, $5.00+$0.50 USD Hold'em Limit - "
         "Level III (50/100) - 2010/06/07 16:14:48 ET\n"
         "Table '2806t ($0.25/$0.50 USD) - 231121 1' 9-max Seat #2 is010/02\n",
         "no seats"},
        {"Party of the lines before a banner alone", ReadPartyHand,
         "Game #10398176832 starts.\n\n#Game No : 10398176832\n", "not the start of a Party hand"},
        {"Full Tilt without seats", ReadFullTiltHand,
         "Full Tilt Poker Game #26865804439: Table Dickey - $5/$10 - Limit Hold'em - 19:21:30 ET "
         "- 2010/12/31\n",
         "no seats"},
        {"888 without its header", ReadPacificHand, "#Game No : 311161683\n",
         "the hand ends before its header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int lines = static_cast<int>(SplitLines(c.text).size());
        const ReadResult result = c.read(c.text, 25, {});
        EXPECT_EQ(result.status, ReadStatus::Damaged);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(result.line, 25 + lines - 1);
    }
}

// A line's player is the longest seated name that the separator follows, however many seated
// names the line starts with: names may hold blanks and colons and begin with one another.
TEST(Readers, TheLongestSeatedNameBeforeTheSeparatorIsThePlayer) {
    std::vector<Seat> seats;
    for (const char* name : {"Bob", "Bob: Jr", "Bo"})
        seats.push_back(Seat{.name = name});
    std::vector<Seat> many = seats;
    for (const char* name : {"B", "Bob:", "Bob: ", "Bob: J", "Bob: Jr collected",
                             "Bob: Jr:", "Bob: Jr: ", "Bob: Jr: f"})
        many.push_back(Seat{.name = name});
    // More seats than the first-byte index has bits for: every seat is tried.
    std::vector<Seat> crowd;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(Seat{.name = "Player " + std::to_string(i)});
    crowd.insert(crowd.end(), many.begin(), many.end());
    struct Case {
        const char* line;
        const char* separator;
        const char* player;
    };
    const Case cases[] = {
        {"Bob: folds", ": ", "Bob"},
        {"Bob: Jr: folds", ": ", "Bob: Jr"},
        {"Bob: Jr collected $5 from pot", " collected ", "Bob: Jr"},
        {"Bob collected $5 from pot", " collected ", "Bob"},
        {"Bob collected $5 from pot", ": ", ""},
        {"Bo: checks", ": ", "Bo"},
        {"Carl: folds", ": ", ""},
        {"", ": ", ""},
    };
    for (const std::vector<Seat>* table : {&seats, &many, &crowd}) {
        const SeatsByFirstByte index(*table);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.line) + " / " + c.separator);
            EXPECT_EQ(SeatNameAtStart(c.line, *table, c.separator), c.player);
            EXPECT_EQ(SeatNamesAtStart(c.line, index).Followed(c.separator), c.player);
        }
    }
}

} // namespace
} // namespace veltrano::handhistory::contract
