// Segment Duplication's transfer routine and mouse functions (see the header).
#include "tools/DuplicateSeg.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"
#include "tools/DuplicateSegSource.h"
#include "tools/ToolModules.h"

#include <utility>

namespace {

using plane::Vec;

// A segment as a copy carries it: start point with its out-handle, end point with its in-handle.
struct SegmentShape {
    Vec s0, h0, s1, h1;
};

void exchangeEnds(SegmentShape& shape)
{
    std::swap(shape.s0, shape.s1);
    std::swap(shape.h0, shape.h1);
}

// Mirrored about the start point, then taken from its far end back to the start.
void mirror(SegmentShape& shape, bool mirrorY, bool mirrorX)
{
    plane::Affine m = plane::translation(-shape.s0.x, -shape.s0.y);
    m = plane::then(m, plane::scaling(mirrorX ? -1 : 1, mirrorY ? -1 : 1));
    m = plane::then(m, plane::translation(shape.s0.x, shape.s0.y));
    shape.h0 = plane::apply(m, shape.h0);
    shape.s1 = plane::apply(m, shape.s1);
    shape.h1 = plane::apply(m, shape.h1);
    exchangeEnds(shape);
}

// Moves the anchor to `to`, its handles keeping their offsets from it.
void moveAnchorTo(AIPathSegment& anchor, Vec to)
{
    const Vec by = to - plane::vec(anchor.p);
    anchor.p = plane::point(to);
    anchor.in = plane::point(plane::vec(anchor.in) + by);
    anchor.out = plane::point(plane::vec(anchor.out) + by);
}

// The click's nearer half of the target segment: below this parameter the start anchor stays.
constexpr AIReal kNearStartT = AIReal(0.5);

const TransferTool kDuplicateSegTool{&duplicateSeg, false};

} // namespace

AIErr duplicateSeg(const AIToolHitData& source, const AIToolHitData& target, bool shift)
{
    SegmentPair from;
    bool found = false;
    if (AIErr err = readSegmentPair(source.object, source.segment, &from, &found))
        return err;
    if (!found)
        return kNoErr;
    SegmentShape shape{plane::vec(from.a.p), plane::vec(from.a.out), plane::vec(from.b.p), plane::vec(from.b.in)};
    const DuplicateSegParams& params = g->duplicateSegParams;
    if (!shift && (params.hrzReflect_f || params.vrtReflect_f))
        mirror(shape, params.hrzReflect_f != 0, params.vrtReflect_f != 0);

    SegmentPair onto;
    if (AIErr err = readSegmentPair(target.object, target.segment, &onto, &found))
        return err;
    if (!found)
        return kNoErr;
    const Vec a = plane::vec(onto.a.p), b = plane::vec(onto.b.p);
    if (checkNearAntiDir(AIReal(plane::angle(shape.s1 - shape.s0)), AIReal(plane::angle(b - a))))
        exchangeEnds(shape);

    if (target.t < kNearStartT) {
        const Vec d = a - shape.s0;
        onto.a.out = plane::point(shape.h0 + d);
        moveAnchorTo(onto.b, shape.s1 + d);
        onto.b.in = plane::point(shape.h1 + d);
    } else {
        const Vec d = b - shape.s1;
        onto.b.in = plane::point(shape.h1 + d);
        moveAnchorTo(onto.a, shape.s0 + d);
        onto.a.out = plane::point(shape.h0 + d);
    }
    if (AIErr err = writeSegmentPair(target.object, onto))
        return err;
    return sAIArt->SetArtUserAttr(target.object, kArtSelected, kArtSelected);
}

AIErr duplicateSeg_mDown(AIToolMessage* message) { return transferMouseDown(kDuplicateSegTool, message); }
AIErr duplicateSeg_mDrag(AIToolMessage* message) { return transferMouseDrag(kDuplicateSegTool, message); }
AIErr duplicateSeg_mUp(AIToolMessage* message) { return transferMouseUp(kDuplicateSegTool, message); }
