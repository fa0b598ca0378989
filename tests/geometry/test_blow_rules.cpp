// The Blowing rules on plain values: normals, sampling, facing the wind, straightness and the
// shape of a spike tip.
#include "effects/blow/BlowRules.h"
#include "effects/smartround/SmartRoundRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace blow;
using smartRound::kPi;

constexpr double kDeg = kPi / 180.0;
// AIReal can be a float or a double, and the tolerances follow it. A float near 100 has steps of
// about 0.000008, so 0.0001 is attainable and 1e-9 is not.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kPointTolerance = kSinglePrecision ? 1e-4 : 1e-9;

// The explicit conversions are needed: narrowing a double to a float inside braces does not
// compile.
AIRealPoint pt(double x, double y)
{
    return {AIReal(x), AIReal(y)};
}

// For a negative path the angle turns by 180 degrees and stays in range: 90 becomes -90, -90
// becomes 90, and 180 becomes 0 instead of 360.
TEST(BlowRules, NormalTurnsRoundOnANegativePath)
{
    EXPECT_NEAR(normalAngle(pt(0, 1), true), kPi / 2, 1e-12);
    EXPECT_NEAR(normalAngle(pt(0, 1), false), -kPi / 2, 1e-12);
    EXPECT_NEAR(normalAngle(pt(0, -1), false), kPi / 2, 1e-12);
    EXPECT_NEAR(normalAngle(pt(-1, 0), false), 0.0, 1e-12) << "pi, the positive end, turns to 0";
}

TEST(BlowRules, SamplesOfASegment)
{
    struct Case {
        const char* name;
        double length, step, samples, windowDegrees;
    };
    // The count is length / step, rounded with halves going up, and at least 1: 7.5 / 3 is 2.5 and
    // gives 3, while 7.4 / 3 gives 2. The window is 10 degrees per sample up to 80, so 3 samples
    // give 30 and 10 samples give 80.
    const Case cases[] = {
        {"72 points at density 24 (step 3)", 72, 3, 24, 80},
        {"a short segment gets one sample", 1, 3, 1, 10},
        {"half a step rounds up", 7.5, 3, 3, 30},
        {"just under half rounds down", 7.4, 3, 2, 20},
        {"window stops at 80 degrees", 30, 3, 10, 80},
        {"zero length", 0, 3, 1, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sampleCount(c.length, c.step), c.samples) << c.name;
        EXPECT_NEAR(sampleWindow(sampleCount(c.length, c.step)), c.windowDegrees * kDeg, 1e-12) << c.name;
    }
}

