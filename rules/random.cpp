// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// xoshiro256** seeded through splitmix64; draws are reduced without modulo bias (Lemire's method).
#include "random.h"

#include <chrono>

namespace vorlund {
namespace {

// Each draw advances these four words, so one seed fixes the whole sequence of results. They must
// not all be zero, since Next64 would then return 0 forever.
std::uint64_t State[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

std::uint64_t Next64()
{
    // The result and t both need State[1] as it was before the mixing below changes it.
    const std::uint64_t result = Rotl(State[1] * 5, 7) * 9;
    const std::uint64_t t = State[1] << 17;
    State[2] ^= State[0];
    State[3] ^= State[1];
    State[1] ^= State[2];
    State[0] ^= State[3];
    State[2] ^= t;
    State[3] = Rotl(State[3], 45);
    return result;
}

} // namespace

void SeedRandom(std::uint64_t seed)
{
    // SplitMix64 advances seed by reference, so each word gets a different value, even from seed
    // 0.
    for (std::uint64_t& word : State)
        word = SplitMix64(seed);
}

void RandomizeFromClock()
{
    SeedRandom(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
               ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int Random(int n)
{
    if (n <= 1)
        return 0;
    const auto range = static_cast<std::uint32_t>(n);
    // The product's high half is the result, its low half the remainder: n = 10 and a draw of
    // 0x80000000 give 5.
    std::uint64_t product = (Next64() >> 32) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // For n = 10 this is 6, so low values 0 to 5 are drawn again.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = (Next64() >> 32) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

} // namespace vorlund
