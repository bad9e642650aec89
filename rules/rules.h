// The whole rules engine: board and cell codes, shots, fleet placement and validation, the generator.
#pragma once

#include "board.h"
#include "fleet.h"
#include "random.h"
#include "shots.h"
