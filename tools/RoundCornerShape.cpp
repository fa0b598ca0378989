// The two round fillets' arcs (see the header), in double precision in every build.
#include "tools/RoundCornerShape.h"

#include "geometry/ArcRatioTables.h"
#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"

#include <cmath>

namespace {

using plane::kPi;
using plane::kTwoPi;
using plane::Vec;

constexpr double kRadiansToDegrees = 180.0 / kPi;

// The corner's sector that holds the cursor: its half-angle, the direction of its bisector, and
// which way the arc turns from leg 1 to leg 2 (true: clockwise, y up).
struct Sector {
    double beta1 = 0, beta2 = 0; // the leg points' directions, in [0, 2π)
    double theta = 0;
    double mu = 0;
    bool s = false;
};

double fullTurn(double angle)
{
    return angle < 0 ? angle + kTwoPi : angle;
}

Sector sectorOf(const CornerLegs& legs)
{
    Sector sector;
    sector.beta1 = fullTurn(legs.b1);
    sector.beta2 = fullTurn(legs.b2);
    sector.s = sector.beta1 > sector.beta2;
    sector.theta = std::fabs(sector.beta2 - sector.beta1) / 2;
    sector.mu = (sector.beta1 + sector.beta2) / 2;
    return sector;
}

// Halving the two directions the long way round gives the other sector: turn to the short way.
void foldToCursorSide(Sector& sector)
{
    if (sector.theta > kPi / 2) {
        sector.theta = kPi - sector.theta;
        sector.mu -= kPi;
        sector.s = !sector.s;
    }
}

bool legPointOnCorner(const CornerSite& site, const CornerLegs& legs)
{
    const Vec corner = plane::vec(site.corner.p);
    return plane::length(plane::vec(legs.p1) - corner) < kRoundCornerLegPointTolerance ||
           plane::length(plane::vec(legs.p2) - corner) < kRoundCornerLegPointTolerance;
}

// The ratio-table step of an angle in degrees and the fraction towards the next step. False for
// an angle beyond the last step that has a next one (a guard: the callers' angles stay within).
bool ratioStep(double degrees, int* step, double* fraction)
{
    const double steps = std::trunc(degrees / kCircleRatioStepDegrees);
    if (!(steps >= 0 && steps <= kRoundCornerLastRatioStep))
        return false;
    *step = int(steps);
    *fraction = (degrees - kCircleRatioStepDegrees * steps) / kCircleRatioStepDegrees;
    return true;
}

double blend(const double* table, int step, double fraction)
{
    return (1 - fraction) * table[step] + fraction * table[step + 1];
}

// End and middle handle lengths of an arc of radius r: three anchors for halfTurn (the turn of
// each half of the arc) above a right angle's half, else two with the symmetric arc's handle.
bool arcHandles(double r, double halfTurn, double fullTurnAngle, double* endHandle, double* middleHandle, bool* three)
{
    const double k = kCircleRatioTCScale * r;
    int step = 0;
    double f = 0;
    *three = halfTurn > kPi / 4;
    if (*three) {
        if (!ratioStep(halfTurn * kRadiansToDegrees, &step, &f))
            return false;
        *endHandle = k * blend(circleRatioT, step, f);
        *middleHandle = k * blend(circleRatioC, step, f);
        return true;
    }
    if (!ratioStep(fullTurnAngle * kRadiansToDegrees, &step, &f))
        return false;
    const double mean = (1 - f) * (circleRatioT[step] + circleRatioC[step]) / 2 +
                        f * (circleRatioT[step + 1] + circleRatioC[step + 1]) / 2;
    *endHandle = k * mean;
    *middleHandle = 0;
    return true;
}

AIRealPoint at(Vec v)
{
    return plane::point(v);
}

Vec direction(double radians)
{
    return {std::cos(radians), std::sin(radians)};
}

// A handle vector turned by a quarter, by the shared rule (clockwise with the flag).
Vec quarterTurn(Vec v, bool clockwise)
{
    AIRealPoint p = at(v);
    rotatePoint90(p, clockwise);
    return plane::vec(p);
}

AIPathSegment cornerAnchor(Vec p, Vec in, Vec out)
{
    return {at(p), at(in), at(out), true};
}

double dragDistance(const AIRealPoint& downPoint, const AIRealPoint& curPoint)
{
    return plane::length(plane::vec(curPoint) - plane::vec(downPoint));
}

} // namespace

double roundCornerRadius(const RoundCornerParams& params, double freeRadius)
{
    if (params.opeStyle == kRoundCornerFixed)
        return double(params.fixedRadius);
    if (params.opeStyle == kRoundCornerSnapped)
        return snapLength(freeRadius, double(params.snapSize));
    return freeRadius;
}

