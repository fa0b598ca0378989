// The rounding engine's behaviour where the host fails or the path is at an edge: a failed
// write never leaves a half-written path, a failed selection query never rounds a corner that
// may not be selected, allocation failures give everything back, divideBezier always sets its
// outputs, and open paths whose first corner meets its neighbours stay within their blocks.
#include "test_smartround_fixture.h"

#include "core/KelvaraSuites.h"
#include "effects/smartround/SmartRoundGeometry.h"

namespace {

using namespace kvtest::effects;
namespace testdoc = khost::testdoc;

constexpr AIErr kInjected = 'TEST';

class SmartRoundFaults : public EngineTest {};

// A square with a passing anchor in the middle of each side: rounded at 60 it shrinks from 8
// anchors to 4 (the midpoints are absorbed), so its write takes two calls.
std::vector<AIRealPoint> squareWithMidpoints()
{
    return {pt(0, 0), pt(50, 0), pt(100, 0), pt(100, 50), pt(100, 100), pt(50, 100), pt(0, 100), pt(0, 50)};
}

TEST_F(SmartRoundFaults, AFailedWriteLeavesThePathWhole)
{
    struct Case {
        const char* name;
        std::vector<AIRealPoint> points;
        double length;
        const char* failing;
    };
    const std::vector<AIRealPoint> square = {pt(0, 0), pt(100, 0), pt(100, 100), pt(0, 100)};
    const Case cases[] = {
        {"shrinking: the count fails after the segments were written", squareWithMidpoints(), 60,
         "AIPath.SetPathSegmentCount"},
        {"shrinking: the segments fail", squareWithMidpoints(), 60, "AIPath.SetPathSegments"},
        {"growing: the one write fails", square, 10, "AIPath.SetPathSegments"},
        {"reading the segments fails", square, 10, "AIPath.GetPathSegments"},
        {"reading the area fails", square, 10, "AIPath.GetPathArea"},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath(c.points, true);
        const auto before = segs(path);
        host.failCall(c.failing, kInjected);
        EXPECT_EQ(smartRound::smartRound_path(roundingParams(c.length, c.length), path, nullptr, true), kInjected)
            << c.name;
        const auto after = segs(path);
        ASSERT_EQ(after.size(), before.size()) << c.name;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].p.h, before[i].p.h) << c.name << " anchor " << i;
            EXPECT_EQ(after[i].p.v, before[i].p.v) << c.name << " anchor " << i;
        }
    }
    // The shrinking case does round when nothing fails.
    AIArtHandle path = testdoc::addPath(squareWithMidpoints(), true);
    ASSERT_EQ(smartRound::smartRound_path(roundingParams(60, 60), path, nullptr, true), 0);
    EXPECT_EQ(segs(path).size(), 4u);
}

TEST_F(SmartRoundFaults, AllocationFailuresGiveEverythingBack)
{
    // Each of the eight working blocks of a shrinking rounding in turn is refused: the code is
    // answered, the path stays, and no block is left.
    for (int nth = 1; nth <= 8; ++nth) {
        AIArtHandle path = testdoc::addPath(squareWithMidpoints(), true);
        host.failCall("SPBlocks.AllocateBlock", kOutOfMemoryErr, nth);
        EXPECT_EQ(smartRound::smartRound_path(roundingParams(60, 60), path, nullptr, true), kOutOfMemoryErr)
            << "block " << nth;
        EXPECT_EQ(segs(path).size(), 8u) << "block " << nth;
        EXPECT_EQ(host.liveBlocks(), 0u) << "block " << nth;
    }
}

TEST_F(SmartRoundFaults, AFailedSelectionQueryLeavesThatCornerAlone)
{
    // All four corners are point-selected, but the host cannot tell for the first one asked
    // (anchor 0): that corner stays, the others round.
    const std::vector<AIRealPoint> square = {pt(0, 0), pt(100, 0), pt(100, 100), pt(0, 100)};
    AIArtHandle path = testdoc::addPath(square, true);
    testdoc::setStates(path, {1, 1, 1, 1});
    host.failCall("AIPath.GetPathSegmentSelected", kInjected);
    ASSERT_EQ(smartRound::smartRound_path(roundingParams(10, 10, 170, true, true), path, nullptr, true), 0);
    const auto out = segs(path);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0].p.h, 0);
    EXPECT_EQ(out[0].p.v, 0);
}

