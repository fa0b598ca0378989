// Chamfer's shape routine and mouse functions (see the header).
#include "tools/BevelCorner.h"

#include "core/KelvaraGlobals.h"
#include "tools/BevelCornerShape.h"
#include "tools/ToolModules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ai::int16 kChamferTool = 14;

const CornerPress kChamferPress{kChamferTool, &bevelCorner, true, [] { keepBevelCornerLengths(g->bevelCornerParams); }};

AIReal clamped(double value, double min, double max)
{
    return AIReal(std::clamp(value, min, max));
}

} // namespace

AIErr bevelCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs)
{
    BevelCornerParams& params = g->bevelCornerParams;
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
    const double cornerAngle = bevelCornerAngle(legs);
    params.cornerAngle = AIReal(cornerAngle);
    LegRule rule;
    // Segment mode takes its two lengths whatever the drag style.
    if (!bevelCornerRule(params, cornerAngle, !segmentMode && equalLegs != 0, rule) && !segmentMode)
        return kNoErr;
    CornerCut cut;
    if (!settleCornerLegs(site, legs, segmentMode, rule, cut))
        return kNoErr;
    // Kept before the path changes, so the readout and Option see this step even when the host
    // then fails to cut the corner. With equal legs the second value is the cut's length.
    params.curLen1 = AIReal(cut.curLen1);
    params.curLen2 = AIReal(cut.equalLegs ? bevelCutLength(cut.curLen1, cornerAngle) : cut.curLen2);
    params.equalLegs_f = cut.equalLegs ? 1 : 0;
    const CornerCutAnchors anchors = bevelCornerAnchors(cut);
    if (AIErr err = replaceCorner(site, anchors.anchors, anchors.count))
        return err;
    AIRealPoint points[kCornerPreviewPoints];
    cornerCutPreview(cut, points);
    return makeCornerPreview(points);
}

void keepBevelCornerLengths(BevelCornerParams& params)
{
    // A style that leaves corners unchanged measured nothing this press.
    if (params.dragStyle != kBevelCornerFree && params.dragStyle != kBevelCornerSnapped)
        return;
    if (params.equalLegs_f) {
        params.fixedSidesDrag = clamped(double(params.curLen1), kBevelCornerMinLength, kBevelCornerMaxLength);
        params.fixedFaceDrag = clamped(double(params.curLen2), kBevelCornerMinLength, kBevelCornerMaxLength);
        return;
    }
    params.fixedLen1 = clamped(double(params.curLen1), kBevelCornerMinFixedLen, kBevelCornerMaxFixedLen);
    params.fixedLen2 = clamped(double(params.curLen2), kBevelCornerMinFixedLen, kBevelCornerMaxFixedLen);
}

AIErr bevelCorner_mDown(AIToolMessage* message) { return cornerMouseDown(kChamferPress, message); }
AIErr bevelCorner_mDrag(AIToolMessage* message) { return cornerMouseDrag(kChamferPress, message); }
AIErr bevelCorner_mUp(AIToolMessage* message) { return cornerMouseUp(kChamferPress, message); }
