// Deleting, inserting and smoothing anchors at a hit, through the path suite.
#include "geometry/HitPointEdits.h"

#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HostBlock.h"
#include "geometry/PlaneMath.h"
#include "geometry/bezierUtils.h"

#include <algorithm>

namespace {

bool holdsHit(const AIToolHitData* hit) { return hit && hit->hit && hit->object; }

// The anchors of the segment a segment index names: the segment runs from `start` to `end`.
struct SegmentEnds {
    ai::int16 start = 0, end = 0;
};

// False when the index names no segment of a path of n anchors (index 0 is the closing segment,
// which only a closed path has).
bool segmentEnds(ai::int16 index, ai::int16 n, bool closed, SegmentEnds& ends)
{
    if (index < 0 || index >= n || (index == 0 && !closed))
        return false;
    ends.start = index == 0 ? ai::int16(n - 1) : ai::int16(index - 1);
    ends.end = index;
    return true;
}

AIErr readCountAndClosed(AIArtHandle path, ai::int16& n, bool& closed)
{
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &n))
        return err;
    AIBoolean c = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &c))
        return err;
    closed = c != 0;
    return kNoErr;
}

// Takes a just inserted anchor out again and rewrites its neighbours as they were, so that a
// failed insertion leaves the path as it found it. Best effort: the failure that led here is
// what the caller answers.
void undoInsertion(AIArtHandle path, ai::int16 insertedAt, const SegmentEnds& ends, const AIPathSegment& start,
                   const AIPathSegment& end)
{
    sAIPath->DeletePathSegments(path, insertedAt, 1);
    sAIPath->SetPathSegments(path, ends.start, 1, &start);
    if (ends.end != ends.start)
        sAIPath->SetPathSegments(path, ends.end, 1, &end);
}

// Which anchor a smoothing turns, and which of its handles.
struct SmoothTarget {
    ai::int16 anchor = 0;
    bool turnOut = false;           // the out-handle turns (else the in-handle)
    bool pullOut = false;           // the hit segment's pull-out step applies
    AIRealPoint pullTowards{};      // the segment's other control point, for that step
};

// The anchor on the other side of A from its turning handle: before A for an out-handle, after
// it for an in-handle, wrapping round a closed path. False when an open path has none there.
bool farNeighbour(ai::int16 a, bool turnOut, ai::int16 n, bool closed, ai::int16& neighbour)
{
    if (turnOut) {
        if (a > 0)
            neighbour = ai::int16(a - 1);
        else if (closed)
            neighbour = ai::int16(n - 1);
        else
            return false;
    } else {
        if (a < n - 1)
            neighbour = ai::int16(a + 1);
        else if (closed)
            neighbour = 0;
        else
            return false;
    }
    return true;
}

// `handle` = anchor + its own length in the direction from `away` through the anchor.
void layOpposite(const AIRealPoint& anchor, const AIRealPoint& away, AIRealPoint& handle)
{
    const plane::Vec p = plane::vec(anchor);
    const double length = plane::length(plane::vec(handle) - p);
    handle = plane::point(plane::polar(p, length, plane::angle(p - plane::vec(away))));
}

// One third of the way from the anchor to `towards`: how far a handle that lay on its anchor is
// pulled out.
constexpr double kPullOutFraction = 1.0 / 3.0;

// The common body of smoothPoint_t and smoothPoint_inout, once the target is known. `segs` holds
// all n anchors.
AIErr smoothAnchor(AIArtHandle path, AIPathSegment* segs, ai::int16 n, bool closed, const SmoothTarget& target)
{
    AIPathSegment& a = segs[target.anchor];
    AIRealPoint& h = target.turnOut ? a.out : a.in;
    const AIRealPoint& other = target.turnOut ? a.in : a.out;
    ai::int16 nb = 0;
    const bool hasFar = farNeighbour(target.anchor, target.turnOut, n, closed, nb);
    // The neighbour's control point that faces A: its out-handle when it comes before A.
    const AIRealPoint* far = hasFar ? (target.turnOut ? &segs[nb].out : &segs[nb].in) : nullptr;

    if (target.pullOut && hasFar && plane::samePoint(h, a.p)) {
        const plane::Vec p = plane::vec(a.p), b = plane::vec(target.pullTowards);
        h = plane::point(plane::polar(p, plane::length(b - p) * kPullOutFraction, plane::angle(b - p)));
    }
    if (plane::samePoint(h, a.p))
        return kNoErr;
    if (!plane::samePoint(other, a.p)) {
        layOpposite(a.p, other, h);
        a.corner = false;
    } else if (far && !plane::samePoint(*far, a.p)) {
        // A neighbour's control point on A itself gives no direction either.
        layOpposite(a.p, *far, h);
        a.corner = false;
    } else {
        a.corner = true;
    }
    // Only A changed: it alone goes back.
    return sAIPath->SetPathSegments(path, target.anchor, 1, &a);
}

