// Tests on points, lines and angles that the tools, live objects and effects share.
//
// Pure functions: no host calls, no errors. Coordinates are document points (y up), angles
// radians as the host measures them, in (−π, π].
#pragma once

#include "AITypes.h"

// True when the points differ by no more than `tolerance` in x and in y.
bool isNearRealPoints(const AIRealPoint& a, const AIRealPoint& b, AIReal tolerance);

// A quarter turn in place: with the flag (x, y) becomes (y, −x) (clockwise, y up), without it
// (−y, x) (counter-clockwise).
void rotatePoint90(AIRealPoint& p, bool clockwise);

// Below this difference in x a line counts as vertical, and below this difference of slopes two
// lines count as parallel.
constexpr double kLineIntersectTolerance = 0.001;

// The intersection of the line through p1 and p2 with the line through p3 and p4, computed from
// the lines' slopes. False for two vertical lines (out's x is written all the same) and for lines
// whose slopes differ by less than kLineIntersectTolerance; out is then not a crossing.
bool lineIntersect(const AIRealPoint& p1, const AIRealPoint& p2, const AIRealPoint& p3, const AIRealPoint& p4,
                   AIRealPoint& out);

// True when two directions are parallel or opposite within `tolerance`: their difference, or its
// distance from π, is below it. Directions on either side of ±π (a difference near 2π) are the
// same direction and count as parallel too.
bool isFlatAngle(AIReal angle1, AIReal angle2, AIReal tolerance);

// True when two directions differ by more than a right angle.
bool checkNearAntiDir(AIReal angle1, AIReal angle2);

// Reflects the point in place across the line through `centre` at `angle`.
void transformPt_angleReflect(AIRealPoint& p, const AIRealPoint& centre, AIReal angle);
