// Segment Insertion's transfer routine, the chord map and the mouse functions (see the header).
#include "tools/InsertSeg.h"

#include "core/KelvaraSuites.h"
#include "geometry/SegmentArrays.h"
#include "tools/DuplicateSegSource.h"
#include "tools/ToolModules.h"

#include <cmath>

namespace {

// A click parameter is measured from its segment's middle.
constexpr AIReal kSegmentMiddleT = AIReal(0.5);
constexpr ai::int32 kPairSegments = 2;

const TransferTool kInsertSegTool{&insertSeg, false};

} // namespace

// Builds the map that carries first onto a and last onto b by moving, scaling evenly and turning,
// so the shape keeps its proportions. The map is written only on success.
bool chordMap(const AIRealPoint& first, const AIRealPoint& last, const AIRealPoint& a, const AIRealPoint& b,
              plane::Affine* m)
{
    const plane::Vec source = plane::vec(last) - plane::vec(first);
    const plane::Vec target = plane::vec(b) - plane::vec(a);
    // A source chord of length 0 has no usable scale; the test below turns such a result away.
    const double k = double(sAIRealMath->AIRealDiv(AIReal(plane::length(target)), AIReal(plane::length(source))));
    // Compared as the host's own real holds the huge value, which single precision rounds.
    if (!std::isfinite(k) || std::fabs(k) >= double(AIReal(kHostHugeReal)))
        return false;
    // The difference can pass half a turn, and one full turn brings it back: 340 degrees becomes
    // -20.
    double rot = plane::angle(target) - plane::angle(source);
    if (rot > plane::kPi)
        rot -= plane::kTwoPi;
    else if (rot < -plane::kPi)
        rot += plane::kTwoPi;
    // First goes to the origin before scaling and turning, so it stays fixed until the last step
    // puts it on a. A chord (0, 0) to (10, 0) laid on (5, 5) to (5, 25) is doubled and turned a
    // quarter.
    plane::Affine map = plane::translation(-double(first.h), -double(first.v));
    map = plane::then(map, plane::scaling(k, k));
    map = plane::then(map, plane::rotation(rot));
    *m = plane::then(map, plane::translation(double(a.h), double(a.v)));
    return true;
}

AIErr insertSeg(const AIToolHitData& source, const AIToolHitData& target, bool shift)
{
    const double u = double(source.t) - double(kSegmentMiddleT);
    const double v = double(target.t) - double(kSegmentMiddleT);
    SegmentPair from;
    bool found = false;
    if (AIErr err = readSegmentPair(source.object, source.segment, &from, &found))
        return err;
    if (!found)
        return kNoErr;
    AIPathSegment shape[kPairSegments] = {from.a, from.b};
    // The product is negative only when the two clicks lie in different halves: 0.2 and 0.8 give
    // -0.3 times 0.3, so the shape is reversed and mirrored. A click at the exact middle counts as
    // the same half.
    if (u * v >= 0) {
        if (shift)
            reverseSegments(shape, kPairSegments);
    } else {
        if (!shift)
            reverseSegments(shape, kPairSegments);
        reflectSegments(shape, kPairSegments);
    }

    SegmentPair onto;
    if (AIErr err = readSegmentPair(target.object, target.segment, &onto, &found))
        return err;
    if (!found)
        return kNoErr;
    plane::Affine m;
    if (!chordMap(shape[0].p, shape[1].p, onto.a.p, onto.b.p, &m))
        return kNoErr;
    // The target's anchors stay where they are; only the two handles between them take the
    // source's shape.
    onto.a.out = plane::apply(m, shape[0].out);
    onto.b.in = plane::apply(m, shape[1].in);
    if (AIErr err = writeSegmentPair(target.object, onto))
        return err;
    return sAIArt->SetArtUserAttr(target.object, kArtSelected, kArtSelected);
}

AIErr insertSeg_mDown(AIToolMessage* message) { return transferMouseDown(kInsertSegTool, message); }
AIErr insertSeg_mDrag(AIToolMessage* message) { return transferMouseDrag(kInsertSegTool, message); }
AIErr insertSeg_mUp(AIToolMessage* message) { return transferMouseUp(kInsertSegTool, message); }
