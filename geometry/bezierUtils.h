// Cubic Bezier helpers of the shared geometry, and the arc handle-ratio tables.
//
// A segment of a path runs from anchor S to anchor E with the control points S.out and E.in;
// these helpers work on the four points of such a segment, in double precision, without host
// calls.
#pragma once

#include "AITypes.h"
#include "geometry/ArcRatioTables.h"

// The point of the cubic (p0, p1, p2, p3) at t.
AIRealPoint bezierPointAt(const AIRealBezier& bezier, AIReal t);

// The two halves of the cubic split at t by de Casteljau: `first` runs from p0 to the split
// point, `second` from there to p3, and together they trace the same curve.
void splitBezierAt(const AIRealBezier& bezier, AIReal t, AIRealBezier& first, AIRealBezier& second);

// The cubic of a path's segment from anchor `start` to anchor `end`.
AIRealBezier segmentBezier(const AIPathSegment& start, const AIPathSegment& end);

// True when the segment from `start` to `end` is a straight line: both of its control points lie
// on their anchors.
bool isStraightSegment(const AIPathSegment& start, const AIPathSegment& end);
