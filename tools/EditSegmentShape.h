// The reshaping of one curve segment by dragging a point of it, as Segment Edit makes it.
//
// A press at parameter t of the segment from anchor A to anchor B, dragged by d, moves A's out
// handle by (1 - t)·d and B's in handle by t·d, so the point under the cursor follows it most
// where the press was nearest. A handle lying on its anchor is first pulled a third of the way
// out towards the segment's other end, so a straight segment bends at once. A smooth anchor keeps
// its other handle turned with the moved one (same length), so the path stays smooth through it;
// an anchor with a handle on it counts as a corner. Pure functions: no host calls.
#pragma once

#include "AITypes.h"
#include "geometry/PlaneMath.h"

// The anchors a segment joins, by the hit record's segment index (the end anchor's; 0 names the
// closing segment of a closed path).
struct SegmentEnds {
    ai::int16 start = 0; // A
    ai::int16 end = 0;   // B
};

// False when the index names no segment of a path of `count` anchors: an index outside the path,
// 0 on an open path, or a path of fewer than two anchors.
bool segmentEndsOf(ai::int16 count, bool closed, ai::int16 segmentIndex, SegmentEnds* ends);

// Reshapes the segment between `a` and `b` in place for a press at `t` dragged by `offset`; the
// corner flags are set where the rules above make an anchor a corner.
void reshapeSegment(AIPathSegment& a, AIPathSegment& b, double t, plane::Vec offset);
