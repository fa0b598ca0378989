// The corner-rounding rules on plain values: angles, the turn that makes a corner, the share of
// a side, the side length with its cap, and the handles of near-circular arcs.
#include "geometry/PointTests.h"
#include "effects/smartround/SmartRoundRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace smartRound;

constexpr double kDeg = kPi / 180.0;
// Angles computed through atan2 and a rotation agree to well below a micro-radian; points are
// host reals (single precision in the CS6 build), which bounds what a test can ask of them.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kAngleTolerance = kSinglePrecision ? 1e-5 : 1e-9;
constexpr double kPointTolerance = kSinglePrecision ? 1e-4 : 1e-9;

AIRealPoint pt(double x, double y)
{
    return {AIReal(x), AIReal(y)};
}

AIRealPoint polar(double length, double angle)
{
    return pt(length * std::cos(angle), length * std::sin(angle));
}

TEST(SmartRoundRules, VectorAngleFollowsTheHostConvention)
{
    struct Case {
        const char* name;
        double x, y, angle;
    };
    const Case cases[] = {
        {"east", 1, 0, 0},
        {"north (y up)", 0, 1, kPi / 2},
        {"west is +pi, never -pi", -1, 0, kPi},
        {"west below the axis", -1, -0.0, kPi},
        {"south", 0, -2, -kPi / 2},
        {"zero vector", 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(vectorAngle(c.x, c.y), c.angle, kAngleTolerance) << c.name;
}

TEST(SmartRoundRules, AngleDifferenceFoldsIntoZeroToPi)
{
    EXPECT_NEAR(angleDifference(170 * kDeg, -170 * kDeg), 20 * kDeg, kAngleTolerance);
    EXPECT_NEAR(angleDifference(-kPi / 2, kPi / 2), kPi, kAngleTolerance);
    EXPECT_NEAR(angleDifference(0.3, 0.1), 0.2, kAngleTolerance);
}

// An anchor at the origin reached along `arrive` (direction of travel) and left along `leave`.
double turnOf(double arrive, double leave)
{
    return signedTurn(polar(1, arrive + kPi), polar(1, leave));
}

TEST(SmartRoundRules, TurnAndClassOfAnAnchor)
{
    const double limitAngle = 170 * kDeg; // the default: corners turning more than 10 degrees
    struct Case {
        const char* name;
        double arrive, leave; // degrees
        bool positive;
        double convexMax, concaveMax;
        ai::uint16 expected;
    };
    const Case cases[] = {
        {"right turn on a positive path is convex", 0, -90, true, 10, 10, kConvexCorner},
        {"left turn on a positive path is concave", 0, 90, true, 10, 10, kConcaveCorner},
        {"right turn on a negative path is concave", 0, -90, false, 10, 10, kConcaveCorner},
        {"left turn on a negative path is convex", 0, 90, false, 10, 10, kConvexCorner},
        {"sharp spike", 0, 179, true, 10, 10, kConcaveCorner},
        {"straight through", 30, 30, true, 10, 10, kPassingAnchor},
        {"a turn just inside the limit passes", 0, 9.99, true, 10, 10, kPassingAnchor},
        {"a turn just beyond the limit is a corner", 0, 10.01, true, 10, 10, kConcaveCorner},
        {"across the -pi/pi seam", 175, -170, true, 10, 10, kConcaveCorner},
        {"convex with no convex length stays", 0, -90, true, 0, 5, kFixedAnchor},
        {"concave still rounds then", 0, 90, true, 0, 5, kConcaveCorner},
        {"concave with no concave length stays", 0, 90, true, 5, 0, kFixedAnchor},
    };
    for (const Case& c : cases) {
        const double turn = turnOf(c.arrive * kDeg, c.leave * kDeg);
        EXPECT_EQ(classifyTurn(turn, limitAngle, c.positive, c.convexMax, c.concaveMax), c.expected)
            << c.name << " (turn " << turn / kDeg << " degrees)";
    }
}

TEST(SmartRoundRules, TurnIsTheSignedAngleBetweenTravelDirections)
{
    EXPECT_NEAR(turnOf(0, 90 * kDeg), 90 * kDeg, kAngleTolerance);
    EXPECT_NEAR(turnOf(0, -45 * kDeg), -45 * kDeg, kAngleTolerance);
    EXPECT_NEAR(turnOf(120 * kDeg, 150 * kDeg), 30 * kDeg, kAngleTolerance);
    EXPECT_NEAR(turnOf(-100 * kDeg, 170 * kDeg), -90 * kDeg, kAngleTolerance);
}

TEST(SmartRoundRules, AngleLimitOf180DegreesRoundsEveryTurn)
{
    // effectiveAngle = pi leaves no passing anchors but the exactly straight ones.
    EXPECT_EQ(classifyTurn(0.001, kPi, true, 1, 1), kConcaveCorner);
    EXPECT_EQ(classifyTurn(0.0, kPi, true, 1, 1), kPassingAnchor);
    // effectiveAngle of one degree rounds only turns above 179 degrees.
    EXPECT_EQ(classifyTurn(178 * kDeg, 1 * kDeg, true, 1, 1), kPassingAnchor);
    EXPECT_EQ(classifyTurn(-179.5 * kDeg, 1 * kDeg, true, 1, 1), kConvexCorner);
}

TEST(SmartRoundRules, ShareOfASide)
{
    struct Case {
        const char* name;
        ai::uint16 from, to;
        double expected; // side 30, convex max 10, concave max 5
    };
    const Case cases[] = {
        {"convex to convex: half", kConvexCorner, kConvexCorner, 15},
        {"concave to concave: half", kConcaveCorner, kConcaveCorner, 15},
        {"convex to concave: by the convex length", kConvexCorner, kConcaveCorner, 20},
        {"concave to convex: by the concave length", kConcaveCorner, kConvexCorner, 10},
        {"towards a fixed anchor: all of it", kConvexCorner, kFixedAnchor, 30},
        {"towards a passing anchor: all of it", kConcaveCorner, kPassingAnchor, 30},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(sideShare(c.from, c.to, 30, 10, 5), c.expected) << c.name;
}

TEST(SmartRoundRules, SideLengthIsCappedOrMeetsItsNeighbour)
{
    struct Case {
        const char* name;
        double share, reachable;
        bool reached;
        double cap;
        SideLength expected;
    };
    const Case cases[] = {
        {"the cap holds and nothing meets", 50, 100, true, 10, {10, true, false}},
        {"the share decides: the cut points meet", 50, 100, true, 60, {50, false, true}},
        {"a curvature stop shorter than the share", 50, 20, false, 60, {20, false, false}},
        {"the far anchor reached with the whole side", 100, 100, true, 200, {100, false, true}},
    };
    for (const Case& c : cases) {
        const SideLength s = decideSideLength(c.share, c.reachable, c.reached, c.cap);
        EXPECT_DOUBLE_EQ(s.length, c.expected.length) << c.name;
        EXPECT_EQ(s.capped, c.expected.capped) << c.name;
        EXPECT_EQ(s.meets, c.expected.meets) << c.name;
    }
}

// The circular-arc rule: a cubic arc of angle theta and radius r has handles r·(4/3)·tan(theta/4).
double circularHandle(double theta, double radius)
{
    return radius * 4.0 / 3.0 * std::tan(theta / 4.0);
}

TEST(SmartRoundRules, ArcHandleFollowsTheCircularArcRule)
{
    // The ratio table is the system's own and within 0.001 of the rule (per unit radius); the
    // interpolation between its 5-degree entries adds less than that again.
    constexpr double kRatioTolerance = 0.002;
    for (int degrees = 1; degrees <= 180; ++degrees) {
        const double theta = degrees * kDeg;
        const double radius = 10.0;
        const double chord = 2 * radius * std::sin(theta / 2);
        EXPECT_NEAR(arcHandleLength(theta, chord) / radius, circularHandle(theta, 1.0), kRatioTolerance)
            << degrees << " degrees";
    }
    // The square's corner of the rounding's own examples: radius 10, a quarter turn.
    EXPECT_NEAR(arcHandleLength(kPi / 2, 10 * std::sqrt(2.0)), 5.522852, 1e-6);
}

// Where the cubic S -> E puts its midpoint.
AIRealPoint midpoint(const AIPathSegment& S, const AIPathSegment& E)
{
    return pt(0.125 * S.p.h + 0.375 * S.out.h + 0.375 * E.in.h + 0.125 * E.p.h,
              0.125 * S.p.v + 0.375 * S.out.v + 0.375 * E.in.v + 0.125 * E.p.v);
}

AIPathSegment anchorWithHandles(AIRealPoint p, AIRealPoint in, AIRealPoint out)
{
    return {p, in, out, true};
}

TEST(SmartRoundRules, ProximateCircularSegMakesCircularArcs)
{
    // The handle rule puts the midpoint of a cubic arc on the circle exactly; the table's
    // precision moves it by less than 0.05 % of the radius for the angles the engine makes.
    constexpr double kRadiusTolerance = 5e-4;
    const AIRealPoint centre = pt(20, -5);
    const double radius = 12.0;
    for (int degrees : {15, 30, 45, 60, 90, 120, 135, 150, 170}) {
        const double theta = degrees * kDeg;
        const double a0 = 0.3, a1 = a0 + theta; // counter-clockwise arc from a0 to a1
        const AIRealPoint s = pt(centre.h + radius * std::cos(a0), centre.v + radius * std::sin(a0));
        const AIRealPoint e = pt(centre.h + radius * std::cos(a1), centre.v + radius * std::sin(a1));
        // Handles pointing along the travel direction, as the cut points' handles do.
        const AIRealPoint sDir = polar(1, a0 + kPi / 2), eDir = polar(1, a1 - kPi / 2);
        AIPathSegment S = anchorWithHandles(s, s, pt(s.h + sDir.h, s.v + sDir.v));
        AIPathSegment E = anchorWithHandles(e, pt(e.h + eDir.h, e.v + eDir.v), e);
        proximateCircularSeg(S, E);
        const AIRealPoint m = midpoint(S, E);
        const double r = std::hypot(m.h - centre.h, m.v - centre.v);
        EXPECT_NEAR(r / radius, 1.0, kRadiusTolerance) << degrees << " degrees";
        const double hs = std::hypot(S.out.h - s.h, S.out.v - s.v);
        const double he = std::hypot(E.in.h - e.h, E.in.v - e.v);
        EXPECT_NEAR(hs, he, kPointTolerance) << degrees << " degrees: both handles alike";
        EXPECT_NEAR(hs, circularHandle(theta, radius), 0.002 * radius) << degrees << " degrees";
    }
}

TEST(SmartRoundRules, ParallelTangentsGiveAHalfCircleWithOneFactorOfFourThirds)
{
    // Two anchors 10 apart whose directions are parallel: the arc is a half circle of radius 5,
    // handles 5·4/3. Applying 4/3 on top of the ratio (which already holds it) would make them
    // 8.05 and push the midpoint a fifth of the radius off the circle.
    AIPathSegment S = anchorWithHandles(pt(0, 0), pt(0, -1), pt(0, 0));
    AIPathSegment E = anchorWithHandles(pt(10, 0), pt(10, 0), pt(10, -1));
    proximateCircularSeg(S, E);
    const double handle = std::hypot(S.out.h - S.p.h, S.out.v - S.p.v);
    EXPECT_NEAR(handle, circularHandle(kPi, 5.0), 0.002 * 5.0);
    EXPECT_NEAR(S.out.h, 0.0, kPointTolerance);
    EXPECT_GT(S.out.v, 0.0) << "the handle leaves S the way the path does";
    const AIRealPoint m = midpoint(S, E);
    EXPECT_NEAR(std::hypot(m.h - 5.0, m.v), 5.0, 5.0 * 1e-3);
}

TEST(SmartRoundRules, CollinearAnchorsStayStraight)
{
    // Both directions on one line: whatever length the handles get, they stay on it.
    AIPathSegment S = anchorWithHandles(pt(0, 0), pt(0, 0), pt(1, 0));
    AIPathSegment E = anchorWithHandles(pt(10, 0), pt(9, 0), pt(10, 0));
    proximateCircularSeg(S, E);
    EXPECT_NEAR(S.out.v, 0, kPointTolerance);
    EXPECT_NEAR(E.in.v, 0, kPointTolerance);
    EXPECT_GT(S.out.h, 0);
    EXPECT_LT(E.in.h, 10);
}

TEST(SmartRoundRules, BezierTurnOfTheCurvatureStop)
{
    double turn = -1;
    // A quarter circle of radius 100 turns 90 degrees.
    const double k = 100 * 0.5522847498;
    ASSERT_TRUE(bezierTurn({pt(100, 0), pt(100, k), pt(k, 100), pt(0, 100)}, turn));
    EXPECT_NEAR(turn, kPi / 2, kAngleTolerance);
    ASSERT_TRUE(bezierTurn({pt(0, 0), pt(10, 0), pt(20, 0), pt(30, 0)}, turn));
    EXPECT_NEAR(turn, 0.0, kAngleTolerance);
    // A handle shorter than the tolerance in both coordinates gives no direction to measure.
    turn = -1;
    EXPECT_FALSE(bezierTurn({pt(0, 0), pt(0.4, 0.3), pt(20, 10), pt(30, 0)}, turn));
    EXPECT_FALSE(bezierTurn({pt(0, 0), pt(10, 10), pt(0.2, 0.1), pt(0.3, 0.2)}, turn));
    EXPECT_EQ(turn, -1) << "left as it was";
}

TEST(SmartRoundSharedRoutines, LineIntersect)
{
    struct Case {
        const char* name;
        AIRealPoint p1, p2, p3, p4;
        bool hit;
        AIRealPoint at;
    };
    const Case cases[] = {
        {"crossing diagonals", pt(0, 0), pt(10, 10), pt(0, 10), pt(10, 0), true, pt(5, 5)},
        {"first vertical", pt(3, 0), pt(3, 8), pt(0, 1), pt(10, 1), true, pt(3, 1)},
        {"second vertical", pt(0, 2), pt(10, 2), pt(7, -5), pt(7, 5), true, pt(7, 2)},
        {"two verticals", pt(1, 0), pt(1, 1), pt(2, 0), pt(2, 1), false, pt(0, 0)},
        {"slopes closer than the tolerance", pt(0, 0), pt(1000, 1), pt(0, 5), pt(1000, 5.5), false, pt(0, 0)},
    };
    for (const Case& c : cases) {
        AIRealPoint out{};
        EXPECT_EQ(::lineIntersect(c.p1, c.p2, c.p3, c.p4, out), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(out.h, c.at.h, kPointTolerance) << c.name;
            EXPECT_NEAR(out.v, c.at.v, kPointTolerance) << c.name;
        }
    }
}

} // namespace
