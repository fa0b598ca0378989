// Convert-to-Arc and Parallelogram Ovalization through the bundle in the host: the quarter
// ellipse laid into the corner of the segment's handle lines (corners known by construction),
// convex and concave, Shift read at every step, the segments each tool refuses, and what a pressed
// anchor does.
#include "test_ovalize_fixture.h"

namespace ovtest {
namespace {

// A cubic of the handle ratio keeps within 0.03 % of its quarter ellipse's semi-axis.
constexpr double kEllipseTolerance = 3e-4;

enum class Arc { None, Convex, Concave };

// What the arc must be: the segment's handles of ratio k towards the corner M (convex) or along
// the other side of the parallelogram (concave), both ends corners, nothing else changed, and the
// cubic's middle on the quarter ellipse of the parallelogram A, M, B, A + B - M.
::testing::AssertionResult arcMatches(const std::vector<AIPathSegment>& before,
                                      const std::vector<AIPathSegment>& after, int a, int b, Vec m, Arc arc)
{
    if (arc == Arc::None) {
        if (sameSegments(before, after))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the path changed:\n" << show(after);
    }
    if (after.size() != before.size())
        return ::testing::AssertionFailure() << "anchors were added or lost:\n" << show(after);
    std::vector<AIPathSegment> rest = after;
    rest[std::size_t(a)].out = before[std::size_t(a)].out;
    rest[std::size_t(b)].in = before[std::size_t(b)].in;
    rest[std::size_t(a)].corner = before[std::size_t(a)].corner;
    rest[std::size_t(b)].corner = before[std::size_t(b)].corner;
    if (!sameSegments(before, rest))
        return ::testing::AssertionFailure() << "more than the segment's handles changed:\n" << show(after);
    const AIPathSegment& A = after[std::size_t(a)];
    const AIPathSegment& B = after[std::size_t(b)];
    const Vec pa = V(A.p), pb = V(B.p);
    const bool convex = arc == Arc::Convex;
    const Vec outA = convex ? pa + (m - pa) * kArcRatio : pa - (m - pb) * kArcRatio;
    const Vec inB = convex ? pb + (m - pb) * kArcRatio : pb - (m - pa) * kArcRatio;
    if (!near(A.out, outA) || !near(B.in, inB) || !A.corner || !B.corner)
        return ::testing::AssertionFailure() << "not the " << (convex ? "convex" : "concave") << " arc into "
                                             << show(P(m)) << ":\n" << show(after);
    // The ellipse's centre and the point of it halfway between A and B.
    const Vec centre = convex ? pa + pb - m : m;
    const Vec middle = centre + ((pa - centre) + (pb - centre)) * std::sqrt(0.5);
    const double axis = std::max(norm(pa - centre), norm(pb - centre));
    if (norm(cubicAt(A, B, 0.5) - middle) > kEllipseTolerance * axis + kCoordTolerance)
        return ::testing::AssertionFailure() << "the arc misses its ellipse's middle " << show(P(middle)) << ":\n"
                                             << show(after);
    return ::testing::AssertionSuccess();
}

struct ArcCase {
    const char* name;
    std::vector<AIPathSegment> path;
    bool closed;
    int a, b;   // the pressed segment's anchors; the press is at the straight segment's middle
    ai::uint16 modifiers;
    Arc arc;
    Vec m;      // the corner, by construction
};

// A zigzag whose neighbours' lines, y = 100 and x = 300, meet at (300, 100).
std::vector<AIPathSegment> zigzag()
{
    return {corner({100, 100}), corner({200, 100}), corner({300, 200}), corner({300, 300})};
}
// Neighbour lines y = 100 and y = 200, parallel; the perpendicular from B meets A's at (300, 100).
std::vector<AIPathSegment> parallelSteps()
{
    return {corner({100, 100}), corner({200, 100}), corner({300, 200}), corner({400, 200})};
}

TEST_F(OvalizeTest, ConvertToArcFillsTheCornerOfTheHandleLines)
{
    const ArcCase cases[] = {
        {"a zigzag's middle segment, convex", zigzag(), false, 1, 2, 0, Arc::Convex, {300, 100}},
        {"with Shift the concave arc", zigzag(), false, 1, 2, kShift, Arc::Concave, {300, 100}},
        {"the anchors' own handles give the lines",
         {corner({100, 80}), seg({200, 100}, {150, 50}, {200, 100}, false), seg({300, 150}, {300, 150}, {300, 250}, false),
          corner({400, 300})},
         false, 1, 2, 0, Arc::Convex, {300, 200}},
        {"the closing segment's neighbours wrap round",
         {corner({300, 200}), corner({400, 200}), corner({100, 300}), corner({100, 100})}, true, 3, 0, 0, Arc::Convex,
         {100, 200}},
        {"a path of three anchors", {corner({100, 100}), corner({300, 100}), corner({200, 250})}, true, 0, 1, 0,
         Arc::None, {}},
        {"an open path's first segment", zigzag(), false, 0, 1, 0, Arc::None, {}},
        {"parallel handle lines", parallelSteps(), false, 1, 2, 0, Arc::None, {}},
        {"a neighbour's handle on the anchor gives no line",
         {seg({100, 100}, {100, 100}, {200, 100}), corner({200, 100}), corner({300, 200}), corner({400, 300})}, false, 1,
         2, 0, Arc::None, {}},
    };
    choose(kConvertToArc);
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        AIArtHandle path = selectedPath(c.path, c.closed);
        const Vec middle = (V(c.path[std::size_t(c.a)].p) + V(c.path[std::size_t(c.b)].p)) * 0.5;
        ASSERT_EQ(click(middle, c.modifiers), 0);
        EXPECT_TRUE(arcMatches(c.path, td::segments(path), c.a, c.b, c.m, c.arc));
    }
}

TEST_F(OvalizeTest, ParallelogramOvalizationWorksBetweenParallelLines)
{
    const ArcCase cases[] = {
        {"the corner ahead of A, convex", parallelSteps(), false, 1, 2, 0, Arc::Convex, {300, 100}},
        {"with Shift the concave arc", parallelSteps(), false, 1, 2, kShift, Arc::Concave, {300, 100}},
        {"the corner behind A takes the concave arc",
         {corner({300, 100}), corner({200, 100}), corner({300, 200}), corner({400, 200})}, false, 1, 2, 0,
         Arc::Concave, {300, 100}},
        {"and with Shift the convex one",
         {corner({300, 100}), corner({200, 100}), corner({300, 200}), corner({400, 200})}, false, 1, 2, kShift,
         Arc::Convex, {300, 100}},
        {"handle lines that meet", zigzag(), false, 1, 2, 0, Arc::None, {}},
        {"a corner within a point of A",
         {corner({100, 100}), corner({200, 100}), corner({200.5, 200}), corner({300, 200})}, false, 1, 2, 0, Arc::None,
         {}},
    };
    choose(kParallelogram);
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        AIArtHandle path = selectedPath(c.path, c.closed);
        const Vec middle = (V(c.path[std::size_t(c.a)].p) + V(c.path[std::size_t(c.b)].p)) * 0.5;
        // A drag along the segment changes nothing of the arc: it depends on the path alone.
        ASSERT_EQ(pressAndDrag(middle, middle + Vec{5, 5}, 2, c.modifiers), 0);
        EXPECT_TRUE(arcMatches(c.path, td::segments(path), c.a, c.b, c.m, c.arc));
    }
}

