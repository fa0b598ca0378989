// Semi Ovalization's geometry and mouse functions (see the header).
#include "tools/EllipseSeg.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HitPointEdits.h"
#include "geometry/PlaneMath.h"
#include "geometry/Selection.h"
#include "tools/HorizontalSeg.h"
#include "tools/MouseProtocol.h"
#include "tools/OvalizeSeg.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ai::int16 kSemiOvalizationTool = 7;

bool anchorOrSegment(const AIToolHitData& hit)
{
    return hit.hit && (hit.part == kAnchorPart || hit.part == kSegmentPart);
}

ai::uint8 flipFixedOf(const AIToolMessage* message)
{
    return isShiftAlone(toolModifiers(message)) ? 1 : 0;
}

// The ratio of the half ellipse's height to half its chord, by the record's style, from the drag
// component h across the chord. False when the snapped style has no step to count.
bool heightRatio(const EllipseSegParams& params, double h, double half, bool flipFixed, double area, double& ratio)
{
    switch (params.opeStyle) {
    case kEllipseSegFree:
        ratio = h / half;
        return true;
    case kEllipseSegSnapped: {
        const double step = double(params.snapHRaitio) * half;
        if (!(step >= kEllipseSegMinSnapStep))
            return false;
        // Whole steps towards zero, as the signed 16-bit count holds them.
        const double steps = h / step;
        const double count = std::clamp(std::trunc(steps + std::copysign(kEllipseSegStepTolerance, steps)),
                                        -kEllipseSegMaxSteps - 1, kEllipseSegMaxSteps);
        ratio = count * step / half;
        return true;
    }
    default:
        ratio = double(params.fixedHRaitio);
        if (flipFixed)
            ratio = -ratio;
        // A given sign bulges to the same side of the path's winding either way round.
        if (area < 0)
            ratio = -ratio;
        return true;
    }
}

} // namespace

AIErr ellipseSeg(AIArtHandle path, ai::int16 segmentIndex, ai::uint8 flipFixed)
{
    SegsBuffer segs;
    if (AIErr err = segs.read(path))
        return err;
    const ai::int32 n = segs.count();
    if (n < 2)
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    AIReal area = 0;
    if (AIErr err = sAIPath->GetPathArea(path, &area))
        return err;
    SegmentAnchors ends;
    if (!segmentAnchors(n, closed, segmentIndex, ends))
        return kBadParameterErr;
    if (n + 1 > kMaxPathSegments)
        return kTooManySegmentsErr;

    const AIPathSegment oldP = segs[ends.a], oldQ = segs[ends.b];
    const plane::Vec p = plane::vec(oldP.p), q = plane::vec(oldQ.p);
    const plane::Vec m = (p + q) * 0.5;
    const plane::Vec u = m - p;          // half the chord
    const plane::Vec w{-u.y, u.x};       // u turned by +90 degrees, as long as u
    const double half = plane::length(q - p) / 2;
    if (!(half >= kEllipseSegMinHalfChord))
        return kNoErr;
    // The drag's signed part along w.
    const plane::Vec drag = plane::vec(g->curPoint) - plane::vec(g->downPoint);
    const double h = (drag.x * w.x + drag.y * w.y) / plane::length(w);

    EllipseSegParams& params = g->ellipseSegParams;
    double ratio = 0;
    if (!heightRatio(params, h, half, flipFixed != 0, double(area), ratio))
        return kNoErr;
    params.curHRaitio = AIReal(ratio);

    const double k = kEllipseArcRatio;
    const plane::Vec lift = w * (k * ratio);
    AIPathSegment& P = segs[ends.a];
    AIPathSegment& Q = segs[ends.b];
    P.out = plane::point(p + lift);
    Q.in = plane::point(q + lift);
    P.corner = true;
    Q.corner = true;
    const plane::Vec apex = m + w * ratio;
    AIPathSegment N{};
    N.p = plane::point(apex);
    N.in = plane::point(apex - u * k);
    N.out = plane::point(apex + u * k);
    N.corner = false;

    if (AIErr err = sAIPath->SetPathSegments(path, 0, ai::int16(n), segs.data()))
        return err;
    if (AIErr err = sAIPath->InsertPathSegments(path, segmentIndex, 1, &N)) {
        // The ends come back as they were rather than leaving a segment without its apex.
        sAIPath->SetPathSegments(path, ai::int16(ends.a), 1, &oldP);
        sAIPath->SetPathSegments(path, ai::int16(ends.b), 1, &oldQ);
        return err;
    }
    return kNoErr;
}

AIErr ellipseSeg_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kSemiOvalizationTool, message, &pressed))
        return err;
    AIToolHitData& kept = g->toolHitData;
    if (!pressed || !anchorOrSegment(kept))
        return kNoErr;
    if (isOptionAlone(toolModifiers(message))) {
        g->mDownEdited_f = 1;
        if (kept.part == kSegmentPart)
            return addHitPoint(&kept);
        if (AIErr err = delHitPoint(&kept))
            return err;
        if (kept.hit && kept.segment > 0)
            --kept.segment;
        return kNoErr;
    }
    if (kept.part != kSegmentPart)
        return kNoErr;
    // curPoint is the pressed point here: the free and snapped styles start from a ratio of 0,
    // the fixed style builds its whole half ellipse at once.
    if (AIErr err = ellipseSeg(kept.object, kept.segment, flipFixedOf(message)))
        return err;
    g->annotation_f = 1;
    return kNoErr;
}

AIErr ellipseSeg_mDrag(AIToolMessage* message)
{
    const AIToolHitData kept = g->toolHitData;
    if (g->mDownEdited_f || !anchorOrSegment(kept))
        return kNoErr;
    AIToolHitData hit{};
    if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &hit))
        return err;
    if (kept.part == kSegmentPart) {
        if (AIErr err = ellipseSeg(kept.object, kept.segment, flipFixedOf(message)))
            return err;
    }
    return reselectKeptAnchor();
}

AIErr ellipseSeg_mUp(AIToolMessage*)
{
    g->mDownEdited_f = 0;
    const AIToolHitData& kept = g->toolHitData;
    if (anchorOrSegment(kept)) {
        if (AIErr err = selectPathControlPoints(&kept, kSelectAnchorsState))
            return err;
    }
    // The panel shows the ratio the press ended with.
    notifyForSendDataToUI();
    return kNoErr;
}
