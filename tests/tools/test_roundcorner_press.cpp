// The corner tools' press, called in this process against a host-only run with a shape routine
// that records its calls: what mouse-down keeps and edits, how drag steps call the shape in anchor
// and segment mode, Shift as equal legs, and what mouse-up does after each kind of press.
#include "geometry/test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "tools/CornerRules.h"

namespace kvtest::quorvel {
namespace {

namespace td = khost::testdoc;

// One recorded call of the shape routine, with the arguments in the order they arrived, so a test
// can check both the number of calls and what each one named.
struct ShapeCall {
    AIArtHandle path;
    ai::int16 first, second;
    ai::uint8 equalLegs;
};
// The press gets recordShape and recordKeep as bare function addresses, so what they record has to
// live at namespace scope. It outlives a test, which is why SetUp clears it.
std::vector<ShapeCall> gCalls;
// The answer recordShape gives from now on. The call is recorded before this is returned, so a
// failing shape still counts in gCalls.
AIErr gShapeAnswer = 0;
int gKept = 0;

AIErr recordShape(AIArtHandle path, ai::int16 first, ai::int16 second, ai::uint8 equalLegs)
{
    gCalls.push_back({path, first, second, equalLegs});
    return gShapeAnswer;
}

void recordKeep()
{
    ++gKept;
}

constexpr ai::int16 kOvalFilletTool = 12;
// The two tools share both callbacks and differ in the number and the flag. With the flag true,
// Shift reaches the shape as equal legs and a press on a segment is kept; with it false, neither
// happens.
const CornerPress kSegmentModeTool{kOvalFilletTool, &recordShape, true, &recordKeep};
const CornerPress kAnchorModeTool{10, &recordShape, false, &recordKeep};

class CornerPressTest : public QuorvelTest {
protected:
    void SetUp() override
    {
        QuorvelTest::SetUp();
        gCalls.clear();
        gShapeAnswer = 0;
        gKept = 0;
        // An open path with two corners: anchors 0 (100, 100), 1 (300, 100), 2 (300, 300), 3 (500, 300).
        path = td::addPath({pt(100, 100), pt(300, 100), pt(300, 300), pt(500, 300)});
        // A second selected path whose only segment also has index 1, so a drag onto it shows that
        // the path counts as well as the index.
        other = td::addPath({pt(100, 500), pt(300, 500)});
        td::setAttr(path, kArtSelected, kArtSelected);
        td::setAttr(other, kArtSelected, kArtSelected);
        td::openContext();
    }
    void TearDown() override
    {
        td::closeContext();
        QuorvelTest::TearDown();
    }
    // Every call refills the same event and message, so the returned pointer is good only until
    // the next call. Modifiers left out are 0, so a key held in one step does not carry over to
    // the next.
    AIToolMessage* at(AIRealPoint where, ai::uint16 modifiers = 0)
    {
        event = AIEvent{modifiers, 1, 0};
        message = AIToolMessage{};
        message.cursor = where;
        message.event = &event;
        return &message;
    }