// Each drag step starts again from the mouse-down state with that step's Shift: the last one holds.
TEST_F(OvalizeTest, ShiftSwitchesTheArcLiveDuringADrag)
{
    struct Case {
        const char* tool;
        ai::uint16 lastStep;
        Arc arc;
    };
    const Case cases[] = {
        {kConvertToArc, kShift, Arc::Concave},
        {kConvertToArc, 0, Arc::Convex},
        {kParallelogram, kShift, Arc::Concave},
        {kParallelogram, 0, Arc::Convex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.lastStep ? " ending with Shift" : " ending without"));
        choose(c.tool);
        td::open();
        const bool parallel = std::string(c.tool) == kParallelogram;
        const std::vector<AIPathSegment> before = parallel ? parallelSteps() : zigzag();
        AIArtHandle path = selectedPath(before);
        ASSERT_EQ(mouseDown({250, 150}, c.lastStep ? 0 : kShift), 0);
        ASSERT_EQ(drag({252, 150}, kShift), 0);
        ASSERT_EQ(drag({254, 150}, 0), 0);
        ASSERT_EQ(drag({256, 150}, c.lastStep), 0);
        ASSERT_EQ(mouseUp({256, 150}, c.lastStep), 0);
        EXPECT_TRUE(arcMatches(before, td::segments(path), 1, 2, {300, 100}, c.arc));
    }
}

TEST_F(OvalizeTest, APressedAnchorFollowsConvertToArcButNotParallelogramOvalization)
{
    struct Case {
        const char* tool;
        bool moves;
    };
    for (const Case& c : {Case{kConvertToArc, true}, Case{kParallelogram, false}}) {
        SCOPED_TRACE(c.tool);
        choose(c.tool);
        td::open();
        const std::vector<AIPathSegment> before = {corner({100, 100}), seg({200, 100}, {180, 90}, {230, 110}, false),
                                                   corner({300, 200}), corner({400, 200})};
        AIArtHandle path = selectedPath(before);
        ASSERT_EQ(pressAndDrag({200, 100}, {240, 160}, 3), 0);
        std::vector<AIPathSegment> expected = before;
        if (c.moves)
            expected[1] = seg({240, 160}, {220, 150}, {270, 170}, false);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), expected.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_TRUE(near(after[i].p, V(expected[i].p))) << i;
            EXPECT_TRUE(near(after[i].in, V(expected[i].in))) << i;
            EXPECT_TRUE(near(after[i].out, V(expected[i].out))) << i;
        }
    }
}

} // namespace
} // namespace ovtest
