// Convert-to-Arc's and Parallelogram Ovalization's geometry and mouse functions (see the header).
#include "tools/OvalizeSeg.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HitPointEdits.h"
#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"
#include "geometry/Selection.h"
#include "tools/HorizontalSeg.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolModules.h"

namespace {

constexpr ai::int16 kConvertToArcTool = 5;
constexpr ai::int16 kParallelogramTool = 6;

bool shiftHeld(const AIToolMessage* message)
{
    return (toolModifiers(message) & aiEventModifiers_Shift) != 0;
}

bool anchorOrSegment(const AIToolHitData& hit)
{
    return hit.hit && (hit.part == kAnchorPart || hit.part == kSegmentPart);
}

// The pressed segment in its working copy, with both handle lines.
struct ArcSite {
    SegsBuffer segs;
    ai::int32 a = 0, b = 0;
    AIRealPoint refA{}, refB{}; // the second points of the handle lines at A and B
};

// Reads the path and finds the segment's handle lines; *found stays false when the segment cannot
// take an arc (the header lists when).
AIErr gatherArcSite(AIArtHandle path, ai::int16 segmentIndex, ArcSite& site, bool* found)
{
    *found = false;
    if (AIErr err = site.segs.read(path))
        return err;
    const ai::int32 n = site.segs.count();
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    SegmentAnchors ends;
    if (!segmentAnchors(n, closed, segmentIndex, ends))
        return n < 2 ? kNoErr : kBadParameterErr;
    if (n < kOvalizeMinAnchors)
        return kNoErr;
    if (!closed && (ends.a == 0 || ends.b == n - 1))
        return kNoErr;
    const ai::int32 before = ends.a == 0 ? n - 1 : ends.a - 1;
    const ai::int32 after = ends.b == n - 1 ? 0 : ends.b + 1;
    const AIPathSegment& A = site.segs[ends.a];
    const AIPathSegment& B = site.segs[ends.b];
    site.refA = plane::samePoint(A.in, A.p) ? site.segs[before].out : A.in;
    site.refB = plane::samePoint(B.out, B.p) ? site.segs[after].in : B.out;
    if (isNearRealPoints(site.refA, A.p, AIReal(kHandleLineTolerance)) ||
        isNearRealPoints(site.refB, B.p, AIReal(kHandleLineTolerance)))
        return kNoErr;
    site.a = ends.a;
    site.b = ends.b;
    *found = true;
    return kNoErr;
}

// Lays the arc into the corner M and writes the whole path back.
AIErr writeArc(AIArtHandle path, ArcSite& site, const AIRealPoint& corner, bool concave)
{
    AIPathSegment& A = site.segs[site.a];
    AIPathSegment& B = site.segs[site.b];
    const plane::Vec a = plane::vec(A.p), b = plane::vec(B.p), m = plane::vec(corner);
    const double k = kEllipseArcRatio;
    if (concave) {
        A.out = plane::point(a - (m - b) * k);
        B.in = plane::point(b - (m - a) * k);
    } else {
        A.out = plane::point(a + (m - a) * k);
        B.in = plane::point(b + (m - b) * k);
    }
    A.corner = true;
    B.corner = true;
    return site.segs.write(path);
}

} // namespace

AIErr ovalizeSeg1(AIArtHandle path, ai::int16 segmentIndex, bool concave)
{
    ArcSite site;
    bool found = false;
    if (AIErr err = gatherArcSite(path, segmentIndex, site, &found))
        return err;
    if (!found)
        return kNoErr;
    AIRealPoint corner{};
    if (!lineIntersect(site.segs[site.a].p, site.refA, site.segs[site.b].p, site.refB, corner))
        return kNoErr; // parallel handle lines have no corner
    return writeArc(path, site, corner, concave);
}

