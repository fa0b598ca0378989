// Transforms of plain segment arrays (working copies of paths), without host calls.
#pragma once

#include "AITypes.h"

// Reverses the order of the segments and swaps each one's in- and out-handle, so the array
// traces the same curve the other way.
void reverseSegments(AIPathSegment* segments, ai::int32 count);

// Reflects every anchor and handle across the straight line through the first and the last
// anchor. When they coincide the line is the horizontal one through them.
void reflectSegments(AIPathSegment* segments, ai::int32 count);
