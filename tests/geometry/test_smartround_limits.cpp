// Where Smart Rounding's limits switch rounding off: the two maximum lengths (and their signs),
// the angle limit, the curvature stop and the share of a side; and the anchor-count limits.
#include "test_smartround_fixture.h"

#include "effects/smartround/SmartRoundGeometry.h"

namespace {

using namespace kvtest::effects;
namespace testdoc = khost::testdoc;

class SmartRoundLimits : public EngineTest {};

// How many of the path's original corner points are still anchors of the result.
int cornersKept(const std::vector<AIPathSegment>& out, const std::vector<AIRealPoint>& corners)
{
    int kept = 0;
    for (const AIRealPoint& c : corners)
        for (const AIPathSegment& s : out)
            if (dist(s.p, c) < 1e-6) {
                ++kept;
                break;
            }
    return kept;
}

std::vector<AIRealPoint> every(const std::vector<AIRealPoint>& p, int from, int step)
{
    std::vector<AIRealPoint> out;
    for (std::size_t i = std::size_t(from); i < p.size(); i += std::size_t(step))
        out.push_back(p[i]);
    return out;
}

TEST_F(SmartRoundLimits, LengthsSwitchConvexAndConcaveCornersOnAndOff)
{
    const auto s = star(5, 100, 40);
    const auto tips = every(s, 0, 2), inner = every(s, 1, 2);
    struct Case {
        const char* name;
        double convex, concave;
        int tipsKept, innerKept;
        std::size_t anchors;
    };
    const Case cases[] = {
        {"both lengths", 10, 5, 0, 0, 20},
        {"no convex length: the tips stay", 0, 5, 5, 0, 15},
        {"no concave length: the inner corners stay", 10, 0, 0, 5, 15},
        {"a negative length acts as its absolute value", -10, -5, 0, 0, 20},
        {"both lengths 0: unchanged", 0, 0, 5, 5, 10},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath(s, true);
        ASSERT_EQ(smartRound::smartRound_path(roundingParams(c.convex, c.concave), path, nullptr, true), 0) << c.name;
        const auto out = segs(path);
        EXPECT_EQ(out.size(), c.anchors) << c.name;
        EXPECT_EQ(cornersKept(out, tips), c.tipsKept) << c.name;
        EXPECT_EQ(cornersKept(out, inner), c.innerKept) << c.name;
    }
}

TEST_F(SmartRoundLimits, AngleLimitLeavesGentleTurnsAlone)
{
    // A regular 40-gon turns by 9 degrees at each corner.
    const auto polygon = regularPolygon(40, 200);
    struct Case {
        const char* name;
        double angleDegrees;
        std::size_t anchors;
    };
    const Case cases[] = {
        {"default 170: a 9 degree turn passes", 170, 40},
        {"172: the limit is 8 degrees, every corner rounds", 172, 80},
        {"170.9: a 9.1 degree limit, still within", 170.9, 40},
        {"171.1: an 8.9 degree limit, beyond", 171.1, 80},
        {"180: every turn rounds", 180, 80},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath(polygon, true);
        ASSERT_EQ(smartRound::smartRound_path(roundingParams(5, 5, c.angleDegrees), path, nullptr, true), 0) << c.name;
        EXPECT_EQ(segs(path).size(), c.anchors) << c.name;
    }
}

TEST_F(SmartRoundLimits, ShareOfEachSideLimitsTheLength)
{
    // A 100 x 40 rectangle: each corner may take half of each side, so the short sides limit
    // the rounding to 20 whatever the maximum beyond that.
    const std::vector<AIRealPoint> rect = {pt(0, 0), pt(100, 0), pt(100, 40), pt(0, 40)};
    struct Case {
        const char* name;
        double length, expectedCut;
        std::size_t anchors;
    };
    const Case cases[] = {
        {"below both halves", 10, 10, 8},
        {"at the short half", 20, 20, 6},
        {"beyond the short half", 35, 20, 6},
        {"beyond both halves", 80, 20, 6},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath(rect, true);
        ASSERT_EQ(smartRound::smartRound_path(roundingParams(c.length, c.length), path, nullptr, true), 0) << c.name;
        const auto out = segs(path);
        EXPECT_EQ(out.size(), c.anchors) << c.name;
        // The first corner's cut on the long side.
        bool found = false;
        for (const auto& s : out)
            found = found || dist(s.p, pt(c.expectedCut, 0)) < 1e-3;
        EXPECT_TRUE(found) << c.name << ": a cut " << c.expectedCut << " from the corner";
    }
}

TEST_F(SmartRoundLimits, CurvatureStopLimitsRoundingToThirtyDegreesOfACurve)
{
    // The D's bottom corner joins a straight side and a quarter circle of radius 50. Without the
    // stop the corner takes its full 30 points of each side; with it, only the part of the arc
    // that turns 30 degrees (50·π/6 = 26.18 long, to half a degree either way), and the line
    // side takes the same.
    const double k = 50 * 0.5522847498;
    const std::vector<AIPathSegment> d = {
        {pt(0, -50), pt(0, -50), pt(k, -50), true},
        {pt(50, 0), pt(50, -k), pt(50, k), false},
        {pt(0, 50), pt(k, 50), pt(0, 50), true},
    };
    const double thirtyDegrees = 50 * kPi / 6;
    const double halfDegree = 50 * 0.5 * kDeg;
    struct Case {
        const char* name;
        bool curvature;
        double expected, tolerance;
    };
    const Case cases[] = {
        {"without the stop", false, 30, 0.11},
        {"with the stop", true, thirtyDegrees, halfDegree + 0.11},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(d, true);
        ASSERT_EQ(smartRound::smartRound_path(roundingParams(30, 30, 170, c.curvature), path, nullptr, true), 0)
            << c.name;
        const auto out = segs(path);
        ASSERT_FALSE(out.empty()) << c.name;
        // The first anchor is the bottom corner's cut on the straight side, at (0, -50 + length).
        EXPECT_NEAR(out[0].p.h, 0, kCoordTolerance) << c.name;
        EXPECT_NEAR(out[0].p.v + 50, c.expected, c.tolerance) << c.name;
    }
}

TEST_F(SmartRoundLimits, AnchorCountLimits)
{
    // An open zigzag of c corners has c + 2 anchors and rounds into 2c + 2; above 31999 on
    // input or on output the path is left as it is. The output count passes what 16 bits
    // hold long before the input does, so it must be counted wide to be tested at all.
    struct Case {
        const char* name;
        int corners;
        std::size_t expected;
    };
    const Case cases[] = {
        {"15000 corners round into 30002 anchors", 15000, 30002},
        {"15998 corners: 31998 anchors, within the limit", 15998, 31998},
        {"16000 corners would give 32002: unchanged", 16000, 16002},
        {"20000 corners would give 40002: unchanged", 20000, 20002},
        {"31998 corners: 32000 anchors on input, unchanged", 31998, 32000},
    };
    for (const Case& c : cases) {
        std::vector<AIRealPoint> zig;
        for (int i = 0; i < c.corners + 2; ++i)
            zig.push_back(pt(i * 4.0, (i % 2) * 6.0));
        AIArtHandle path = testdoc::addPath(zig, false);
        ASSERT_NE(path, nullptr) << c.name;
        ASSERT_EQ(smartRound::smartRound_path(roundingParams(1, 1), path, nullptr, true), 0) << c.name;
        EXPECT_EQ(segs(path).size(), c.expected) << c.name;
    }
}

TEST_F(SmartRoundLimits, TooFewAnchors)
{
    struct Case {
        const char* name;
        std::vector<AIRealPoint> points;
        bool closed;
    };
    const Case cases[] = {
        {"open path of two anchors", {pt(0, 0), pt(50, 50)}, false},
        {"closed path of one anchor", {pt(0, 0)}, true},
        {"empty path", {}, false},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath(c.points, c.closed);
        const std::string before = testdoc::describe();
        EXPECT_EQ(smartRound::smartRound_path(roundingParams(10, 10), path, nullptr, true), 0) << c.name;
        EXPECT_EQ(testdoc::describe(), before) << c.name;
    }
}

} // namespace
