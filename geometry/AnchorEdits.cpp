// One-anchor and one-handle edits: one segment read, changed and written back.
#include "geometry/AnchorEdits.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/LayerPaths.h"
#include "geometry/PlaneMath.h"

#include <cmath>
#include <initializer_list>

namespace {

bool holdsHit(const AIToolHitData* hit) { return hit && hit->hit && hit->object; }

// Moves one coordinate of an anchor to `target`; that coordinate of each handle follows by the
// same offset, and one that equalled the anchor's exactly takes the target exactly.
void followCoordinate(AIReal& anchor, AIReal& in, AIReal& out, AIReal target)
{
    const AIReal old = anchor;
    const double offset = double(target) - double(old);
    for (AIReal* handle : {&in, &out})
        *handle = *handle == old ? target : AIReal(double(*handle) + offset);
    anchor = target;
}

void followPoint(AIPathSegment& s, const AIRealPoint& target)
{
    followCoordinate(s.p.h, s.in.h, s.out.h, target.h);
    followCoordinate(s.p.v, s.in.v, s.out.v, target.v);
}

// Turns `opposite` to point away from `moved` through the anchor, keeping its distance from it.
// Answers false, leaving it alone, while `moved` lies on the anchor: there is no direction then.
bool turnOpposite(const AIRealPoint& anchor, const AIRealPoint& moved, AIRealPoint& opposite)
{
    if (plane::samePoint(moved, anchor))
        return false;
    const plane::Vec p = plane::vec(anchor);
    const double length = plane::length(plane::vec(opposite) - p);
    opposite = plane::point(plane::polar(p, length, plane::angle(p - plane::vec(moved))));
    return true;
}

AIErr readSegment(AIArtHandle path, ai::int16 index, AIPathSegment& s)
{
    return sAIPath->GetPathSegments(path, index, 1, &s);
}

AIErr writeSegment(AIArtHandle path, ai::int16 index, const AIPathSegment& s)
{
    return sAIPath->SetPathSegments(path, index, 1, &s);
}

// The handle line of a handle drag: the anchor and the handle, two corner points.
AIErr makeHandleLine(AIArtHandle* preview, const AIRealPoint& anchor, const AIRealPoint& handle)
{
    const AIRealPoint ends[] = {anchor, handle};
    return makePreviewPath(preview, ends, 2);
}

} // namespace

void initHitData(AIToolHitData* hit)
{
    *hit = AIToolHitData{};
    hit->hit = false;
    hit->object = nullptr;
    hit->part = -1;
    hit->segment = -1;
}

AIErr HVAlignAnchor(AIArtHandle path, ai::int16 anchorIndex, bool horizontal)
{
    AIPathSegment s;
    if (AIErr err = readSegment(path, anchorIndex, s))
        return err;
    if (horizontal)
        followCoordinate(s.p.h, s.in.h, s.out.h, g->curPoint.h);
    else
        followCoordinate(s.p.v, s.in.v, s.out.v, g->curPoint.v);
    return writeSegment(path, anchorIndex, s);
}

AIErr moveAnchor(AIArtHandle path, ai::int16 anchorIndex)
{
    AIPathSegment s;
    if (AIErr err = readSegment(path, anchorIndex, s))
        return err;
    followPoint(s, g->curPoint);
    return writeSegment(path, anchorIndex, s);
}

AIErr moveControlPoints(const AIToolHitData* hit, bool keepSmooth, AIArtHandle* preview)
{
    if (!holdsHit(hit))
        return kNoErr;
    AIArtHandle path = hit->object;
    const AIRealPoint target = g->curPoint;
    AIPathSegment s;
    if (AIErr err = readSegment(path, hit->segment, s))
        return err;

    const AIRealPoint* moved = nullptr;
    switch (hit->part) {
    case kInPart:
    case kOutPart: {
        const bool in = hit->part == kInPart;
        AIRealPoint& handle = in ? s.in : s.out;
        AIRealPoint& opposite = in ? s.out : s.in;
        if (plane::samePoint(handle, target))
            return kNoErr;
        handle = target;
        if (keepSmooth && !s.corner)
            turnOpposite(s.p, handle, opposite);
        else
            s.corner = true;
        moved = &handle;
        break;
    }
    case kAnchorPart:
        if (plane::samePoint(s.p, target))
            return kNoErr;
        followPoint(s, target);
        break;
    default:
        break; // written back as it is
    }
    if (AIErr err = writeSegment(path, hit->segment, s))
        return err;
    if (preview && moved)
        return makeHandleLine(preview, s.p, *moved);
    return kNoErr;
}

bool smoothSegCorner(AIPathSegment* segment, bool checkHandles)
{
    AIPathSegment& s = *segment;
    if (checkHandles && (plane::samePoint(s.in, s.p) || plane::samePoint(s.out, s.p))) {
        s.corner = true;
        return false;
    }
    const plane::Vec p = plane::vec(s.p);
    auto fullTurn = [](double a) { return a < 0 ? a + plane::kTwoPi : a; };
    const double a1 = fullTurn(plane::angle(plane::vec(s.in) - p));
    const double a2 = fullTurn(plane::angle(p - plane::vec(s.out)));
    // Measured round the circle: a tangent along the x axis, tilted by rounding to either side,
    // gives one angle just above 0 and one just below 2π, and is smooth all the same.
    double d = std::fabs(a1 - a2);
    if (d > plane::kPi)
        d = plane::kTwoPi - d;
    const bool smooth = d < kSmoothAngleTolerance;
    s.corner = !smooth;
    return smooth;
}
