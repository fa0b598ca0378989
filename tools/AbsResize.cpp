// The resizing tools' routines and mouse functions (see the header).
#include "tools/AbsResize.h"

#include "core/KelvaraGlobals.h"
#include "tools/AbsRotateResizePress.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"

namespace {

// These tools only scale; the transform helpers they call also take an angle.
constexpr double kNoRotation = 0.0;

// The record is written before the notifier goes out, so whoever answers it reads the new length.
// The notifier's error becomes the result of the measurement.
AIErr storeLength(AbsResizeSegParams& params, double length)
{
    params.length = length;
    return notifyForSendDataToUI();
}

const AbsTool kAbsResizeSegTool{&absResizeSeg, false};
const AbsTool kAbsResizePathsTool{&absResizePaths, true};

} // namespace

AIErr absResizeSeg(const AIRealPoint* first, const AIToolHitData& hit, bool measure)
{
    // Two pressed anchors give a distance but no segment to edit, so without measuring the press
    // ends here.
    if (first && !measure)
        return kNoErr;
    AbsReference ref;
    BasedSegment segment;
    bool found = false;
    if (AIErr err = pressReference(first, hit, &ref, &segment, &found))
        return err;
    // Finding nothing is not an error: the press answers 0 and changes nothing.
    if (!found)
        return kNoErr;
    AbsResizeSegParams& params = g->absResizeSegParams;
    if (measure)
        return storeLength(params, ref.length);
    // A segment whose anchors coincide has no length to scale from.
    if (ref.length == 0)
        return kNoErr;
    // The scale is wanted length over present length: a chord of 50 with 100 in the panel gives 2,
    // and -50 gives -1, a flip through the base at the same size.
    return transformSegment(hit.object, segment, aboutBase(ref.base, kNoRotation, params.length / ref.length));
}

AIErr absResizePaths(const AIRealPoint* first, const AIToolHitData& hit, bool measure)
{
    // Unlike absResizeSeg, a press on two anchors is not turned away: their distance can scale the
    // whole selection.
    AbsReference ref;
    BasedSegment segment;
    bool found = false;
    if (AIErr err = pressReference(first, hit, &ref, &segment, &found))
        return err;
    if (!found)
        return kNoErr;
    AbsResizeSegParams& params = g->absResizePathsParams;
    if (measure)
        return storeLength(params, ref.length);
    // Also keeps the division below from dividing by zero; measuring has returned by now, so a
    // zero length can still be stored.
    if (ref.length == 0)
        return kNoErr;
    return transformSelection(ref.base, kNoRotation, params.length / ref.length);
}

AIErr absResizeSeg_mDown(AIToolMessage* message) { return absMouseDown(kAbsResizeSegTool, message); }
AIErr absResizeSeg_mDrag(AIToolMessage* message) { return absMouseDrag(kAbsResizeSegTool, message); }
AIErr absResizeSeg_mUp(AIToolMessage* message) { return absMouseUp(kAbsResizeSegTool, message); }

AIErr absResizePaths_mDown(AIToolMessage* message) { return absMouseDown(kAbsResizePathsTool, message); }
AIErr absResizePaths_mDrag(AIToolMessage* message) { return absMouseDrag(kAbsResizePathsTool, message); }
AIErr absResizePaths_mUp(AIToolMessage* message) { return absMouseUp(kAbsResizePathsTool, message); }
