// Multi-Arc (tool 19): a chain of circular arcs drawn click by click. The first click places the
// start anchor, the second a second point, and dragging after it shapes the arc through the start,
// that point and the cursor; every later click appends an arc that leaves the last anchor
// tangentially and ends at the click, or (Shift) a straight step along that tangent. Radius and
// sweep are free, snapped or fixed; arcs are cubic pieces of at most 90 degrees with handle
// lengths from circleRatioT2. The mouse functions are serialArc_mDown/_mDrag/_mUp (ToolModules.h).
#pragma once

#include "AIMessages.h"

// The most pieces an arc is built from (a full turn in quarter turns), and so its segments.
constexpr ai::int16 kSerialArcMaxPieces = 4;
constexpr ai::int16 kSerialArcMaxSegments = kSerialArcMaxPieces + 1;
// Points closer than this in x and in y coincide for the arc constructions.
constexpr double kSerialArcNearTolerance = 0.1;
// The radius below which an arc is degenerate and nothing is written.
constexpr double kSerialArcMinRadius = 1e-6;
// Multi-Arc closes a path of at least this many anchors whose ends meet.
constexpr ai::int16 kSerialArcCloseMinCount = 3;
// The length of the construction line a virtual start anchor stands on.
constexpr double kSerialArcVirtualReach = 100.0;

// The arc's segments: from A through B to C round the centre O, A, B and C changed in place to
// vectors from O. The sweep follows the record's sweep mode unless `unconstrained`; with a
// reference angle of 0 or more (radians, the direction the arc must leave A in) an arc that would
// leave more than 90 degrees off it is built the other way round. `segments` holds
// kSerialArcMaxSegments; the record's readout takes the radius and the sweep.
void genArcSegsByTreePoints(AIRealPoint& a, AIRealPoint& b, AIRealPoint& c, const AIRealPoint& o,
                            AIPathSegment* segments, ai::int16* count, double referenceAngle, bool unconstrained);

// The three-point arc over the path from its start: `start`, `middle`, `end`. A null path answers
// 0, an unselected one kPathNotSelectedErr; degenerate points write nothing.
AIErr makeArcThirdAnchor(AIArtHandle path, const AIRealPoint& start, const AIRealPoint& middle,
                         const AIRealPoint& end, bool unconstrained);
// The tangent arc from the path's last anchor to `end` (`reverse`: leaving backwards). Degenerate
// input writes nothing; host failures are answered.
AIErr serialArcByTangentAndPoint(AIArtHandle path, const AIRealPoint& end, bool reverse, bool unconstrained);
// The straight step along the last anchor's tangent towards `point`.
AIErr makeArcLineNextAncher(AIArtHandle path, const AIRealPoint& point, bool unconstrained);

// The mouse-up with its out flag: whether the path in progress was closed.
AIErr serialArcMouseUp(AIToolMessage* message, bool* closed);
