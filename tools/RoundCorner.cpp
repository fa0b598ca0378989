// Round Fillet's and Reverse Round Fillet's shape routines and mouse functions (see the header).
#include "tools/RoundCorner.h"

#include "core/KelvaraGlobals.h"
#include "tools/CornerRules.h"
#include "tools/RoundCornerShape.h"
#include "tools/ToolModules.h"

#include <algorithm>

namespace {

// Runs one reshaping step of a corner for two tools that differ in their record, arc builder and
// preview. The mouse functions hand a CornerPress to the shared corner routines, which come back
// here through the shape function and the lambda stored in it. shapeCorner then gathers the
// corner, finds its legs, builds the arc and replaces the corner, in that order; a stage that
// finds nothing to shape ends the step with kNoErr.
constexpr ai::int16 kRoundFilletTool = 10;
constexpr ai::int16 kRevRoundFilletTool = 11;

using ArcBuilder = bool (*)(const CornerSite&, const CornerLegs&, const RoundCornerParams&, const AIRealPoint&,
                            const AIRealPoint&, RoundCornerArc&);

AIErr shapeCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, RoundCornerParams& params,
                  ArcBuilder build, bool preview)
{
    CornerSite site;
    bool found = false;
    if (AIErr err = gatherCorner(path, firstIndex, secondIndex, CornerToolKind::RoundFillet, site, &found))
        return err;
    if (!found)
        return kNoErr;
    CornerLegs legs;
    if (!findCornerLegs(site, firstIndex == kAnchorModeIndex, g->curPoint, legs))
        return kNoErr;
    RoundCornerArc arc;
    if (!build(site, legs, params, g->downPoint, g->curPoint, arc))
        return kNoErr;
    if (AIErr err = replaceCorner(site, arc.anchors, arc.count))
        return err;
    // Stored once the replacement has succeeded, so a refused or failed step leaves the previous
    // radius for the readout and for keepRadius.
    params.curRadius = AIReal(arc.radius);
    return preview ? makeCornerPreview(arc.preview) : kNoErr;
}

// Option at mouse-up: the last radius becomes the fixed one, within the panel's own limits.
void keepRadius(RoundCornerParams& params)
{
    if (params.opeStyle >= kRoundCornerFixed)
        return;
    params.fixedRadius = AIReal(std::clamp(double(params.curRadius), kRoundCornerMinFixedRadius,
                                           kRoundCornerMaxFixedRadius));
}

// Drops the fourth argument, which neither fillet uses, so that the three-argument routine fits
// the function pointer held by CornerPress.
AIErr roundShape(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8)
{
    return roundCorner(path, firstIndex, secondIndex);
}

AIErr revRoundShape(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8)
{
    return revRoundCorner(path, firstIndex, secondIndex);
}

// The lambda reads g when it is called, not when this constant is initialised, so the globals
// block need not exist yet at that moment.
const CornerPress kRoundPress{kRoundFilletTool, &roundShape, false, [] { keepRadius(g->roundCornerParams); }};
const CornerPress kRevRoundPress{kRevRoundFilletTool, &revRoundShape, false,
                                 [] { keepRadius(g->revRoundCornerParams); }};

} // namespace

AIErr roundCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex)
{
    return shapeCorner(path, firstIndex, secondIndex, g->roundCornerParams, &roundFilletArc, true);
}

AIErr revRoundCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex)
{
    // revRoundFilletArc leaves arc.preview at its zero points, so the preview has to stay off
    // here.
    return shapeCorner(path, firstIndex, secondIndex, g->revRoundCornerParams, &revRoundFilletArc, false);
}

AIErr roundCorner_mDown(AIToolMessage* message) { return cornerMouseDown(kRoundPress, message); }
AIErr roundCorner_mDrag(AIToolMessage* message) { return cornerMouseDrag(kRoundPress, message); }
AIErr roundCorner_mUp(AIToolMessage* message) { return cornerMouseUp(kRoundPress, message); }

AIErr revRoundCorner_mDown(AIToolMessage* message) { return cornerMouseDown(kRevRoundPress, message); }
AIErr revRoundCorner_mDrag(AIToolMessage* message) { return cornerMouseDrag(kRevRoundPress, message); }
AIErr revRoundCorner_mUp(AIToolMessage* message) { return cornerMouseUp(kRevRoundPress, message); }
