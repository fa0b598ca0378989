// The corner tools' shared rules through the path, art and hit-test suites (see the header).
#include "tools/CornerRules.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HostBlock.h"
#include "geometry/LayerPaths.h"
#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolDispatch.h"

#include <algorithm>
#include <cmath>

namespace {

// The three anchors a corner needs, in the working block: prev, corner, next.
constexpr std::size_t kCornerTripleCount = 3;

bool straightLegs(const AIPathSegment& prev, const AIPathSegment& corner, const AIPathSegment& next)
{
    return plane::samePoint(prev.out, prev.p) && plane::samePoint(corner.in, corner.p) &&
           plane::samePoint(corner.out, corner.p) && plane::samePoint(next.in, next.p);
}

// The corner anchor two segments share, and whether the pressed one (first) follows the other.
// False for segments that do not meet at an anchor.
bool sharedAnchor(ai::int16 first, ai::int16 second, ai::int16 count, bool closed, ai::int16* corner, bool* reversed)
{
    if (first < 0 || second < 0 || first >= count || second >= count)
        return false;
    const int d = int(first) - int(second);
    if (d == -1 || (closed && d == count - 1)) {
        *corner = first;
        *reversed = false;
        return true;
    }
    if (d == 1 || (closed && d == 1 - count)) {
        *corner = second;
        *reversed = true;
        return true;
    }
    return false;
}

AIRealPoint offset(const AIRealPoint& from, double distance, double radians)
{
    return plane::point(plane::polar(plane::vec(from), distance, radians));
}

ai::uint8 shiftHeld(const AIToolMessage* message)
{
    return (toolModifiers(message) & aiEventModifiers_Shift) ? 1 : 0;
}

} // namespace

AIErr gatherCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, CornerToolKind kind,
                   CornerSite& site, bool* found)
{
    *found = false;
    site = CornerSite{};
    site.path = path;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &site.count))
        return err;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    site.closed = closed != 0;
    const ai::int16 n = site.count;
    if (n < kMinCornerAnchors)
        return kNoErr;

    ai::int16 c = secondIndex;
    if (firstIndex != kAnchorModeIndex && !sharedAnchor(firstIndex, secondIndex, n, site.closed, &c, &site.reversed))
        return kNoErr;
    // An index off the path names no corner (the host would refuse to read it anyway).
    if (c < 0 || c >= n)
        return kNoErr;
    // An end anchor of an open path has a neighbour on one side only.
    if (!site.closed && (c == 0 || c == n - 1))
        return kNoErr;
    site.index = c;
    const ai::int16 prev = c == 0 ? ai::int16(n - 1) : ai::int16(c - 1);
    const ai::int16 next = c == n - 1 ? ai::int16(0) : ai::int16(c + 1);

    // The working copy holds just the three anchors the corner is made of: a drag step reads them
    // on every mouse move, and the rest of the path plays no part.
    HostBlock<AIPathSegment> segs;
    if (AIErr err = segs.allocate(kCornerTripleCount, kSegsBufferName))
        return err;
    const ai::int16 order[kCornerTripleCount] = {prev, c, next};
    for (std::size_t i = 0; i < kCornerTripleCount; ++i)
        if (AIErr err = sAIPath->GetPathSegments(path, order[i], 1, &segs[i]))
            return err;
    site.prev = segs[0];
    site.corner = segs[1];
    site.next = segs[2];

    if (!straightLegs(site.prev, site.corner, site.next))
        return kNoErr;
    if (kind == CornerToolKind::SegmentMode &&
        (isNearRealPoints(site.prev.p, site.corner.p, kCornerNearTolerance) ||
         isNearRealPoints(site.prev.p, site.next.p, kCornerNearTolerance)))
        return kNoErr;
    *found = true;
    return kNoErr;
}

bool findCornerLegs(const CornerSite& site, bool anchorMode, const AIRealPoint& curPoint, CornerLegs& legs)
{
    const plane::Vec corner = plane::vec(site.corner.p);
    legs.drag = anchorMode ? curPoint
                           : plane::point((plane::vec(site.prev.p) + plane::vec(site.next.p)) * 0.5);
    if (plane::samePoint(legs.drag, site.corner.p))
        return false;
    const double toDrag = plane::angle(plane::vec(legs.drag) - corner);
    const double a1 = plane::angle(plane::vec(site.prev.p) - corner);
    const double a2 = plane::angle(plane::vec(site.next.p) - corner);
    if (isFlatAngle(AIReal(a1), AIReal(toDrag), AIReal(kLegLineAngleTolerance)) ||
        isFlatAngle(AIReal(a2), AIReal(toDrag), AIReal(kLegLineAngleTolerance)))
        return false;
    // Through D parallel to the other leg: where that line meets a leg's line is that leg's point.
    if (!lineIntersect(site.prev.p, site.corner.p, legs.drag, offset(legs.drag, kParallelLineReach, a2), legs.p1))
        return false;
    if (!lineIntersect(site.next.p, site.corner.p, legs.drag, offset(legs.drag, kParallelLineReach, a1), legs.p2))
        return false;
    legs.b1 = plane::angle(plane::vec(legs.p1) - corner);
    legs.b2 = plane::angle(plane::vec(legs.p2) - corner);
    return true;
}

