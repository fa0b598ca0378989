// Segment Duplication's options (tool 23): mirror the copy vertically and/or horizontally.
// Cleared at every start-up, never saved. Parallelization, Segment Insertion and Path Insertion
// have no options.
#pragma once

#include "AITypes.h"

struct DuplicateSegParams {
    ai::uint8 hrzReflect_f; // mirror the copy top to bottom (y mirrored)
    ai::uint8 vrtReflect_f; // mirror the copy left to right (x mirrored)
};

constexpr ai::uint8 kDuplicateSegDefaultHrzReflect = 0;
constexpr ai::uint8 kDuplicateSegDefaultVrtReflect = 0;
