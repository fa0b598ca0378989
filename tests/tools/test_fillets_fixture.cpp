// The leg-point corner tool tests' fixture and the cuts they check presses against.
#include "test_fillets_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace fltest {

namespace t = appkit::testing;

namespace {

// Points sampled on each cubic of an oval.
constexpr int kSamplesPerCubic = 20;
// A cubic with handles of 0.5522848 of the half-axes keeps within 0.03 % of its ellipse; in the
// ellipse's own coordinates x² + y² then stays within 0.06 % of 1. 0.15 % leaves room for rounding
// but not for a handle a percent off.
constexpr double kEllipseTolerance = 1.5e-3;
// Leg lengths below this leave a free or snapped corner unchanged.
constexpr double kMinLeg = 0.001;
// The longest leg Chamfer's fixed face may ask for.
constexpr double kMaxFaceLeg = 16383;

// Weights the four control points in Bernstein form, so u = 0 gives s.p and u = 1 gives e.p. The
// handles s.in and e.out belong to neighbouring cubics and play no part.
Vec cubicAt(const AIPathSegment& s, const AIPathSegment& e, double u)
{
    const double w = 1 - u;
    return V(s.p) * (w * w * w) + V(s.out) * (3 * w * w * u) + V(e.in) * (3 * w * u * u) + V(e.p) * (u * u * u);
}

bool near(Vec a, Vec b)
{
    return norm(a - b) <= kCoordTolerance;
}

// Compares exactly, without kCoordTolerance: a handle even slightly off its anchor counts as a
// handle.
bool onAnchor(const AIPathSegment& s)
{
    return s.in.h == s.p.h && s.in.v == s.p.v && s.out.h == s.p.h && s.out.v == s.p.v;
}

// Goes to the next multiple strictly above the length: with a snap of 15, 70 becomes 75, and an
// exact 60 also becomes 75. A snap of 0 gives 0 and avoids the division.
double snapped(double length, double snap)
{
    return snap > 0 ? (std::floor(length / snap) + 1) * snap : 0;
}

// The ellipse through P1 and P2 round `centre` with conjugate half-diameters P1 - centre and
// P2 - centre: every sampled point of the two anchors' cubic on it, each end handle along it.
::testing::AssertionResult onQuarterEllipse(const AIPathSegment& a1, const AIPathSegment& a2, Vec centre)
{
    const Vec e1 = V(a1.p) - centre, e2 = V(a2.p) - centre;
    const double det = rftest::cross(e1, e2);
    // Half-diameters on one line span no ellipse, and the divisions by det below would blow up.
    if (std::fabs(det) < 1e-9)
        return ::testing::AssertionFailure() << "no ellipse round " << show(P(centre));
    for (int n = 0; n <= kSamplesPerCubic; ++n) {
        const Vec q = cubicAt(a1, a2, double(n) / kSamplesPerCubic) - centre;
        // Cramer's rule writes q as x·e1 + y·e2. In these coordinates the ellipse is the unit
        // circle, with P1 at (1, 0) and P2 at (0, 1), however skewed the corner is.
        const double x = rftest::cross(q, e2) / det, y = rftest::cross(e1, q) / det;
        if (std::fabs(x * x + y * y - 1) > kEllipseTolerance)
            return ::testing::AssertionFailure() << "a point of the oval lies off its ellipse round " << show(P(centre))
                                                 << " (x² + y² = " << x * x + y * y << ")";
    }
    // At P1 the ellipse runs along e2, at P2 back along e1.
    const Vec out = V(a1.out) - V(a1.p), in = V(a2.in) - V(a2.p);
    // The cross product of two unit vectors is the sine of their angle, which is the same for
    // opposite directions, so the dot products are needed to reject a handle that points backwards
    // or has no length.
    if (std::fabs(rftest::cross(unit(out), unit(e2))) > kEllipseTolerance || rftest::dot(out, e2) <= 0 ||
        std::fabs(rftest::cross(unit(in), unit(e1))) > kEllipseTolerance || rftest::dot(in, e1) <= 0)
        return ::testing::AssertionFailure() << "an end handle does not run along the ellipse";
    return ::testing::AssertionSuccess();
}

} // namespace

