// Blowing on real host paths: which points become spikes (head and tail, in both directions),
// the sampling, the rounding of the tips, reproducible random variation, and what is left alone.
#include "test_smartround_fixture.h"

#include "core/KelvaraSuites.h"
#include "effects/blow/BlowGeometry.h"

#include <algorithm>

namespace {

using namespace kvtest::effects;
namespace testdoc = khost::testdoc;

// An error code of the tests' own, so a result equal to it shows that the injected failure was
// passed up unchanged.
constexpr AIErr kInjected = 'TEST';
// Handle length of a cubic quarter circle as a fraction of the radius: at radius 100 the handles
// are about 55.23 long.
constexpr double kK = 0.5522847498;
constexpr double kRadius = 100;
// The engine reads a point's facing from the normal of the cubic that leaves it; on the four
// quarter cubics of a circle that normal is within a few hundredths of a degree of the radius.
constexpr double kFacingSlack = 0.2 * kDeg;
// A cubic quarter circle keeps within 0.03 % of its radius.
constexpr double kOnCircle = 0.05;

// Four anchors round the origin in the order right, top, left, bottom, with v pointing up. Each
// entry holds the anchor, its in handle, its out handle and the corner flag. The open path test
// picks entries by index, so the order matters.
std::vector<AIPathSegment> circle(double r)
{
    const double k = r * kK;
    return {
        {pt(r, 0), pt(r, -k), pt(r, k), false},
        {pt(0, r), pt(k, r), pt(-k, r), false},
        {pt(-r, 0), pt(-r, k), pt(-r, -k), false},
        {pt(0, -r), pt(-k, -r), pt(k, -r), false},
    };
}

// Distance from the origin, where every circle here is centred. It tells anchors still on the
// circle from tips that have moved off it.
double radiusOf(const AIRealPoint& p)
{
    return std::hypot(double(p.h), double(p.v));
}

// Angle between the radius through the point and the wind, folded into 0 to 180 degrees. For a
// point at -170 degrees and wind at 180 the raw difference is 350, which folds to 10.
double facing(const AIRealPoint& onCircle, double direction)
{
    double d = std::fabs(std::atan2(double(onCircle.v), double(onCircle.h)) - direction);
    while (d > 2 * kPi)
        d -= 2 * kPi;
    return d > kPi ? 2 * kPi - d : d;
}

// Moves a point along an angle. With the wind direction and the spike size it undoes the shift of
// a tip.
AIRealPoint plus(const AIRealPoint& p, double length, double angle)
{
    return pt(p.h + length * std::cos(angle), p.v + length * std::sin(angle));
}

// Head and tail sizes differ on purpose: the distance back to the circle, 15 or 30, then tells
// which kind a tip is. A rounding of 1 leaves the tips sharp, as the rounding test shows by
// contrast with 0.5.
BlowEffectParams spikes(double directionDegrees, bool head, bool tail)
{
    BlowEffectParams p = blowParams();
    p.direction = directionDegrees * kDeg;
    p.head_f = head;
    p.headSize = 15;
    p.tail_f = tail;
    p.tailSize = 30;
    p.headRound = 1;
    p.tailRound = 1;
    return p;
}

class BlowPaths : public EngineTest {
protected:
    // Restarts the random sequence before each run, so a result does not depend on the runs before
    // it. A seeding error is returned and the path is not touched.
    AIErr blowWithSeed(const BlowEffectParams& p, AIArtHandle path, ai::uint32 seed)
    {
        if (AIErr err = sAIRandom->SetRandomSeed(seed))
            return err;
        return blow::blow_path(p, path);
    }
};

TEST_F(BlowPaths, SpikesOnlyWhereThePointsFaceTheWind)
{
    struct Case {
        const char* name;
        double direction;
        bool head, tail;
    };
    // The directions include a negative angle, a diagonal and 180 degrees, where angles wrap
    // round.
    const Case cases[] = {
        {"tails, wind to the west", 180, false, true},
        {"tails, wind to the east", 0, false, true},
        {"heads, wind to the north", 90, true, false},
        {"heads, wind to the south", -90, true, false},
        {"both, wind to the north-east", 45, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BlowEffectParams p = spikes(c.direction, c.head, c.tail);
        AIArtHandle path = testdoc::addPathSegments(circle(kRadius), true);
        ASSERT_EQ(blowWithSeed(p, path, 1), 0);
        const auto out = segs(path);
        // The circumference is about 628 points, or some 209 steps of 3, so more than 100 anchors
        // is a loose check that sampling took place at all.
        ASSERT_GT(out.size(), 100u) << "sampled every 3 points";
        const double d = p.direction;
        int heads = 0, tails = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const AIPathSegment& s = out[i];
            if (std::fabs(radiusOf(s.p) - kRadius) < kOnCircle) {
                // A plain anchor: had it faced the wind by the rule, it would be a tip.
                const double f = facing(s.p, d);
                // Plain anchors are allowed between 89 and 91 degrees, and on a side whose kind is
                // switched off. The slack covers the gap between the engine's normal and the true
                // radius.
                EXPECT_FALSE(c.head && f < 89 * kDeg - kFacingSlack) << "anchor " << i << " facing " << f / kDeg;
                EXPECT_FALSE(c.tail && f > 91 * kDeg + kFacingSlack) << "anchor " << i << " facing " << f / kDeg;
                continue;
            }
            // A tip moved against the wind by its size: where it came from tells its kind.
            const AIRealPoint fromHead = plus(s.p, p.headSize, d), fromTail = plus(s.p, p.tailSize, d);
            // Example with wind at 180 and tails on: the anchor (100, 0) moves to (130, 0). Going
            // 30 along the wind leads back to (100, 0), on the circle, so it is a tail; going 15
            // would stop at 115.
            const bool isHead = c.head && std::fabs(radiusOf(fromHead) - kRadius) < kOnCircle;
            const bool isTail = c.tail && std::fabs(radiusOf(fromTail) - kRadius) < kOnCircle;
            // Comparing the two flags with != demands exactly one of them: it fails when no origin
            // fits and also when both do.
            ASSERT_TRUE(isHead != isTail) << "anchor " << i << " is neither on the circle nor a tip";
            if (isHead) {
                ++heads;
                EXPECT_LT(facing(fromHead, d), 89 * kDeg + kFacingSlack) << "head tip " << i;
            } else {
                ++tails;
                EXPECT_GT(facing(fromTail, d), 91 * kDeg - kFacingSlack) << "tail tip " << i;
            }
            // Both handles point along the wind, half a degree apart.
            const double in = std::atan2(s.in.v - s.p.v, s.in.h - s.p.h);
            const double outA = std::atan2(s.out.v - s.p.v, s.out.h - s.p.h);
            // std::remainder brings the difference into -180 to 180 degrees, so a handle just
            // across the wrap still counts as close. The fabs accepts either side of the wind.
            EXPECT_NEAR(std::fabs(std::remainder(in - d, 2 * kPi)), 0.5 * kDeg, 1e-3) << "tip " << i;
            EXPECT_NEAR(std::fabs(std::remainder(outA - d, 2 * kPi)), 0.5 * kDeg, 1e-3) << "tip " << i;
            EXPECT_TRUE(s.corner) << "tip " << i;
        }
        // Also catches a kind that is enabled but yields no tip, which the checks inside the loop
        // would pass over in silence.
        EXPECT_EQ(heads > 0, c.head);
        EXPECT_EQ(tails > 0, c.tail);
        // About half the circle faces each way: 89 degrees of each side of the wind.
        const double expectedEach = 2 * kPi * kRadius / 3 * 178 / 360;
        // 628.3 / 3 * 178 / 360 gives about 103.6 tips of a kind. The tolerance of 4 leaves room
        // for samples that fall close to the limits.
        if (c.head) {
            EXPECT_NEAR(heads, expectedEach, 4);
        }
        if (c.tail) {
            EXPECT_NEAR(tails, expectedEach, 4);
        }
    }
}

TEST_F(BlowPaths, AStraightSegmentIsSampledEveryStep)
{
    // 72 points at density 24: a sample every 3 points, 23 of them; with both kinds on each is
    // an anchor, and a line's normal is square to the westerly wind, so none is a spike.
    BlowEffectParams p = spikes(180, true, true);
    AIArtHandle path = testdoc::addPath({pt(0, 0), pt(72, 0)}, false);
    ASSERT_EQ(blowWithSeed(p, path, 1), 0);
    const auto out = segs(path);
    // The 23 samples plus the two ends of the line.
    ASSERT_EQ(out.size(), 25u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The last index, 24, lands on 72. The wind runs along the line, so a spike would show
        // here as a shift of 15 or 30 in h, not in v.
        EXPECT_NEAR(out[i].p.h, 3.0 * double(i), 1e-3) << i;
        EXPECT_EQ(out[i].p.v, 0) << i;
    }
}

TEST_F(BlowPaths, RoundedTipsAreArcsNotPoints)
{
    BlowEffectParams sharp = spikes(180, true, true);
    BlowEffectParams rounded = sharp;
    rounded.headRound = 0.5;
    rounded.tailRound = 0.5;
    AIArtHandle a = testdoc::addPathSegments(circle(kRadius), true);
    AIArtHandle b = testdoc::addPathSegments(circle(kRadius), true);
    // Both runs use the same seed and differ only in rounding, so the tips of the first are the
    // ones the second has to round.
    ASSERT_EQ(blowWithSeed(sharp, a, 1), 0);
    ASSERT_EQ(blowWithSeed(rounded, b, 1), 0);
    const auto sharpOut = segs(a), roundOut = segs(b);
    std::vector<AIRealPoint> tips;
    // Whatever lies off the circle in the sharp result is a tip, of either kind.
    for (const auto& s : sharpOut)
        if (std::fabs(radiusOf(s.p) - kRadius) > kOnCircle)
            tips.push_back(s.p);
    // Without tips the loop below would have nothing to compare and would pass unnoticed.
    ASSERT_GT(tips.size(), 50u);
    // One anchor is replaced by two, so each tip raises the count by one.
    EXPECT_EQ(roundOut.size(), sharpOut.size() + tips.size()) << "each tip became two anchors joined by an arc";
    for (const AIRealPoint& tip : tips)
        for (const auto& s : roundOut)
            ASSERT_GT(dist(s.p, tip), 1e-3) << "a sharp tip is left at (" << tip.h << ", " << tip.v << ")";
    // The rounding selected the tips to work on; the result is left unselected.
    EXPECT_EQ(testdoc::attr(b) & kArtSelected, 0);
    for (ai::int16 state : testdoc::states(b))
        ASSERT_EQ(state, kSegmentNotSelected);
}

TEST_F(BlowPaths, AFixedSeedGivesTheSameResultTwice)
{
    BlowEffectParams p = spikes(180, true, true);
    p.uneven = 0.6;
    // Takes p by reference, so setting uneven to 0 further down changes the later runs.
    auto run = [&](ai::uint32 seed) {
        AIArtHandle path = testdoc::addPathSegments(circle(kRadius), true);
        EXPECT_EQ(blowWithSeed(p, path, seed), 0);
        return segs(path);
    };
    auto same = [](const std::vector<AIPathSegment>& x, const std::vector<AIPathSegment>& y) {
        // Checked first because the loop indexes y by the size of x.
        if (x.size() != y.size())
            return false;
        // Compared without a tolerance: the same seed must repeat the same arithmetic to the last
        // bit.
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].p.h != y[i].p.h || x[i].p.v != y[i].p.v || x[i].in.h != y[i].in.h || x[i].out.v != y[i].out.v)
                return false;
        return true;
    };
    // The second run seeds again with 42 instead of going on with the sequence, so it must match
    // the first; 43 must not.
    const auto first = run(42), again = run(42), other = run(43);
    EXPECT_TRUE(same(first, again));
    EXPECT_FALSE(same(first, other)) << "uneven steps and sizes follow the seed";
    // Without unevenness no random number matters: any seed gives the same result.
    p.uneven = 0;
    EXPECT_TRUE(same(run(1), run(99)));
}

