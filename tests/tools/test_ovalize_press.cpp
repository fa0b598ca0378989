// What the four tools' presses share, through the bundle in the host: Option alone adds or
// deletes an anchor and the press edits nothing more (not Parallelogram Ovalization, which has no
// Option gestures), undo takes a whole press back, presses they refuse change nothing, and a host
// failure mid-edit is answered with the path as it was and no working block left over.
#include "test_ovalize_fixture.h"

namespace ovtest {
namespace {

constexpr AIErr kInjected = 'INJ!';

const char* const kAllTools[] = {kStraightener, kConvertToArc, kParallelogram, kSemiOvalization};

// A zigzag whose middle segment every tool reshapes: straightened, an arc into (300, 100), half
// an ellipse. Parallelogram Ovalization wants its neighbours' lines parallel (see parallelSteps).
std::vector<AIPathSegment> zigzag()
{
    return {corner({100, 100}), corner({200, 100}), corner({300, 200}), corner({300, 300})};
}
std::vector<AIPathSegment> parallelSteps()
{
    return {corner({100, 100}), corner({200, 100}), corner({300, 200}), corner({400, 200})};
}
std::vector<AIPathSegment> pathFor(const char* tool)
{
    return std::string(tool) == kParallelogram ? parallelSteps() : zigzag();
}

TEST_F(OvalizeTest, OptionAloneAddsOrDeletesAnAnchorAndNothingMore)
{
    struct Case {
        const char* tool;
        Vec at;       // the segment's middle or anchor 1
        int anchors;  // after the press, of 4
    };
    const Case cases[] = {
        {kStraightener, {250, 150}, 5},    {kStraightener, {200, 100}, 3},
        {kConvertToArc, {250, 150}, 5},    {kConvertToArc, {200, 100}, 3},
        {kSemiOvalization, {250, 150}, 5}, {kSemiOvalization, {200, 100}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + (c.anchors > 4 ? " on a segment" : " on an anchor"));
        choose(c.tool);
        td::open();
        const std::vector<AIPathSegment> before = zigzag();
        AIArtHandle path = selectedPath(before);
        ASSERT_EQ(pressAndDrag(c.at, c.at + Vec{30, 60}, 3, kOption), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(int(after.size()), c.anchors) << show(after);
        // The rest of the path is as it was: the drag edited nothing.
        std::vector<AIPathSegment> expected = before;
        std::vector<AIPathSegment> rest = after;
        if (c.anchors > 4) {
            EXPECT_TRUE(near(after[2].p, c.at)) << "the new anchor is at the click:\n" << show(after);
            rest.erase(rest.begin() + 2);
        } else {
            expected.erase(expected.begin() + 1);
        }
        EXPECT_TRUE(sameSegments(expected, rest)) << show(after);
    }

    SCOPED_TRACE("Parallelogram Ovalization has no Option gestures");
    choose(kParallelogram);
    td::open();
    const std::vector<AIPathSegment> before = zigzag();
    AIArtHandle path = selectedPath(before);
    ASSERT_EQ(click({250, 150}, kOption), 0);
    ASSERT_EQ(click({200, 100}, kOption), 0);
    EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
}

TEST_F(OvalizeTest, UndoTakesAWholePressBack)
{
    for (const char* tool : kAllTools) {
        SCOPED_TRACE(tool);
        choose(tool);
        td::open();
        const std::vector<AIPathSegment> before = pathFor(tool);
        AIArtHandle path = selectedPath(before);
        ASSERT_EQ(pressAndDrag({250, 150}, {240, 190}, 3), 0);
        ASSERT_FALSE(sameSegments(before, td::segments(path))) << "the press must change the path";
        ASSERT_TRUE(td::undoCommand()) << "the press is one command";
        EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
    }
}

TEST_F(OvalizeTest, RefusedPressesLeaveThePathAlone)
{
    struct Spot {
        const char* name;
        bool selected;
        Vec at;
    };
    // Anchor 1's out-handle stands off the curve it makes, at (230, 80).
    const AIPathSegment handled = seg({200, 100}, {200, 100}, {230, 80});
    const Vec curveMiddle = cubicAt(handled, corner({300, 200}), 0.5);
    const Spot spots[] = {
        {"a segment of an unselected path", false, curveMiddle},
        {"an out handle", true, {230, 80}},
        {"empty canvas", true, {500, 500}},
    };
    for (const char* tool : kAllTools) {
        choose(tool);
        for (const Spot& s : spots) {
            SCOPED_TRACE(std::string(tool) + " on " + s.name);
            td::open();
            std::vector<AIPathSegment> before = pathFor(tool);
            before[1] = handled;
            AIArtHandle path = td::addPathSegments(before);
            if (s.selected)
                td::setAttr(path, kArtSelected, kArtSelected);
            ASSERT_EQ(pressAndDrag(s.at, s.at + Vec{20, 40}, 2), 0);
            EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
        }
    }
}

// The path of a fully selected type-on-a-path object is pressed, not refused: the object turns
// to partial selection and the press edits its path.
TEST_F(OvalizeTest, ATypeOnAPathIsEditedInPartialSelection)
{
    for (const char* tool : kAllTools) {
        SCOPED_TRACE(tool);
        choose(tool);
        td::open();
        std::vector<AIRealPoint> anchors;
        for (const AIPathSegment& s : pathFor(tool))
            anchors.push_back(s.p);
        AIArtHandle text = td::addTypeOnPath("abc", anchors);
        td::setAttr(text, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
        AIArtHandle path = nullptr;
        ASSERT_EQ(td::suites().art->GetArtFirstChild(text, &path), 0);
        const std::vector<AIPathSegment> before = td::segments(path);
        ASSERT_EQ(mouseDown({250, 150}), 0);
        EXPECT_FALSE(td::attr(text) & kArtFullySelected);
        ASSERT_EQ(drag({245, 170}), 0);
        ASSERT_EQ(mouseUp({245, 170}), 0);
        EXPECT_FALSE(sameSegments(before, td::segments(path))) << "the press edits the path";
    }
}

TEST_F(OvalizeTest, AHostFailureIsAnsweredWithThePathAsItWas)
{
    struct Case {
        const char* tool;
        const char* operation;
        int nth;
    };
    const Case cases[] = {
        {kStraightener, "AIPath.SetPathSegments", 1},
        {kConvertToArc, "AIPath.GetPathSegments", 1},
        {kParallelogram, "AIPath.GetPathClosed", 1},
        {kSemiOvalization, "AIPath.GetPathArea", 1},
        // The apex cannot go in after the ends were rewritten: they are put back.
        {kSemiOvalization, "AIPath.InsertPathSegments", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + ", " + c.operation);
        choose(c.tool);
        td::open();
        // A curved segment, so that the first rewrite of its ends changes them.
        std::vector<AIPathSegment> before = pathFor(c.tool);
        before[1].out = P({230, 90});
        AIArtHandle path = selectedPath(before);
        const Vec middle = cubicAt(before[1], before[2], 0.5);
        host->failCall(c.operation, kInjected, c.nth);
        EXPECT_EQ(mouseDown(middle), kInjected);
        EXPECT_EQ(mouseUp(middle), 0);
        EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
        EXPECT_EQ(host->liveBlocks("segs buffer"), 0u);
    }
}

} // namespace
} // namespace ovtest
