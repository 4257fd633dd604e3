// The felt's marks laid out over the practice table's picture.

#include "sim/FeltLayout.h"

#include "cards/RoomGeometry.h"
#include "cards/TableRenderer.h"
#include "sim/PracticeGame.h"
#include "support/RoomFamilies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace veltrano::sim {
namespace {

using capture::RoomFamily;
using Kind = FeltMark::Kind;

// A full table in the middle of a street: everyone seated with a bet in front of him, the last
// seat on the button, the first asked to act.
FeltView FullTable(int seats) {
    FeltView felt;
    for (int s = 0; s < seats; ++s) {
        felt.seats.push_back({.name = "Player" + std::to_string(s),
                              .stack = 1000 + s,
                              .bet = 100 + s,
                              .folded = s % 3 == 2});
    }
    felt.pot = 12345;
    felt.button = seats - 1;
    felt.toAct = 0;
    return felt;
}

int PictureHeight(RoomFamily family) {
    return cards::GeometryOf(family).standardHeight;
}

std::vector<FeltMark> MarksAt(const FeltView& felt, RoomFamily family) {
    return FeltMarks(felt, family, true, cards::TableWidth, PictureHeight(family));
}

// At every family's table of every size each seated player has his plate, bet and (on the
// button) the button, and the hand its pot: every mark inside the picture, clear of the
// cards, the board, the action area and every other mark, so that what a reader reads of the
// picture stays as the client drew it.
TEST(FeltLayout, EveryMarkStandsClearOfTheCards) {
    for (const RoomFamily family : veltrano::test::RoomFamilies) {
        for (int seats = MinSeats; seats <= MaxSeats; ++seats) {
            SCOPED_TRACE(std::to_string(static_cast<int>(family)) + ", " + std::to_string(seats) +
                         " seats");
            const std::vector<FeltMark> marks = MarksAt(FullTable(seats), family);
            std::map<Kind, std::vector<int>> seatsOf;
            for (const FeltMark& mark : marks)
                seatsOf[mark.kind].push_back(mark.seat);
            std::vector<int> everyone(static_cast<std::size_t>(seats));
            for (int s = 0; s < seats; ++s)
                everyone[static_cast<std::size_t>(s)] = s;
            EXPECT_EQ(seatsOf[Kind::Plate], everyone);
            EXPECT_EQ(seatsOf[Kind::Bet], everyone);
            EXPECT_EQ(seatsOf[Kind::Button], std::vector<int>{seats - 1});
            EXPECT_EQ(seatsOf[Kind::Pot], std::vector<int>{-1});

            std::vector<platform::Rect> kept = {cards::ActionAreaBox(family)};
            for (int s = 0; s < seats; ++s)
                kept.push_back(cards::SeatCardsBox(family, s));
            for (int k = 0; k < cards::BoardCards; ++k)
                kept.push_back(cards::BoardCardBox(family, k));
            for (std::size_t i = 0; i < marks.size(); ++i) {
                const platform::Rect& box = marks[i].box;
                SCOPED_TRACE(marks[i].text);
                EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= cards::TableWidth &&
                            box.bottom <= PictureHeight(family) && box.Width() > 0 &&
                            box.Height() > 0);
                for (const platform::Rect& cards : kept)
                    EXPECT_FALSE(Overlaps(box, cards));
                for (std::size_t j = i + 1; j < marks.size(); ++j)
                    EXPECT_FALSE(Overlaps(box, marks[j].box)) << marks[j].text;
            }
        }
    }
}

// A seat's marks stay where they stood when others leave, and an empty seat shows nothing.
TEST(FeltLayout, MarksStayPutAsPlayersLeave) {
    for (const RoomFamily family : veltrano::test::RoomFamilies) {
        SCOPED_TRACE(static_cast<int>(family));
        const FeltView full = FullTable(MaxSeats);
        FeltView thinned = full;
        for (std::size_t s = 1; s < thinned.seats.size(); s += 2)
            thinned.seats[s] = FeltSeat{};
        const std::vector<FeltMark> before = MarksAt(full, family);
        const std::vector<FeltMark> after = MarksAt(thinned, family);
        std::vector<FeltMark> kept;
        std::ranges::copy_if(before, std::back_inserter(kept), [&](const FeltMark& mark) {
            return mark.seat < 0 ||
                   !thinned.seats[static_cast<std::size_t>(mark.seat)].name.empty();
        });
        EXPECT_EQ(after, kept);
    }
}

// What the marks say, in the table's money; a player out of the hand or asked to act is marked.
TEST(FeltLayout, MarksWriteTheTablesMoney) {
    FeltView felt;
    felt.seats = {
        {.name = "Ann", .stack = 40, .bet = 4}, {}, {.name = "Bob", .stack = 120, .folded = true}};
    felt.pot = 14;
    felt.button = 2;
    felt.toAct = 0;
    struct Case {
        bool dollar;
        const char* stack;
        const char* bet;
        const char* pot;
    };
    for (const Case& c : {Case{true, "$40", "$4", "Pot: $14"}, Case{false, "40", "4", "Pot: 14"}}) {
        SCOPED_TRACE(c.dollar);
        std::vector<FeltMark> marks = FeltMarks(
            felt, RoomFamily::Party, c.dollar, cards::TableWidth, PictureHeight(RoomFamily::Party));
        for (FeltMark& mark : marks)
            mark.box = {};
        const std::vector<FeltMark> expected = {
            {.kind = Kind::Plate, .seat = 0, .text = "Ann", .detail = c.stack, .toAct = true},
            {.kind = Kind::Bet, .seat = 0, .text = c.bet},
            {.kind = Kind::Plate,
             .seat = 2,
             .text = "Bob",
             .detail = c.dollar ? "$120" : "120",
             .folded = true},
            {.kind = Kind::Button, .seat = 2, .text = "D"},
            {.kind = Kind::Pot, .text = c.pot}};
        EXPECT_EQ(marks, expected);
    }
}

} // namespace
} // namespace veltrano::sim
