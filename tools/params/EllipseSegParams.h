// Semi Ovalization's options (tool 7): free, snapped or fixed handle ratio, and the ratio of the
// last step for the readout. Ratios are fractions (1 = 100 %). Reset at every start-up.
#pragma once

#include "AITypes.h"

#include "tools/params/ParamUnits.h"

struct EllipseSegParams {
    ai::int16 opeStyle;  // 0 free, 1 snapped to snapHRaitio, 2 (and any other) fixed fixedHRaitio
    AIReal snapHRaitio;  // ratio step of the snapped style
    AIReal fixedHRaitio; // ratio of the fixed style; its sign chooses the side
    AIReal curHRaitio;   // readout: ratio of the last step
};

constexpr ai::int16 kEllipseSegFree = 0;
constexpr ai::int16 kEllipseSegSnapped = 1;
constexpr ai::int16 kEllipseSegFixed = 2;

constexpr ai::int16 kEllipseSegDefaultOpeStyle = kEllipseSegFree;
constexpr AIReal kEllipseSegDefaultSnapRatio = AIReal(0.2);
constexpr AIReal kEllipseSegDefaultFixedRatio = AIReal(1.0);

// Panel limits, typed as percentages.
constexpr double kEllipseSegMinSnapPercent = 0.0;
constexpr double kEllipseSegMaxSnapPercent = 4000.0;
constexpr double kEllipseSegMinFixedPercent = -4000.0;
constexpr double kEllipseSegMaxFixedPercent = 4000.0;
