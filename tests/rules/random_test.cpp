// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The shared generator: range, rough uniformity, and reproducibility under a seed.
#include "rules/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlund {
namespace {

TEST(Random, StaysInItsRange)
{
    SeedRandom(11);
    for (const int n : {1, 2, 3, 7, 10, 100, 1 << 20, 2147483647}) {
        for (int i = 0; i < 20000; ++i) {
            const int value = Random(n);
            ASSERT_GE(value, 0) << "n = " << n;
            ASSERT_LT(value, n) << "n = " << n;
        }
    }
}

// Pearson's statistic over the buckets; with a fixed seed the result is fixed, and the bounds sit
// far in the tail (p < 1e-6) so only a biased or broken generator fails.
double ChiSquare(const std::vector<long>& counts, double expected)
{
    double sum = 0;
    for (long count : counts) {
        const double off = static_cast<double>(count) - expected;
        sum += off * off / expected;
    }
    return sum;
}

TEST(Random, IsRoughlyUniform)
{
    const struct {
        int n;
        double bound; // for n - 1 degrees of freedom
    } cases[] = {{2, 24.0}, {3, 28.0}, {10, 45.0}, {7, 40.0}};
    for (const auto& c : cases) {
        SeedRandom(2024 + c.n);
        const long draws = 20000L * c.n;
        std::vector<long> counts(c.n);
        for (long i = 0; i < draws; ++i)
            ++counts[Random(c.n)];
        EXPECT_LT(ChiSquare(counts, 20000.0), c.bound) << "n = " << c.n;
        for (long count : counts)
            EXPECT_NEAR(static_cast<double>(count), 20000, 1000) << "n = " << c.n;
    }
}

// The targeting draws a column and then a row: consecutive draws must cover the 100 cells evenly.
TEST(Random, ConsecutiveDrawsCoverAllPairs)
{
    SeedRandom(5);
    std::vector<long> counts(100);
    for (int i = 0; i < 200000; ++i) {
        const int column = Random(10);
        const int row = Random(10);
        ++counts[column * 10 + row];
    }
    EXPECT_LT(ChiSquare(counts, 2000.0), 180.0); // 99 degrees of freedom
}

TEST(Random, SeedFixesTheSequence)
{
    auto sequence = [](std::uint64_t seed) {
        SeedRandom(seed);
        std::vector<int> values;
        for (int i = 0; i < 1000; ++i)
            values.push_back(Random(i % 2 == 0 ? 10 : 2));
        return values;
    };
    EXPECT_EQ(sequence(42), sequence(42));
    EXPECT_EQ(sequence(0), sequence(0));
    EXPECT_NE(sequence(42), sequence(43));
    EXPECT_NE(sequence(0), sequence(1));
}

} // namespace
} // namespace vorlund
