// The target length of Segment Resizing and Path Resizing (tools 27, 30; one record each).
// Reset at every start-up, never saved.
#pragma once

#include "AITypes.h"

struct AbsResizeSegParams {
    double length; // points; negative flips the segment or art through the base anchor
};

constexpr double kAbsResizeDefaultLength = 100.0;

constexpr double kAbsResizeMinLength = -4000.0;
constexpr double kAbsResizeMaxLength = 4000.0;
