// Intersection through the bundle in the host: a press on one straight segment dragged onto
// another of the same path replaces the anchors of one side by the crossing of their lines (the
// side the distances pick, or the other with Shift), also across a closed path's closing segment;
// every case the rules refuse shows the path as it was before the press; undo gives it back.
#include "test_stretch_fixture.h"

#include "AIMessages.h"

namespace stretchtest {
namespace {

constexpr ai::uint16 kShift = aiEventModifiers_Shift;

// Anchors 1 and 3 lie nearer the crossing (200, 300) of segments 1 and 4 than anchors 0 and 4.
const std::vector<Vec> kZigzag{{100, 100}, {150, 200}, {200, 150}, {250, 200}, {300, 100}};
// Closed; the closing segment (from the last anchor to anchor 0) and segment 2 cross at (150, 20).
const std::vector<Vec> kHouse{{100, 100}, {200, 100}, {250, 180}, {150, 260}, {50, 180}};
const std::vector<Vec> kRectangle{{100, 100}, {300, 100}, {300, 200}, {100, 200}};

struct Expected {
    std::vector<Vec> anchors; // empty: the path as it was
    bool closed = false;
};

struct Case {
    const char* name;
    std::vector<Vec> path;
    bool closed;
    Vec press, onto;
    ai::uint16 modifiers;
    Expected expected;
};

::testing::AssertionResult joined(const std::vector<AIPathSegment>& after, bool closed, const Expected& e)
{
    if (after.size() != e.anchors.size() || closed != e.closed)
        return ::testing::AssertionFailure() << "expected " << e.anchors.size() << " anchors, "
                                             << (e.closed ? "closed" : "open") << ", found "
                                             << (closed ? "closed" : "open") << ":\n" << show(after);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const AIPathSegment& s = after[i];
        if (rftest::norm(V(s.p) - e.anchors[i]) > rftest::kCoordTolerance ||
            !sameSegments({s}, {AIPathSegment{s.p, s.p, s.p, true}}))
            return ::testing::AssertionFailure() << "anchor " << i << " should be the corner "
                                                 << show(P(e.anchors[i])) << ":\n" << show(after);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(StretchTest, ADragOntoAnotherSegmentJoinsAtTheCrossingOfTheirLines)
{
    const Case cases[] = {
        {"inner anchors of an open zigzag", kZigzag, false, {125, 150}, {275, 150}, 0,
         {{{100, 100}, {200, 300}, {300, 100}}, false}},
        {"the same join dragged the other way", kZigzag, false, {275, 150}, {125, 150}, 0,
         {{{100, 100}, {200, 300}, {300, 100}}, false}},
        {"Shift keeps the inner anchors and closes the path", kZigzag, false, {125, 150}, {275, 150}, kShift,
         {{{200, 300}, {150, 200}, {200, 150}, {250, 200}}, true}},
        {"across the closing segment", kHouse, true, {75, 140}, {225, 140}, 0,
         {{{150, 20}, {250, 180}, {150, 260}, {50, 180}}, true}},
        {"across the closing segment with Shift", kHouse, true, {75, 140}, {225, 140}, kShift,
         {{{100, 100}, {200, 100}, {150, 20}}, true}},
    };
    choose(kIntersection);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        AIArtHandle path = selectedPath(c.path, c.closed);
        ASSERT_EQ(mouseDown(c.press), 0);
        ASSERT_EQ(message("AI Mouse Drag", c.press + Vec{0, 30}), 0) << "off the path first";
        ASSERT_EQ(message("AI Mouse Drag", c.onto, c.modifiers), 0);
        ASSERT_EQ(mouseUp(c.onto, c.modifiers), 0);
        AIBoolean closed = false;
        ASSERT_EQ(td::suites().path->GetPathClosed(path, &closed), 0);
        EXPECT_TRUE(joined(td::segments(path), closed, c.expected));
        EXPECT_TRUE(td::attr(path) & kArtSelected);
    }
}

TEST_F(StretchTest, WhatTheJoinRefusesShowsThePathAsItWasBeforeThePress)
{
    struct Refusal {
        const char* name;
        std::vector<Vec> path;
        bool closed;
        Vec press, onto;
    };
    const Refusal cases[] = {
        {"opposite sides of a rectangle are parallel", kRectangle, true, {200, 100}, {200, 200}},
        {"neighbouring segments share an anchor", kZigzag, false, {125, 150}, {175, 175}},
        {"the closing segment and segment 1 share anchor 0", kHouse, true, {75, 140}, {150, 100}},
        {"the closing segment and the last segment share the last anchor", kHouse, true, {75, 140}, {100, 220}},
        {"the same segment", kZigzag, false, {120, 140}, {130, 160}},
        {"dragged off the path", kZigzag, false, {125, 150}, {200, 400}},
        {"a press on an anchor", kZigzag, false, {150, 200}, {275, 150}},
    };
    choose(kIntersection);
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        selectedPath(c.path, c.closed);
        const std::string before = td::describe();
        ASSERT_EQ(pressAndDrag(c.press, c.onto, 3), 0);
        EXPECT_EQ(td::describe(), before);
    }
}

// A curved segment, and another path under the cursor, leave the press's path as it was.
TEST_F(StretchTest, ACurvedSegmentOrAnotherPathIsNoJoin)
{
    choose(kIntersection);
    const AIRealPoint a = P(100, 100), b = P(150, 200), c = P(200, 150), d = P(250, 200), e = P(300, 100);
    AIArtHandle path = td::addPathSegments({AIPathSegment{a, a, a, true}, AIPathSegment{b, b, b, true},
                                            AIPathSegment{c, c, c, true}, AIPathSegment{d, d, P(270, 170), false},
                                            AIPathSegment{e, P(290, 140), e, false}});
    td::setAttr(path, kArtSelected, kArtSelected);
    AIArtHandle other = selectedPath({{400, 100}, {400, 300}});
    (void)other;
    const std::string before = td::describe();
    ASSERT_EQ(mouseDown({125, 150}), 0);
    ASSERT_EQ(message("AI Mouse Drag", {278.75, 153.75}), 0) << "onto the curved segment 4";
    EXPECT_EQ(td::describe(), before);
    ASSERT_EQ(message("AI Mouse Drag", {400, 200}), 0) << "onto another path";
    EXPECT_EQ(td::describe(), before);
    ASSERT_EQ(mouseUp({400, 200}), 0);
    EXPECT_EQ(td::describe(), before);
}

TEST_F(StretchTest, UndoingAJoinGivesThePathBack)
{
    choose(kIntersection);
    AIArtHandle path = selectedPath(kZigzag);
    const std::string before = td::describe();
    ASSERT_EQ(pressAndDrag({125, 150}, {275, 150}, 2), 0);
    ASSERT_EQ(td::segments(path).size(), 3u);
    ASSERT_TRUE(td::undoCommand());
    EXPECT_EQ(td::describe(), before);
}

} // namespace
} // namespace stretchtest

namespace stretchtest {
namespace {

// A host failure while the path is rewritten is the drag's answer, not a join that passes for done.
TEST_F(StretchTest, AFailedRewriteOfTheJoinIsAnswered)
{
    constexpr AIErr kFailure = 'FAIL';
    for (const char* operation : {"AIPath.InsertPathSegments", "AIPath.DeletePathSegments", "AIPath.SetPathClosed"}) {
        SCOPED_TRACE(operation);
        td::open();
        choose(kIntersection);
        selectedPath(kZigzag);
        ASSERT_EQ(mouseDown({125, 150}), 0);
        host->failCall(operation, kFailure);
        EXPECT_EQ(message("AI Mouse Drag", {275, 150}, kShift), kFailure);
        mouseUp({275, 150});
    }
}

} // namespace
} // namespace stretchtest
