// The leg lengths and the leg-point shapes (see the header), in double precision in every build.
#include "tools/RectCornerShape.h"

#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"

#include <cmath>
#include <initializer_list>

namespace {

using plane::Vec;

// Unit vector for an angle in radians, so multiplying it by a signed length gives an offset from
// the corner.
Vec direction(double radians)
{
    return {std::cos(radians), std::sin(radians)};
}

// A measured leg length, negative when its leg point lies on the leg's extension beyond the
// corner (more than a right angle off the leg's own direction). A leg point on the corner has no
// direction and counts as on the leg.
double signedLength(double length, double legAngle, Vec legPoint, Vec corner)
{
    // Written as a negated test so that NaN also leaves here, before an angle is taken.
    if (!(length > 0))
        return length;
    // For a leg running along angle 0 and a leg point 5 units from the corner at angle pi, the
    // answer is -5.
    return checkNearAntiDir(AIReal(legAngle), AIReal(plane::angle(legPoint - corner))) ? -length : length;
}

// A handle equal to `p` is no handle, so the path is straight on that side. The closing `true`
// marks a corner anchor, whose two handles are independent.
AIPathSegment cornerAnchor(const AIRealPoint& p, const AIRealPoint& in, const AIRealPoint& out)
{
    return {p, in, out, true};
}

AIRealPoint towards(const AIRealPoint& from, Vec delta)
{
    return plane::point(plane::vec(from) + delta * kQuarterEllipseHandle);
}

} // namespace

// Each branch settles points and unsigned lengths; the signs are worked out once at the end from
// where the points lie. `cut` is written only after the last refusal, so false leaves it
// untouched.
bool settleCornerLegs(const CornerSite& site, const CornerLegs& legs, bool segmentMode, const LegRule& rule,
                      CornerCut& cut)
{
    const Vec corner = plane::vec(site.corner.p);
    const Vec u1 = direction(legs.b1), u2 = direction(legs.b2);
    Vec p1, p2, fourth;
    double d1 = 0, d2 = 0;
    bool equal = false;
    if (segmentMode) {
        // The first length always belongs to the pressed segment's leg.
        const double len1 = site.reversed ? rule.fixedLen2 : rule.fixedLen1;
        // On a reversed site the pressed segment is leg 2: with fixedLen1 = 10 and fixedLen2 = 4,
        // leg 1 gets 4 and leg 2 gets 10.
        const double len2 = site.reversed ? rule.fixedLen1 : rule.fixedLen2;
        // Tests magnitudes, so -5 passes and 0.0005 does not; NaN is refused as well.
        if (!(std::fabs(len1) >= kCornerMinLegLength && std::fabs(len2) >= kCornerMinLegLength))
            return false;
        p1 = corner + u1 * len1;
        p2 = corner + u2 * len2;
        // With the corner at the origin, legs along x and y and lengths 10 and -4, P1 is (10, 0),
        // P2 is (0, -4) and the fourth corner (10, -4).
        fourth = p1 + u2 * len2;
        d1 = std::fabs(len1);
        d2 = std::fabs(len2);
    } else {
        d1 = plane::length(plane::vec(legs.p1) - corner);
        d2 = plane::length(plane::vec(legs.p2) - corner);
        switch (rule.sizing) {
        case LegSizing::Free:
            if (!(d1 >= kCornerMinLegLength && d2 >= kCornerMinLegLength))
                return false;
            p1 = plane::vec(legs.p1);
            p2 = plane::vec(legs.p2);
            // The drag point is taken as it is, but equal legs replace it below.
            fourth = plane::vec(legs.drag);
            break;
        case LegSizing::Snapped:
            if (!(d1 >= kCornerMinLegLength && d2 >= kCornerMinLegLength))
                return false;
            // The minimum was tested on the measured lengths, before snapping can change them. The
            // points are then rebuilt from the corner, as legs.p1 and legs.p2 no longer match the
            // new lengths.
            d1 = snapLength(d1, rule.snapSize);
            d2 = snapLength(d2, rule.snapSize);
            p1 = corner + u1 * d1;
            p2 = corner + u2 * d2;
            fourth = p1 + u2 * d2;
            break;
        case LegSizing::Fixed:
            // Overwrites the measured lengths, so they play no part in this style and need no
            // minimum.
            d1 = d2 = rule.fixedLength;
            p1 = corner + u1 * d1;
            p2 = corner + u2 * d2;
            fourth = p1 + u2 * d2;
            break;
        }
        if (rule.equalLegs) {
            // The shorter leg grows to the longer one, along its own direction.
            if (d1 > d2) {
                // With d1 = 12 and d2 = 7, P2 moves out to 12 along leg 2 and P1 stays.
                p2 = corner + u2 * d1;
                d2 = d1;
            } else {
                p1 = corner + u1 * d2;
                d1 = d2;
            }
            // One leg point may have moved, so the fourth corner is computed again, in the free
            // style too.
            fourth = corner + (p1 - corner) + (p2 - corner);
            equal = true;
        }
    }

    cut.p1 = plane::point(p1);
    cut.p2 = plane::point(p2);
    cut.fourth = plane::point(fourth);
    cut.d1 = d1;
    cut.d2 = d2;
    cut.equalLegs = equal;
    // The sign is judged against the directions to the neighbouring anchors, not against u1 and
    // u2.
    const double a1 = plane::angle(plane::vec(site.prev.p) - corner);
    const double a2 = plane::angle(plane::vec(site.next.p) - corner);
    cut.curLen1 = signedLength(d1, a1, p1, corner);
    cut.curLen2 = signedLength(d2, a2, p2, corner);
    // Equal legs report one positive length, which keepRectCornerLengths can store as the single
    // fixed drag length.
    if (equal) {
        cut.curLen1 = std::fabs(cut.curLen1);
        cut.curLen2 = std::fabs(cut.curLen2);
    }
    return true;
}

