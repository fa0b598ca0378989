// Stretch's shape (tool 8): the part of a selected path that lies within half the stretch width
// on either side of the pressed point, measured along the path, is cut out at two cut points C1
// (towards the path's start) and C2 (towards its end), and the gap is joined through a new anchor
// N at curPoint, smoothly or with straight lines.
//
// Each side is walked Bezier by Bezier from the pressed point: a Bezier shorter than what is left
// of the half width is used up (its far anchor is cut out), the one that holds the cut is halved
// until the cut lies within kStretchLengthTolerance of the target length. A straight Bezier is
// cut exactly at once along its chord. On a closed path the half width is held to a quarter of
// the path's length, so that the two sides never meet.
//
// The routine changes the path only once both sides have been worked out: a search that gives up
// leaves the path exactly as it was.
#pragma once

#include "AITypes.h"

// The halving search stops once the cut is this close to its target length, and two cut points
// closer than this are joined with straight lines (a smooth joint would have no room).
constexpr double kStretchLengthTolerance = 0.1;
// The halving search gives up below this parameter: the cut would fall onto the Bezier's start
// without coming closer than the tolerance.
constexpr double kStretchMinSearchT = 0.0001;
// Halvings per cut before the best parameter found is taken.
constexpr int kStretchMaxHalvings = 100;
// A closed path shorter than this has no room for a stretch.
constexpr double kStretchMinClosedLength = 1.0;
// Flatness of the host's length measures of paths and Beziers.
constexpr AIReal kStretchFlatness = AIReal(1);
// The smooth joint's handles are this fraction of the distance between the cut points.
constexpr double kStretchHandleFraction = 1.0 / 6.0;

// Splits `bezier` at t into `first` and `second`. A straight Bezier (both handles exactly on
// their anchors) is split at `length` from its start along the chord instead, both halves
// straight; when the chord is not longer than `length` nothing is written and false answered.
// A curved one is divided by the host at t.
bool divideBezier(const AIRealBezier& bezier, AIReal t, AIRealBezier& first, AIRealBezier& second, AIReal length);

// Cuts and joins as above for the hit's path, part (kAnchorPart or kSegmentPart), segment index
// and parameter t, with the stretch record's curWidth and opeStyle and the globals block's
// curPoint; the path ends selected. Answers 0, also when the path is left unchanged (fewer than
// two anchors, a closed path shorter than kStretchMinClosedLength, another part, an index off the
// path, a search that gave up), or the first host error.
AIErr roughenSegment(const AIToolHitData& hit);
