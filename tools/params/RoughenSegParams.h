// Stretch's options (tool 8): the stretch width, its per-event change with Shift or Option,
// whether those changes last beyond the drag, and the joint style. Lengths in points. Reset at
// every start-up.
#pragma once

#include "AITypes.h"

struct RoughenSegParams {
    AIReal width;          // stretch width set in the panel
    AIReal curWidth;       // width in use; modifier drags change it
    AIReal increment;      // width change per drag event with Shift or Option
    ai::uint8 tempWidth_f; // a drag's width changes are dropped at mouse-up
    ai::int16 opeStyle;    // 0 smooth joint; any other value straight lines
};

constexpr AIReal kRoughenSegDefaultWidth = AIReal(20);
constexpr AIReal kRoughenSegDefaultIncrement = AIReal(2);
constexpr ai::uint8 kRoughenSegDefaultTempWidth = 1;
constexpr ai::int16 kRoughenSegDefaultOpeStyle = 0;

constexpr double kRoughenSegMinLength = 0.0;    // points, for width, curWidth and increment
constexpr double kRoughenSegMaxLength = 4000.0; // points
