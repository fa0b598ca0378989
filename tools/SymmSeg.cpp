// Symmetric Edit's segment and handle routines and mouse functions (see the header).
#include "tools/SymmSeg.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HitPointEdits.h"
#include "geometry/LayerPaths.h"
#include "tools/EditSegmentShape.h"
#include "tools/MouseProtocol.h"
#include "tools/SymmSegShape.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ai::int16 kSymmEditTool = 1;
// The handle polygon of the segment: A, HA, HB, B.
constexpr ai::int16 kHandlePolygonPoints = 4;

using plane::Vec;

SymmOptions optionsOf(const SymmSegParams& params)
{
    return {params.len_f != 0, params.lenRatio, params.angle_f != 0, params.angle};
}

// The pressed path's segments with the two anchors of the segment being shaped.
struct SymmSite {
    SegsBuffer segs;
    SegmentEnds ends;
    bool found = false; // false: no segment to shape, nothing to do
};

// Reads the path and finds the anchors `endsOf` names for it; 'PARM' from `endsOf` passes up.
template <class EndsOf>
AIErr gatherSite(AIArtHandle path, EndsOf endsOf, SymmSite& site)
{
    ai::int16 count = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &count))
        return err;
    if (count < 2)
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    if (AIErr err = endsOf(count, closed != 0, &site.found, &site.ends))
        return err;
    if (!site.found)
        return kNoErr;
    return site.segs.read(path);
}

SymmChord chordOf(const SymmSite& site)
{
    return symmChord(plane::vec(site.segs[site.ends.start].p), plane::vec(site.segs[site.ends.end].p));
}

// The pick: the measured handle's ratio, within the panel's limits, and its angle without sign.
AIErr pickFrom(const SymmChord& chord, bool startHandle, Vec handle)
{
    if (chord.length < kSymmSegMinChord)
        return kNoErr;
    const SymmMeasure m = measureHandle(chord, startHandle, handle);
    SymmSegParams& params = g->symmSegParams;
    params.lenRatio = std::clamp(m.ratio, toolparams::percentToFraction(kSymmSegMinLenRatioPercent),
                                 toolparams::percentToFraction(kSymmSegMaxLenRatioPercent));
    params.angle = std::fabs(m.sigma);
    return notifyForSendDataToUI();
}

// Writes the symmetric pair, keeps the readout values and leaves the handle polygon.
AIErr storeShape(AIArtHandle path, SymmSite& site, const SymmChord& chord, const SymmHandles& shape)
{
    AIPathSegment& a = site.segs[site.ends.start];
    AIPathSegment& b = site.segs[site.ends.end];
    a.out = plane::point(shape.startHandle);
    b.in = plane::point(shape.endHandle);
    SymmSegParams& params = g->symmSegParams;
    params.curLenRatio = shape.length / chord.length;
    params.curAngle = shape.sigma;
    if (AIErr err = site.segs.write(path))
        return err;
    if (!params.showAuxLine_f)
        return kNoErr;
    const AIRealPoint polygon[kHandlePolygonPoints] = {a.p, a.out, b.in, b.p};
    return makePreviewPath(&g->previewPath, polygon, kHandlePolygonPoints);
}

// The edit an Option or Shift press makes at once; false when the press goes on as a shape.
bool mouseDownEdit(ai::uint16 modifiers, AIErr* err)
{
    AIToolHitData& kept = g->toolHitData;
    switch (kept.part) {
    case kOutPart:
    case kInPart:
        if (!isShiftAlone(modifiers))
            return false;
        *err = smoothPoint_inout(&kept);
        return true;
    case kSegmentPart:
        if (isOptionAlone(modifiers))
            *err = addHitPoint(&kept);
        else if (isShiftAlone(modifiers))
            *err = smoothPoint_t(&kept);
        else
            return false;
        return true;
    case kAnchorPart:
        if (!isOptionAlone(modifiers))
            return false;
        *err = delHitPoint(&kept);
        // The kept index names the anchor before the deleted one; a disposed path left no hit.
        if (!*err && kept.hit && kept.segment > 0)
            --kept.segment;
        return true;
    default:
        return false;
    }
}

// The shape a plain press makes at once; its success shows the readout.
AIErr mouseDownShape()
{
    const AIToolHitData& kept = g->toolHitData;
    AIErr err = kNoErr;
    if (kept.part == kSegmentPart)
        err = symmSeg(&kept, false);
    else if (kept.part == kOutPart || kept.part == kInPart)
        err = symmInOut(&kept, false);
    else
        return kNoErr;
    if (!err)
        g->annotation_f = 1;
    return err;
}

// The pick at mouse-up, on the path under the cursor, selected or not. *stop: the cursor was
// over art that is no path, and the mouse-up ends there.
AIErr pickUnderCursor(const AIToolMessage* message, bool* stop)
{
    *stop = false;
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    if (!hit.hit || !hit.object)
        return kNoErr;
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(hit.object, &type))
        return err;
    if (type != kPathArt) {
        *stop = true;
        return kNoErr;
    }
    switch (hit.part) {
    case kOutPart:
    case kInPart:
        return symmInOut(&hit, true);
    case kSegmentPart:
        return symmSeg(&hit, true);
    case kAnchorPart:
        g->symmSegParams.curLenRatio = 0;
        g->symmSegParams.curAngle = 0;
        return kNoErr;
    default:
        return kNoErr;
    }
}

} // namespace

