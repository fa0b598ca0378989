// Path Insertion's transfer routine and mouse functions (see the header).
#include "tools/InsertPath.h"

#include "core/KelvaraSuites.h"
#include "geometry/SegmentArrays.h"
#include "tools/DuplicateSegSource.h"
#include "tools/InsertSeg.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolModules.h"

namespace {

// Clicks up to the target's middle keep the source's direction.
constexpr AIReal kSegmentMiddleT = AIReal(0.5);

// Hands insertPath to the shared transfer code, which the three mouse functions at the end call.
const TransferTool kInsertPathTool{&insertPath, true};

void transform(const plane::Affine& m, AIPathSegment& s)
{
    s.in = plane::apply(m, s.in);
    s.p = plane::apply(m, s.p);
    s.out = plane::apply(m, s.out);
}

// An anchor index after `count` anchors went in at `at`.
ai::int16 shifted(ai::int16 index, ai::int16 at, ai::int32 count)
{
    // With two anchors put in at 3, index 3 becomes 5 and index 2 stays.
    return index >= at ? ai::int16(index + count) : index;
}

} // namespace

AIErr insertPath(const AIToolHitData& source, const AIToolHitData& target, bool shift)
{
    SegsBuffer shape;
    if (AIErr err = shape.read(source.object))
        return err;
    const ai::int32 m = shape.count();
    if (m < 2)
        return kNoErr;
    // The exact middle counts as the first half. Shift switches only the reversal; the mirroring
    // depends on the half alone.
    if (target.t <= kSegmentMiddleT) {
        if (shift)
            reverseSegments(shape.data(), m);
    } else {
        if (!shift)
            reverseSegments(shape.data(), m);
        reflectSegments(shape.data(), m);
    }

    SegmentPair onto;
    bool found = false;
    if (AIErr err = readSegmentPair(target.object, target.segment, &onto, &found))
        return err;
    if (!found)
        return kNoErr;
    plane::Affine map;
    // The chord is taken after any reversal, so shape[0] is whichever end must land on the
    // target's A.
    if (!chordMap(shape[0].p, shape[m - 1].p, onto.a.p, onto.b.p, &map))
        return kNoErr;
    const ai::int32 inner = m - 2;
    // Added in 32 bits, before the count is narrowed to 16 for the insertion.
    if (ai::int32(onto.count) + inner > kMaxPathSegments)
        return kTooManySegmentsErr;

    // Only the handles facing into the new stretch are taken; A's in-handle and B's out-handle
    // still belong to the target's neighbouring segments.
    onto.a.out = plane::apply(map, shape[0].out);
    onto.b.in = plane::apply(map, shape[m - 1].in);
    for (ai::int32 i = 1; i <= inner; ++i)
        transform(map, shape[i]);
    // The inner anchors go in first: a refused insertion leaves the target as it was.
    const ai::int16 at = onto.end;
    if (inner > 0) {
        if (AIErr err = sAIPath->InsertPathSegments(target.object, at, ai::int16(inner), &shape[1]))
            return err;
        // With start 3 and end 0 on a closing segment, two inner anchors go in at 0 and 1, and the
        // pair moves to 5 and 2.
        onto.start = shifted(onto.start, at, inner);
        onto.end = shifted(onto.end, at, inner);
    }
    // When the ends can't be written, the inner anchors are taken out again and the first error is
    // the one answered.
    if (AIErr err = writeSegmentPair(target.object, onto)) {
        if (inner > 0)
            sAIPath->DeletePathSegments(target.object, at, ai::int16(inner));
        return err;
    }
    return sAIArt->SetArtUserAttr(target.object, kArtSelected, kArtSelected);
}

AIErr insertPath_mDown(AIToolMessage* message) { return transferMouseDown(kInsertPathTool, message); }
AIErr insertPath_mDrag(AIToolMessage* message) { return transferMouseDrag(kInsertPathTool, message); }
AIErr insertPath_mUp(AIToolMessage* message) { return transferMouseUp(kInsertPathTool, message); }
