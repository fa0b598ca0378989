// The angling tools' routines and mouse functions (see the header).
#include "tools/AbsRotate.h"

#include "core/KelvaraGlobals.h"
#include "tools/AbsRotateResizePress.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"

namespace {

// Turns a segment, or all selected art, so that a measured reference line ends up in the direction
// kept in the tool's record. The mouse functions pass a tool description to the shared press code,
// which calls back the routine in it with a hit and a measure flag. Each routine first gets its
// reference from pressReference, then either stores the reference's direction or applies the
// difference between the wanted and the present direction. The turn never scales.
constexpr double kNoScale = 1.0;

// The record is written before the notifier goes out, so a panel refreshed by it reads the new
// direction.
AIErr storeDirection(AbsRotateSegParams& params, double direction)
{
    params.direction = direction;
    return notifyForSendDataToUI();
}

const AbsTool kAbsRotateSegTool{&absRotateSeg, false};
const AbsTool kAbsRotatePathsTool{&absRotatePaths, true};

} // namespace

AIErr absRotateSeg(const AIRealPoint* first, const AIToolHitData& hit, bool measure)
{
    // With a first point pressReference fills only the reference and leaves `segment` at its
    // defaults, so there would be no real segment for transformSegment to write back.
    if (first && !measure)
        return kNoErr;
    AbsReference ref;
    BasedSegment segment;
    bool found = false;
    if (AIErr err = pressReference(first, hit, &ref, &segment, &found))
        return err;
    if (!found)
        return kNoErr;
    AbsRotateSegParams& params = g->absRotateSegParams;
    if (measure)
        return storeDirection(params, ref.direction);
    // The turn is the wanted direction less the present one: a panel value of 90 degrees and a
    // segment running at 30 give a turn of 60, both held in radians.
    return transformSegment(hit.object, segment, aboutBase(ref.base, params.direction - ref.direction, kNoScale));
}

AIErr absRotatePaths(const AIRealPoint* first, const AIToolHitData& hit, bool measure)
{
    AbsReference ref;
    BasedSegment segment;
    bool found = false;
    if (AIErr err = pressReference(first, hit, &ref, &segment, &found))
        return err;
    if (!found)
        return kNoErr;
    AbsRotateSegParams& params = g->absRotatePathsParams;
    if (measure)
        return storeDirection(params, ref.direction);
    // The hit only supplies the reference; the art to turn comes from the selection, and `segment`
    // is not used.
    return transformSelection(ref.base, params.direction - ref.direction, kNoScale);
}

AIErr absRotateSeg_mDown(AIToolMessage* message) { return absMouseDown(kAbsRotateSegTool, message); }
AIErr absRotateSeg_mDrag(AIToolMessage* message) { return absMouseDrag(kAbsRotateSegTool, message); }
AIErr absRotateSeg_mUp(AIToolMessage* message) { return absMouseUp(kAbsRotateSegTool, message); }

AIErr absRotatePaths_mDown(AIToolMessage* message) { return absMouseDown(kAbsRotatePathsTool, message); }
AIErr absRotatePaths_mDrag(AIToolMessage* message) { return absMouseDrag(kAbsRotatePathsTool, message); }
AIErr absRotatePaths_mUp(AIToolMessage* message) { return absMouseUp(kAbsRotatePathsTool, message); }