    AIArtHandle path = nullptr, other = nullptr;
    AIEvent event{};
    AIToolMessage message{};
};

TEST_F(CornerPressTest, AnAnchorPressShapesAtOnceAndAtEveryDragStep)
{
    ASSERT_EQ(cornerMouseDown(kAnchorModeTool, at(pt(300, 100), aiEventModifiers_Shift)), 0);
    ASSERT_EQ(gCalls.size(), 1u);
    // In anchor mode the first index is only the mode's marker and the second names the pressed
    // anchor, here 1 at (300, 100).
    EXPECT_EQ(gCalls[0].first, kAnchorModeIndex);
    EXPECT_EQ(gCalls[0].second, 1);
    EXPECT_EQ(gCalls[0].equalLegs, 0) << "the round fillets take no Shift";
    EXPECT_TRUE(near(globals->curPoint, pt(300, 100), 0)) << "the shape starts with the cursor on the anchor";
    EXPECT_EQ(globals->annotation_f, 1);

    // The cursor is now off the path, yet the shape is called again for anchor 1: curPoint follows
    // the cursor while downPoint stays on the anchor.
    ASSERT_EQ(cornerMouseDrag(kAnchorModeTool, at(pt(250, 160))), 0);
    ASSERT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(gCalls[1].second, 1);
    EXPECT_TRUE(near(globals->curPoint, pt(250, 160), 0));
    EXPECT_TRUE(near(globals->downPoint, pt(300, 100), 0));

    ASSERT_EQ(cornerMouseUp(kAnchorModeTool, at(pt(250, 160), aiEventModifiers_Option)), 0);
    EXPECT_EQ(gKept, 1) << "Option at mouse-up keeps the measured values";
}

TEST_F(CornerPressTest, SegmentModeToolsPassShiftAsEqualLegs)
{
    ASSERT_EQ(cornerMouseDown(kSegmentModeTool, at(pt(300, 300), aiEventModifiers_Shift)), 0);
    ASSERT_EQ(cornerMouseDrag(kSegmentModeTool, at(pt(350, 250))), 0);
    ASSERT_EQ(cornerMouseDrag(kSegmentModeTool, at(pt(360, 240), aiEventModifiers_Shift)), 0);
    // One call from the mouse-down and one from each of the two drag steps.
    ASSERT_EQ(gCalls.size(), 3u);
    EXPECT_EQ(gCalls[0].equalLegs, 1);
    EXPECT_EQ(gCalls[1].equalLegs, 0) << "each drag step reads Shift afresh";
    EXPECT_EQ(gCalls[2].equalLegs, 1);
    ASSERT_EQ(cornerMouseUp(kSegmentModeTool, at(pt(360, 240))), 0);
    EXPECT_EQ(gKept, 0) << "no Option, nothing kept";
}

// A press on a leg: the segment-mode tools keep it and shape only while the cursor is on the
// neighbouring segment of the same path; the round fillets keep nothing.
TEST_F(CornerPressTest, ASegmentPressShapesOnlyOverTheNeighbouringSegment)
{
    ASSERT_EQ(cornerMouseDown(kSegmentModeTool, at(pt(200, 100))), 0); // segment 1 (anchors 0 to 1)
    EXPECT_TRUE(gCalls.empty()) << "no edit at the mouse-down";
    EXPECT_EQ(globals->annotation_f, 0) << "and no readout";
    EXPECT_EQ(globals->toolHitData.part, kSegmentPart);

    struct Step {
        const char* name;
        AIRealPoint cursor;
        bool shapes;
        ai::int16 second;
    };
    // All steps belong to one press, so shaping has to stop and resume with the cursor alone. A
    // segment has the index of the anchor it ends at: (300, 200) lies between anchors 1 and 2 and
    // gives 2, (400, 300) gives 3.
    const Step steps[] = {
        {"onto the neighbouring segment", pt(300, 200), true, 2},
        {"off the path", pt(420, 160), false, 0},
        {"onto another path", pt(200, 500), false, 0},
        {"onto an anchor of the pressed path", pt(300, 300), false, 0},
        {"onto the far segment", pt(400, 300), true, 3},
        {"back onto the pressed segment", pt(250, 100), true, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        gCalls.clear();
        ASSERT_EQ(cornerMouseDrag(kSegmentModeTool, at(s.cursor)), 0);
        ASSERT_EQ(gCalls.size(), s.shapes ? 1u : 0u);
        if (s.shapes) {
            EXPECT_EQ(gCalls[0].first, 1) << "the pressed segment";
            EXPECT_EQ(gCalls[0].second, s.second) << "the segment under the cursor; the rules judge the pair";
            EXPECT_EQ(gCalls[0].equalLegs, 0);
        }
    }
    // Option is held here, and steps of this press did shape, so the unchanged count comes from
    // the kind of press and not from a missing key.
    ASSERT_EQ(cornerMouseUp(kSegmentModeTool, at(pt(300, 200), aiEventModifiers_Option)), 0);
    EXPECT_EQ(gKept, 0) << "a segment press ends without keeping or refreshing";

    gCalls.clear();
    ASSERT_EQ(cornerMouseDown(kAnchorModeTool, at(pt(200, 100))), 0);
    EXPECT_FALSE(globals->toolHitData.hit) << "the round fillets keep no segment";
    // The same cursor made the segment-mode tool shape in the first step above; here the press
    // kept nothing, so the drag answers 0 without a call.
    ASSERT_EQ(cornerMouseDrag(kAnchorModeTool, at(pt(300, 200))), 0);
    ASSERT_EQ(cornerMouseUp(kAnchorModeTool, at(pt(300, 200), aiEventModifiers_Option)), 0);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(gKept, 0);
}

TEST_F(CornerPressTest, AFailingMouseDownShapeIsAnsweredWithoutAReadout)
{
    gShapeAnswer = kInjected;
    EXPECT_EQ(cornerMouseDown(kAnchorModeTool, at(pt(300, 100))), kInjected);
    EXPECT_EQ(globals->annotation_f, 0);
    // The shape succeeds again, so the error expected from the drag can come only from the undo.
    gShapeAnswer = 0;
    host.failCall("AIUndo.UndoChanges", kInjected);
    EXPECT_EQ(cornerMouseDrag(kAnchorModeTool, at(pt(250, 160))), kInjected) << "a failed undo ends the step";
    // The one call is the mouse-down's: the drag step undoes before it shapes, so a failed undo
    // never reaches the shape.
    EXPECT_EQ(gCalls.size(), 1u);
}

} // namespace
} // namespace kvtest::quorvel
