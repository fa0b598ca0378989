// Stretch's mouse functions (see the header).
#include "tools/RoughenSegment.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "tools/MouseProtocol.h"
#include "tools/RoughenSegmentShape.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"
#include "tools/params/RoughenSegParams.h"

#include <algorithm>

namespace {

bool keptAnchorOrSegment(const AIToolHitData& hit)
{
    return hit.hit && (hit.part == kAnchorPart || hit.part == kSegmentPart);
}

// The width in use after one drag event with the modifiers held.
void stepWidth(RoughenSegParams& p, ai::uint16 modifiers)
{
    double width = double(p.curWidth);
    if (modifiers & aiEventModifiers_Shift)
        width = std::min(width + double(p.increment), kRoughenSegMaxLength);
    else if (modifiers & aiEventModifiers_Option)
        width = std::max(width - double(p.increment), kRoughenSegMinLength);
    p.curWidth = AIReal(width);
}

// The type-on-a-path rule: the kept anchor is marked selected again. The stretch renumbers the
// path's anchors, so an index the path no longer has is left alone rather than failing the step.
AIErr reselectAfterStretch()
{
    if (!g->textPathPartial_f || !g->toolHitData.hit)
        return kNoErr;
    ai::int16 count = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(g->toolHitData.object, &count))
        return err;
    if (g->toolHitData.segment < 0 || g->toolHitData.segment >= count)
        return kNoErr;
    return reselectKeptAnchor();
}

} // namespace

AIErr roughenSegment_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kStretchTool, message, &pressed))
        return err;
    if (!pressed)
        return kNoErr;
    if (!keptAnchorOrSegment(g->toolHitData)) {
        initHitData(&g->toolHitData); // a handle: nothing for this press
        return kNoErr;
    }
    g->annotation_f = 1;
    return kNoErr;
}

AIErr roughenSegment_mDrag(AIToolMessage* message)
{
    const AIToolHitData kept = g->toolHitData;
    if (!keptAnchorOrSegment(kept))
        return kNoErr;
    AIToolHitData hit{};
    if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &hit))
        return err;
    stepWidth(g->roughenSegParams, toolModifiers(message));
    if (AIErr err = roughenSegment(kept))
        return err;
    return reselectAfterStretch();
}

AIErr roughenSegment_mUp(AIToolMessage*)
{
    RoughenSegParams& p = g->roughenSegParams;
    if (p.tempWidth_f)
        p.curWidth = p.width;
    else
        p.width = p.curWidth;
    // The panel shows the width the press leaves; a refresh that fails changes nothing drawn.
    notifyForSendDataToUI();
    return kNoErr;
}
