// De Casteljau evaluation and splitting of cubic segments.
#include "geometry/bezierUtils.h"

#include "geometry/PlaneMath.h"

namespace {

// Gives a at t = 0 and b at t = 1. t is not clamped, so a value outside that range extrapolates.
plane::Vec mix(plane::Vec a, plane::Vec b, double t) { return a * (1.0 - t) + b * t; }

} // namespace

AIRealPoint bezierPointAt(const AIRealBezier& bezier, AIReal t)
{
    AIRealBezier first, second;
    // Evaluating through the split makes the answer identical to the joint of the two halves at
    // the same t.
    splitBezierAt(bezier, t, first, second);
    return first.p3;
}

void splitBezierAt(const AIRealBezier& bezier, AIReal t, AIRealBezier& first, AIRealBezier& second)
{
    const double u = double(t);
    const plane::Vec p0 = plane::vec(bezier.p0), p1 = plane::vec(bezier.p1), p2 = plane::vec(bezier.p2),
                     p3 = plane::vec(bezier.p3);
    // Three rounds of mixing, four points down to one. For x values 0, 0, 10, 10 at t = 0.5: a, b,
    // c are 0, 5, 10, then d and f are 2.5 and 7.5, and the split point is 5.
    const plane::Vec a = mix(p0, p1, u), b = mix(p1, p2, u), c = mix(p2, p3, u);
    const plane::Vec d = mix(a, b, u), f = mix(b, c, u);
    const plane::Vec x = mix(d, f, u);
    // The outer points are copied, not recomputed, so both halves meet the curve's own ends
    // exactly.
    first = {bezier.p0, plane::point(a), plane::point(d), plane::point(x)};
    second = {plane::point(x), plane::point(f), plane::point(c), bezier.p3};
}

AIRealBezier segmentBezier(const AIPathSegment& start, const AIPathSegment& end)
{
    return {start.p, start.out, end.in, end.p};
}

bool isStraightSegment(const AIPathSegment& start, const AIPathSegment& end)
{
    // The comparison is exact: a handle lying on the chord but away from its anchor makes this
    // false, although the curve looks straight.
    return plane::samePoint(start.out, start.p) && plane::samePoint(end.in, end.p);
}
