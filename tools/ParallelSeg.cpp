// Parallelization's transfer routine and mouse functions (see the header).
#include "tools/ParallelSeg.h"

#include "core/KelvaraSuites.h"
#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"
#include "tools/DuplicateSegSource.h"
#include "tools/ToolModules.h"

#include <utility>

namespace {

using plane::Vec;

// A closed target needs a third anchor, else the moving end's neighbour would be the base itself.
constexpr ai::int16 kMinClosedTargetAnchors = 3;
// The click's nearer half: below this parameter the start anchor is the base.
constexpr AIReal kNearStartT = AIReal(0.5);
constexpr ai::int16 kNoNeighbour = -1;

// The anchor at the far end of the segment that follows the moving end away from the base.
ai::int16 neighbourOf(const SegmentPair& pair, bool movingEnd)
{
    if (movingEnd) {
        if (pair.end + 1 < pair.count)
            return ai::int16(pair.end + 1);
        return pair.closed ? ai::int16(0) : kNoNeighbour;
    }
    if (pair.start >= 1)
        return ai::int16(pair.start - 1);
    return pair.closed ? ai::int16(pair.count - 1) : kNoNeighbour;
}

void transform(const plane::Affine& m, AIRealPoint& p)
{
    p = plane::apply(m, p);
}

void moveAnchorBy(AIPathSegment& anchor, Vec by)
{
    anchor.p = plane::point(plane::vec(anchor.p) + by);
    anchor.in = plane::point(plane::vec(anchor.in) + by);
    anchor.out = plane::point(plane::vec(anchor.out) + by);
}

const TransferTool kParallelSegTool{&parallelSegs, false};

} // namespace

AIErr parallelSegs(const AIToolHitData& source, const AIToolHitData& target, bool)
{
    SegmentPair from;
    bool found = false;
    if (AIErr err = readSegmentPair(source.object, source.segment, &from, &found))
        return err;
    if (!found)
        return kNoErr;
    Vec s0 = plane::vec(from.a.p), s1 = plane::vec(from.b.p);
    if (plane::samePoint(from.a.p, from.b.p))
        return kNoErr;

    SegmentPair onto;
    if (AIErr err = readSegmentPair(target.object, target.segment, &onto, &found))
        return err;
    if (!found || (onto.closed && onto.count < kMinClosedTargetAnchors))
        return kNoErr;
    const Vec a = plane::vec(onto.a.p), b = plane::vec(onto.b.p);
    if (checkNearAntiDir(AIReal(plane::angle(s1 - s0)), AIReal(plane::angle(b - a))))
        std::swap(s0, s1);
    const double rot = plane::angle(s1 - s0) - plane::angle(b - a);

    const bool baseIsStart = target.t < kNearStartT;
    AIPathSegment& base = baseIsStart ? onto.a : onto.b;
    AIPathSegment& moving = baseIsStart ? onto.b : onto.a;
    const Vec pivot = plane::vec(base.p);
    plane::Affine m = plane::translation(-pivot.x, -pivot.y);
    m = plane::then(m, plane::rotation(rot));
    m = plane::then(m, plane::translation(pivot.x, pivot.y));

    const AIRealPoint movingOld = moving.p;
    transform(m, baseIsStart ? base.out : base.in);
    transform(m, moving.p);
    transform(m, moving.in);
    transform(m, moving.out);

    // The slide along the neighbouring segment's line. A line through one point twice has no
    // direction to slide along: the turned position stays then.
    const ai::int16 neighbour = neighbourOf(onto, baseIsStart);
    if (neighbour != kNoNeighbour) {
        AIPathSegment n{};
        if (AIErr err = sAIPath->GetPathSegments(target.object, neighbour, 1, &n))
            return err;
        AIRealPoint x{};
        if (!plane::samePoint(n.p, movingOld) && !plane::samePoint(base.p, moving.p) &&
            lineIntersect(n.p, movingOld, base.p, moving.p, x))
            moveAnchorBy(moving, plane::vec(x) - plane::vec(moving.p));
    }
    return writeSegmentPair(target.object, onto);
}

AIErr parallelSeg_mDown(AIToolMessage* message) { return transferMouseDown(kParallelSegTool, message); }
AIErr parallelSeg_mDrag(AIToolMessage* message) { return transferMouseDrag(kParallelSegTool, message); }
AIErr parallelSeg_mUp(AIToolMessage* message) { return transferMouseUp(kParallelSegTool, message); }
