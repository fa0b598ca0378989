// Numeric Edit's handle edit, pick and mouse functions (see the header).
#include "tools/FixDirLine.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/PlaneMath.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"

namespace {

constexpr ai::int16 kNumericEditTool = 2;
// A segment hit before this parameter names the segment's start; from it on, its end.
constexpr double kNearerEndT = 0.5;

} // namespace

bool fixDirHandleOf(const AIToolHitData& hit, ai::int16 count, bool closed, FixDirHandle* handle)
{
    const ai::int16 k = hit.segment;
    switch (hit.part) {
    case kOutPart:
    case kInPart:
        if (k < 0 || k >= count)
            return false;
        *handle = {k, hit.part == kOutPart};
        return true;
    case kSegmentPart:
        // Segment k runs from anchor k - 1 to anchor k; 0 is the closing segment of a closed path
        // and no segment of an open one.
        if (k < 0 || k >= count || (k == 0 && !closed) || count < 2)
            return false;
        if (double(hit.t) < kNearerEndT)
            *handle = {ai::int16(k == 0 ? count - 1 : k - 1), true};
        else
            *handle = {k, false};
        return true;
    default:
        return false;
    }
}

AIErr fixDirLine(const AIToolHitData* hit, bool pick)
{
    if (!hit || !hit->hit || !hit->object)
        return kNoErr;
    if (hit->part != kOutPart && hit->part != kInPart && hit->part != kSegmentPart)
        return kNoErr;
    FixDirLineParams& params = g->fixDirLineParams;
    if (!pick && !params.len_f && !params.dir_f)
        return kNoErr;

    AIArtHandle path = hit->object;
    ai::int16 count = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &count))
        return err;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    FixDirHandle named;
    if (!fixDirHandleOf(*hit, count, closed != 0, &named))
        return kBadParameterErr;
    AIPathSegment seg{};
    if (AIErr err = sAIPath->GetPathSegments(path, named.anchor, 1, &seg))
        return err;

    const plane::Vec anchor = plane::vec(seg.p);
    AIRealPoint& handle = named.out ? seg.out : seg.in;
    const plane::Vec arm = plane::vec(handle) - anchor;
    // A handle on its anchor has length 0 and, as the host measures it, direction 0.
    const double length = plane::length(arm);
    const double direction = plane::angle(arm);

    if (pick) {
        params.length = length;
        params.direction = direction;
        return notifyForSendDataToUI();
    }
    const double newLength = params.len_f ? params.length : length;
    const double newDirection = params.dir_f ? params.direction : direction;
    handle = plane::point(plane::polar(anchor, newLength, newDirection));
    seg.corner = true;
    return sAIPath->SetPathSegments(path, named.anchor, 1, &seg);
}

AIErr fixDirLine_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kNumericEditTool, message, &pressed))
        return err;
    // A pick waits for the mouse-up, where the cursor names the handle to read.
    if (!pressed || isPickPress(toolModifiers(message)))
        return kNoErr;
    return fixDirLine(&g->toolHitData, false);
}

AIErr fixDirLine_mDrag(AIToolMessage*)
{
    return reselectKeptAnchor();
}

AIErr fixDirLine_mUp(AIToolMessage* message)
{
    if (isPickPress(toolModifiers(message))) {
        AIToolHitData hit{};
        if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
            return err;
        if (hit.hit && hit.object) {
            ai::int16 type = kUnknownArt;
            if (AIErr err = sAIArt->GetArtType(hit.object, &type))
                return err;
            if (type != kPathArt)
                return kNoErr;
            if (hit.part >= kAnchorPart && hit.part <= kSegmentPart) {
                if (AIErr err = fixDirLine(&hit, true))
                    return err;
            }
        }
    }
    return segmentToolMouseUp(kNumericEditTool, kDirPtsAllWithHandles);
}
