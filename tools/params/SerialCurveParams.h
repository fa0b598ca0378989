// Multi-Curve's option (tool 20): whether the auxiliary line is built while shaping. Reset at
// every start-up, never saved.
#pragma once

#include "AITypes.h"

struct SerialCurveParams {
    ai::uint8 showAuxLine_f; // build the auxiliary line while shaping
};

constexpr ai::uint8 kSerialCurveDefaultShowAuxLine = 1;
