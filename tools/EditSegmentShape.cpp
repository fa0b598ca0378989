// Segment Edit's segment reshaping (see the header).
#include "tools/EditSegmentShape.h"

namespace {

using plane::Vec;

// A retracted handle is pulled out this share of the way towards the segment's other end.
constexpr double kPullOutShare = 1.0 / 3.0;

// Turns `handle` about `anchor` by `radians`: a move to the anchor, a rotation, a move back.
AIRealPoint turnAbout(const AIRealPoint& handle, const AIRealPoint& anchor, double radians)
{
    const Vec p = plane::vec(anchor);
    plane::Affine m = plane::translation(-p.x, -p.y);
    m = plane::then(m, plane::rotation(radians));
    m = plane::then(m, plane::translation(p.x, p.y));
    return plane::apply(m, handle);
}

// The smooth partner of a moved handle follows its turn. A moved handle that came to lie on its
// anchor has no direction to follow, and the partner stays where it was.
void followTurn(const AIRealPoint& anchor, const AIRealPoint& before, const AIRealPoint& after,
                AIRealPoint& partner)
{
    if (plane::samePoint(after, anchor))
        return;
    const Vec p = plane::vec(anchor);
    const double turn = plane::angle(plane::vec(after) - p) - plane::angle(plane::vec(before) - p);
    partner = turnAbout(partner, anchor, turn);
}

} // namespace

bool segmentEndsOf(ai::int16 count, bool closed, ai::int16 segmentIndex, SegmentEnds* ends)
{
    if (count < 2 || segmentIndex < 0 || segmentIndex >= count)
        return false;
    if (segmentIndex == 0) {
        if (!closed)
            return false;
        *ends = {ai::int16(count - 1), 0};
        return true;
    }
    *ends = {ai::int16(segmentIndex - 1), segmentIndex};
    return true;
}

void reshapeSegment(AIPathSegment& a, AIPathSegment& b, double t, Vec offset)
{
    const AIRealPoint startOut = a.out; // as read, before any pull-out
    bool aCorner = a.corner != 0;
    bool bCorner = b.corner != 0;
    if (plane::samePoint(a.out, a.p)) {
        a.out = plane::point(plane::vec(a.p) + (plane::vec(b.in) - plane::vec(a.p)) * kPullOutShare);
        aCorner = true;
    }
    if (plane::samePoint(b.in, b.p)) {
        b.in = plane::point(plane::vec(b.p) + (plane::vec(startOut) - plane::vec(b.p)) * kPullOutShare);
        bCorner = true;
    }
    if (plane::samePoint(a.in, a.p))
        aCorner = true;
    if (plane::samePoint(b.out, b.p))
        bCorner = true;

    const AIRealPoint outBefore = a.out, inBefore = b.in;
    a.out = plane::point(plane::vec(a.out) + offset * (1.0 - t));
    b.in = plane::point(plane::vec(b.in) + offset * t);

    if (!aCorner)
        followTurn(a.p, outBefore, a.out, a.in);
    if (!bCorner)
        followTurn(b.p, inBefore, b.in, b.out);
    a.corner = aCorner;
    b.corner = bCorner;
}
