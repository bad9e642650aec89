// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The program's single pseudo-random generator: clock-seeded at start-up, reseedable for tests.
#pragma once

#include <cstdint>

namespace vorlund {

// One draw: an integer from 0 to n - 1, every value equally likely. n <= 1 gives 0.
int Random(int n);

void SeedRandom(std::uint64_t seed);
void RandomizeFromClock();

} // namespace vorlund
