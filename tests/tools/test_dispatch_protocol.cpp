// The mouse protocol the tools share, called in this process over a host-only run: the
// mouse-down prologue (what is kept, what is refused, the type-on-a-path rules, the press flags),
// the undo-and-recompute start of a drag step, the segment tools' drag and mouse-up rules and the
// "segs buffer" working copy.
#include "test_dispatch_fixture.h"

#include "geometry/Selection.h"
#include "tools/MouseProtocol.h"

namespace dispatchtest {
namespace {

// Injected as the host's answer, so finding this same value in a routine's result shows that the
// error was passed on unchanged.
constexpr AIErr kInjected = 'FAIL';

// Compares exactly, with no tolerance, so it suits coordinates that were copied and not ones that
// were recomputed.
bool samePoint(const AIRealPoint& a, const AIRealPoint& b)
{
    return a.h == b.h && a.v == b.v;
}

// The sizes are compared first because the loop indexes `b` by the length of `a`. A segment
// matches only if its anchor, both handles and corner flag agree.
bool sameSegments(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!samePoint(a[i].p, b[i].p) || !samePoint(a[i].in, b[i].in) || !samePoint(a[i].out, b[i].out) ||
            a[i].corner != b[i].corner)
            return false;
    return true;
}

// Builds the record a mouse-down would have kept, without a hit test. The fields not set here stay
// zero, the point included, and `hit` is true until a test overwrites it.
AIToolHitData keptHit(AIArtHandle path, ai::int16 part, ai::int16 segment)
{
    AIToolHitData hit{};
    hit.hit = true;
    hit.object = path;
    hit.part = part;
    hit.segment = segment;
    return hit;
}

class ProtocolTest : public InProcessDispatchTest {
protected:
    void SetUp() override
    {
        // The base opens the document and builds the scene, so it must run before the type object
        // is added.
        InProcessDispatchTest::SetUp();
        typeOnPath = td::addTypeOnPath("abc", {P(300, 700), P(500, 700)});
        td::suites().art->GetArtFirstChild(typeOnPath, &typePath);
    }
    // Called again for each case of the prologue test, because a segment tool's press takes the
    // full selection away.
    void selectTypeOnPathFully()
    {
        td::setAttr(typeOnPath, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
    }

    AIArtHandle typeOnPath = nullptr, typePath = nullptr;
};

// The midpoint of the path (300,700)-(500,700): 100 points from either end and far outside the
// 3-point tolerance, so the hit is a segment and not an anchor.
const Spot kTypePath{"the path of a type-on-a-path object", P(400, 700)};

TEST_F(ProtocolTest, TheMouseDownPrologueKeepsOnlyASelectedPathsHit)
{
    struct Case {
        const char* name;
        ai::int16 tool;
        const Spot& spot;
        AIErr answer;
        bool pressed;
        ai::int16 part, segment; // of the kept hit
        bool textPathPartial;
    };
    // A segment hit carries the index of the anchor it ends at, so the only segment of a
    // two-anchor line is 1. The out handle belongs to anchor 0 of "curve" and the in handle to
    // anchor 1.
    const Case cases[] = {
        {"empty canvas", 10, kEmpty, kNoErr, false, 0, 0, false},
        {"an unselected path", 10, kPlainAnchor, kNoErr, false, 0, 0, false},
        {"selected art that is no path", 10, kPlaced, kNoErr, false, 0, 0, false},
        {"an anchor", 10, kSelAnchor, kNoErr, true, kAnchorPart, 0, false},
        {"a segment", 0, kSelSegment, kNoErr, true, kSegmentPart, 1, false},
        {"an out handle", 1, kOutHandle, kNoErr, true, kOutPart, 0, false},
        {"an in handle", 23, kInHandle, kNoErr, true, kInPart, 1, false},
        {"type on a path, fully selected, with a corner tool", 10, kTypePath, 'fLtP', false, 0, 0, false},
        {"type on a path, fully selected, with a segment tool", 0, kTypePath, kNoErr, true, kSegmentPart, 1, true},
    };
    // The scene leaves the placed image unselected. Selecting it here makes its art type, not a
    // missing selection, the reason it is not kept.
    td::setAttr(scene.placed, kArtSelected, kArtSelected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectTypeOnPathFully();
        // What an earlier press left must not survive the prologue.
        globals->toolHitData = keptHit(scene.curve, kInPart, 1);
        // No spot lies at (-1,-1), so a match with the kept point below shows that the prologue
        // wrote both points.
        globals->downPoint = globals->curPoint = P(-1, -1);

        AIToolMessage m = message(c.tool, c.spot);
        // Starts true so that a false afterwards must have been written by the prologue.
        bool pressed = true;
        EXPECT_EQ(mouseDownPrologue(c.tool, &m, &pressed), c.answer);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(globals->textPathPartial_f != 0, c.textPathPartial);
        const AIToolHitData& kept = globals->toolHitData;
        // A press that is not kept must leave a cleared record: no hit, no object and part -1, in
        // place of the in-handle hit on "curve" planted above.
        if (!c.pressed) {
            EXPECT_FALSE(kept.hit);
            EXPECT_EQ(kept.object, nullptr);
            EXPECT_EQ(kept.part, -1);
            continue;
        }
        EXPECT_TRUE(kept.hit);
        EXPECT_EQ(kept.part, c.part);
        EXPECT_EQ(kept.segment, c.segment);
        EXPECT_TRUE(samePoint(globals->downPoint, kept.point));
        EXPECT_TRUE(samePoint(globals->curPoint, kept.point));
        if (c.part == kAnchorPart) {
            EXPECT_TRUE(samePoint(kept.point, c.spot.point)) << "an anchor hit keeps the exact anchor";
        }
    }
    // Depends on the segment-tool case being the last row: each pass selects the type object fully
    // again, so a row added after it would make this check fail.
    EXPECT_EQ(td::attr(typeOnPath) & kArtFullySelected, 0) << "the segment tool switched it to partial selection";
}

TEST_F(ProtocolTest, ThePrologueClearsThePressFlagsOfItsFamily)
{
    struct Case {
        const char* name;
        ai::int16 tool;
        bool clearsTextPathPartial, clearsMouseDownEdited;
    };
    // Three behaviours: both flags cleared, only the type-on-a-path flag cleared, or neither
    // touched. The press is on empty canvas, so no kept hit can set a flag again.
    const Case cases[] = {
        {"Segment Edit", 0, true, true},     {"Numeric Edit", 2, true, false},
        {"Semi Ovalization", 7, true, true}, {"Stretch", 8, true, false},
        {"Round Fillet", 10, false, false},  {"Path Resizing", 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        globals->textPathPartial_f = 1;
        globals->mDownEdited_f = 1;
        AIToolMessage m = message(c.tool, kEmpty);
        bool pressed = true;
        EXPECT_EQ(mouseDownPrologue(c.tool, &m, &pressed), kNoErr);
        EXPECT_EQ(globals->textPathPartial_f == 0, c.clearsTextPathPartial);
        EXPECT_EQ(globals->mDownEdited_f == 0, c.clearsMouseDownEdited);
    }

    // When the hit test itself fails, the error is answered and `pressed` is still set to false,
    // so the flag alone already tells a caller not to go on.
    host.failCall("AIHitTest.HitTest", kInjected);
    AIToolMessage m = message(10, kSelAnchor);
    bool pressed = true;
    EXPECT_EQ(mouseDownPrologue(10, &m, &pressed), kInjected);
    EXPECT_FALSE(pressed);
}

TEST_F(ProtocolTest, ADragStepStartsAgainFromTheMouseDownState)
{
    // Taken before the edit, so an equal description after the restart means that the edit was
    // undone.
    const std::string atMouseDown = td::describe();
    td::openContext();
    // The previous step's edit.
    const AIPathSegment moved{P(250, 150), P(250, 150), P(250, 150), true};
    // Moves anchor 1 from (200,100) to (250,150). Anchor 0, where the pointer is, stays put, so
    // the hit below is the same with or without the undo.
    ASSERT_EQ(td::suites().path->SetPathSegments(scene.sel, 1, 1, &moved), 0);

    AIToolHitData hit{};
    AIToolMessage m = message(0, kSelAnchor);
    EXPECT_EQ(restartDragStep(&m, kAllNoGuidesHitRequest, &hit), kNoErr);
    EXPECT_EQ(td::describe(), atMouseDown);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.part, kAnchorPart);
    EXPECT_TRUE(samePoint(globals->curPoint, kSelAnchor.point));

    // Over nothing the current point is the cursor itself.
    m = message(0, kEmpty);
    // `hit` still holds the anchor from the first restart, so this call has to clear it.
    EXPECT_EQ(restartDragStep(&m, kAllNoGuidesHitRequest, &hit), kNoErr);
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(samePoint(globals->curPoint, kEmpty.point));
    td::closeContext();
}

TEST_F(ProtocolTest, ASegmentToolsDragIsIdleAfterAMouseDownEditOrWithoutAKeptPart)
{
    struct Case {
        const char* name;
        bool mouseDownEdited, hit;
        ai::int16 part;
        bool idle;
    };
    // The third row differs from the first only in the edited flag, which shows that this flag
    // alone makes the drag idle.
    const Case cases[] = {
        {"an anchor", false, true, kAnchorPart, false},
        {"a segment", false, true, kSegmentPart, false},
        {"the mouse-down edited already", true, true, kAnchorPart, true},
        {"no hit kept", false, false, -1, true},
        {"a part above a segment", false, true, kFillPart, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        globals->mDownEdited_f = c.mouseDownEdited;
        globals->toolHitData = keptHit(scene.sel, c.part, 0);
        globals->toolHitData.hit = c.hit;
        EXPECT_EQ(segmentToolDragIdle(), c.idle);
    }
}

TEST_F(ProtocolTest, TheKeptAnchorIsMarkedAgainOnlyAfterATypeOnAPathSwitch)
{
    // Anchor 1 is kept and both anchors start unselected. The answer is kNoErr either way, so only
    // the states tell whether the anchor was marked: {0, 1} after a switch, {0, 0} without one.
    globals->toolHitData = keptHit(scene.sel, kAnchorPart, 1);
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "switched" : "not switched");
        td::setStates(scene.sel, {0, 0});
        globals->textPathPartial_f = switched;
        EXPECT_EQ(reselectKeptAnchor(), kNoErr);
        const std::vector<ai::int16> expected = switched ? std::vector<ai::int16>{0, 1} : std::vector<ai::int16>{0, 0};
        EXPECT_EQ(td::states(scene.sel), expected);
    }
}

TEST_F(ProtocolTest, TheSegmentToolsMouseUpLeavesTheirSelection)
{
    struct Case {
        const char* name;
        ai::int16 tool;
        bool hit;
        ai::int16 part, segment, state;
        std::vector<ai::int16> states; // of "sel" afterwards, from none selected
        bool keepsMouseDownEdited;
    };
    // In the expected states 1 is the anchor alone, 2 its in handle, 3 its out handle and 4 both.
    // Kept segment 1 runs from anchor 0 to anchor 1, so its two handles are the out handle of 0
    // and the in handle of 1: {3, 2}.
    const Case cases[] = {
        {"the kept anchor with its handles", 0, true, kAnchorPart, 1, 1, {0, 4}, false},
        {"every anchor with both handles", 1, true, kOutPart, 0, 2, {4, 4}, false},
        {"the two handles of the kept segment", 3, true, kSegmentPart, 1, 1, {3, 2}, false},
        {"every anchor, for a state out of range", 5, true, kAnchorPart, 0, 7, {1, 1}, false},
        {"Arc Edit ignores a handle press", 3, true, kOutPart, 0, 2, {0, 0}, false},
        {"Numeric Edit has no mouse-down edit to clear", 2, true, kAnchorPart, 0, 2, {4, 4}, true},
        {"nothing kept", 0, false, -1, -1, 2, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::setStates(scene.sel, {0, 0});
        // Set for each row, since the mouse-up clears it even when nothing is kept or the press is
        // ignored; only the Numeric Edit row keeps it.
        globals->mDownEdited_f = 1;
        globals->toolHitData = keptHit(scene.sel, c.part, c.segment);
        globals->toolHitData.hit = c.hit;
        EXPECT_EQ(segmentToolMouseUp(c.tool, c.state), kNoErr);
        EXPECT_EQ(td::states(scene.sel), c.states);
        EXPECT_EQ(globals->mDownEdited_f != 0, c.keepsMouseDownEdited);
    }
}

TEST_F(ProtocolTest, TheSegsBufferCopiesAPathAndWritesItBackGrownOrShrunk)
{
    const std::vector<AIPathSegment> curve = td::segments(scene.curve);
    {
        // The inner braces end the copy's life before the last count of live blocks.
        SegsBuffer copy;
        // The second argument asks for spare slots beyond the path's own segments: 2 segments and
        // 1 spare give a room of 3.
        ASSERT_EQ(copy.read(scene.curve, 1), kNoErr);
        EXPECT_EQ(copy.count(), 2);
        EXPECT_EQ(copy.room(), 3);
        EXPECT_EQ(host.liveBlocks(kSegsBufferName), 1u);
        EXPECT_TRUE(sameSegments({copy[0], copy[1]}, curve));

        copy[2] = AIPathSegment{P(500, 100), P(500, 100), P(500, 100), true};
        // The count given is the path's new length. It may pass count() as long as it stays within
        // room(), so the spare slot becomes a third segment.
        ASSERT_EQ(copy.write(scene.curve, 3), kNoErr);
        std::vector<AIPathSegment> grown = curve;
        grown.push_back(copy[2]);
        EXPECT_TRUE(sameSegments(td::segments(scene.curve), grown));

        ASSERT_EQ(copy.write(scene.curve, 1), kNoErr);
        EXPECT_TRUE(sameSegments(td::segments(scene.curve), {curve[0]}));
    }
    EXPECT_EQ(host.liveBlocks(kSegsBufferName), 0u) << "given back when the copy goes";
}

TEST_F(ProtocolTest, TheSegsBufferRefusesWhatItCannotHoldAndChangesNothing)
{
    const std::vector<AIPathSegment> before = td::segments(scene.sel);
    {
        SegsBuffer copy;
        // A negative number of spare slots is refused with no block left behind.
        EXPECT_EQ(copy.read(scene.sel, -1), kBadParameterErr);
        EXPECT_EQ(host.liveBlocks(kSegsBufferName), 0u);

        // So much spare room lets the two limits be told apart: room is 2 more than
        // kMaxPathSegments, so kMaxPathSegments + 1 fits the buffer and is refused for the path
        // limit alone, while room() + 1 is refused as a bad parameter.
        ASSERT_EQ(copy.read(scene.sel, kMaxPathSegments), kNoErr);
        EXPECT_EQ(copy.write(scene.sel, copy.room() + 1), kBadParameterErr);
        EXPECT_EQ(copy.write(scene.sel, -1), kBadParameterErr);
        EXPECT_EQ(copy.write(scene.sel, kMaxPathSegments + 1), kTooManySegmentsErr);
        EXPECT_TRUE(sameSegments(td::segments(scene.sel), before));

        // The copy still holds the block of the successful read, so this also checks that a failed
        // read lets go of the earlier contents. The failure strikes one call only; the read of the
        // empty path succeeds.
        host.failCall("AIPath.GetPathSegments", kInjected);
        EXPECT_EQ(copy.read(scene.sel), kInjected);
        EXPECT_EQ(copy.count(), 0);
        EXPECT_EQ(copy.room(), 0);
        EXPECT_EQ(host.liveBlocks(kSegsBufferName), 0u) << "a failed read holds no block";

        // A path without segments is valid both ways: it reads as count 0, and writing that back
        // succeeds and leaves it empty.
        AIArtHandle empty = td::addPath({});
        ASSERT_EQ(copy.read(empty), kNoErr);
        EXPECT_EQ(copy.count(), 0);
        EXPECT_EQ(copy.write(empty), kNoErr);
        EXPECT_TRUE(td::segments(empty).empty());
    }
    EXPECT_EQ(host.liveBlocks(kSegsBufferName), 0u);
}

} // namespace
} // namespace dispatchtest
