// The round fillet tests' fixture and the circle they check arcs against.
#include "test_roundcorner_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <algorithm>
#include <sstream>

namespace rftest {

namespace t = appkit::testing;

namespace {

// Points sampled on each cubic of an arc.
constexpr int kSamplesPerCubic = 20;
// Round Fillet refuses legs whose half-angle is within this of a right angle (one degree of
// straight), and every tool a radius below kMinRadius.
constexpr double kStraightTolerance = 0.5 * kDeg;
constexpr double kMinRadius = 0.1;

// Exact equality with no tolerance, because a handle that counts as retracted must hold the very
// coordinates of its anchor.
bool samePoint(const AIRealPoint& a, const AIRealPoint& b)
{
    return a.h == b.h && a.v == b.v;
}

bool near(Vec a, Vec b, double tolerance)
{
    return norm(a - b) <= tolerance;
}

// Weights the four control points by the Bernstein polynomials. Only the handles facing each
// other, s.out and e.in, take part, so the outer handles of both anchors have no effect on the
// result.
Vec cubicAt(const AIPathSegment& s, const AIPathSegment& e, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return V(s.p) * a + V(s.out) * b + V(e.in) * c + V(e.p) * d;
}


} // namespace

Corner cornerAt(Vec at, double leg1Degrees, double openingDegrees, double length)
{
    return {at + polar(length, leg1Degrees * kDeg), at, at + polar(length, (leg1Degrees + openingDegrees) * kDeg)};
}

// Works out independently what a press at the cursor should leave behind. The two early returns
// leave shaped unset, which arcMatches reads as "the path must not change".
ExpectedArc expectedArc(Tool tool, const Corner& c, Vec cursor, const StyleValues& style)
{
    ExpectedArc arc;
    const Vec u1 = unit(c.prev - c.corner), u2 = unit(c.next - c.corner);
    const Vec d = cursor - c.corner;
    // d = alpha·u1 + beta·u2: the signs pick the rays of the sector that holds the cursor.
    const double det = cross(u1, u2);
    // Cramer's rule for d in the basis of the two legs. With u1 = (1, 0), u2 = (0, 1) and d = (3,
    // -2) it gives alpha 3 and beta -2, so the sector lies between (1, 0) and (0, -1), the second
    // leg being extended through the corner.
    const double alpha = cross(d, u2) / det, beta = cross(u1, d) / det;
    const Vec s1 = u1 * (alpha > 0 ? 1.0 : -1.0), s2 = u2 * (beta > 0 ? 1.0 : -1.0);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp. The result is half the angle of the cursor's sector, not of the corner
    // itself.
    const double half = std::acos(std::clamp(dot(s1, s2), -1.0, 1.0)) / 2;
    const Vec bisector = unit(s1 + s2);

    // For Round the circle's centre ends up as far from the corner as the cursor is, since e below
    // is r / sin(half). For the other tools the circle is centred on the corner and passes at the
    // cursor's distance.
    const double freeRadius = tool == Tool::Round ? norm(d) * std::sin(half) : norm(d);
    double r = freeRadius;
    // Snapping goes to the next whole step strictly above the free radius: with a step of 10, both
    // 20 and 25 give 30. A step of 0 yields radius 0, which the minimum check then refuses.
    if (style.style == Style::Snapped)
        r = style.snapSize > 0 ? (std::floor(freeRadius / style.snapSize) + 1) * style.snapSize : 0;
    else if (style.style == Style::Fixed)
        r = style.fixedRadius;
    // Near a straight angle s1 and s2 almost cancel, so the bisector has no dependable direction.
    // Only Round needs the check here.
    if (tool == Tool::Round && std::fabs(half - kPi / 2) < kStraightTolerance)
        return arc;
    if (r < kMinRadius)
        return arc;

    arc.shaped = true;
    arc.radius = r;
    if (tool == Tool::Round) {
        // Right triangle of corner, tangent point and centre. For half = 30 degrees and r = 10, e
        // is 20, legPart about 17.32, and the arc's middle lies 10 from the corner.
        const double e = r / std::sin(half), legPart = r / std::tan(half);
        arc.centre = c.corner + bisector * e;
        arc.t1 = c.corner + s1 * legPart;
        arc.t2 = c.corner + s2 * legPart;
        arc.middle = c.corner + bisector * (e - r);
        // The fillet turns through 180 degrees less the sector's angle; beyond a quarter turn it
        // takes a third anchor.
        arc.anchors = kPi - 2 * half > kPi / 2 ? 3 : 2;
    } else {
        arc.centre = c.corner;
        arc.t1 = c.corner + s1 * r;
        arc.t2 = c.corner + s2 * r;
        arc.middle = c.corner + bisector * r;
        // Here the arc sweeps the sector itself, so a half-angle above 45 degrees means more than
        // a quarter turn.
        arc.anchors = half > kPi / 4 ? 3 : 2;
    }
    return arc;
}

::testing::AssertionResult arcMatches(const std::vector<AIPathSegment>& before, const std::vector<AIPathSegment>& after,
                                      int index, const ExpectedArc& arc)
{
    if (!arc.shaped) {
        if (sameSegments(before, after))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the path changed:\n" << show(after);
    }
    const int k = arc.anchors;
    // The corner anchor is replaced by k new ones: 4 anchors with a three-anchor arc become 6.
    // Checking the size first keeps the indexing below within bounds.
    if (after.size() != before.size() - 1 + std::size_t(k))
        return ::testing::AssertionFailure() << "expected " << k << " new anchors, the path is\n" << show(after);
    for (int i = 0; i < int(before.size()); ++i) {
        if (i == index)
            continue;
        // Anchors behind the corner shift by k - 1: with index 1 and k = 3, old anchor 2 is
        // compared with new anchor 4.
        const int j = i < index ? i : i + k - 1;
        if (!sameSegments({before[std::size_t(i)]}, {after[std::size_t(j)]}))
            return ::testing::AssertionFailure() << "anchor " << i << " moved:\n" << show(after);
    }
    const auto first = after.begin() + index;
    return arcShapeMatches(std::vector<AIPathSegment>(first, first + k), arc);
}

::testing::AssertionResult arcShapeMatches(const std::vector<AIPathSegment>& arcAnchors, const ExpectedArc& arc)
{
    const int k = int(arcAnchors.size());
    if (k != arc.anchors)
        return ::testing::AssertionFailure() << "expected " << arc.anchors << " arc anchors, found\n"
                                             << show(arcAnchors);
    const AIPathSegment& a1 = arcAnchors.front();
    const AIPathSegment& a3 = arcAnchors.back();
    const double r = arc.radius;
    // The error of a cubic against a circle grows with the radius, while coordinate rounding does
    // not, so the tolerance has a part for each.
    const double circleTolerance = kCircleTolerance * r + kCoordTolerance;
    if (!near(V(a1.p), arc.t1, kCoordTolerance) || !near(V(a3.p), arc.t2, kCoordTolerance))
        return ::testing::AssertionFailure() << "the ends are not at the tangent points " << show(P(arc.t1)) << " and "
                                             << show(P(arc.t2)) << ":\n" << show(arcAnchors);
    if (!samePoint(a1.in, a1.p) || !samePoint(a3.out, a3.p) || !a1.corner || !a3.corner)
        return ::testing::AssertionFailure() << "the ends must be corners with their leg-side handles on them:\n"
                                             << show(arcAnchors);
    if (k == 3 && (arcAnchors[1].corner || !near(V(arcAnchors[1].p), arc.middle, circleTolerance)))
        return ::testing::AssertionFailure() << "the middle anchor must be smooth at " << show(P(arc.middle)) << ":\n"
                                             << show(arcAnchors);
    // The sampling below would also accept the wrong part of the same circle; the midpoint pins
    // down which part is drawn.
    if (k == 2 && !near(cubicAt(a1, a3, 0.5), arc.middle, circleTolerance))
        return ::testing::AssertionFailure() << "the arc misses its middle " << show(P(arc.middle)) << ":\n"
                                             << show(arcAnchors);
    // Each end handle runs along the circle, so the arc leaves the leg without a kink.
    const Vec outHandle = V(a1.out) - V(a1.p), inHandle = V(a3.in) - V(a3.p);
    // A tangent is perpendicular to the radius, so the dot product should vanish. Scaling the
    // limit by the handle's length makes the test depend on direction alone.
    if (std::fabs(dot(outHandle, V(a1.p) - arc.centre)) > circleTolerance * norm(outHandle) ||
        std::fabs(dot(inHandle, V(a3.p) - arc.centre)) > circleTolerance * norm(inHandle))
        return ::testing::AssertionFailure() << "an end handle is not tangent to the circle:\n" << show(arcAnchors);
    for (int s = 0; s + 1 < k; ++s) {
        for (int n = 0; n <= kSamplesPerCubic; ++n) {
            const Vec q = cubicAt(arcAnchors[std::size_t(s)], arcAnchors[std::size_t(s + 1)], double(n) / kSamplesPerCubic);
            const double off = std::fabs(norm(q - arc.centre) - r);
            if (off > circleTolerance)
                return ::testing::AssertionFailure() << "a point of the arc lies " << off << " off the circle of radius "
                                                     << r << " round " << show(P(arc.centre)) << ":\n"
                                                     << show(arcAnchors);
        }
    }
    return ::testing::AssertionSuccess();
}

AIArtHandle RoundFilletTest::selectedPath(const std::vector<Vec>& anchors, bool closed)
{
    std::vector<AIRealPoint> points;
    for (Vec v : anchors)
        points.push_back(P(v));
    AIArtHandle path = td::addPath(points, closed);
    td::setAttr(path, kArtSelected, kArtSelected);
    return path;
}

// Both sizes are typed whatever the style, so no value from an earlier case remains. A failed
// ASSERT leaves only this helper, and the calling test runs on.
void RoundFilletTest::setStyle(const StyleValues& style)
{
    const std::string panel = std::string(kToolPanelID) + ":";
    ASSERT_TRUE(t::User::shared().perform(t::cell(panel + "opeStyle", int(style.style), 0)))
        << kvtest::joinedLines(t::User::shared().failures());
    std::ostringstream snap, fixed;
    // 17 significant digits let a double survive the trip through text, so the panel receives the
    // same number expectedArc computes with.
    snap.precision(17);
    fixed.precision(17);
    snap << style.snapSize << " pt";
    fixed << style.fixedRadius << " pt";
    ASSERT_EQ(khost::typeIntoField(panel + "snapSize", snap.str()), "");
    ASSERT_EQ(khost::typeIntoField(panel + "fixedRadius", fixed.str()), "");
}

// Drags go in equal steps ending exactly on `to`; 0 steps make a press and release. The mouse-up
// is sent even after an error, so the gesture is closed, and the earliest error is the one
// returned.
AIErr RoundFilletTest::pressAndDrag(Vec from, Vec to, int steps, ai::uint16 modifiers, ai::uint16 upModifiers)
{
    AIErr first = mouseDown(from, modifiers);
    for (int i = 1; i <= steps; ++i) {
        const AIErr err = message("AI Mouse Drag", from + (to - from) * (double(i) / steps), modifiers);
        if (first == 0)
            first = err;
    }
    const AIErr up = mouseUp(to, upModifiers);
    return first ? first : up;
}

} // namespace rftest