TEST_F(BlowPaths, AnOpenPathsEndsNeverBecomeSpikes)
{
    // An open half circle, tails on with the wind along its chord: its ends face away from the
    // wind but stay where they are.
    const auto c = circle(kRadius);
    // Bottom, right, top: the path runs from (0, -100) through (100, 0) to (0, 100).
    const std::vector<AIPathSegment> half = {c[3], c[0], c[1]};
    AIArtHandle path = testdoc::addPathSegments(half, false);
    ASSERT_EQ(blowWithSeed(spikes(180, false, true), path, 1), 0);
    const auto out = segs(path);
    // Shows that samples were added, so the unchanged ends are not just those of an untouched
    // path.
    ASSERT_GT(out.size(), 3u);
    EXPECT_EQ(out.front().p.v, -kRadius);
    EXPECT_EQ(out.front().p.h, 0);
    EXPECT_EQ(out.back().p.v, kRadius);
    EXPECT_EQ(out.back().p.h, 0);
}

TEST_F(BlowPaths, WhatIsLeftAlone)
{
    // The path made here only supplies a complete style to edit. Butt caps and miter joins are set
    // so that a change to round ones can be seen.
    AIPathStyle stroked = testdoc::style(testdoc::addPath({pt(0, 0)}, false));
    stroked.strokePaint = true;
    stroked.stroke.cap = kAIButtCap;
    stroked.stroke.join = kAIMiterJoin;
    struct Case {
        const char* name;
        BlowEffectParams params;
        bool shapeKept, capsRounded, deselected;
    };
    // These two sets enable both kinds with real sizes, so the density alone must stop the work,
    // before style and selection are touched.
    BlowEffectParams noDensity = spikes(180, true, true);
    noDensity.density = 0;
    BlowEffectParams negativeDensity = noDensity;
    negativeDensity.density = -5;
    BlowEffectParams noKinds = spikes(180, false, false);
    BlowEffectParams zeroSizes = spikes(180, true, true);
    // With both kinds on but no size, the result must match that of switching both kinds off.
    zeroSizes.headSize = zeroSizes.tailSize = 0;
    const Case cases[] = {
        {"density 0: nothing changes", noDensity, true, false, false},
        {"a negative density is no density", negativeDensity, true, false, false},
        {"neither kind: the shape stays, strokes get round caps, the art is deselected", noKinds, true, true, true},
        {"both sizes 0: the same", zeroSizes, true, true, true},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(circle(kRadius), true);
        testdoc::setStyle(path, stroked);
        // Selected beforehand, as otherwise the deselection could not be told from a path that was
        // never selected.
        ASSERT_EQ(testdoc::setAttr(path, kArtSelected, kArtSelected), 0);
        const auto before = segs(path);
        ASSERT_EQ(blowWithSeed(c.params, path, 1), 0) << c.name;
        const auto after = segs(path);
        // Must hold before the loop, which reads both lists with one index.
        ASSERT_EQ(after.size(), before.size()) << c.name;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].p.h, before[i].p.h) << c.name;
            EXPECT_EQ(after[i].in.v, before[i].in.v) << c.name;
            EXPECT_EQ(after[i].out.h, before[i].out.h) << c.name;
        }
        const AIPathStyle style = testdoc::style(path);
        // Counts as rounded only when cap and join are both round.
        EXPECT_EQ(style.stroke.cap == kAIRoundCap && style.stroke.join == kAIRoundJoin, c.capsRounded) << c.name;
        EXPECT_EQ((testdoc::attr(path) & kArtSelected) == 0, c.deselected) << c.name;
    }
}