const char* titleOf(Tool tool)
{
    switch (tool) {
    case Tool::Oval: return kOvalFillet;
    case Tool::RevOval: return kRevOvalFillet;
    case Tool::Chamfer: return kChamfer;
    case Tool::LChamfer: return kLChamfer;
    }
    return "";
}

bool hasPreview(Tool tool)
{
    return tool != Tool::LChamfer;
}

// Works from the corner and cursor alone, never from the path the tool left. The legs must not lie
// on one line, since det divides below. For legs along +x and +y from (0, 0) and a free cursor at
// (30, 20), the leg points are (30, 0) and (0, 20) and the fourth point is (30, 20).
ExpectedCut expectedAnchorCut(Tool tool, const Corner& c, Vec cursor, const Sizing& sizing)
{
    ExpectedCut cut;
    const Vec u1 = unit(c.prev - c.corner), u2 = unit(c.next - c.corner);
    const Vec d = cursor - c.corner;
    // d = alpha·u1 + beta·u2: the signs pick the side of the corner of each leg point.
    const double det = rftest::cross(u1, u2);
    // These are oblique parts, not perpendicular projections: at a 60-degree corner, a cursor
    // built from 70 and 40 along the legs gives back 70 here, where a projection on leg 1 would
    // give 90.
    const double alpha = rftest::cross(d, u2) / det, beta = rftest::cross(u1, d) / det;
    const Vec s1 = u1 * (alpha >= 0 ? 1.0 : -1.0), s2 = u2 * (beta >= 0 ? 1.0 : -1.0);
    // The angle lies between the chosen sides, so crossing just one leg's line turns a 60-degree
    // corner into 120. The clamp keeps rounding from pushing the cosine past 1, where acos gives
    // NaN.
    const double opening = std::acos(std::clamp(rftest::dot(s1, s2), -1.0, 1.0));
    double d1 = std::fabs(alpha), d2 = std::fabs(beta);
    switch (sizing.style) {
    case Style::Free:
        if (d1 < kMinLeg || d2 < kMinLeg)
            return cut;
        break;
    case Style::Snapped:
        // Tested on the raw lengths, before snapping, because snapping would lift even a tiny
        // length to a whole step. A snap size of 0 then still gives a shaped cut, with both legs
        // 0.
        if (d1 < kMinLeg || d2 < kMinLeg)
            return cut;
        d1 = snapped(d1, sizing.snapSize);
        d2 = snapped(d2, sizing.snapSize);
        break;
    case Style::Fixed: d1 = d2 = sizing.fixed; break;
    case Style::FixedFace:
        // The face is the base of an isosceles triangle with the legs as its equal sides: a face
        // of 40 across 90 degrees needs legs of 40 / (2 · sin 45°), about 28.28.
        d1 = d2 = sizing.face / (2 * std::sin(opening / 2));
        // Written as a negated comparison so that NaN is refused along with legs that are too
        // long.
        if (!(d1 <= kMaxFaceLeg))
            return cut;
        break;
    }
    // Comes after the style's sizing, so it equalises finished lengths: 70 and 40 snapped to 15
    // are 75 and 45, and Shift makes both 75.
    if (sizing.shift)
        d1 = d2 = std::max(d1, d2);
    cut.shaped = true;
    cut.p1 = c.corner + s1 * d1;
    cut.p2 = c.corner + s2 * d2;
    // The fourth point completes the parallelogram of the corner and the two leg points. Free legs
    // without Shift put it at the cursor itself; any other sizing moves it away.
    cut.fourth = sizing.style == Style::Free && !sizing.shift ? cursor : cut.p1 + s2 * d2;
    cut.len1 = alpha < 0 && !sizing.shift ? -d1 : d1;
    cut.len2 = beta < 0 && !sizing.shift ? -d2 : d2;
    // With equal legs the cut is again the triangle's base: legs of 30 at a right angle read 30
    // and about 42.43.
    if (tool == Tool::Chamfer && sizing.shift)
        cut.len2 = 2 * d1 * std::sin(opening / 2);
    return cut;
}

