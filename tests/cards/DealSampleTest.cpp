// A few thousand random deals over every room, deck, seat and window height: what the table
// renderer draws, the card reader reads.

#include "TableDeals.h"

namespace veltrano::cards::test {
namespace {

TEST(DealSample, TwelveDealsForEveryDeckSeatAndHeight) {
    constexpr int DealsPerSeat = 12;
    EXPECT_EQ(ReadRandomDeals(DealsPerSeat, 20240611), DeckCount * 2 * SeatCount * DealsPerSeat);
}

} // namespace
} // namespace veltrano::cards::test
