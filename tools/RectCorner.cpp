// L-Chamfer's shape routine and mouse functions, and the course of a step that it shares with
// the two oval fillets (see the header).
#include "tools/RectCorner.h"

#include "core/KelvaraGlobals.h"
#include "tools/ToolModules.h"

#include <algorithm>

namespace {

constexpr ai::int16 kLChamferTool = 15;

AIErr rectCutShape(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs)
{
    return rectCorner(path, firstIndex, secondIndex, equalLegs);
}

CornerCutAnchors rectCut(const CornerSite&, const CornerCut& cut)
{
    return rectCornerAnchors(cut);
}

const CornerPress kLChamferPress{kLChamferTool, &rectCutShape, true,
                                 [] { keepRectCornerLengths(g->rectCornerParams); }};

} // namespace

AIErr shapeRectCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs,
                      RectCornerParams& params, CornerCutBuilder build, bool preview)
{
    CornerSite site;
    bool found = false;
    if (AIErr err = gatherCorner(path, firstIndex, secondIndex, CornerToolKind::SegmentMode, site, &found))
        return err;
    if (!found)
        return kNoErr;
    const bool segmentMode = firstIndex != kAnchorModeIndex;
    CornerLegs legs;
    if (!findCornerLegs(site, !segmentMode, g->curPoint, legs))
        return kNoErr;
    LegRule rule;
    // Segment mode takes its two lengths whatever the drag style.
    if (!rectCornerRule(params, !segmentMode && equalLegs != 0, rule) && !segmentMode)
        return kNoErr;
    CornerCut cut;
    if (!settleCornerLegs(site, legs, segmentMode, rule, cut))
        return kNoErr;
    // Kept before the path changes, so the readout and Option see this step even when the host
    // then fails to replace the corner.
    params.curLen1 = AIReal(cut.curLen1);
    params.curLen2 = AIReal(cut.curLen2);
    params.equalLegs_f = cut.equalLegs ? 1 : 0;
    const CornerCutAnchors anchors = build(site, cut);
    if (AIErr err = replaceCorner(site, anchors.anchors, anchors.count))
        return err;
    if (!preview)
        return kNoErr;
    AIRealPoint points[kCornerPreviewPoints];
    cornerCutPreview(cut, points);
    return makeCornerPreview(points);
}

void keepRectCornerLengths(RectCornerParams& params)
{
    // A style that leaves corners unchanged measured nothing this press.
    if (params.dragStyle != kRectCornerFree && params.dragStyle != kRectCornerSnapped)
        return;
    if (params.equalLegs_f) {
        params.fixedDrag =
            AIReal(std::clamp(double(params.curLen1), kRectCornerMinFixedDrag, kRectCornerMaxFixedDrag));
        return;
    }
    params.fixedLen1 = AIReal(std::clamp(double(params.curLen1), kRectCornerMinFixedLen, kRectCornerMaxFixedLen));
    params.fixedLen2 = AIReal(std::clamp(double(params.curLen2), kRectCornerMinFixedLen, kRectCornerMaxFixedLen));
}

AIErr rectCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs)
{
    return shapeRectCorner(path, firstIndex, secondIndex, equalLegs, g->rectCornerParams, &rectCut, false);
}

AIErr rectCorner_mDown(AIToolMessage* message) { return cornerMouseDown(kLChamferPress, message); }
AIErr rectCorner_mDrag(AIToolMessage* message) { return cornerMouseDrag(kLChamferPress, message); }
AIErr rectCorner_mUp(AIToolMessage* message) { return cornerMouseUp(kLChamferPress, message); }
