// Arc Edit through the bundle in the host: the dragged anchor's two segments become circular arcs
// (on the circle through its neighbours for a smooth anchor, one circle a side for a corner, a
// straight segment to a corner neighbour of a corner), two-anchor paths become a circle or a
// straight segment, the ends of an open path act as corners, every drag step starts again from
// the mouse-down state, Shift switches the anchor live, rejected presses leave the path as it
// was and undo takes a press back. Circles are worked out here from the points alone.
#include "test_numarc_fixture.h"

namespace numarc {
namespace {

// Arcs drawn from the handle table stray from their circle by the cubic's own error (0.027 % of
// the radius at 90 degrees, 0.13 % at 117, 0.37 % at 135) plus the table's handle error (within
// 0.1 % of the radius): these bounds hold for arcs up to 90, 120 and 135 degrees.
constexpr double kArc90Tolerance = 1e-3;
constexpr double kArc120Tolerance = 2.5e-3;
constexpr double kArc135Tolerance = 5e-3;
// The handle of a quarter circle over its radius, by the rule 4/3·tan(22.5°), and how close the
// table's entry for 90 degrees comes to it.
const double kQuarterHandle = 4.0 / 3.0 * std::tan(kPi / 8);
constexpr double kQuarterHandleTolerance = rftest::kSinglePrecision ? 1e-5 : 1e-6;
// Directions compared through the sine or cosine of the angle between them; single-precision
// handles of some 50 points a few hundred points from the origin turn by up to about 1e-6.
constexpr double kDirectionTolerance = rftest::kSinglePrecision ? 2e-5 : 1e-6;
// An anchor on a circle, over the radius.
constexpr double kOnCircleTolerance = rftest::kSinglePrecision ? 1e-5 : 1e-6;
// How close the hit test's nearest point of a curve comes to the point the test aimed at.
constexpr double kSnapTolerance = 1e-3;

using rftest::cross;
using rftest::dot;

// The anchor's two handles point opposite ways through it.
::testing::AssertionResult smooth(const AIPathSegment& s)
{
    const Vec in = V(s.in) - V(s.p), out = V(s.out) - V(s.p);
    if (norm(in) == 0 || norm(out) == 0)
        return ::testing::AssertionFailure() << "a handle lies on the anchor";
    if (std::fabs(cross(in, out)) > kDirectionTolerance * norm(in) * norm(out) || dot(in, out) >= 0)
        return ::testing::AssertionFailure() << "the handles are not opposite";
    return ::testing::AssertionSuccess();
}

// The handle runs along the circle at the anchor.
::testing::AssertionResult tangent(Vec anchor, Vec handle, const Circle& circle)
{
    const Vec arm = handle - anchor, radius = anchor - circle.centre;
    if (norm(arm) == 0)
        return ::testing::AssertionFailure() << "the handle lies on the anchor";
    const double off = std::fabs(norm(radius) - circle.radius) / circle.radius;
    if (off > kOnCircleTolerance)
        return ::testing::AssertionFailure() << "the anchor lies " << off << " of the radius off the circle";
    if (std::fabs(dot(arm, radius)) > kDirectionTolerance * norm(arm) * norm(radius))
        return ::testing::AssertionFailure() << "the handle is not tangent to the circle";
    return ::testing::AssertionSuccess();
}

bool same(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }

// The anchors of a closed path on a circle, smooth, with the circle's handles.
std::vector<AIPathSegment> circlePath(Vec centre, double radius, int anchors, double firstDegrees)
{
    const double step = 2 * kPi / anchors;
    const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    std::vector<AIPathSegment> segs;
    for (int i = 0; i < anchors; ++i) {
        const double a = firstDegrees * kDeg + i * step;
        const Vec p = centre + polar(radius, a);
        segs.push_back(seg(p, p + polar(handle, a - kPi / 2), p + polar(handle, a + kPi / 2)));
    }
    return segs;
}

class ArcEditTest : public NumArcTest {
protected:
    void SetUp() override
    {
        NumArcTest::SetUp();
        choose(kArcEdit);
    }
    void fresh()
    {
        td::open();
        choose(kArcEdit);
    }
};

TEST_F(ArcEditTest, ATwoAnchorPathBecomesACircleOverTheCursorOrAStraightSegment)
{
    const Vec a{100, 300}, b{300, 300};
    const double h = 4.0 / 3.0 * 100;
    const std::vector<AIPathSegment> smoothPair = {seg(a, a + Vec{0, -h}, a + Vec{0, h}),
                                                   seg(b, b + Vec{0, h}, b + Vec{0, -h})};
    const std::vector<AIPathSegment> cornerPair = {seg(a, a, a, true), seg(b, b, b, true)};
    struct Case {
        const char* name;
        const std::vector<AIPathSegment>& segs;
        bool closed;
        Vec to;
        enum { Circle, Straight, Unchanged } result;
    };
    const Case cases[] = {
        {"closed and smooth: a circle", smoothPair, true, {120, 380}, Case::Circle},
        {"closed and smooth, dragged across: a circle", smoothPair, true, {420, 260}, Case::Circle},
        {"closed with two corners: straight", cornerPair, true, {120, 380}, Case::Straight},
        {"open: straight", smoothPair, false, {120, 380}, Case::Straight},
        {"onto the other anchor: unchanged", smoothPair, true, b, Case::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        AIArtHandle path = selectedSegments(c.segs, c.closed);
        ASSERT_EQ(pressAndDrag(a, c.to, 3), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), 2u);
        if (c.result == Case::Unchanged) {
            EXPECT_TRUE(rftest::sameSegments(after, c.segs)) << show(after);
            continue;
        }
        EXPECT_NEAR(norm(V(after[0].p) - c.to), 0, kCoordTolerance) << show(after);
        EXPECT_TRUE(same(after[1].p, c.segs[1].p)) << show(after);
        if (c.result == Case::Straight) {
            for (const AIPathSegment& s : after) {
                EXPECT_TRUE(same(s.in, s.p) && same(s.out, s.p) && s.corner) << show(after);
            }
            continue;
        }
        // The circle over the diameter from the cursor to the other anchor: each half is one
        // cubic with handles of 4/3 of the radius, through the circle's point at its middle.
        const Circle circle{(c.to + V(after[1].p)) * 0.5, norm(c.to - V(after[1].p)) / 2};
        EXPECT_TRUE(smooth(after[0])) << show(after);
        EXPECT_TRUE(smooth(after[1])) << show(after);
        for (int s = 0; s < 2; ++s) {
            const AIPathSegment& from = after[std::size_t(s)];
            const AIPathSegment& to = after[std::size_t(1 - s)];
            EXPECT_TRUE(tangent(V(from.p), V(from.out), circle)) << show(after);
            EXPECT_NEAR(norm(V(from.out) - V(from.p)) / circle.radius, 4.0 / 3.0, 1e-4) << show(after);
            EXPECT_NEAR(norm(cubicAt(from, to, 0.5) - circle.centre) / circle.radius, 1, 1e-4) << show(after);
            EXPECT_LT(worstOffCircle(from, to, circle), 0.02) << show(after);
        }
    }
}

// Moved along the circle its smooth neighbours lie on, an anchor stays on that circle: both its
// arcs and the rest of the path trace it still. Paths of three and four anchors share
// neighbours (PP is N, or PP is NN); six have none in common.
TEST_F(ArcEditTest, ASmoothAnchorMovedAlongItsCircleKeepsThePathOnIt)
{
    struct Case {
        const char* name;
        int anchors;
        double moveBySteps; // along the circle, in anchor steps
        double tolerance;
    };
    const Case cases[] = {
        {"six anchors", 6, 0.3, kArc90Tolerance},
        {"six anchors, backwards", 6, -0.4, kArc90Tolerance},
        {"four anchors", 4, 0.1, kArc120Tolerance},
        {"three anchors", 3, -0.1, kArc135Tolerance},
    };
    const Vec centre{300, 400};
    const double r = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const std::vector<AIPathSegment> segs = circlePath(centre, r, c.anchors, 90);
        AIArtHandle path = selectedSegments(segs, true);
        // A point of the path itself, where the hit test puts the cursor (it snaps to the curve).
        const std::size_t n = segs.size();
        const Vec to = c.moveBySteps > 0 ? cubicAt(segs[0], segs[1], c.moveBySteps)
                                         : cubicAt(segs[n - 1], segs[0], 1 + c.moveBySteps);
        ASSERT_EQ(pressAndDrag(V(segs[0].p), to, 2), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), segs.size());
        EXPECT_NEAR(norm(V(after[0].p) - to), 0, kSnapTolerance);
        const Circle circle{centre, r};
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(smooth(after[i])) << show(after);
            if (i > 0) {
                EXPECT_TRUE(same(after[i].p, segs[i].p)) << show(after);
            }
            EXPECT_LT(worstOffCircle(after[i], after[(i + 1) % after.size()], circle), c.tolerance) << show(after);
        }
    }
}