TEST_F(BlowPaths, LimitsAndFailuresLeaveThePath)
{
    struct Case {
        const char* name;
        double radius, density;
        const char* failing;
        AIErr answer;
    };
    // At radius 3000 the circle is about 18,850 points round, over 6,000 samples even at density
    // 24, and this density is six times that. Reaching the limit is not an error: the answer is 0
    // and the path stays. The injected failures must come back as they are.
    const Case cases[] = {
        {"more samples than the output may hold", 3000, 144, nullptr, 0},
        {"the write fails", kRadius, 24, "AIPath.SetPathSegments", kInjected},
        {"the first block is refused", kRadius, 24, "SPBlocks.AllocateBlock", kInjected},
        {"the style cannot be read", kRadius, 24, "AIPathStyle.GetPathStyle", kInjected},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(circle(c.radius), true);
        BlowEffectParams p = spikes(180, true, true);
        p.density = c.density;
        // Armed after the path is built, so the setup cannot run into the failure.
        if (c.failing)
            host.failCall(c.failing, kInjected);
        EXPECT_EQ(blowWithSeed(p, path, 1), c.answer) << c.name;
        EXPECT_EQ(segs(path).size(), 4u) << c.name;
        // Every way out, early or late, must have given back its memory blocks.
        EXPECT_EQ(host.liveBlocks(), 0u) << c.name;
    }
    // One anchor: nothing to sample.
    AIArtHandle dot = testdoc::addPath({pt(5, 5)}, false);
    EXPECT_EQ(blowWithSeed(spikes(180, true, true), dot, 1), 0);
    EXPECT_EQ(segs(dot).size(), 1u);
}

TEST_F(BlowPaths, TreeWalkBlowsEveryPath)
{
    // One circle sits directly in the group and one in a nested group, so the walk has to descend
    // to reach both.
    AIArtHandle group = testdoc::addGroup();
    AIArtHandle a = testdoc::addPathSegments(circle(kRadius), true, group);
    AIArtHandle inner = testdoc::addGroup(group);
    AIArtHandle b = testdoc::addPathSegments(circle(50), true, inner);
    // Seeded directly because this test calls the tree walk and not blowWithSeed.
    ASSERT_EQ(sAIRandom->SetRandomSeed(3), 0);
    ASSERT_EQ(blow::blowArtTree(spikes(180, false, true), group), 0);
    // More than the four original anchors means the path was sampled.
    EXPECT_GT(segs(a).size(), 4u);
    EXPECT_GT(segs(b).size(), 4u);
}

} // namespace
