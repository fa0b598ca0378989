// Intersection (tool 16): joins two straight, non-adjacent segments of one selected path at the
// crossing of their lines. The user presses one straight segment and drags onto another of the
// same path; while the cursor is on it the path shows the result live. The anchors between the
// two segments on one side give way to one corner anchor at the crossing: the inner run when the
// outer ends lie farther from the crossing than the inner ones, else the outer run (the path then
// closes round the inner run); Shift takes the other side.
//
// The mouse functions are those of ToolModules.h (reduceSegs_mDown ... _mUp). The mouse-down
// keeps a segment hit and changes nothing; each drag step undoes the previous one and joins
// afresh; the mouse-up does nothing.
#pragma once

#include "AITypes.h"

constexpr ai::int16 kIntersectionTool = 16;
// Two segments that are not adjacent need at least this many anchors.
constexpr ai::int16 kIntersectionMinAnchors = 4;

// The join on `path` of segment `s1` and segment `s2` (segment k runs from anchor k-1 to anchor
// k; 0 is a closed path's closing segment), the side flipped by `flip`; the path ends selected.
// Answers 0, also when nothing applies (equal, adjacent or curved segments, an index off the
// path, parallel lines, fewer than kIntersectionMinAnchors anchors; the path is then unchanged),
// or the first host error.
AIErr reduceAndJoinSegments(AIArtHandle path, ai::int16 s1, ai::int16 s2, bool flip);