bool roundFilletArc(const CornerSite& site, const CornerLegs& legs, const RoundCornerParams& params,
                    const AIRealPoint& downPoint, const AIRealPoint& curPoint, RoundCornerArc& arc)
{
    if (legPointOnCorner(site, legs))
        return false;
    Sector sector = sectorOf(legs);
    if (std::fabs(sector.theta - kPi / 2) < kRoundCornerStraightTolerance)
        return false;
    foldToCursorSide(sector);
    if (sector.theta == 0)
        return false;

    // The free radius puts the centre on the bisector at the drag distance from the corner.
    const double sinTheta = std::sin(sector.theta);
    const double r = roundCornerRadius(params, dragDistance(downPoint, curPoint) * sinTheta);
    if (std::fabs(r) < kRoundCornerMinRadius)
        return false;
    const Vec corner = plane::vec(site.corner.p);
    const double e = r / std::fabs(sinTheta);
    const Vec z = corner + direction(sector.mu) * e;

    // The tangent points are the feet of the perpendiculars from the centre onto the legs' lines.
    double gamma1 = sector.beta1 + kPi / 2;
    double gamma2 = sector.beta2 + kPi / 2;
    if (gamma1 > kTwoPi)
        gamma1 -= kTwoPi;
    if (gamma2 > kTwoPi)
        gamma2 -= kTwoPi;
    AIRealPoint t1{}, t2{};
    if (!lineIntersect(site.prev.p, site.corner.p, at(z), at(z + direction(gamma1) * kParallelLineReach), t1))
        return false;
    if (!lineIntersect(site.next.p, site.corner.p, at(z), at(z + direction(gamma2) * kParallelLineReach), t2))
        return false;
    const double phi = kPi - 2 * sector.theta;
    double endHandle = 0, middleHandle = 0;
    bool three = false;
    if (!arcHandles(r, phi / 2, phi, &endHandle, &middleHandle, &three))
        return false;

    const Vec p1 = plane::vec(t1), p3 = plane::vec(t2);
    const Vec u1 = direction(plane::angle(corner - p1));
    const Vec u2 = direction(plane::angle(corner - p3));
    arc.count = 0;
    arc.anchors[arc.count++] = cornerAnchor(p1, p1, p1 + u1 * endHandle);
    if (three) {
        const Vec m = corner + direction(sector.mu) * (e - r);
        // The in-handle lies on the T1 side.
        const Vec w = quarterTurn(direction(sector.mu) * middleHandle, !sector.s);
        arc.anchors[arc.count++] = {at(m), at(m + w), at(m - w), false};
    }
    arc.anchors[arc.count++] = cornerAnchor(p3, p3 + u2 * endHandle, p3);
    arc.radius = r;
    arc.centre = at(z);
    arc.preview[0] = t1;
    arc.preview[1] = arc.centre;
    arc.preview[2] = t2;
    return true;
}

bool revRoundFilletArc(const CornerSite& site, const CornerLegs& legs, const RoundCornerParams& params,
                       const AIRealPoint& downPoint, const AIRealPoint& curPoint, RoundCornerArc& arc)
{
    if (legPointOnCorner(site, legs))
        return false;
    Sector sector = sectorOf(legs);
    // Also for legs within a degree of straight: without the turn to the short way, a corner bent
    // a fraction of a degree one way would notch the side away from the cursor.
    foldToCursorSide(sector);
    if (sector.theta == 0)
        return false;

    const double r = roundCornerRadius(params, dragDistance(downPoint, curPoint));
    if (std::fabs(r) < kRoundCornerMinRadius)
        return false;
    double endHandle = 0, middleHandle = 0;
    bool three = false;
    if (!arcHandles(r, sector.theta, 2 * sector.theta, &endHandle, &middleHandle, &three))
        return false;

    const Vec corner = plane::vec(site.corner.p);
    const Vec d1 = direction(sector.beta1), d2 = direction(sector.beta2), dm = direction(sector.mu);
    const Vec p1 = corner + d1 * r, p3 = corner + d2 * r;
    // Every handle is tangent to the circle round the corner, turning from leg 1 towards leg 2.
    const Vec tau1 = quarterTurn(d1 * endHandle, sector.s);
    const Vec tau2 = quarterTurn(d2 * endHandle, !sector.s);
    arc.count = 0;
    arc.anchors[arc.count++] = cornerAnchor(p1, p1, p1 + tau1);
    if (three) {
        const Vec m = corner + dm * r;
        const Vec w = quarterTurn(dm * middleHandle, !sector.s);
        arc.anchors[arc.count++] = {at(m), at(m + w), at(m - w), false};
    }
    arc.anchors[arc.count++] = cornerAnchor(p3, p3 + tau2, p3);
    arc.radius = r;
    arc.centre = site.corner.p;
    return true;
}