// A smooth neighbour turns with the moved anchor: both its handles follow the tangent of the
// circle through the anchor beyond, the new point and itself, and a corner beyond it turns the
// other way onto that circle. A corner neighbour keeps the segment beyond it as it was.
TEST_F(ArcEditTest, NeighboursTurnOntoTheirNewCirclesAndCornersKeepWhatLiesBeyond)
{
    const Vec centre{300, 400};
    const std::vector<AIPathSegment> ring = circlePath(centre, 150, 6, 90); // K 0, P 5, PP 4, N 1, NN 2
    const Vec to{340, 620};
    struct Case {
        const char* name;
        std::vector<int> corners;
    };
    const Case cases[] = {
        {"smooth neighbours, corners beyond", {2, 4}},
        {"corner neighbours, corners beyond", {1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        std::vector<AIPathSegment> segs = ring;
        for (int i : c.corners)
            segs[std::size_t(i)].corner = true;
        AIArtHandle path = selectedSegments(segs, true);
        ASSERT_EQ(pressAndDrag(V(segs[0].p), to, 2), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), segs.size());
        EXPECT_TRUE(rftest::sameSegments({after[3]}, {segs[3]})) << "the far side stays:\n" << show(after);
        struct Side {
            int near, far;
            bool prev;
        };
        for (const Side& side : {Side{5, 4, true}, Side{1, 2, false}}) {
            SCOPED_TRACE(side.near);
            const AIPathSegment& near = after[std::size_t(side.near)];
            const AIPathSegment& far = after[std::size_t(side.far)];
            const AIRealPoint& nearAway = side.prev ? near.in : near.out;
            const AIRealPoint& farFacing = side.prev ? far.out : far.in;
            if (segs[std::size_t(side.near)].corner) {
                EXPECT_TRUE(same(nearAway, side.prev ? segs[std::size_t(side.near)].in
                                                     : segs[std::size_t(side.near)].out));
                EXPECT_TRUE(rftest::sameSegments({far}, {segs[std::size_t(side.far)]})) << show(after);
                continue;
            }
            const Circle circle = circleThrough(V(far.p), V(near.p), to);
            EXPECT_TRUE(smooth(near)) << show(after);
            EXPECT_TRUE(tangent(V(near.p), V(nearAway), circle)) << show(after);
            EXPECT_TRUE(tangent(V(far.p), V(farFacing), circle)) << show(after);
        }
    }
}

// Between two corner neighbours (the ends of an open path) a smooth anchor's arcs are the
// circle through the three points exactly, up to the arc cubics' own error.
TEST_F(ArcEditTest, ASmoothAnchorBetweenCornersLiesOnTheCircleThroughItsNeighbours)
{
    const std::vector<AIPathSegment> segs = {seg({100, 100}, {100, 100}, {100, 100}, true),
                                             seg({200, 150}, {150, 150}, {250, 150}),
                                             seg({300, 100}, {300, 100}, {300, 100}, true)};
    const Vec cursors[] = {{200, 200}, {185, 205}, {230, 175}, {200, 130}};
    for (Vec to : cursors) {
        SCOPED_TRACE(show(P(to)));
        fresh();
        AIArtHandle path = selectedSegments(segs);
        ASSERT_EQ(pressAndDrag({200, 150}, to, 2), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), 3u);
        const Circle circle = circleThrough(V(segs[0].p), to, V(segs[2].p));
        EXPECT_NEAR(norm(V(after[1].p) - to), 0, kCoordTolerance);
        EXPECT_TRUE(smooth(after[1])) << show(after);
        EXPECT_TRUE(tangent(V(after[0].p), V(after[0].out), circle)) << show(after);
        EXPECT_TRUE(tangent(V(after[2].p), V(after[2].in), circle)) << show(after);
        EXPECT_TRUE(same(after[0].in, after[0].p) && same(after[2].out, after[2].p)) << show(after);
        EXPECT_LT(worstOffCircle(after[0], after[1], circle), kArc120Tolerance) << show(after);
        EXPECT_LT(worstOffCircle(after[1], after[2], circle), kArc120Tolerance) << show(after);
    }
    // Straight above the chord's middle the two arcs are quarter circles, with the table's
    // handle for 90 degrees.
    fresh();
    AIArtHandle path = selectedSegments(segs);
    ASSERT_EQ(pressAndDrag({200, 150}, {200, 200}), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    EXPECT_NEAR(norm(V(after[1].in) - V(after[1].p)) / 100, kQuarterHandle, kQuarterHandleTolerance) << show(after);
    EXPECT_NEAR(norm(V(after[0].out) - V(after[0].p)) / 100, kQuarterHandle, kQuarterHandleTolerance) << show(after);
}

// Shift at the press makes a smooth anchor a corner in place: towards a smooth neighbour its arc
// follows the circle through the anchor beyond that neighbour, towards a corner neighbour the
// segment becomes straight.
TEST_F(ArcEditTest, ShiftMakesASmoothAnchorACornerWithOneCircleASide)
{
    // A closed path of smooth anchors that lie on no common circle.
    const std::vector<Vec> points = {{300, 500}, {180, 430}, {170, 300}, {320, 220}, {430, 320}, {420, 440}};
    auto pathWith = [&](bool pCorner, bool nCorner) {
        std::vector<AIPathSegment> segs;
        const std::size_t n = points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vec d = (points[(i + 1) % n] - points[(i + n - 1) % n]) * 0.2;
            segs.push_back(seg(points[i], points[i] - d, points[i] + d));
        }
        if (pCorner)
            segs[n - 1] = seg(points[n - 1], points[n - 1], points[n - 1], true);
        if (nCorner)
            segs[1] = seg(points[1], points[1], points[1], true);
        return segs;
    };
    struct Case {
        const char* name;
        bool pCorner, nCorner;
    };
    const Case cases[] = {
        {"smooth neighbours", false, false},
        {"a corner before", true, false},
        {"a corner after", false, true},
        {"corners on both sides", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        const std::vector<AIPathSegment> segs = pathWith(c.pCorner, c.nCorner);
        AIArtHandle path = selectedSegments(segs, true);
        ASSERT_EQ(click(points[0], kShift), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), segs.size());
        const AIPathSegment& k = after[0];
        EXPECT_TRUE(same(k.p, segs[0].p));
        EXPECT_TRUE(k.corner) << show(after);
        const std::size_t last = after.size() - 1;
        if (c.pCorner) {
            EXPECT_TRUE(same(k.in, k.p) && same(after[last].out, after[last].p)) << "straight:\n" << show(after);
        } else {
            const Circle circle = circleThrough(points[last - 1], points[last], points[0]);
            EXPECT_TRUE(tangent(points[0], V(k.in), circle)) << show(after);
        }
        if (c.nCorner) {
            EXPECT_TRUE(same(k.out, k.p) && same(after[1].in, after[1].p)) << "straight:\n" << show(after);
        } else {
            const Circle circle = circleThrough(points[0], points[1], points[2]);
            EXPECT_TRUE(tangent(points[0], V(k.out), circle)) << show(after);
        }
        // Shift at the press of a corner makes it smooth again.
        ASSERT_EQ(click(points[0], kShift), 0);
        EXPECT_FALSE(td::segments(path)[0].corner) << show(td::segments(path));
    }
}

