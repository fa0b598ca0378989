// Intersection's join and mouse functions (see the header).
#include "tools/ReduceSegs.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/PointTests.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolModules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool samePoint(const AIRealPoint& a, const AIRealPoint& b)
{
    return sAIRealMath->AIRealPointEqual(&a, &b);
}

double distance(const AIRealPoint& a, const AIRealPoint& b)
{
    return std::hypot(double(a.h) - double(b.h), double(a.v) - double(b.v));
}

bool keptSegment(const AIToolHitData& hit)
{
    return hit.hit && hit.part == kSegmentPart && hit.segment >= 0;
}

} // namespace

AIErr reduceAndJoinSegments(AIArtHandle path, ai::int16 s1, ai::int16 s2, bool flip)
{
    const ai::int16 lo = std::min(s1, s2), hi = std::max(s1, s2);
    if (lo == hi || lo < 0)
        return kNoErr;
    SegsBuffer segs;
    if (AIErr err = segs.read(path))
        return err;
    const ai::int16 n = ai::int16(segs.count());
    if (n < kIntersectionMinAnchors || hi >= n)
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    // An open path has no segment 0; two segments apart by one anchor, or by the closing
    // anchor of a closed path, share an end.
    if (!closed && lo == 0)
        return kNoErr;
    if (hi - lo < 2 || (closed && hi - lo == n - 1))
        return kNoErr;

    const bool wrap = lo == 0; // the closing segment, from the last anchor to anchor 0
    const AIPathSegment& a = segs[wrap ? n - 1 : lo - 1];
    const AIPathSegment& b = segs[lo];
    const AIPathSegment& c = segs[hi - 1];
    const AIPathSegment& d = segs[hi];
    if (!samePoint(a.out, a.p) || !samePoint(b.in, b.p) || !samePoint(c.out, c.p) || !samePoint(d.in, d.p))
        return kNoErr;
    AIRealPoint x{};
    if (!lineIntersect(a.p, b.p, c.p, d.p, x))
        return kNoErr;

    const double outer = distance(x, d.p) + distance(x, a.p);
    const double inner = distance(x, c.p) + distance(x, b.p);
    const bool removeInner = (outer > inner) != flip;
    const AIPathSegment corner{x, x, x, true};

    // Every deletion and the insertion is checked: a path half rewritten must not pass for a join.
    if (removeInner) {
        // a - X - d: anchors lo .. hi-1 (b .. c) go.
        if (AIErr err = sAIPath->DeletePathSegments(path, lo, ai::int16(hi - lo)))
            return err;
        if (AIErr err = sAIPath->InsertPathSegments(path, lo, 1, &corner))
            return err;
    } else {
        // b .. c and X, closed: anchors hi .. n-1 go, and before lo too.
        if (AIErr err = sAIPath->DeletePathSegments(path, hi, ai::int16(n - hi)))
            return err;
        if (wrap) {
            if (AIErr err = sAIPath->InsertPathSegments(path, hi, 1, &corner))
                return err;
        } else {
            if (AIErr err = sAIPath->DeletePathSegments(path, 0, lo))
                return err;
            if (AIErr err = sAIPath->InsertPathSegments(path, 0, 1, &corner))
                return err;
            if (!closed) {
                if (AIErr err = sAIPath->SetPathClosed(path, true))
                    return err;
            }
        }
    }
    return sAIArt->SetArtUserAttr(path, kArtSelected, kArtSelected);
}

AIErr reduceSegs_mDown(AIToolMessage* message)
{
    bool pressed = false;
    if (AIErr err = mouseDownPrologue(kIntersectionTool, message, &pressed))
        return err;
    if (pressed && g->toolHitData.part != kSegmentPart)
        initHitData(&g->toolHitData); // only a segment starts a join
    return kNoErr;
}

AIErr reduceSegs_mDrag(AIToolMessage* message)
{
    const AIToolHitData kept = g->toolHitData;
    if (!keptSegment(kept))
        return kNoErr;
    if (AIErr err = sAIUndo->UndoChanges())
        return err;
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    // Off the pressed path, or off its segments, the path shows as it was before the press.
    if (!hit.hit || hit.object != kept.object || hit.part != kSegmentPart)
        return kNoErr;
    g->curPoint = hit.point;
    const bool flip = (toolModifiers(message) & aiEventModifiers_Shift) != 0;
    return reduceAndJoinSegments(kept.object, kept.segment, hit.segment, flip);
}

AIErr reduceSegs_mUp(AIToolMessage*)
{
    return kNoErr;
}