// Fills the lengths before looking at the style, because shapeRectCorner goes on in segment mode
// even when the answer is false.
bool rectCornerRule(const RectCornerParams& params, bool equalLegs, LegRule& rule)
{
    rule = LegRule{};
    rule.snapSize = double(params.snapSize);
    rule.fixedLength = double(params.fixedDrag);
    rule.fixedLen1 = double(params.fixedLen1);
    rule.fixedLen2 = double(params.fixedLen2);
    rule.equalLegs = equalLegs;
    switch (params.dragStyle) {
    case kRectCornerFree: rule.sizing = LegSizing::Free; return true;
    case kRectCornerSnapped: rule.sizing = LegSizing::Snapped; return true;
    case kRectCornerFixed: rule.sizing = LegSizing::Fixed; return true;
    default: return false;
    }
}

// With the corner at the origin, P1 (10, 0) and P2 (0, 10), the handles land at (4.477152, 0) and
// (0, 4.477152). The outer handles stay on their anchors.
CornerCutAnchors ovalCornerAnchors(const CornerSite& site, const CornerCut& cut)
{
    const Vec corner = plane::vec(site.corner.p);
    CornerCutAnchors out;
    out.anchors[out.count++] = cornerAnchor(cut.p1, cut.p1, towards(cut.p1, corner - plane::vec(cut.p1)));
    out.anchors[out.count++] = cornerAnchor(cut.p2, towards(cut.p2, corner - plane::vec(cut.p2)), cut.p2);
    return out;
}

// For the same points the handles are (10, 5.522848) and (5.522848, 10), which bends the curve
// round the corner.
CornerCutAnchors revOvalCornerAnchors(const CornerSite& site, const CornerCut& cut)
{
    const Vec corner = plane::vec(site.corner.p);
    CornerCutAnchors out;
    out.anchors[out.count++] = cornerAnchor(cut.p1, cut.p1, towards(cut.p1, plane::vec(cut.p2) - corner));
    out.anchors[out.count++] = cornerAnchor(cut.p2, towards(cut.p2, plane::vec(cut.p1) - corner), cut.p2);
    return out;
}

// The order matters: P1 joins the previous side of the path and P2 the next.
CornerCutAnchors rectCornerAnchors(const CornerCut& cut)
{
    CornerCutAnchors out;
    for (const AIRealPoint& p : {cut.p1, cut.fourth, cut.p2})
        out.anchors[out.count++] = cornerAnchor(p, p, p);
    return out;
}

// The fourth corner is left out, so the free style's drag point has no effect on this shape.
CornerCutAnchors bevelCornerAnchors(const CornerCut& cut)
{
    CornerCutAnchors out;
    for (const AIRealPoint& p : {cut.p1, cut.p2})
        out.anchors[out.count++] = cornerAnchor(p, p, p);
    return out;
}

// The same three points whichever shape is built, so they outline the construction and not the
// resulting curve.
void cornerCutPreview(const CornerCut& cut, AIRealPoint (&points)[kCornerPreviewPoints])
{
    points[0] = cut.p1;
    points[1] = cut.fourth;
    points[2] = cut.p2;
}
