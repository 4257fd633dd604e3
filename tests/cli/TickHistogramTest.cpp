/*
 * Checks a bucketed tick histogram against the plain way of reading percentiles. The same sample
 * goes to both sides: the histogram counts it tick by tick, while Exact sorts a copy and picks one
 * element. The two answers may differ only by what a bucket's width allows. A second test covers
 * an empty histogram and ticks outside the bucket range.
 */
#include "cli/TickHistogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace veltrano::cli {
namespace {

// The percentile as simulate read it from all its ticks: the element at that rank in order.
double Exact(std::vector<double> values, double fraction) {
    // The cast drops the fraction of the rank: two ticks at 0.99 give index 0, the smaller one.
    // The list must not be empty, as size() - 1 would wrap.
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

struct Sample {
    std::string name;
    std::vector<double> micros;
};

std::vector<Sample> Samples() {
    std::mt19937_64 random(7);
    std::vector<Sample> samples;
    samples.push_back({"one tick", {42.25}});
    samples.push_back({"two ticks", {3.0, 9000.0}});
    Sample quick{"quick ticks with a slow tail", {}};
    std::exponential_distribution<double> tail(1.0 / 300.0);
    // One tick in 50 is slow, 400 in all, so the 0.99 rank, index 19799, is sure to land among
    // values of 2000 or more.
    for (int i = 0; i < 20000; ++i)
        quick.micros.push_back(i % 50 == 0 ? 2000.0 + tail(random) * 20 : 80.0 + tail(random));
    samples.push_back(quick);
    Sample slow{"slow ticks, beyond the microsecond buckets", {}};
    std::uniform_real_distribution<double> wide(1000.0, 5'000'000.0);
    for (int i = 0; i < 5000; ++i)
        slow.micros.push_back(wide(random));
    samples.push_back(slow);
    Sample bounds{"bucket edges", {0.0, 1.0, 8191.0, 8191.999, 8192.0, 8192.0, 16384.0}};
    samples.push_back(bounds);
    return samples;
}

TEST(TickHistogram, PercentilesMatchTheSortedTicksWithinABucket) {
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        TickHistogram histogram;
        for (double micros : sample.micros)
            histogram.Add(micros);
        EXPECT_EQ(histogram.Count(), sample.micros.size());
        for (double fraction : {0.0, 0.5, 0.9, 0.99, 1.0}) {
            SCOPED_TRACE(fraction);
            const double exact = Exact(sample.micros, fraction);
            const double read = histogram.Percentile(fraction);
            // Below the limit the reading may be half a microsecond off, with 1e-9 for rounding.
            // Above it the allowance grows with the value: about 98 at 16384.
            if (exact < TickHistogram::LinearLimit)
                EXPECT_LE(std::abs(read - exact), 0.5 + 1e-9) << exact;
            else
                EXPECT_LE(std::abs(read - exact), 0.006 * exact) << exact;
        }
    }
}

TEST(TickHistogram, EmptyAndOutOfRangeTicks) {
    TickHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0);
    histogram.Add(-3);
    histogram.Add(std::nan(""));
    EXPECT_EQ(histogram.Count(), 2u);
    EXPECT_EQ(histogram.Percentile(1.0), 0.5) << "counted in the first bucket";
    // Beyond the last bucket: kept in it, reported as its middle, which is still hours.
    histogram.Add(1e15);
    EXPECT_GT(histogram.Percentile(1.0), 1e9);
    EXPECT_EQ(histogram.Percentile(0.0), 0.5);
}

} // namespace
} // namespace veltrano::cli
