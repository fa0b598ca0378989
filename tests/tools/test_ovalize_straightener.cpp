// Horizontal Straightener through the bundle in the host: a pressed segment straightened at the
// cursor's height or (Shift) x, at every drag step, snapped to a guide under the cursor; the
// segments it refuses; a pressed anchor following the drag in one coordinate only.
#include "test_ovalize_fixture.h"

#include "khost/TestingDocument.h"

namespace ovtest {
namespace {

// Anchors 1 and 2 are smooth with handles on all sides, so that the segment between them is a
// curve and each anchor has an outer handle that must move along.
std::vector<AIPathSegment> curvedZig()
{
    return {corner({100, 100}), seg({200, 150}, {170, 160}, {230, 140}, false),
            seg({300, 250}, {280, 220}, {330, 260}, false), corner({400, 260})};
}
// Anchors 1 and 2 one above the other.
std::vector<AIPathSegment> verticalLeg()
{
    return {corner({100, 100}), corner({200, 150}), corner({200, 300}), corner({300, 300})};
}

Vec middleOf(const std::vector<AIPathSegment>& s, int end)
{
    return cubicAt(s[std::size_t(end - 1)], s[std::size_t(end)], 0.5);
}

// What a straightened segment must look like: both ends at the line's coordinate, the other one
// as before, the segment's own handles on their anchors, the outer handles moved with their
// anchors, both ends corners and the rest of the path untouched.
::testing::AssertionResult straightened(const std::vector<AIPathSegment>& before,
                                        const std::vector<AIPathSegment>& after, int a, int b, bool vertical,
                                        double line)
{
    if (after.size() != before.size())
        return ::testing::AssertionFailure() << "anchors were added or lost:\n" << show(after);
    for (int i = 0; i < int(before.size()); ++i)
        if (i != a && i != b && !sameSegments({before[std::size_t(i)]}, {after[std::size_t(i)]}))
            return ::testing::AssertionFailure() << "anchor " << i << " changed:\n" << show(after);
    for (int i : {a, b}) {
        const AIPathSegment& was = before[std::size_t(i)];
        const AIPathSegment& is = after[std::size_t(i)];
        const Vec expected = vertical ? Vec{line, double(was.p.v)} : Vec{double(was.p.h), line};
        const Vec move = expected - V(was.p);
        const AIRealPoint& outer = i == a ? is.in : is.out;
        const AIRealPoint& outerWas = i == a ? was.in : was.out;
        const AIRealPoint& inner = i == a ? is.out : is.in;
        if (!near(is.p, expected) || !near(outer, V(outerWas) + move) || !near(inner, V(is.p), 0) || !is.corner)
            return ::testing::AssertionFailure() << "anchor " << i << " is not straightened onto "
                                                 << (vertical ? "x = " : "y = ") << line << ":\n"
                                                 << show(after);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(OvalizeTest, StraightenerLaysTheSegmentOnTheCursorsLine)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> path;
        Vec to;
        ai::uint16 modifiers;
        bool guide;     // a horizontal guide at y 420 and a vertical one at x 240
        bool changes;
        double line;    // the expected y (horizontal) or x (Shift)
    };
    const Case cases[] = {
        {"a curve becomes horizontal at the cursor's height", curvedZig(), {250, 400}, 0, false, true, 400},
        {"with Shift it becomes vertical at the cursor's x", curvedZig(), {250, 400}, kShift, false, true, 250},
        {"the cursor snaps to a guide under it", curvedZig(), {250, 421.5}, 0, true, true, 420},
        {"with Shift it snaps to a vertical guide", curvedZig(), {241.5, 380}, kShift, true, true, 240},
        {"a vertical segment cannot lie horizontal", verticalLeg(), {260, 330}, 0, false, false, 0},
        {"but it moves to the cursor's x with Shift", verticalLeg(), {260, 330}, kShift, false, true, 260},
    };
    choose(kStraightener);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        if (c.guide) {
            td::addGuide({P({0, 420}), P({600, 420})});
            td::addGuide({P({240, 0}), P({240, 600})});
        }
        AIArtHandle path = selectedPath(c.path);
        ASSERT_EQ(pressAndDrag(middleOf(c.path, 2), c.to, 3, c.modifiers), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        if (c.changes)
            EXPECT_TRUE(straightened(c.path, after, 1, 2, c.modifiers & kShift, c.line));
        else
            EXPECT_TRUE(sameSegments(c.path, after)) << show(after);
    }
}

// The closing segment of a closed path runs from the last anchor to the first.
TEST_F(OvalizeTest, StraightenerTakesTheClosingSegmentsEnds)
{
    choose(kStraightener);
    const std::vector<AIPathSegment> square = {corner({100, 100}), corner({300, 120}), corner({300, 300}),
                                               corner({100, 280})};
    AIArtHandle path = selectedPath(square, true);
    ASSERT_EQ(pressAndDrag({100, 190}, {150, 190}, 2, kShift), 0);
    EXPECT_TRUE(straightened(square, td::segments(path), 3, 0, true, 150));
}

TEST_F(OvalizeTest, StraightenerMovesAPressedAnchorInOneCoordinate)
{
    struct Case {
        const char* name;
        ai::uint16 modifiers;
        Vec move; // of anchor 1 and its handles, for the drag from (200, 150) to (260, 330)
    };
    const Case cases[] = {
        {"up and down only", 0, {0, 180}},
        {"with Shift sideways only", kShift, {60, 0}},
    };
    choose(kStraightener);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        const std::vector<AIPathSegment> before = curvedZig();
        AIArtHandle path = selectedPath(before);
        ASSERT_EQ(pressAndDrag({200, 150}, {260, 330}, 3, c.modifiers), 0);
        std::vector<AIPathSegment> expected = before;
        for (AIRealPoint* q : {&expected[1].p, &expected[1].in, &expected[1].out})
            *q = P(V(*q) + c.move);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_TRUE(near(after[i].p, V(expected[i].p))) << i;
            EXPECT_TRUE(near(after[i].in, V(expected[i].in))) << i;
            EXPECT_TRUE(near(after[i].out, V(expected[i].out))) << i;
        }
        for (ai::int16 state : td::states(path))
            EXPECT_EQ(state, kSegmentPointSelected) << "the press ends with every anchor selected";
    }
}

} // namespace
} // namespace ovtest
