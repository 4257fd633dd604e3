// The Windows programs' allocation functions, built into this test program alone: their block
// cache is plain C++ and behaves the same on every system.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

void* Take(std::size_t size) {
    return ::operator new(size);
}

TEST(LargeBlocks, AFreedLargeBlockServesTheNextRequestOfNearlyItsSize) {
    void* first = Take(2 * MiB);
    std::memset(first, 0xAB, 2 * MiB);
    ::operator delete(first);
    void* again = Take(2 * MiB - 4096);
    EXPECT_EQ(again, first) << "a request up to a quarter smaller reuses the kept block";
    ::operator delete(again);

    void* smaller = Take(MiB + 1);
    EXPECT_NE(smaller, first) << "a block far larger than asked for is not handed out";
    void* larger = Take(2 * MiB + 1);
    EXPECT_NE(larger, first) << "a kept block smaller than asked for is not handed out";
    std::memset(larger, 0xCD, 2 * MiB + 1);
    ::operator delete(smaller);
    ::operator delete(larger);
}

TEST(LargeBlocks, SmallBlocksAndEveryFormOfNewAndDeleteWork) {
    auto numbers = std::make_unique<int[]>(1000);
    numbers[999] = 7;
    EXPECT_EQ(numbers[999], 7);
    void* nothing = ::operator new(0);
    EXPECT_NE(nothing, nullptr);
    ::operator delete(nothing);
    void* quiet = ::operator new(3 * MiB, std::nothrow);
    ASSERT_NE(quiet, nullptr);
    ::operator delete(quiet, std::nothrow);
    EXPECT_EQ(::operator new(static_cast<std::size_t>(-1), std::nothrow), nullptr);
    EXPECT_THROW((void)::operator new(static_cast<std::size_t>(-1) / 2), std::bad_alloc);
}

TEST(LargeBlocks, TheKeptBlocksStayWithinTheirBound) {
    // Freeing far more than the cache keeps must neither fail nor keep them all: afterwards the
    // blocks still come back for requests of their size, and the program goes on.
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(Take(4 * MiB));
    for (void* block : blocks)
        ::operator delete(block);
    int reused = 0;
    std::vector<void*> again;
    for (int i = 0; i < 64; ++i) {
        again.push_back(Take(4 * MiB));
        reused += std::find(blocks.begin(), blocks.end(), again.back()) != blocks.end() ? 1 : 0;
    }
    for (void* block : again)
        ::operator delete(block);
    EXPECT_GE(reused, 1);
    EXPECT_LE(reused, 24) << "at most 96 MiB of 4 MiB blocks are kept";
}

} // namespace
