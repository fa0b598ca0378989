// Point, line and angle tests, segment-array transforms and Bezier splitting: pure routines,
// checked against tables of cases whose answers are worked out by hand.
#include "test_quorvel_fixture.h"

#include "geometry/PointTests.h"
#include "geometry/SegmentArrays.h"
#include "geometry/bezierUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvtest::quorvel {
namespace {

// Runs free geometry routines on literal inputs and compares the results with worked answers,
// without a host document. The table-driven tests loop over local cases and print the case name on
// failure, and an EXPECT that fails lets the remaining rows run. Routines that edit in place get a
// copy or a freshly built array, so the untouched input stays available as the reference.
// Tolerance 0 is used where numbers are only moved or negated, and a wider one, often chosen by
// kSinglePrecision, where they are computed. Reversal and splitting are also checked by sampling
// the cubics with cubicAt.
TEST(QuorvelPoints, NearPointsCompareEachCoordinate)
{
    struct Case {
        const char* name;
        AIRealPoint a, b;
        double tolerance;
        bool near;
    };
    // The bound is inclusive: tolerance 0 still accepts identical points, and 0.5 is exact in
    // binary, so that row meets the limit without rounding. The last row's step is about 0.127
    // long, which a distance test at 0.1 would refuse.
    const Case cases[] = {
        {"the same point", pt(3, 4), pt(3, 4), 0, true},
        {"within in both coordinates", pt(3, 4), pt(3.05, 3.95), 0.1, true},
        {"exactly the tolerance away counts as near", pt(0, 0), pt(0.5, -0.5), 0.5, true},
        {"too far in x alone", pt(0, 0), pt(0.2, 0), 0.1, false},
        {"too far in y alone", pt(0, 0), pt(0, -0.2), 0.1, false},
        // A diagonal step larger than the tolerance in length but not in either coordinate.
        {"per coordinate, not by distance", pt(0, 0), pt(0.09, 0.09), 0.1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isNearRealPoints(c.a, c.b, AIReal(c.tolerance)), c.near) << c.name;
        // Swapping the points flips the sign of both differences, so this fails if signed
        // differences are compared instead of their sizes.
        EXPECT_EQ(isNearRealPoints(c.b, c.a, AIReal(c.tolerance)), c.near) << c.name << " (swapped)";
    }
}

TEST(QuorvelPoints, QuarterTurnsGoBothWays)
{
    struct Case {
        const char* name;
        AIRealPoint p;
        bool clockwise;
        AIRealPoint expected;
    };
    const Case cases[] = {
        {"clockwise: (x, y) to (y, -x)", pt(3, 4), true, pt(4, -3)},
        {"counter-clockwise: (x, y) to (-y, x)", pt(3, 4), false, pt(-4, 3)},
        {"up turns right clockwise (y up)", pt(0, 1), true, pt(1, 0)},
        {"right turns up counter-clockwise", pt(1, 0), false, pt(0, 1)},
    };
    for (const Case& c : cases) {
        AIRealPoint p = c.p;
        rotatePoint90(p, c.clockwise);
        // Exact comparison works because a quarter turn only swaps the coordinates and negates
        // one. With the three turns that follow, clockwise (3, 4) runs through (4, -3), (-3, -4)
        // and (-4, 3) back to (3, 4).
        EXPECT_TRUE(near(p, c.expected, 0)) << c.name << ": " << show(p);
        // Four quarter turns come back exactly.
        for (int i = 0; i < 3; ++i)
            rotatePoint90(p, c.clockwise);
        EXPECT_TRUE(near(p, c.p, 0)) << c.name << " after a full turn: " << show(p);
    }
}

TEST(QuorvelPoints, LineIntersectionByCase)
{
    struct Case {
        const char* name;
        AIRealPoint p1, p2, p3, p4;
        bool crosses;
        AIRealPoint expected; // also the x written for two vertical lines
    };
    // The points define endless lines, not spans. Near-parallel rows turn on the slope difference:
    // rising 10.005 over 10 gives 1.0005 against 1, refused, while 10.02 gives 1.002, and x = 1 +
    // 1.002x puts the crossing at -500. In the nearly flat row the exact height at x = 4 would be
    // 3.002, but p2's 3.005 is expected.
    const Case cases[] = {
        {"two diagonals", pt(0, 0), pt(10, 10), pt(0, 10), pt(10, 0), true, pt(5, 5)},
        {"crossing outside both given spans", pt(0, 0), pt(1, 1), pt(10, 0), pt(9, 1), true, pt(5, 5)},
        {"first line vertical", pt(2, 0), pt(2, 10), pt(0, 0), pt(10, 5), true, pt(2, 1)},
        {"first line within 0.001 of vertical takes p2's x", pt(2, 0), pt(2.0005, 10), pt(0, 0), pt(10, 5), true,
         pt(2.0005, 1.00025)},
        {"second line vertical", pt(0, 0), pt(10, 5), pt(4, -1), pt(4, 9), true, pt(4, 2)},
        {"second vertical, first nearly flat: p2's height", pt(0, 3), pt(10, 3.005), pt(4, 0), pt(4, 9), true,
         pt(4, 3.005)},
        {"two vertical lines", pt(1, 0), pt(1, 5), pt(3, 0), pt(3, 5), false, pt(1, 0)},
        {"parallel", pt(0, 0), pt(10, 10), pt(0, 1), pt(10, 11), false, {}},
        {"slopes within 0.001 count as parallel", pt(0, 0), pt(10, 10), pt(0, 1), pt(10, 11.005), false, {}},
        {"slopes 0.002 apart cross", pt(0, 0), pt(10, 10), pt(0, 1), pt(10, 11.02), true, pt(-500, -500)},
    };
    for (const Case& c : cases) {
        // The marker lies far from the expected answers, so a result that was never written cannot
        // pass for a correct one.
        AIRealPoint out = pt(-777, -777);
        EXPECT_EQ(lineIntersect(c.p1, c.p2, c.p3, c.p4, out), c.crosses) << c.name;
        if (c.crosses) {
            // The relative rounding of the slopes, magnified by the distance to the crossing.
            const double tolerance = kSinglePrecision ? 0.05 : 1e-6;
            EXPECT_TRUE(near(out, c.expected, tolerance)) << c.name << ": " << show(out);
        } else if (c.expected.h != 0) {
            // The parallel rows leave expected at zero, which here means there is no x to check,
            // so only the vertical pair arrives. Its x of 1 belongs to the first line, not to the
            // second at 3.
            EXPECT_EQ(out.h, c.expected.h) << c.name << ": x is written before the second line is looked at";
        }
    }
}

TEST(QuorvelPoints, FlatAnglesAreParallelOrOpposite)
{
    const double tolerance = 0.01;
    struct Case {
        const char* name;
        double a1, a2;
        bool flat;
    };
    // Flat means that the difference lies within 0.01 of a multiple of π. Across the seam, π -
    // 0.002 and -π + 0.002 differ by 2π - 0.004, which is 0.004 from a whole turn. The last row
    // differs by π - 0.001.
    const Case cases[] = {
        {"opposite directions", 0, kPi, true},
        {"the same direction", 1, 1, true},
        {"just within the tolerance", 0, 0.009, true},
        {"just outside it", 0, 0.011, false},
        {"opposite, up and down", kPi / 2, -kPi / 2, true},
        {"nearly opposite, outside", 0, kPi - 0.02, false},
        {"a right angle", 0, kPi / 2, false},
        // Directions on both sides of the ±π seam are one direction: their angles differ by
        // nearly a whole turn.
        {"the same direction across the seam", kPi - 0.002, -kPi + 0.002, true},
        {"nearly opposite, within", kPi - 0.002, -0.001, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isFlatAngle(AIReal(c.a1), AIReal(c.a2), AIReal(tolerance)), c.flat) << c.name;
        EXPECT_EQ(isFlatAngle(AIReal(c.a2), AIReal(c.a1), AIReal(tolerance)), c.flat) << c.name << " (swapped)";
    }
}

TEST(QuorvelPoints, NearAntiDirectionMeansMoreThanARightAngle)
{
    struct Case {
        const char* name;
        double a1, a2;
        bool anti;
    };
    // What counts is the short way round, after whole turns are removed. From -3π/4 to 3π/4 is
    // 3π/2 one way but π/2 the other, so it is not anti; 5π/4 + 2π reduces to 5π/4, a short way of
    // 3π/4, so it is. The row with ten extra turns needs a full reduction, not a single
    // subtraction of 2π.
    const Case cases[] = {
        {"three quarters of a half turn", 0, 3 * kPi / 4, true},
        {"a whole turn is no turn", 0, 2 * kPi, false},
        {"exactly a right angle is not more", 0, kPi / 2, false},
        {"just past a right angle", 0, kPi / 2 + 0.01, true},
        {"the short way round is a right angle", -3 * kPi / 4, 3 * kPi / 4, false},
        {"opposite", 1, 1 - kPi, true},
        {"more than one turn apart", 0, 5 * kPi / 4 + 2 * kPi, true},
        {"many turns apart", 0, 3 * kPi / 4 + 20 * kPi, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkNearAntiDir(AIReal(c.a1), AIReal(c.a2)), c.anti) << c.name;
}

TEST(QuorvelPoints, ReflectionAcrossALineThroughACentre)
{
    struct Case {
        const char* name;
        AIRealPoint p, centre;
        double angle;
        AIRealPoint expected;
    };
    // The angle gives the mirror line's direction and the centre a point on it, so adding or
    // removing π changes nothing. With centre (1, 1) and angle 0, a point 2 above the line lands 2
    // below it: (1, 3) becomes (1, -1).
    const Case cases[] = {
        {"a point on the line stays", pt(3, 1), pt(1, 1), 0, pt(3, 1)},
        {"across the horizontal line", pt(1, 3), pt(1, 1), 0, pt(1, -1)},
        {"across the vertical line", pt(3, 2), pt(1, 1), kPi / 2, pt(-1, 2)},
        {"across the diagonal through the origin", pt(2, 0), pt(0, 0), kPi / 4, pt(0, 2)},
        {"the line's direction either way is one line", pt(2, 0), pt(0, 0), kPi / 4 - kPi, pt(0, 2)},
    };
    for (const Case& c : cases) {
        AIRealPoint p = c.p;
        transformPt_angleReflect(p, c.centre, AIReal(c.angle));
        EXPECT_TRUE(near(p, c.expected, kSinglePrecision ? 1e-5 : 1e-12)) << c.name << ": " << show(p);
        // This works on the already reflected p, so the next check compares with the starting
        // point. A small tolerance is needed because angles such as π/2 have no exact
        // floating-point value.
        transformPt_angleReflect(p, c.centre, AIReal(c.angle));
        EXPECT_TRUE(near(p, c.p, kSinglePrecision ? 1e-5 : 1e-12)) << c.name << ": a reflection undoes itself";
    }
}

TEST(QuorvelPoints, ReversedSegmentsTraceTheCurveBackwards)
{
    // The count is odd on purpose of coverage: the middle anchor keeps its index, yet its handles
    // (8, 3) and (12, -3) must still trade places.
    std::vector<AIPathSegment> path = {
        anchor(0, 0, pt(-1, 0), pt(1, 2)),
        anchor(10, 0, pt(8, 3), pt(12, -3), true),
        anchor(20, 5, pt(18, 6), pt(22, 4)),
    };
    std::vector<AIPathSegment> reversed = path;
    reverseSegments(reversed.data(), ai::int32(reversed.size()));
    // The curve from path[i] to path[i + 1] becomes the one from reversed[n - 2 - i] to reversed[n
    // - 1 - i]. With three anchors, curve 0 at t = 0.1 is compared with reversed anchors 1 and 2
    // at 0.9.
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AIPathSegment& r = reversed[i];
        // Running backwards, the handle that led out of an anchor now leads into it, so in is
        // matched with out and out with in.
        const AIPathSegment& o = path[n - 1 - i];
        EXPECT_TRUE(near(r.p, o.p, 0) && near(r.in, o.out, 0) && near(r.out, o.in, 0) && r.corner == o.corner)
            << "segment " << i << ": " << show(r);
    }
    // Each curve is the same set of points, run the other way.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (double t : {0.1, 0.5, 0.8})
            EXPECT_TRUE(near(cubicAt(path[i], path[i + 1], t), cubicAt(reversed[n - 2 - i], reversed[n - 1 - i], 1 - t)))
                << "curve " << i << " at " << t;
    // An empty array is left alone.
    reverseSegments(nullptr, 0);
}

TEST(QuorvelPoints, ReflectedSegmentsMirrorAcrossTheirChord)
{
    struct Case {
        const char* name;
        AIRealPoint first, last;
        AIRealPoint probe, expected; // a handle of the middle anchor and where it goes
    };
    // The mirror is the line through the first and last anchors. For the chord at x = 5, the probe
    // (8, 9) lies 3 to the right and goes to (2, 9). Coinciding ends give no direction, and the
    // horizontal through them is expected: height 5 is 3 above 2, so it becomes -1.
    const Case cases[] = {
        {"a horizontal chord", pt(0, 0), pt(10, 0), pt(5, 3), pt(5, -3)},
        {"a diagonal chord", pt(0, 0), pt(10, 10), pt(10, 0), pt(0, 10)},
        {"a chord away from the origin", pt(5, 5), pt(5, 15), pt(8, 9), pt(2, 9)},
        {"a chord running backwards is the same line", pt(10, 0), pt(0, 0), pt(5, 3), pt(5, -3)},
        {"coinciding ends mirror in their horizontal", pt(2, 2), pt(2, 2), pt(4, 5), pt(4, -1)},
    };
    const double tolerance = kSinglePrecision ? 1e-4 : 1e-9;
    for (const Case& c : cases) {
        // Anchor and both handles share one point, so a single expected value covers all three.
        // The middle corner flag differs from those of the ends.
        std::vector<AIPathSegment> segs = {
            {c.first, c.first, c.first, true},
            {c.probe, c.probe, c.probe, false},
            {c.last, c.last, c.last, true},
        };
        reflectSegments(segs.data(), ai::int32(segs.size()));
        // The end anchors lie on the mirror line, so they may move only by rounding.
        EXPECT_TRUE(near(segs[0].p, c.first, tolerance)) << c.name << ": the first anchor stays";
        EXPECT_TRUE(near(segs[2].p, c.last, tolerance)) << c.name << ": the last anchor stays";
        EXPECT_TRUE(near(segs[1].p, c.expected, tolerance) && near(segs[1].in, c.expected, tolerance) &&
                    near(segs[1].out, c.expected, tolerance))
            << c.name << ": " << show(segs[1]);
        EXPECT_FALSE(segs[1].corner) << c.name << ": corner flags are not touched";
    }
}

TEST(QuorvelPoints, SplitHalvesTraceTheSameCurve)
{
    const AIRealBezier curve = {pt(0, 0), pt(10, 30), pt(40, -10), pt(50, 20)};
    // At 0 the first half shrinks to the start point, and at 1 the second half shrinks to the end
    // point; the same formulas must hold for both.
    for (double s : {0.5, 0.25, 0.9, 0.0, 1.0}) {
        AIRealBezier first, second;
        splitBezierAt(curve, AIReal(s), first, second);
        EXPECT_TRUE(near(first.p0, curve.p0, 0) && near(second.p3, curve.p3, 0)) << "ends at " << s;
        EXPECT_TRUE(near(first.p3, second.p0, 0)) << "the halves meet at " << s;
        // cubicAt takes anchors, so p1 becomes the start's out-handle and p2 the end's in-handle.
        // The outward handles play no part in the curve and just repeat their anchor.
        const AIPathSegment cs = {curve.p0, curve.p0, curve.p1, true}, ce = {curve.p3, curve.p2, curve.p3, true};
        const AIPathSegment fs = {first.p0, first.p0, first.p1, true}, fe = {first.p3, first.p2, first.p3, true};
        const AIPathSegment ss = {second.p0, second.p0, second.p1, true},
                            se = {second.p3, second.p2, second.p3, true};
        for (double t : {0.0, 0.3, 0.7, 1.0}) {
            // The first half covers the parameters 0 to s of the whole curve: for a split at 0.25,
            // its t = 0.7 is 0.175 on the original.
            EXPECT_TRUE(near(cubicAt(fs, fe, t), cubicAt(cs, ce, s * t), kSinglePrecision ? 1e-4 : 1e-10))
                << "first half at " << t << " of a split at " << s;
            // The second half covers s to 1: for a split at 0.25, its t = 0.7 is 0.25 + 0.75 * 0.7
            // = 0.775 on the original.
            EXPECT_TRUE(
                near(cubicAt(ss, se, t), cubicAt(cs, ce, s + (1 - s) * t), kSinglePrecision ? 1e-4 : 1e-10))
                << "second half at " << t << " of a split at " << s;
        }
        EXPECT_TRUE(near(bezierPointAt(curve, AIReal(s)), cubicAt(cs, ce, s), kSinglePrecision ? 1e-4 : 1e-10));
    }
}

} // namespace
} // namespace kvtest::quorvel