TEST_F(ArcEditTest, TheEndsOfAnOpenPathActAsCornersAndShiftLeavesThem)
{
    const std::vector<AIPathSegment> segs = {seg({100, 100}, {100, 100}, {130, 140}),
                                             seg({250, 180}, {200, 180}, {300, 180}),
                                             seg({400, 100}, {370, 140}, {400, 100})};
    struct Case {
        const char* name;
        int anchor;
        Vec to;
    };
    const Case cases[] = {{"the first anchor", 0, {80, 160}}, {"the last anchor", 2, {430, 60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AIPathSegment> results[2];
        for (int shift = 0; shift < 2; ++shift) {
            fresh();
            AIArtHandle path = selectedSegments(segs);
            const ai::uint16 mods = shift ? kShift : 0;
            ASSERT_EQ(pressAndDrag(V(segs[std::size_t(c.anchor)].p), c.to, 2, mods, mods), 0);
            results[shift] = td::segments(path);
        }
        EXPECT_TRUE(rftest::sameSegments(results[0], results[1])) << "plain:\n"
                                                                 << show(results[0]) << "shift:\n"
                                                                 << show(results[1]);
        const AIPathSegment& end = results[0][std::size_t(c.anchor)];
        EXPECT_TRUE(end.corner);
        EXPECT_NEAR(norm(V(end.p) - c.to), 0, kCoordTolerance);
        // Past the end there is nothing: that handle lies on the anchor.
        EXPECT_TRUE(same(c.anchor == 0 ? end.in : end.out, end.p)) << show(results[0]);
        // Towards the smooth middle anchor the arc follows the circle through the anchor beyond.
        const Circle circle = circleThrough(c.to, V(segs[1].p), V(segs[std::size_t(2 - c.anchor)].p));
        EXPECT_TRUE(tangent(c.to, V(c.anchor == 0 ? end.out : end.in), circle)) << show(results[0]);
    }
}

// Every drag step starts again from the mouse-down state: the path after many steps is the path
// after one step to the last point, and Shift acts at the step it is held in.
TEST_F(ArcEditTest, DragStepsRecomputeFromTheMouseDownAndShiftActsLive)
{
    const std::vector<AIPathSegment> segs = circlePath({300, 400}, 150, 5, 90);
    const Vec from = V(segs[0].p), to{330, 600};
    struct Case {
        const char* name;
        ai::uint16 downMods;
        std::vector<Step> steps;
        ai::uint16 sameAsDown;
        std::vector<Step> sameAsSteps;
    };
    const std::vector<Step> wander = {{{250, 520}}, {{380, 610}, kShift}, {{200, 640}}, {{300, 560}, kShift}};
    std::vector<Step> wanderThenPlain = wander, wanderThenShift = wander;
    wanderThenPlain.push_back({to, 0});
    wanderThenShift.push_back({to, kShift});
    const Case cases[] = {
        {"many steps, the last plain", 0, wanderThenPlain, 0, {{to, 0}}},
        {"many steps, the last with Shift", 0, wanderThenShift, kShift, {{to, kShift}}},
        {"a Shift press released while dragging", kShift, wanderThenPlain, 0, {{to, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        AIArtHandle a = selectedSegments(segs, true);
        ASSERT_EQ(pressThrough(from, c.downMods, c.steps), 0);
        const std::vector<AIPathSegment> wandered = td::segments(a);
        fresh();
        AIArtHandle b = selectedSegments(segs, true);
        ASSERT_EQ(pressThrough(from, c.sameAsDown, c.sameAsSteps), 0);
        EXPECT_TRUE(rftest::sameSegments(wandered, td::segments(b))) << show(wandered) << "\n"
                                                                     << show(td::segments(b));
        EXPECT_FALSE(rftest::sameSegments(wandered, segs)) << "the drag changed nothing";
    }
}

TEST_F(ArcEditTest, RejectedPressesLeaveThePathAndUndoTakesAPressBack)
{
    const std::vector<AIPathSegment> segs = {seg({100, 100}, {100, 100}, {130, 160}, true),
                                             seg({250, 180}, {200, 180}, {300, 180}),
                                             seg({400, 100}, {370, 160}, {400, 100}, true)};
    struct Case {
        const char* name;
        Vec from, to;
        ai::uint16 mods;
    };
    const Case cases[] = {
        {"a press on a handle", {300, 180}, {340, 260}, 0},
        {"a press on a segment", V(P(cubicAt(segs[1], segs[2], 0.5))), {340, 260}, 0},
        {"an anchor dragged onto its neighbour", {250, 180}, {400, 100}, 0},
        {"a Shift press dragged onto its neighbour", {250, 180}, {100, 100}, kShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        AIArtHandle path = selectedSegments(segs);
        ASSERT_EQ(pressAndDrag(c.from, c.to, 3, c.mods, c.mods), 0);
        EXPECT_TRUE(rftest::sameSegments(td::segments(path), segs)) << show(td::segments(path));
    }

    fresh();
    AIArtHandle one = selectedSegments({seg({200, 200}, {180, 200}, {220, 200})});
    ASSERT_EQ(pressAndDrag({200, 200}, {260, 260}, 2, kShift, kShift), 0);
    EXPECT_EQ(td::segments(one).size(), 1u);
    EXPECT_TRUE(same(td::segments(one)[0].p, P(200, 200))) << "a path of one anchor stays";

    fresh();
    AIArtHandle path = selectedSegments(segs);
    const std::string before = td::describe(path);
    ASSERT_EQ(pressAndDrag({250, 180}, {260, 300}, 3, kShift, kShift), 0);
    ASSERT_NE(td::describe(path), before);
    ASSERT_TRUE(td::undoCommand());
    EXPECT_EQ(td::describe(path), before);
}

// Option adds an anchor on a segment and deletes a pressed anchor; the drag of that press edits
// nothing more.
TEST_F(ArcEditTest, OptionAddsOrDeletesAnAnchorAndTheDragAddsNothing)
{
    const std::vector<AIPathSegment> segs = {seg({100, 100}, {100, 100}, {100, 100}, true),
                                             seg({250, 180}, {200, 180}, {300, 180}),
                                             seg({400, 100}, {400, 100}, {400, 100}, true)};
    struct Case {
        const char* name;
        Vec at;
        std::size_t anchors;
    };
    const Case cases[] = {
        {"a segment gains an anchor", V(P(cubicAt(segs[0], segs[1], 0.5))), 4},
        {"an anchor goes", {250, 180}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        AIArtHandle clicked = selectedSegments(segs);
        ASSERT_EQ(click(c.at, kOption), 0);
        const std::vector<AIPathSegment> edited = td::segments(clicked);
        fresh();
        AIArtHandle dragged = selectedSegments(segs);
        ASSERT_EQ(pressAndDrag(c.at, c.at + Vec{40, 90}, 3, kOption, kOption), 0);
        EXPECT_EQ(td::segments(dragged).size(), c.anchors);
        EXPECT_TRUE(rftest::sameSegments(td::segments(dragged), edited)) << show(td::segments(dragged)) << "\n"
                                                                        << show(edited);
    }
}

TEST_F(ArcEditTest, AHostErrorWritingTheArcsIsAnswered)
{
    constexpr AIErr kInjected = 'INJ!';
    const std::vector<AIPathSegment> segs = circlePath({300, 400}, 150, 6, 90);
    selectedSegments(segs, true);
    ASSERT_EQ(mouseDown(V(segs[0].p)), 0);
    host->failCall("AIPath.SetPathSegments", kInjected);
    EXPECT_EQ(message("AI Mouse Drag", {320, 600}), kInjected);
    mouseUp({320, 600});
}

} // namespace
} // namespace numarc