TEST(BlowRules, WhichSamplesBecomeAnchors)
{
    const double window = 40 * kDeg;
    struct Case {
        const char* name;
        bool head, tail;
        double facingDegrees;
        bool anchor;
    };
    // With a window of 40 degrees, tail only drops facings below 40 and head only drops those
    // above 180 - 40 = 140. The cases sit one degree to each side of these limits. With both kinds
    // on, the facing does not matter.
    const Case cases[] = {
        {"both kinds: every sample", true, true, 0, true},
        {"both kinds: every sample, facing away", true, true, 180, true},
        {"tail only skips normals within the window of the wind", false, true, 39, false},
        {"tail only keeps the rest", false, true, 41, true},
        {"head only skips normals within the window of the opposite", true, false, 141, false},
        {"head only keeps the rest", true, false, 139, true},
        {"neither kind", false, false, 90, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sampleBecomesAnchor(c.head, c.tail, c.facingDegrees * kDeg, window), c.anchor) << c.name;
}

TEST(BlowRules, SpikesFaceIntoOrAwayFromTheWind)
{
    struct Case {
        const char* name;
        double facingDegrees;
        bool head, tail;
        Spike spike;
    };
    // Heads need a facing below 89 degrees and tails one above 91. The band between stays plain
    // even with both kinds on, and a side whose kind is off does not fall back to the other kind.
    const Case cases[] = {
        {"facing the wind", 10, true, true, Spike::Head},
        {"just inside the head limit", 88.9, true, true, Spike::Head},
        {"between the limits: a plain anchor", 89.5, true, true, Spike::None},
        {"between the limits, other side", 90.5, true, true, Spike::None},
        {"just beyond the tail limit", 91.1, true, true, Spike::Tail},
        {"facing away", 175, true, true, Spike::Tail},
        {"head side with heads off", 10, false, true, Spike::None},
        {"tail side with tails off", 175, true, false, Spike::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spikeFor(c.facingDegrees * kDeg, c.head, c.tail), c.spike) << c.name;
}

TEST(BlowRules, OnlyAlmostStraightAnchorsCarrySpikes)
{
    const AIRealPoint o = pt(0, 0);
    const double r = 5;
    // Places a handle at a given angle round the anchor, so each check reads as the angle between
    // the two handles.
    auto at = [&](double degrees) { return pt(r * std::cos(degrees * kDeg), r * std::sin(degrees * kDeg)); };
    EXPECT_TRUE(isStraightThrough(o, at(180), at(0)));
    EXPECT_TRUE(isStraightThrough(o, at(175.5), at(5)));  // 170.5 degrees apart
    EXPECT_FALSE(isStraightThrough(o, at(175), at(15)));  // 160
    EXPECT_FALSE(isStraightThrough(o, at(90), at(0)));
}

TEST(BlowRules, DirectionPointsFallBackToTheNeighbourForShortHandles)
{
    // The handles that face the middle anchor, (-7, 0) and (7, 1), differ from the neighbours'
    // anchors, so the checks show that the fallback takes the handle and not the anchor.
    const AIPathSegment prev = {pt(-10, 0), pt(-12, 0), pt(-7, 0), false};
    const AIPathSegment next = {pt(10, 0), pt(7, 1), pt(12, 0), false};
    // Both handles are a little over 0.1 long, about 0.103 and 0.113, but stay under 0.1 along
    // each axis, and they still count as short.
    const AIPathSegment shortHandles = {pt(0, 0), pt(0.05, -0.09), pt(-0.08, 0.08), false};
    EXPECT_EQ(inDirectionPoint(shortHandles, prev).h, AIReal(-7));
    EXPECT_EQ(outDirectionPoint(shortHandles, next).v, AIReal(1));
    const AIPathSegment longHandles = {pt(0, 0), pt(-0.2, 0), pt(0.3, 0), false};
    // The expected value is converted to AIReal so that both sides are rounded alike.
    EXPECT_EQ(inDirectionPoint(longHandles, prev).h, AIReal(-0.2));
    EXPECT_EQ(outDirectionPoint(longHandles, next).h, AIReal(0.3));
}

// Converts to double before subtracting, so the difference loses nothing more to float rounding.
double lengthOf(const AIRealPoint& a, const AIRealPoint& b)
{
    return std::hypot(double(b.h) - double(a.h), double(b.v) - double(a.v));
}

TEST(BlowRules, SpikeTipShape)
{
    const double direction = 30 * kDeg;
    struct Case {
        const char* name;
        double size;
        bool negativeOffset, before, after;
        double inLength, outLength, inAngleOffset;
    };
    // A handle is as long as the size, or size / 0.75 when the neighbour on its side is a spike
    // too: 25 becomes 33.3. The spike before affects the in handle and the one after the out
    // handle.
    const Case cases[] = {
        {"alone", 25, false, false, false, 25, 25, +0.5},
        {"between two spikes", 25, false, true, true, 25 / 0.75, 25 / 0.75, +0.5},
        {"spike after only, offset to the other side", 25, true, false, true, 25, 25 / 0.75, -0.5},
        {"negative size points the handles back", -12, false, true, false, 12 / 0.75, 12, +0.5},
    };
    for (const Case& c : cases) {
        AIPathSegment s = {pt(100, 50), pt(99, 50), pt(101, 50), false};
        shapeSpikeTip(s, c.size, direction, c.negativeOffset, c.before, c.after);
        // The tip moves against the wind: size 25 at 30 degrees takes (100, 50) to about (78.35,
        // 37.5). A negative size moves it with the wind.
        EXPECT_NEAR(s.p.h, 100 - c.size * std::cos(direction), kPointTolerance) << c.name;
        EXPECT_NEAR(s.p.v, 50 - c.size * std::sin(direction), kPointTolerance) << c.name;
        EXPECT_NEAR(lengthOf(s.p, s.in), c.inLength, 1e3 * kPointTolerance) << c.name;
        EXPECT_NEAR(lengthOf(s.p, s.out), c.outLength, 1e3 * kPointTolerance) << c.name;
        // A negative size turns both handles by 180 degrees, while their lengths stay positive.
        const double sign = c.size < 0 ? kPi : 0.0;
        const double inAngle = smartRound::angleFromTo(s.p, s.in);
        const double outAngle = smartRound::angleFromTo(s.p, s.out);
        EXPECT_NEAR(smartRound::angleDifference(inAngle, direction + sign + c.inAngleOffset * kDeg), 0.0, 1e-4) << c.name;
        // The out handle takes the opposite offset from the in handle, so the two lie one degree
        // apart with the wind line between them.
        EXPECT_NEAR(smartRound::angleDifference(outAngle, direction + sign - c.inAngleOffset * kDeg), 0.0, 1e-4) << c.name;
        EXPECT_TRUE(s.corner) << c.name;
    }
}

} // namespace
