// Round Fillet's and Reverse Round Fillet's options (tools 10, 11; one record each): free,
// snapped or fixed radius, and the radius of the last step. Lengths in points. Reset at every
// start-up.
#pragma once

#include "AITypes.h"

struct RoundCornerParams {
    ai::int16 opeStyle;  // 0 free, 1 snapped to snapSize, 2 fixed fixedRadius; any other acts as free
    AIReal snapSize;     // snap step of the radius
    AIReal fixedRadius;  // radius of the fixed style
    AIReal curRadius;    // radius of the last successful step (readout; Option at mouse-up keeps it)
};

constexpr ai::int16 kRoundCornerFree = 0;
constexpr ai::int16 kRoundCornerSnapped = 1;
constexpr ai::int16 kRoundCornerFixed = 2;

constexpr ai::int16 kRoundCornerDefaultOpeStyle = kRoundCornerFree;
constexpr AIReal kRoundCornerDefaultSnapSize = AIReal(20);
constexpr AIReal kRoundCornerDefaultFixedRadius = AIReal(50);

constexpr double kRoundCornerMinSnapSize = 0.0;
constexpr double kRoundCornerMaxSnapSize = 4000.0;
constexpr double kRoundCornerMinFixedRadius = 0.0;
constexpr double kRoundCornerMaxFixedRadius = 16383.0; // the host's largest coordinate span
