// Arc Edit's anchor rebuild and mouse functions (see the header).
#include "tools/CircularSegs.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/HitPointEdits.h"
#include "tools/CircularSegsShape.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolModules.h"

namespace {

// Applies presses and drags to the hit kept in g->toolHitData. For a move, circularSegments copies
// the anchors around the pressed one, has circularArcsAround reshape the copies and writes back
// those that differ. An Option press edits the path's anchors instead and sets mDownEdited_f,
// which turns the drag steps of that press into no-ops. Mouse-up passes the panel's dirPtsState on
// to the shared handler.
constexpr ai::int16 kArcEditTool = 3;

// Exact comparison works because an untouched copy still holds the very values read. The corner
// flag counts as well: an anchor that circularArcsAround marks as a corner, say for a handle lying
// on it, is written even if no point moved.
bool sameSegment(const AIPathSegment& a, const AIPathSegment& b)
{
    return a.p.h == b.p.h && a.p.v == b.p.v && a.in.h == b.in.h && a.in.v == b.in.v && a.out.h == b.out.h &&
           a.out.v == b.out.v && a.corner == b.corner;
}

// The order the changed anchors go back in.
constexpr ArcRole kWriteOrder[kArcRoles] = {kArcPP, kArcP, kArcK, kArcN, kArcNN};

} // namespace

AIErr circularSegments(const AIToolHitData* hit, bool toggle)
{
    if (!hit || !hit->hit || !hit->object || hit->part != kAnchorPart)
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
    ArcNeighbourhood hood;
    // The count is at least 2 by now, so false can only mean an index outside the path.
    if (!arcNeighbourhoodOf(count, closed != 0, hit->segment, hood))
        return kBadParameterErr;
    // Reads by slot, not by role, as roles may share a copy: pressing anchor 0 of a closed
    // triangle makes PP and N anchor 1, P and NN anchor 2, so three reads serve five roles.
    for (int s = 0; s < hood.slots; ++s) {
        if (AIErr err = sAIPath->GetPathSegments(path, hood.slotIndex[s], 1, &hood.copy[s]))
            return err;
        hood.read[s] = hood.copy[s];
    }
    // One side may already be rebuilt in the copies when the other is refused, so nothing is
    // written on false.
    if (!circularArcsAround(hood, g->curPoint, toggle))
        return kNoErr;
    bool written[kArcRoles] = {};
    for (ArcRole role : kWriteOrder) {
        if (!hood.has(role))
            continue;
        const int s = hood.slot[role];
        if (written[s] || sameSegment(hood.copy[s], hood.read[s]))
            continue;
        written[s] = true;
        if (AIErr err = sAIPath->SetPathSegments(path, hood.slotIndex[s], 1, &hood.copy[s]))
            return err;
    }
    return kNoErr;
}

AIErr circularSegs_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kArcEditTool, message, &pressed))
        return err;
    if (!pressed)
        return kNoErr;
    const ai::uint16 modifiers = toolModifiers(message);
    AIToolHitData& kept = g->toolHitData;
    AIErr err = kNoErr;
    switch (kept.part) {
    case kSegmentPart:
        if (!isOptionAlone(modifiers))
            return kNoErr;
        err = addHitPoint(&kept);
        break;
    case kAnchorPart:
        // Returns without setting mDownEdited_f, so this press can still be dragged.
        if (isShiftAlone(modifiers))
            return circularSegments(&kept, true);
        if (!isOptionAlone(modifiers))
            return kNoErr;
        err = delHitPoint(&kept);
        // The kept index names the anchor before the deleted one; a disposed path left no hit.
        if (!err && kept.hit && kept.segment > 0)
            --kept.segment;
        break;
    default:
        return kNoErr;
    }
    // Also after a failed edit: a drag of this press must not take back what the edit left.
    g->mDownEdited_f = 1;
    return err;
}

AIErr circularSegs_mDrag(AIToolMessage* message)
{
    if (g->mDownEdited_f)
        return kNoErr;
    const AIToolHitData& kept = g->toolHitData;
    if (!kept.hit || (kept.part != kAnchorPart && kept.part != kSegmentPart))
        return kNoErr;
    AIToolHitData cursorHit{};
    if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &cursorHit))
        return err;
    // Segments are not dragged.
    if (kept.part == kSegmentPart)
        return kNoErr;
    // The toggle applies to the restored mouse-down state, so Shift held over many steps flips the
    // corner once, not at every step.
    if (AIErr err = circularSegments(&kept, isShiftAlone(toolModifiers(message))))
        return err;
    return reselectKeptAnchor();
}

AIErr circularSegs_mUp(AIToolMessage*)
{
    return segmentToolMouseUp(kArcEditTool, g->circularSegsParams.dirPtsState);
}