double snapLength(double length, double snapSize)
{
    if (!(snapSize > 0))
        return 0;
    double steps = std::trunc(length / snapSize);
    if (!(steps == steps)) // a length that is no number gets the first step
        steps = 0;
    steps = std::clamp(steps, double(-kMaxSnapSteps - 1), double(kMaxSnapSteps));
    return (steps + 1) * snapSize;
}

AIErr replaceCorner(const CornerSite& site, const AIPathSegment* anchors, ai::int16 count)
{
    // Checked before the corner goes, so that a path at the host's limit keeps its corner.
    if (ai::int32(site.count) - 1 + count > kMaxPathSegments)
        return kTooManySegmentsErr;
    if (AIErr err = sAIPath->DeletePathSegments(site.path, site.index, 1))
        return err;
    if (AIErr err = sAIPath->InsertPathSegments(site.path, site.index, count, anchors)) {
        // The corner comes back rather than leaving a path with an anchor missing.
        sAIPath->InsertPathSegments(site.path, site.index, 1, &site.corner);
        return err;
    }
    return sAIArt->SetArtUserAttr(site.path, kArtSelected, kArtSelected);
}

AIErr makeCornerPreview(const AIRealPoint (&points)[kCornerPreviewPoints])
{
    return makePreviewPath(&g->previewPath, points, kCornerPreviewPoints);
}

AIErr cornerMouseDown(const CornerPress& tool, AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(tool.toolIndex, message, &pressed))
        return err;
    if (!pressed)
        return kNoErr;
    const AIToolHitData hit = g->toolHitData;
    if (hit.part == kAnchorPart) {
        // curPoint is the anchor itself here, so this step leaves the corner as it is; what it
        // answers decides whether the readout shows for this press.
        const ai::uint8 equalLegs = tool.segmentMode ? shiftHeld(message) : 0;
        if (AIErr err = tool.shape(hit.object, kAnchorModeIndex, hit.segment, equalLegs))
            return err;
        g->annotation_f = 1;
        return kNoErr;
    }
    if (hit.part == kSegmentPart && tool.segmentMode)
        return kNoErr; // kept: the drag onto the neighbouring segment makes the shape
    // A handle, or a segment for the round fillets: nothing for the rest of this press.
    initHitData(&g->toolHitData);
    return kNoErr;
}

AIErr cornerMouseDrag(const CornerPress& tool, AIToolMessage* message)
{
    const AIToolHitData kept = g->toolHitData;
    if (!kept.hit)
        return kNoErr;
    if (kept.part == kAnchorPart) {
        AIToolHitData hit{};
        if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &hit))
            return err;
        const ai::uint8 equalLegs = tool.segmentMode ? shiftHeld(message) : 0;
        return tool.shape(kept.object, kAnchorModeIndex, kept.segment, equalLegs);
    }
    if (kept.part != kSegmentPart || !tool.segmentMode)
        return kNoErr;
    if (AIErr err = sAIUndo->UndoChanges())
        return err;
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    // Off the pressed path the corner stays unreshaped until the cursor comes back onto it.
    if (!hit.hit || hit.object != kept.object)
        return kNoErr;
    g->curPoint = hit.point;
    if (hit.part != kSegmentPart)
        return kNoErr;
    return tool.shape(kept.object, kept.segment, hit.segment, 0);
}

AIErr cornerMouseUp(const CornerPress& tool, AIToolMessage* message)
{
    const AIToolHitData& kept = g->toolHitData;
    // A segment press ends without refreshing the panel, and a press that kept nothing did nothing.
    if (!kept.hit || kept.part != kAnchorPart)
        return kNoErr;
    if ((toolModifiers(message) & aiEventModifiers_Option) && tool.keepMeasuredValues)
        tool.keepMeasuredValues();
    // The panel shows what the press measured; a refresh that fails changes nothing in the document.
    notifyForSendDataToUI();
    return kNoErr;
}
