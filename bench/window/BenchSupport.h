// What the window benchmarks share: percentiles of samples.
#pragma once

#include <algorithm>
#include <vector>

namespace vorlund::bench {

// The sample at the given fraction (0..1) of the sorted samples, nearest rank.
inline double Percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

} // namespace vorlund::bench