AIErr symmSeg(const AIToolHitData* hit, bool pick)
{
    if (!hit || !hit->hit || !hit->object || hit->part != kSegmentPart)
        return kNoErr;
    AIArtHandle path = hit->object;
    SymmSite site;
    auto endsOf = [hit](ai::int16 count, bool closed, bool* found, SegmentEnds* ends) -> AIErr {
        *found = segmentEndsOf(count, closed, hit->segment, ends);
        return *found ? kNoErr : kBadParameterErr;
    };
    if (AIErr err = gatherSite(path, endsOf, site))
        return err;
    if (!site.found)
        return kNoErr;
    const SymmChord chord = chordOf(site);
    const AIPathSegment& a = site.segs[site.ends.start];
    const AIPathSegment& b = site.segs[site.ends.end];
    const double t = double(hit->t);
    if (pick) {
        const bool endLeads = t >= kSymmSegEndLeadsFrom;
        return pickFrom(chord, !endLeads, plane::vec(endLeads ? b.in : a.out));
    }
    // No chord, no bisector to mirror about.
    if (chord.length < kSymmSegMinChord)
        return kNoErr;
    const Vec cursor = plane::vec(g->curPoint);
    const SymmHandles shape = symmetricSegment(chord, plane::vec(a.out), plane::vec(b.in), t,
                                               cursor - plane::vec(g->downPoint), cursor, optionsOf(g->symmSegParams));
    site.segs[site.ends.start].corner = true;
    site.segs[site.ends.end].corner = true;
    return storeShape(path, site, chord, shape);
}

AIErr symmInOut(const AIToolHitData* hit, bool pick)
{
    if (!hit || !hit->hit || !hit->object || (hit->part != kOutPart && hit->part != kInPart))
        return kNoErr;
    AIArtHandle path = hit->object;
    const bool outHandle = hit->part == kOutPart;
    SymmSite site;
    auto endsOf = [hit, outHandle](ai::int16 count, bool closed, bool* found, SegmentEnds* ends) -> AIErr {
        const ai::int16 k = hit->segment;
        *found = false;
        if (k < 0 || k >= count)
            return kBadParameterErr;
        // The handle reaches into the segment after its anchor (out) or before it (in); at an
        // open path's ends there is none.
        if (outHandle) {
            if (k == count - 1 && !closed)
                return kNoErr;
            *ends = {k, ai::int16(k == count - 1 ? 0 : k + 1)};
        } else {
            if (k == 0 && !closed)
                return kNoErr;
            *ends = {ai::int16(k == 0 ? count - 1 : k - 1), k};
        }
        *found = true;
        return kNoErr;
    };
    if (AIErr err = gatherSite(path, endsOf, site))
        return err;
    if (!site.found)
        return kNoErr;
    const SymmChord chord = chordOf(site);
    AIPathSegment& a = site.segs[site.ends.start];
    AIPathSegment& b = site.segs[site.ends.end];
    const AIRealPoint& pressed = outHandle ? a.out : b.in;
    if (pick)
        return pickFrom(chord, outHandle, plane::vec(pressed));
    if (chord.length < kSymmSegMinChord)
        return kNoErr;
    const SymmSegParams& params = g->symmSegParams;
    const bool bothFixed = params.len_f && params.angle_f;
    if (!bothFixed) {
        if (plane::samePoint(pressed, g->curPoint))
            return kNoErr;
        (outHandle ? a : b).corner = true;
    }
    const SymmHandles shape = symmetricHandle(chord, outHandle, plane::vec(g->curPoint), optionsOf(params));
    return storeShape(path, site, chord, shape);
}

AIErr symmSeg_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kSymmEditTool, message, &pressed))
        return err;
    const ai::uint16 modifiers = toolModifiers(message);
    // A pick waits for the mouse-up.
    if (!pressed || isPickPress(modifiers))
        return kNoErr;
    AIErr err = kNoErr;
    if (mouseDownEdit(modifiers, &err)) {
        // Also after a failed edit: a drag of this press must not take back what the edit left.
        g->mDownEdited_f = 1;
        return err;
    }
    return mouseDownShape();
}

AIErr symmSeg_mDrag(AIToolMessage* message)
{
    if (segmentToolDragIdle())
        return kNoErr;
    if (AIErr err = sAIUndo->UndoChanges())
        return err;
    // While picking the path stays as the mouse-down found it.
    if (isPickPress(toolModifiers(message)))
        return kNoErr;
    AIToolHitData cursorHit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &cursorHit))
        return err;
    g->curPoint = cursorHit.point;
    const AIToolHitData& kept = g->toolHitData;
    AIErr err = kNoErr;
    switch (kept.part) {
    case kOutPart:
    case kInPart:
        err = symmInOut(&kept, false);
        break;
    case kAnchorPart:
        err = moveControlPoints(&kept, false, nullptr);
        break;
    case kSegmentPart:
        err = symmSeg(&kept, false);
        break;
    default:
        break;
    }
    if (err)
        return err;
    return reselectKeptAnchor();
}

AIErr symmSeg_mUp(AIToolMessage* message)
{
    g->mDownEdited_f = 0;
    if (isPickPress(toolModifiers(message))) {
        bool stop = false;
        if (AIErr err = pickUnderCursor(message, &stop))
            return err;
        if (stop)
            return kNoErr;
    }
    if (AIErr err = segmentToolMouseUp(kSymmEditTool, g->symmSegParams.dirPtsState))
        return err;
    return notifyForSendDataToUI();
}