TEST_F(SmartRoundFaults, OpenPathWhoseFirstCornerReachesTheEnd)
{
    // The first corner's side towards the open end is all its share: its cut falls on the end
    // anchor itself, which stays (its handle towards the corner retracted) with a new anchor on
    // it. The engine keeps the spare length entries of open paths for this corner's missing
    // predecessor; a sanitizer build would catch any write past them.
    // The hook's corners: (10, 0) concave, (10, 40) convex (the open path closed by a line runs
    // clockwise); each takes its share of the middle side by the two lengths (20 each), the
    // first is held to its 10-long end side, the second to the middle side's leftover.
    const std::vector<AIRealPoint> hook = {pt(0, 0), pt(10, 0), pt(10, 40), pt(50, 40)};
    AIArtHandle path = testdoc::addPath(hook, false);
    ASSERT_EQ(smartRound::smartRound_path(roundingParams(100, 100), path, nullptr, true), 0);
    const auto out = segs(path);
    const std::vector<AIRealPoint> expected = {pt(0, 0), pt(0, 0), pt(10, 10), pt(10, 20), pt(30, 40), pt(50, 40)};
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(dist(out[i].p, expected[i]), 1e2 * kCoordTolerance) << "anchor " << i;
    EXPECT_EQ(out[0].out.h, out[0].p.h) << "the end anchor's handle towards the corner is retracted";
    EXPECT_EQ(out[1].in.h, out[1].p.h) << "so is the new anchor's outer handle";
}

TEST_F(SmartRoundFaults, DivideBezierAlwaysSetsBothParts)
{
    const AIRealBezier straight = {pt(0, 0), pt(0, 0), pt(30, 40), pt(30, 40)}; // 50 long
    const AIRealBezier curve = {pt(0, 0), pt(10, 20), pt(40, 20), pt(50, 0)};
    struct Case {
        const char* name;
        AIRealBezier b;
        double t, length;
        AIRealPoint split;
    };
    const Case cases[] = {
        {"straight, split by length", straight, 0.9, 10, pt(6, 8)},
        {"straight, no longer than the length: split at t", straight, 0.5, 60, pt(15, 20)},
        {"straight, zero length: split at t", straight, 0.2, 0, pt(3.12, 4.16)},
        {"curve: split at t", curve, 0.5, 10, pt(25, 15)},
    };
    const AIRealPoint unset = pt(-12345, -12345);
    for (const Case& c : cases) {
        AIRealBezier first = {unset, unset, unset, unset}, second = first;
        smartRound::divideBezier(c.b, AIReal(c.t), first, second, c.length);
        EXPECT_EQ(first.p0.h, c.b.p0.h) << c.name;
        EXPECT_EQ(second.p3.h, c.b.p3.h) << c.name;
        EXPECT_NEAR(first.p3.h, c.split.h, kCoordTolerance) << c.name;
        EXPECT_NEAR(first.p3.v, c.split.v, kCoordTolerance) << c.name;
        EXPECT_EQ(second.p0.h, first.p3.h) << c.name;
        EXPECT_EQ(second.p0.v, first.p3.v) << c.name;
        EXPECT_NE(first.p1.h, unset.h) << c.name;
        EXPECT_NE(second.p2.h, unset.h) << c.name;
    }
}

TEST_F(SmartRoundFaults, CheckBezierCutsStronglyCurvedSegmentsOnly)
{
    const double k = 100 * 0.5522847498;
    AIRealBezier quarter = {pt(100, 0), pt(100, k), pt(k, 100), pt(0, 100)};
    ASSERT_TRUE(smartRound::checkBezier(quarter));
    // The cut part turns about 30 degrees: a 30-degree arc of the circle, ending at angle 30.
    const double endAngle = std::atan2(double(quarter.p3.v), double(quarter.p3.h)) / kDeg;
    EXPECT_NEAR(endAngle, 30, 0.6);
    EXPECT_NEAR(std::hypot(double(quarter.p3.h), double(quarter.p3.v)), 100, 0.05);
    AIRealBezier gentle = {pt(0, 0), pt(10, 1), pt(20, 1), pt(30, 0)};
    const AIRealBezier gentleBefore = gentle;
    EXPECT_FALSE(smartRound::checkBezier(gentle));
    EXPECT_EQ(gentle.p3.h, gentleBefore.p3.h);
}

} // namespace
