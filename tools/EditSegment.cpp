// Segment Edit's segment routine and mouse functions (see the header).
#include "tools/EditSegment.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HitPointEdits.h"
#include "geometry/LayerPaths.h"
#include "tools/EditSegmentShape.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolModules.h"

namespace {

constexpr ai::int16 kEditSegmentTool = 0;
// The handle polygon of a reshaped segment: A, A's out handle, B's in handle, B.
constexpr ai::int16 kHandlePolygonPoints = 4;

// The edit an Option or Shift press makes at once; false when the press leaves it to the drag.
bool mouseDownEdit(ai::uint16 modifiers, AIErr* err)
{
    AIToolHitData& kept = g->toolHitData;
    const bool optionAlone = isOptionAlone(modifiers);
    const bool shiftAlone = isShiftAlone(modifiers);
    switch (kept.part) {
    case kSegmentPart:
        if (optionAlone)
            *err = addHitPoint(&kept);
        else if (shiftAlone)
            *err = smoothPoint_t(&kept);
        else
            return false;
        return true;
    case kAnchorPart:
        if (!optionAlone)
            return false;
        *err = delHitPoint(&kept);
        // The kept index names the anchor before the deleted one; a disposed path left no hit.
        if (!*err && kept.hit && kept.segment > 0)
            --kept.segment;
        return true;
    case kOutPart:
    case kInPart:
        if (!shiftAlone)
            return false;
        *err = smoothPoint_inout(&kept);
        return true;
    default:
        return false;
    }
}

} // namespace

AIErr editSegment2(const AIToolHitData* hit)
{
    if (!hit || !hit->hit || !hit->object)
        return kNoErr;
    AIArtHandle path = hit->object;
    ai::int16 count = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &count))
        return err;
    if (count < 2)
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    SegmentEnds ends;
    if (!segmentEndsOf(count, closed != 0, hit->segment, &ends))
        return kBadParameterErr;

    SegsBuffer segs;
    if (AIErr err = segs.read(path))
        return err;
    AIPathSegment& a = segs[ends.start];
    AIPathSegment& b = segs[ends.end];
    reshapeSegment(a, b, double(hit->t), plane::vec(g->curPoint) - plane::vec(g->downPoint));
    if (AIErr err = segs.write(path))
        return err;
    if (!g->editSegParams.showAuxLine_f)
        return kNoErr;
    const AIRealPoint polygon[kHandlePolygonPoints] = {a.p, a.out, b.in, b.p};
    return makePreviewPath(&g->previewPath, polygon, kHandlePolygonPoints);
}

AIErr editSegment2_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kEditSegmentTool, message, &pressed))
        return err;
    if (!pressed)
        return kNoErr;
    AIErr err = kNoErr;
    // Also after a failed edit: a drag of this press must not take back what the edit left.
    if (mouseDownEdit(toolModifiers(message), &err))
        g->mDownEdited_f = 1;
    return err;
}

AIErr editSegment2_mDrag(AIToolMessage* message)
{
    if (segmentToolDragIdle())
        return kNoErr;
    AIToolHitData cursorHit{};
    if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &cursorHit))
        return err;
    const AIToolHitData& kept = g->toolHitData;
    AIErr err = kNoErr;
    switch (kept.part) {
    case kOutPart:
    case kInPart: {
        // Option, read at every step, breaks a smooth anchor into a corner.
        const bool keepSmooth = !(toolModifiers(message) & aiEventModifiers_Option);
        err = moveControlPoints(&kept, keepSmooth, g->editSegParams.showAuxLine_f ? &g->previewPath : nullptr);
        break;
    }
    case kAnchorPart:
        err = moveControlPoints(&kept, false, nullptr);
        break;
    case kSegmentPart:
        err = editSegment2(&kept);
        break;
    default:
        break;
    }
    if (err)
        return err;
    return reselectKeptAnchor();
}

AIErr editSegment2_mUp(AIToolMessage*)
{
    return segmentToolMouseUp(kEditSegmentTool, g->editSegParams.dirPtsState);
}
