// The corner-rounding rules over plain values.
#include "effects/smartround/SmartRoundRules.h"

#include "geometry/ArcRatioTables.h"
#include "geometry/PointTests.h"

#include <algorithm>
#include <cmath>

namespace smartRound {

namespace {

constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRadiansToDegrees = 180.0 / kPi;
// An arc that turns by less than a tenth of a degree is left as it is: its handles would be
// lost in rounding and its centre lies at practically infinite distance.
constexpr double kMinArcTurn = 0.0017453292519943296;
// The arc ratio table has one entry per 5 degrees; the last interval starts at entry 35.
constexpr double kRatioStepDegrees = 5.0;
constexpr int kLastRatioInterval = 35;
constexpr int kSemicircleRatioIndex = 36;
// A quarter turn, the limit beyond which a handle points against the anchor's own direction.
constexpr double kHalfPi = kPi / 2.0;

AIRealPoint plusPolar(const AIRealPoint& p, double length, double angle)
{
    return plane::point(plane::polar(plane::vec(p), length, angle));
}

} // namespace

double vectorAngle(double x, double y)
{
    return plane::angle({x, y});
}

double angleFromTo(const AIRealPoint& a, const AIRealPoint& b)
{
    return vectorAngle(double(b.h) - double(a.h), double(b.v) - double(a.v));
}

double angleDifference(double a, double b)
{
    double d = std::fabs(a - b);
    if (d > kPi)
        d = kTwoPi - d;
    return d;
}

double signedTurn(const AIRealPoint& backward, const AIRealPoint& forward)
{
    // The direction of travel arriving at the anchor is the backward vector turned around;
    // measured in a frame turned by minus that direction, the forward vector's angle is the turn.
    const double e = vectorAngle(backward);
    const double travel = e > 0.0 ? e - kPi : e + kPi;
    const double c = std::cos(-travel);
    const double s = std::sin(-travel);
    const double x = double(forward.h) * c - double(forward.v) * s;
    const double y = double(forward.h) * s + double(forward.v) * c;
    // Already in (-π, π]: the turn's sign is its direction, with no folding to do.
    return vectorAngle(x, y);
}

ai::uint16 classifyTurn(double turn, double effectiveAngle, bool positiveOrientation, double convexLength,
                        double concaveLength)
{
    const double limit = std::fabs(kPi - effectiveAngle);
    if (!(std::fabs(turn) > limit))
        return kPassingAnchor;
    const bool leftTurn = turn >= 0.0;
    const ai::uint16 cls = (leftTurn == positiveOrientation) ? kConcaveCorner : kConvexCorner;
    if (cls == kConvexCorner && convexLength == 0.0)
        return kFixedAnchor;
    if (cls == kConcaveCorner && concaveLength == 0.0)
        return kFixedAnchor;
    return cls;
}

double sideShare(ai::uint16 from, ai::uint16 to, double sideLength, double convexLength, double concaveLength)
{
    const ai::uint16 fromClass = from & kCornerClasses;
    const ai::uint16 toClass = (to & kFixedAnchor) ? 0 : (to & kCornerClasses);
    if (!toClass)
        return sideLength;
    if (fromClass == toClass)
        return sideLength * 0.5;
    const double sum = convexLength + concaveLength;
    if (fromClass == kConvexCorner)
        return sideLength * convexLength / sum;
    return sideLength * concaveLength / sum;
}

SideLength decideSideLength(double share, double reachable, bool reached, double cap)
{
    const double candidate = std::min(share, reachable);
    if (candidate > cap)
        return {cap, true, false};
    return {candidate, false, reached || candidate == share};
}

double arcHandleLength(double theta, double chord)
{
    const double degrees = theta * kRadiansToDegrees;
    const int i = std::min(int(degrees / kRatioStepDegrees), kLastRatioInterval);
    const double f = (degrees - kRatioStepDegrees * i) / kRatioStepDegrees;
    const double ratio = (1.0 - f) * circleRatioT2[i] + f * circleRatioT2[i + 1];
    const double radius = (chord / 2.0) / std::sin(theta / 2.0);
    return ratio * radius * kCircleRatioT2Scale;
}

void proximateCircularSeg(AIPathSegment& S, AIPathSegment& E)
{
    // Tangent lines, each through a first point along the anchor's own direction: S's towards
    // the arc (out-handle, or from its in-handle through it), E's back towards the arc.
    AIRealPoint s0 = S.p, s1 = S.out;
    if (samePoint(S.p, S.out)) {
        s0 = S.in;
        s1 = S.p;
    }
    AIRealPoint e0 = E.p, e1 = E.in;
    if (samePoint(E.p, E.in)) {
        e0 = E.out;
        e1 = E.p;
    }
    const AIRealPoint dS = minus(s1, s0);
    const AIRealPoint dE = minus(e1, e0);

    AIRealPoint nS = dS, nE = dE;
    rotatePoint90(nS, true);
    rotatePoint90(nE, false);
    const AIRealPoint nS1 = {AIReal(double(s0.h) + double(nS.h)), AIReal(double(s0.v) + double(nS.v))};
    const AIRealPoint nE1 = {AIReal(double(e0.h) + double(nE.h)), AIReal(double(e0.v) + double(nE.v))};

    const double chord = distance(S.p, E.p);
    AIRealPoint centre{}, apex{};
    const bool haveCentre = lineIntersect(s0, nS1, e0, nE1, centre);
    const bool haveApex = haveCentre && lineIntersect(s0, s1, e0, e1, apex);

    double h = 0.0;
    double angleS = 0.0, angleE = 0.0;
    if (haveCentre && haveApex) {
        const double toApex = angleFromTo(centre, apex);
        double theta = angleDifference(toApex, angleFromTo(centre, s0)) + angleDifference(toApex, angleFromTo(centre, e0));
        if (theta < kMinArcTurn)
            return;
        if (theta > kPi)
            theta = kTwoPi - theta;
        h = arcHandleLength(theta, chord);
        angleS = angleFromTo(s0, apex);
        angleE = angleFromTo(e0, apex);
    } else {
        // Parallel tangents: a half circle on the chord. The slope tolerance of the line test
        // can find the normals' crossing but not the tangents' (or the reverse) when they are
        // all but parallel; both cases take this branch, which for tangents along one line
        // keeps the handles on that line. The handle is the general rule's at π: one factor of
        // 4/3, which the ratio already carries (applying 1.3333464 on top of it made the half
        // circle bulge by a fifth).
        h = arcHandleLength(kPi, chord);
        angleS = vectorAngle(dS);
        angleE = vectorAngle(dE);
    }

    // Each handle must leave its anchor the way the path itself leaves it.
    const double ownOutS = samePoint(S.out, S.p) ? angleFromTo(S.in, S.p) : angleFromTo(S.p, S.out);
    const double ownInE = samePoint(E.in, E.p) ? angleFromTo(E.out, E.p) : angleFromTo(E.p, E.in);
    if (angleDifference(angleS, ownOutS) > kHalfPi)
        angleS += kPi;
    if (angleDifference(angleE, ownInE) > kHalfPi)
        angleE += kPi;
    S.out = plusPolar(S.p, h, angleS);
    E.in = plusPolar(E.p, h, angleE);
}

bool bezierTurn(const AIRealBezier& b, double& turn)
{
    const AIRealPoint zero{0, 0};
    const AIRealPoint chord = minus(b.p3, b.p0);
    const AIRealPoint first = minus(b.p1, b.p0);
    const AIRealPoint last = minus(b.p3, b.p2);
    // 0.5 is exact in either build's reals, so the shared test's AIReal tolerance is this one.
    constexpr AIReal tolerance = AIReal(kCurvatureDegenerateTolerance);
    if (isNearRealPoints(chord, zero, tolerance) || isNearRealPoints(first, zero, tolerance) ||
        isNearRealPoints(last, zero, tolerance))
        return false;
    const double c = vectorAngle(chord);
    turn = angleDifference(c, vectorAngle(first)) + angleDifference(c, vectorAngle(last));
    return true;
}

} // namespace smartRound
