#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace veltrano::cli {

// A fixed-size summary of durations in microseconds, from which percentiles are read however
// long the run: one bucket per microsecond below LinearLimit, then BucketsPerDoubling buckets
// per doubling up to about 18 minutes (longer durations share the last bucket). A percentile
// is reported as the middle of its bucket: within half a microsecond below LinearLimit and
// within 0.6 % above it.
class TickHistogram {
public:
    static constexpr std::size_t LinearLimit = 8192;
    static constexpr std::size_t BucketsPerDoubling = 64;
    static constexpr std::size_t Doublings = 17;
    static constexpr std::size_t Buckets = LinearLimit + BucketsPerDoubling * Doublings;

    // Counts one duration; negative and NaN durations count as 0.
    void Add(double micros) {
        ++m_counts[Bucket(micros)];
        ++m_count;
    }

    std::uint64_t Count() const { return m_count; }

    // The duration at rank floor(fraction * (Count() - 1)) of all durations in ascending order,
    // fraction in 0..1; 0 when nothing was counted.
    double Percentile(double fraction) const {
        if (m_count == 0)
            return 0;
        const auto rank = static_cast<std::uint64_t>(fraction * static_cast<double>(m_count - 1));
        std::uint64_t below = 0;
        for (std::size_t i = 0; i < Buckets; ++i) {
            below += m_counts[i];
            if (below > rank)
                return Middle(i);
        }
        return Middle(Buckets - 1);
    }

private:
    static std::size_t Bucket(double micros) {
        if (!(micros > 0))
            return 0;
        if (micros < static_cast<double>(LinearLimit))
            return static_cast<std::size_t>(micros);
        const double steps = std::log2(micros / static_cast<double>(LinearLimit)) *
                             static_cast<double>(BucketsPerDoubling);
        const double last = static_cast<double>(Buckets - LinearLimit - 1);
        return LinearLimit + static_cast<std::size_t>(std::min(steps, last));
    }

    static double Middle(std::size_t bucket) {
        if (bucket < LinearLimit)
            return static_cast<double>(bucket) + 0.5;
        const double steps = static_cast<double>(bucket - LinearLimit) + 0.5;
        return static_cast<double>(LinearLimit) *
               std::exp2(steps / static_cast<double>(BucketsPerDoubling));
    }

    std::array<std::uint64_t, Buckets> m_counts{};
    std::uint64_t m_count = 0;
};

} // namespace veltrano::cli
