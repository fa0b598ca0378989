// The Horizontal Straightener's geometry and mouse functions, and the steps it shares with the
// ovalization tools (see the header).
#include "tools/HorizontalSeg.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HitPointEdits.h"
#include "geometry/Selection.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolModules.h"

namespace {

// Makes a pressed segment horizontal or vertical by moving both end anchors to one coordinate of
// g->curPoint, and aligns a pressed anchor during the drag. The press and the drags work from the
// hit kept in g->toolHitData. Each drag step first goes through snappedDragStep, which settles
// curPoint, and then repeats the edit from there. A press that adds or deletes an anchor sets
// g->mDownEdited_f, and the drags that follow then do nothing.
constexpr ai::int16 kStraightenerTool = 4;

bool shiftHeld(const AIToolMessage* message)
{
    return (toolModifiers(message) & aiEventModifiers_Shift) != 0;
}

bool anchorOrSegment(const AIToolHitData& hit)
{
    return hit.hit && (hit.part == kAnchorPart || hit.part == kSegmentPart);
}

// Moves an anchor's coordinate to `target` and one handle's by the same offset; a handle lying on
// its anchor in that coordinate stays on it exactly.
void shiftCoordinate(AIReal& anchor, AIReal& handle, AIReal target)
{
    // The handle goes first because its offset is measured from the anchor's old value: anchor 10,
    // handle 13 and target 25 put the handle at 28.
    handle = handle == anchor ? target : AIReal(double(handle) + (double(target) - double(anchor)));
    anchor = target;
}

} // namespace

bool segmentAnchors(ai::int32 count, bool closed, ai::int32 index, SegmentAnchors& ends)
{
    if (index < 0 || index >= count || (index == 0 && !closed))
        return false;
    // On a closed path of four anchors index 0 gives A = 3 and B = 0, and index 2 gives A = 1 and
    // B = 2.
    ends.a = index == 0 ? count - 1 : index - 1;
    ends.b = index;
    return true;
}

AIErr snappedDragStep(const AIToolMessage* message)
{
    AIToolHitData hit{};
    if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &hit))
        return err;
    AIToolHitData guide{};
    if (AIErr err = hitTestAt(message->cursor, kGuidesHitRequest, &guide))
        return err;
    // This must follow restartDragStep, which sets curPoint from the cursor; the guide's point
    // then replaces it.
    if (guide.hit)
        g->curPoint = guide.point;
    return kNoErr;
}

AIErr HVlinierizeSegment(AIArtHandle path, ai::int16 segmentIndex, bool vertical)
{
    SegsBuffer segs;
    if (AIErr err = segs.read(path))
        return err;
    // Tested before the ends are named: on a closed path of one anchor, index 0 would make A and B
    // the same anchor.
    if (segs.count() < 2)
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    SegmentAnchors ends;
    if (!segmentAnchors(segs.count(), closed, segmentIndex, ends))
        return kBadParameterErr;
    AIPathSegment& A = segs[ends.a];
    AIPathSegment& B = segs[ends.b];
    if (vertical) {
        // A horizontal segment would shrink to one point on a vertical line.
        if (A.p.v == B.p.v)
            return kNoErr;
        // A's in-handle and B's out-handle shape the neighbouring segments, so they keep their
        // offset from the moved anchors.
        shiftCoordinate(A.p.h, A.in.h, g->curPoint.h);
        shiftCoordinate(B.p.h, B.out.h, g->curPoint.h);
    } else {
        // Ends at (50, 10) and (50, 80) would both land on one point of a horizontal line.
        if (A.p.h == B.p.h)
            return kNoErr;
        shiftCoordinate(A.p.v, A.in.v, g->curPoint.v);
        shiftCoordinate(B.p.v, B.out.v, g->curPoint.v);
    }
    // Copied only after the anchors have moved, or the handles would stay at the old place and
    // bend the line.
    A.out = A.p;
    B.in = B.p;
    A.corner = true;
    B.corner = true;
    return segs.write(path);
}

AIErr horizontalSeg_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kStraightenerTool, message, &pressed))
        return err;
    AIToolHitData& kept = g->toolHitData;
    if (!pressed || !anchorOrSegment(kept))
        return kNoErr;
    const ai::uint16 modifiers = toolModifiers(message);
    if (kept.part == kSegmentPart) {
        if (isOptionAlone(modifiers)) {
            // Set before the edit, so the drags stay out even when the edit answers an error.
            g->mDownEdited_f = 1;
            return addHitPoint(&kept);
        }
        if (isPickPress(modifiers))
            return kNoErr;
        return HVlinierizeSegment(kept.object, kept.segment, shiftHeld(message));
    }
    if (!isOptionAlone(modifiers))
        return kNoErr; // an anchor moves with the drag
    g->mDownEdited_f = 1;
    if (AIErr err = delHitPoint(&kept))
        return err;
    // The anchors after the deleted one have moved down, so the kept index steps back to the one
    // before: 3 becomes 2, and 0 stays.
    if (kept.hit && kept.segment > 0)
        --kept.segment;
    return kNoErr;
}

AIErr horizontalSeg_mDrag(AIToolMessage* message)
{
    // A copy, so nothing the drag step does to the global record can change which part is edited.
    const AIToolHitData kept = g->toolHitData;
    if (g->mDownEdited_f || !anchorOrSegment(kept))
        return kNoErr;
    if (AIErr err = snappedDragStep(message))
        return err;
    const bool shift = shiftHeld(message);
    if (kept.part == kSegmentPart) {
        if (AIErr err = HVlinierizeSegment(kept.object, kept.segment, shift))
            return err;
    } else if (AIErr err = HVAlignAnchor(kept.object, kept.segment, shift)) {
        return err;
    }
    return reselectKeptAnchor();
}

AIErr horizontalSeg_mUp(AIToolMessage*)
{
    return segmentToolMouseUp(kStraightenerTool, kSelectAnchorsState);
}
