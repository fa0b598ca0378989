// Convert-to-Arc (tool 5) and Parallelogram Ovalization (tool 6): the pressed segment becomes a
// quarter-ellipse arc inscribed in the corner of its two end anchors' handle lines.
//
// A segment runs from anchor A to anchor B (HorizontalSeg.h). The handle line at A runs through A
// and A's in-handle, or, while that lies on A, the previous anchor's out-handle; the one at B
// through B and B's out-handle, or the next anchor's in-handle. With the corner point M, the
// convex arc leaves A towards M and reaches B from M, the handles k·(M - A) and k·(M - B) long
// (k = kEllipseArcRatio); the concave arc bulges the other way, towards A + B - M. Either way the
// segment's own handles are replaced and both anchors become corners.
//
// Convert-to-Arc takes M where the two handle lines meet; Parallelogram Ovalization works only
// where they are parallel and takes as M the foot of the perpendicular from B on A's line. Every
// drag step rebuilds the arc with the Shift state of that step; Convert-to-Arc moves a pressed
// anchor with its handles, and adds and deletes anchors with Option alone. The mouse functions
// are those of ToolModules.h.
#pragma once

#include "AITypes.h"

// A quarter ellipse drawn as one cubic: its handles reach this fraction of the way to the corner.
constexpr double kEllipseArcRatio = 0.5522848;
// A handle line needs a reference point this far from its anchor in x or y: closer, it has no
// reliable direction (and would count as a vertical line).
constexpr double kHandleLineTolerance = 0.001;
// Parallelogram Ovalization's corner must lie farther than this from A in x or y: nearer, there
// is no parallelogram to fill.
constexpr double kParallelogramCornerTolerance = 1.0;
// The arc needs the anchors on both sides of its segment.
constexpr ai::int32 kOvalizeMinAnchors = 4;

// Answer 0, also when the segment is left unchanged (fewer than kOvalizeMinAnchors anchors, the
// first or last segment of an open path, a handle line without direction, or the tool's own
// refusals), 'PARM' for an index that names no segment, or the first host error, with the path
// unchanged.
AIErr ovalizeSeg1(AIArtHandle path, ai::int16 segmentIndex, bool concave);
// `shift` swaps the convex and the concave arc from the one the corner's side chooses.
AIErr ovalizeSeg2(AIArtHandle path, ai::int16 segmentIndex, bool shift);
