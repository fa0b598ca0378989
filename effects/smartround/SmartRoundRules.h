// The decisions of the corner-rounding engine, over plain values.
//
// Everything here is arithmetic on points, angles and lengths, with no host call, so each rule
// can be checked on its own: how a vector's angle is read, how an anchor's turn makes it a
// corner or a passing anchor, how much of a side a corner may take, and how long the handles of
// a near-circular arc are. Angles follow the host's conventions (radians, counter-clockwise
// positive, y up, a vector's angle in (-π, π] with the zero vector at 0).
#pragma once

#include "AITypes.h"
#include "geometry/PlaneMath.h"

namespace smartRound {

constexpr double kPi = plane::kPi;

// Point arithmetic of the engine's steps, in double precision, rounded once when stored.
using plane::samePoint; // exact equality, the host's
inline AIRealPoint minus(const AIRealPoint& a, const AIRealPoint& b)
{
    return plane::point(plane::vec(a) - plane::vec(b));
}
inline double distance(const AIRealPoint& a, const AIRealPoint& b)
{
    return plane::length(plane::vec(a) - plane::vec(b));
}

// Classes and state bits of an anchor's working record (16 bits).
constexpr ai::uint16 kConcaveCorner = 0x0400;
constexpr ai::uint16 kConvexCorner = 0x0800;
constexpr ai::uint16 kPassingAnchor = 0x2000; // the path turns here by no more than the angle limit
constexpr ai::uint16 kFixedAnchor = 0x8000;   // copied unchanged, never rounded, never absorbed
constexpr ai::uint16 kHasAnchorAfter = 0x0010;
constexpr ai::uint16 kHasAnchorBefore = 0x0020;
constexpr ai::uint16 kNewAnchorAfter = 0x0040;  // a new anchor made after a corner
constexpr ai::uint16 kNewAnchorBefore = 0x0080; // a new anchor made before a corner
constexpr ai::uint16 kAbsorbedAnchor = 0x1000;  // a passing anchor inside a rounded stretch, dropped
constexpr ai::uint16 kCornerClasses = kConcaveCorner | kConvexCorner;

// Corner marks (Blowing's): bit 4 inverts the orientation rule of its anchor while the convex
// length is negative, bit 8 while the concave length is negative.
constexpr ai::uint16 kMarkInvertWithConvexSign = 0x0004;
constexpr ai::uint16 kMarkInvertWithConcaveSign = 0x0008;

// True for a convex or concave anchor that is still to be rounded (not fixed).
constexpr bool isRoundableCorner(ai::uint16 flags)
{
    return (flags & kCornerClasses) != 0 && (flags & kFixedAnchor) == 0;
}

// Angle of a vector seen from the origin: atan2 in (-π, π], the zero vector 0.
double vectorAngle(double x, double y);
inline double vectorAngle(const AIRealPoint& v) { return vectorAngle(double(v.h), double(v.v)); }
// Angle of b - a.
double angleFromTo(const AIRealPoint& a, const AIRealPoint& b);
// Difference of two angles folded into [0, π].
double angleDifference(double a, double b);

// Signed turning angle at an anchor, from its backward vector (towards where the path comes
// from) and its forward vector (towards where it goes): positive for a left turn.
double signedTurn(const AIRealPoint& backward, const AIRealPoint& forward);

// The class a turn gives an anchor: a corner when |turn| exceeds |π - effectiveAngle| (strictly),
// concave or convex by the turn's sign and the path's orientation (a positive path turns right
// at its convex corners), else a passing anchor. A corner whose maximum length is 0 is fixed.
ai::uint16 classifyTurn(double turn, double effectiveAngle, bool positiveOrientation, double convexLength,
                        double concaveLength);

// The share of a side of length sideLength that corner class `from` may take when the side ends
// at an anchor of class `to`: half between corners of one kind, split by the two maximum lengths
// between a convex and a concave corner, the whole side towards a fixed or passing anchor.
double sideShare(ai::uint16 from, ai::uint16 to, double sideLength, double convexLength, double concaveLength);

// One side's rounding length before the two sides are reconciled.
struct SideLength {
    double length;
    bool capped; // the corner's maximum length decided it
    bool meets;  // the cut point lands where the side's walk ended (the neighbour's cut or anchor)
};
// The candidate is min(share, reachable); above the cap the cap holds and nothing meets,
// otherwise the side meets when its walk reached the far anchor or the share decided.
SideLength decideSideLength(double share, double reachable, bool reached, double cap);

// Handle length of a near-circular arc of `theta` radians (0 < theta <= π) on a chord of length
// `chord`: radius times the system's arc ratio (circleRatioT2 interpolated over 5-degree steps).
// At theta = π this is the semicircle's handle, (chord / 2) · 4/3 within the table's precision.
double arcHandleLength(double theta, double chord);

// Sets S's out-handle and E's in-handle so that the segment from S to E approximates a
// circular arc tangent to both anchors' own directions (see the source for the rules).
// Leaves both unchanged when the arc would turn by less than a tenth of a degree.
void proximateCircularSeg(AIPathSegment& S, AIPathSegment& E);

// Turn of a Bezier for the curvature stop: the angle between its chord and its first handle
// plus the angle between its chord and its last handle. Answers false (and leaves turn) when
// the chord or either handle lies within kCurvatureDegenerateTolerance of zero in both
// coordinates.
bool bezierTurn(const AIRealBezier& b, double& turn);
constexpr double kCurvatureDegenerateTolerance = 0.5;
// A side stops being walked where its segment turns more than this (30 degrees).
constexpr double kCurvatureTurnLimit = 0.5235987755982988;

} // namespace smartRound