AIErr ovalizeSeg2(AIArtHandle path, ai::int16 segmentIndex, bool shift)
{
    ArcSite site;
    bool found = false;
    if (AIErr err = gatherArcSite(path, segmentIndex, site, &found))
        return err;
    if (!found)
        return kNoErr;
    const AIRealPoint A = site.segs[site.a].p, B = site.segs[site.b].p;
    AIRealPoint corner{};
    if (lineIntersect(A, site.refA, B, site.refB, corner))
        return kNoErr; // the handle lines meet: Convert-to-Arc's case, not this tool's
    // The perpendicular to B's handle line through B.
    AIRealPoint normal{AIReal(double(site.refB.h) - double(B.h)), AIReal(double(site.refB.v) - double(B.v))};
    rotatePoint90(normal, false);
    const AIRealPoint foot{AIReal(double(B.h) + double(normal.h)), AIReal(double(B.v) + double(normal.v))};
    if (!lineIntersect(A, site.refA, B, foot, corner))
        return kNoErr;
    if (isNearRealPoints(corner, A, AIReal(kParallelogramCornerTolerance)))
        return kNoErr;
    // A corner on A's reference side lies behind A; there the concave arc is the one that bulges
    // forward, and Shift swaps the choice.
    const plane::Vec ref = plane::vec(site.refA);
    const bool behind = plane::length(ref - plane::vec(corner)) < plane::length(ref - plane::vec(A));
    return writeArc(path, site, corner, shift != behind);
}

AIErr ovalizeSeg1_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kConvertToArcTool, message, &pressed))
        return err;
    if (!pressed)
        return kNoErr;
    AIToolHitData hit = g->toolHitData;
    if (!anchorOrSegment(hit))
        return kNoErr;
    const bool optionAlone = isOptionAlone(toolModifiers(message));
    if (optionAlone) {
        // The anchor edit is the whole press: nothing stays kept for the drag or the mouse-up.
        initHitData(&g->toolHitData);
        g->mDownEdited_f = 1;
        return hit.part == kSegmentPart ? addHitPoint(&hit) : delHitPoint(&hit);
    }
    if (hit.part == kSegmentPart)
        return ovalizeSeg1(hit.object, hit.segment, shiftHeld(message));
    return kNoErr; // an anchor moves with the drag
}

AIErr ovalizeSeg1_mDrag(AIToolMessage* message)
{
    const AIToolHitData kept = g->toolHitData;
    if (g->mDownEdited_f || !anchorOrSegment(kept))
        return kNoErr;
    if (AIErr err = snappedDragStep(message))
        return err;
    if (kept.part == kSegmentPart) {
        if (AIErr err = ovalizeSeg1(kept.object, kept.segment, shiftHeld(message)))
            return err;
    } else if (AIErr err = moveAnchor(kept.object, kept.segment)) {
        return err;
    }
    return reselectKeptAnchor();
}

AIErr ovalizeSeg1_mUp(AIToolMessage*)
{
    return segmentToolMouseUp(kConvertToArcTool, kSelectAnchorsState);
}

AIErr ovalizeSeg2_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kParallelogramTool, message, &pressed))
        return err;
    const AIToolHitData& kept = g->toolHitData;
    if (!pressed || !kept.hit || kept.part != kSegmentPart)
        return kNoErr; // an anchor is kept, and its drag does nothing
    return ovalizeSeg2(kept.object, kept.segment, shiftHeld(message));
}

AIErr ovalizeSeg2_mDrag(AIToolMessage* message)
{
    const AIToolHitData kept = g->toolHitData;
    if (!anchorOrSegment(kept))
        return kNoErr;
    if (AIErr err = snappedDragStep(message))
        return err;
    if (kept.part == kSegmentPart) {
        if (AIErr err = ovalizeSeg2(kept.object, kept.segment, shiftHeld(message)))
            return err;
    }
    return reselectKeptAnchor();
}

AIErr ovalizeSeg2_mUp(AIToolMessage*)
{
    return segmentToolMouseUp(kParallelogramTool, kSelectAnchorsState);
}