// Neither drag style nor Shift enters here. The lengths keep their signs and the leg directions
// are never flipped, so a negative length by itself puts the point beyond the corner.
ExpectedCut expectedSegmentCut(const Corner& c, double pressedLength, double otherLength, bool pressedLeg1)
{
    ExpectedCut cut;
    const double l1 = pressedLeg1 ? pressedLength : otherLength;
    const double l2 = pressedLeg1 ? otherLength : pressedLength;
    if (std::fabs(l1) < kMinLeg || std::fabs(l2) < kMinLeg)
        return cut;
    const Vec u1 = unit(c.prev - c.corner), u2 = unit(c.next - c.corner);
    cut.shaped = true;
    cut.p1 = c.corner + u1 * l1;
    cut.p2 = c.corner + u2 * l2;
    cut.fourth = cut.p1 + u2 * l2;
    cut.len1 = l1;
    cut.len2 = l2;
    return cut;
}

::testing::AssertionResult cutMatches(Tool tool, const std::vector<AIPathSegment>& before,
                                      const std::vector<AIPathSegment>& after, int index, const Corner& c,
                                      const ExpectedCut& cut)
{
    if (!cut.shaped) {
        if (sameSegments(before, after))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the path changed:\n" << show(after);
    }
    const int k = tool == Tool::LChamfer ? 3 : 2;
    // This size check must come before the loop and the slice below, which index the new path on
    // the strength of it.
    if (after.size() != before.size() - 1 + std::size_t(k))
        return ::testing::AssertionFailure() << "expected " << k << " new anchors, the path is\n" << show(after);
    for (int i = 0; i < int(before.size()); ++i) {
        if (i == index)
            continue;
        // Anchors behind the corner shift by k - 1: with the corner at 1, old anchor 2 is found at
        // 4 after an L-Chamfer and at 3 after the other tools.
        const int j = i < index ? i : i + k - 1;
        if (!sameSegments({before[std::size_t(i)]}, {after[std::size_t(j)]}))
            return ::testing::AssertionFailure() << "anchor " << i << " moved:\n" << show(after);
    }
    const std::vector<AIPathSegment> made(after.begin() + index, after.begin() + index + k);
    const AIPathSegment& a1 = made.front();
    const AIPathSegment& a2 = made.back();
    if (!near(V(a1.p), cut.p1) || !near(V(a2.p), cut.p2))
        return ::testing::AssertionFailure() << "the ends are not at the leg points " << show(P(cut.p1)) << " and "
                                             << show(P(cut.p2)) << ":\n" << show(made);
    for (const AIPathSegment& s : made)
        if (!s.corner)
            return ::testing::AssertionFailure() << "every new anchor is a corner:\n" << show(made);
    switch (tool) {
    case Tool::Chamfer:
    case Tool::LChamfer:
        if (tool == Tool::LChamfer && !near(V(made[1].p), cut.fourth))
            return ::testing::AssertionFailure() << "the step's middle is not at " << show(P(cut.fourth)) << ":\n"
                                                 << show(made);
        for (const AIPathSegment& s : made)
            if (!onAnchor(s))
                return ::testing::AssertionFailure() << "a straight cut has no handles:\n" << show(made);
        return ::testing::AssertionSuccess();
    case Tool::Oval:
    case Tool::RevOval: {
        // Only the handles facing the remaining legs are pinned here; the two between the new
        // anchors are left to the ellipse check. Centring on the fourth point makes the arc bulge
        // towards the corner, centring on the corner makes it bulge away.
        if (!(a1.in.h == a1.p.h && a1.in.v == a1.p.v) || !(a2.out.h == a2.p.h && a2.out.v == a2.p.v))
            return ::testing::AssertionFailure() << "the legs' sides have no handles:\n" << show(made);
        ::testing::AssertionResult oval = onQuarterEllipse(a1, a2, tool == Tool::Oval ? cut.fourth : c.corner);
        if (!oval)
            return oval << ":\n" << show(made);
        return oval;
    }
    }
    return ::testing::AssertionFailure() << "no such tool";
}

