// The target direction of Segment Angling and Path Angling (tools 26, 29; one record each).
// Reset at every start-up, never saved.
#pragma once

#include "AITypes.h"

struct AbsRotateSegParams {
    double direction; // radians: angle from the base anchor to the other anchor
};

constexpr double kAbsRotateDefaultDirection = 0.0;

constexpr double kAbsRotateMinDirectionDegrees = -180.0;
constexpr double kAbsRotateMaxDirectionDegrees = 180.0;
