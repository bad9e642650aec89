// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vorlund developers
// The whole rules engine: board and cell codes, shots, fleet placement and validation, the generator.
#pragma once

#include "board.h"
#include "fleet.h"
#include "random.h"
#include "shots.h"