::testing::AssertionResult readoutMatches(const std::string& text, double len1, double len2)
{
    // Four decimals, rounded; the CS6 build's single-precision values may differ in the last one.
    const double tolerance = rftest::kSinglePrecision ? 2e-3 : 6e-5;
    double first = 0, second = 0;
    char unit1[8] = {}, unit2[8] = {};
    // A space in a scanf format matches any run of blanks, even none, so the two spaces after the
    // comma need the separate search. The width of 7 leaves room for the terminator in the 8-byte
    // buffers.
    if (std::sscanf(text.c_str(), "%lf %7[a-z], %lf %7[a-z]", &first, unit1, &second, unit2) != 4 ||
        std::string(unit1) != "pt" || std::string(unit2) != "pt" ||
        text.find(",  ") == std::string::npos)
        return ::testing::AssertionFailure() << "the readout \"" << text << "\" is not two lengths in points";
    // Rounding to four decimals moves a value by at most 0.00005, just inside the double-precision
    // tolerance.
    if (std::fabs(first - len1) > tolerance || std::fabs(second - len2) > tolerance)
        return ::testing::AssertionFailure() << "the readout \"" << text << "\" is not " << len1 << ", " << len2;
    return ::testing::AssertionSuccess();
}

AIArtHandle topArt()
{
    AIArtHandle top = nullptr;
    td::suites().art->GetArtFirstChild(td::layerGroup(td::layer(0)), &top);
    return top;
}

// A failed assertion here or in the other typing helpers ends only that helper; the calling test
// records the failure and carries on.
void FilletsTest::setRow(const char* outlet, int row)
{
    ASSERT_TRUE(t::User::shared().perform(t::cell(std::string(rftest::kToolPanelID) + ":" + outlet, row, 0)))
        << outlet << " row " << row;
}

void FilletsTest::type(const char* outlet, const std::string& text)
{
    ASSERT_EQ(khost::typeIntoField(std::string(rftest::kToolPanelID) + ":" + outlet, text), "") << outlet;
}

void FilletsTest::typeLength(const char* outlet, double points)
{
    std::ostringstream text;
    // Seventeen significant digits carry a double through text unchanged; the stream's default of
    // six would shorten it.
    text.precision(17);
    text << points << " pt";
    type(outlet, text.str());
}

// Types every length the panel has, whatever the style, so no value from an earlier case lingers.
// sizing.shift is not applied here: it has to come from the press's modifiers.
void FilletsTest::setSizing(Tool tool, const Sizing& sizing)
{
    setRow("dragStyle", int(sizing.style));
    typeLength("snapSize", sizing.snapSize);
    if (tool == Tool::Chamfer) {
        typeLength("fixedSidesDrag", sizing.fixed);
        typeLength("fixedFaceDrag", sizing.face);
    } else {
        typeLength("fixedDrag", sizing.fixed);
    }
}

NSInteger FilletsTest::styleRow() const
{
    // The fallback of -2 stays distinct from the -1 that NSMatrix gives when no row is selected.
    NSMatrix* matrix =
        appkit::cast<NSMatrix>(khost::panelControl(std::string(rftest::kToolPanelID) + ":dragStyle"));
    return matrix ? matrix->selectedRow() : -2;
}

} // namespace fltest