enum class SmoothKind { AtSegment, AtHandle };

AIErr smoothAtHit(const AIToolHitData* hit, SmoothKind kind)
{
    if (!holdsHit(hit))
        return kNoErr;
    if (kind == SmoothKind::AtSegment ? hit->part != kSegmentPart : hit->part != kOutPart && hit->part != kInPart)
        return kNoErr;
    AIArtHandle path = hit->object;
    ai::int16 n = 0;
    bool closed = false;
    if (AIErr err = readCountAndClosed(path, n, closed))
        return err;
    if (n < 2)
        return kNoErr;
    HostBlock<AIPathSegment> segs;
    if (AIErr err = segs.allocate(std::size_t(n), kSegsBufferName))
        return err;
    if (AIErr err = sAIPath->GetPathSegments(path, 0, n, segs.get()))
        return err;

    SmoothTarget target;
    if (kind == SmoothKind::AtSegment) {
        SegmentEnds ends;
        if (!segmentEnds(hit->segment, n, closed, ends))
            return kBadParameterErr;
        // The anchor nearer to the hit turns its handle on the hit segment.
        constexpr AIReal kNearerHalf = AIReal(0.5);
        const bool atStart = hit->t < kNearerHalf;
        target.anchor = atStart ? ends.start : ends.end;
        target.turnOut = atStart;
        target.pullOut = true;
        target.pullTowards = atStart ? segs[std::size_t(ends.end)].in : segs[std::size_t(ends.start)].out;
    } else {
        if (hit->segment < 0 || hit->segment >= n)
            return kBadParameterErr;
        target.anchor = hit->segment;
        target.turnOut = hit->part == kOutPart;
    }
    return smoothAnchor(path, segs.get(), n, closed, target);
}

} // namespace

AIErr delHitPoint(AIToolHitData* hit)
{
    if (!holdsHit(hit))
        return kNoErr;
    AIArtHandle path = hit->object;
    ai::int16 n = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &n))
        return err;
    if (n < 2) {
        if (AIErr err = sAIArt->DisposeArt(path))
            return err;
        // The record named the path; nothing later in this press may reach for it.
        initHitData(hit);
        return kNoErr;
    }
    return sAIPath->DeletePathSegments(path, hit->segment, 1);
}

AIErr addHitPoint(const AIToolHitData* hit)
{
    if (!holdsHit(hit))
        return kNoErr;
    if (hit->part != kSegmentPart)
        return kBadParameterErr;
    AIArtHandle path = hit->object;
    ai::int16 n = 0;
    bool closed = false;
    if (AIErr err = readCountAndClosed(path, n, closed))
        return err;
    SegmentEnds ends;
    if (!segmentEnds(hit->segment, n, closed, ends))
        return kBadParameterErr;
    AIPathSegment start, end;
    if (AIErr err = sAIPath->GetPathSegments(path, ends.start, 1, &start))
        return err;
    if (AIErr err = sAIPath->GetPathSegments(path, ends.end, 1, &end))
        return err;

    // The new anchor goes between the two; after the closing segment's last anchor it is last.
    const ai::int16 at = hit->segment == 0 ? n : hit->segment;
    if (isStraightSegment(start, end)) {
        const AIPathSegment added = {hit->point, hit->point, hit->point, false};
        return sAIPath->InsertPathSegments(path, at, 1, &added);
    }

    const AIReal t = std::clamp(hit->t, AIReal(0), AIReal(1));
    AIRealBezier first, second;
    splitBezierAt(segmentBezier(start, end), t, first, second);
    const AIPathSegment added = {first.p3, first.p2, second.p1, false};
    AIPathSegment newStart = start, newEnd = end;
    newStart.out = first.p1;
    newEnd.in = second.p2;
    if (ends.start == ends.end) { // a closed path of one anchor: the segment leaves and enters it
        newStart.in = newEnd.in;
        newEnd = newStart;
    }
    if (AIErr err = sAIPath->InsertPathSegments(path, at, 1, &added))
        return err;

    AIErr err = kNoErr;
    if (hit->segment > 0) {
        // start, the new anchor and end now lie side by side: one write.
        const AIPathSegment run[] = {newStart, added, newEnd};
        err = sAIPath->SetPathSegments(path, ends.start, 3, run);
    } else {
        // The closing segment: start and the new anchor end the path, end is anchor 0.
        const AIPathSegment tail[] = {newStart, added};
        err = sAIPath->SetPathSegments(path, ends.start, 2, tail);
        if (!err && ends.start != ends.end)
            err = sAIPath->SetPathSegments(path, 0, 1, &newEnd);
    }
    if (err)
        undoInsertion(path, at, ends, start, end);
    return err;
}

AIErr smoothPoint_t(const AIToolHitData* hit) { return smoothAtHit(hit, SmoothKind::AtSegment); }

AIErr smoothPoint_inout(const AIToolHitData* hit) { return smoothAtHit(hit, SmoothKind::AtHandle); }
