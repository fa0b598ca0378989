// Drawings read into the geometry a person drew: commands, shapes, transforms, frames and arcs.
#include "platform/host/src/svg/Svg.h"

#include "khost/TestingDocument.h"
#include "khost/Testing.h"
#include "support/BundleHost.h"
#include "test_svg_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace td = khost::testdoc;

// Reading parses decimal text into doubles, then the build's reals: float for CS6.
constexpr double kReadTolerance = sizeof(AIReal) == sizeof(float) ? 1e-4 : 1e-9;
// The cubics of an arc are exact at their ends and middles; elsewhere they are off the ellipse by
// about 0.03 % of the radius for a quarter turn.
constexpr double kArcMidpointTolerance = sizeof(AIReal) == sizeof(float) ? 1e-4 : 1e-9;
// This is 4/3 × (√2 − 1), the handle length that puts the middle of a quarter-circle cubic exactly
// on the circle. For the circle of radius 10 in the table, the handles are about 5.523 long.
constexpr double kK = 0.5522847498; // the host's quarter-circle handle ratio

// The handles are absolute positions, not offsets from the anchor, and y grows upwards as in the
// artwork.
struct Knot {
    double px, py, ix, iy, ox, oy; // artwork anchor, in handle, out handle
};
// A knot with both handles on its anchor, which is how the end of a straight side is expected to
// look.
Knot corner(double x, double y)
{
    return {x, y, x, y, x, y};
}

// A drawing and the path it must become. The body has to give the id "s" to one shape, since the
// test looks the art up by that name.
struct ShapeCase {
    const char* name;
    // The root decides the flip. With viewBox "10 20 100 50" the user point 10 20 becomes artwork
    // 0 50: the origin is taken off and y is measured up from the bottom edge. Without a viewBox
    // the height is used instead, so 1in gives 72 and the user point 10 72 lands on 10 0.
    const char* root; // attributes of <svg>
    const char* body;
    bool closed;
    // Two rows traced. The quadratic M0 0 Q30 60 60 0 has cubic handles two thirds of the way to
    // its control point, at 20 40 and 40 40, which flip to y = 60. In nested_transforms the inner
    // scale applies first, so 1 1 goes to 2 2, then to 12 7, and flips to 12 93.
    std::vector<Knot> knots;
};

// All in a 100 × 100 viewBox unless the case says: artwork y = 100 − y.
const ShapeCase kShapes[] = {
    {"absolute_lines", R"~(viewBox="0 0 100 100")~", R"~(<path id="s" d="M10 20 L30 40 H50 V60 Z"/>)~", true,
     {corner(10, 80), corner(30, 60), corner(50, 60), corner(50, 40)}},
    {"relative_lines", R"~(viewBox="0 0 100 100")~", R"~(<path id="s" d="m10 20 l20 20 h20 v20 z"/>)~", true,
     {corner(10, 80), corner(30, 60), corner(50, 60), corner(50, 40)}},
    {"implicit_lineto_after_moveto", R"~(viewBox="0 0 100 100")~", R"~(<path id="s" d="M10,20 30,40 50-60"/>)~", false,
     {corner(10, 80), corner(30, 60), corner(50, 160)}},
    {"quadratic_as_cubic", R"~(viewBox="0 0 100 100")~", R"~(<path id="s" d="M0 0 Q30 60 60 0"/>)~", false,
     {{0, 100, 0, 100, 20, 60}, {60, 100, 40, 60, 60, 100}}},
    {"smooth_quadratic_reflects", R"~(viewBox="0 0 100 100")~", R"~(<path id="s" d="M0 0 Q30 60 60 0 T120 0"/>)~", false,
     {{0, 100, 0, 100, 20, 60}, {60, 100, 40, 60, 80, 140}, {120, 100, 100, 140, 120, 100}}},
    {"smooth_cubic_reflects", R"~(viewBox="0 0 100 100")~", R"~(<path id="s" d="M0 0 C10 20 30 20 40 0 S70 -20 80 0"/>)~",
     false, {{0, 100, 0, 100, 10, 80}, {40, 100, 30, 80, 50, 120}, {80, 100, 70, 120, 80, 100}}},
    {"closing_curve_folds_into_first_anchor", R"~(viewBox="0 0 100 100")~",
     R"~(<path id="s" d="M0 0 L10 0 C10 10 5 10 0 0 Z"/>)~", true, {{0, 100, 5, 90, 0, 100}, {10, 100, 10, 100, 10, 90}}},
    {"circle_quarter_handles", R"~(viewBox="0 0 100 100")~", R"~(<circle id="s" cx="50" cy="50" r="10"/>)~", true,
     {{60, 50, 60, 50 + 10 * kK, 60, 50 - 10 * kK},
      {50, 40, 50 + 10 * kK, 40, 50 - 10 * kK, 40},
      {40, 50, 40, 50 - 10 * kK, 40, 50 + 10 * kK},
      {50, 60, 50 - 10 * kK, 60, 50 + 10 * kK, 60}}},
    {"rounded_rect_starts_after_corner", R"~(viewBox="0 0 100 100")~",
     R"~(<rect id="s" x="10" y="10" width="40" height="20" rx="4" ry="2"/>)~", true,
     {{14, 90, 14 - 4 * kK, 90, 14, 90},
      {46, 90, 46, 90, 46 + 4 * kK, 90},
      {50, 88, 50, 88 + 2 * kK, 50, 88},
      {50, 72, 50, 72, 50, 72 - 2 * kK},
      {46, 70, 46 + 4 * kK, 70, 46, 70},
      {14, 70, 14, 70, 14 - 4 * kK, 70},
      {10, 72, 10, 72 - 2 * kK, 10, 72},
      {10, 88, 10, 88, 10, 88 + 2 * kK}}},
    {"nested_transforms", R"~(viewBox="0 0 100 100")~",
     R"~(<g transform="translate(10 5)"><path id="s" transform="scale(2)" d="M1 1 L2 1"/></g>)~", false,
     {corner(12, 93), corner(14, 93)}},
    {"rotate_about_a_point", R"~(viewBox="0 0 100 100")~", R"~(<path id="s" transform="rotate(90 10 10)" d="M20 10"/>)~",
     false, {corner(10, 80)}},
    {"polygon_closed_polyline_open", R"~(viewBox="0 0 100 100")~", R"~(<polygon id="s" points="0,0 10,0 10,10"/>)~", true,
     {corner(0, 100), corner(10, 100), corner(10, 90)}},
    {"width_and_height_without_viewbox", R"~(width="200pt" height="1in")~", R"~(<line id="s" x1="0" y1="0" x2="10" y2="72"/>)~",
     false, {corner(0, 72), corner(10, 0)}},
    {"viewbox_origin_moves_artwork", R"~(viewBox="10 20 100 50")~", R"~(<path id="s" d="M10 20 L110 70"/>)~", false,
     {corner(0, 50), corner(100, 0)}},
};

// Opens small drawings in the host and reads the document back through td and the suites.
class SvgRead : public svgtest::HostOnly<> {
protected:
    // Root supplies further attributes of the <svg> tag, so it must not repeat the two namespace
    // declarations: a doubled attribute is not well-formed XML. Everything stays on one line
    // unless the body brings its own breaks.
    bool open(const std::string& root, const std::string& body, std::string& error)
    {
        return khost::svg::openDrawingText(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:kv=\"urn:kelvara-host:1\" " + root + ">" + body + "</svg>",
            error);
    }
};

TEST_F(SvgRead, ShapesBecomeTheAnchorsAndHandlesDrawn)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(open(c.root, c.body, error)) << error;
        AIArtHandle art = td::art("s");
        ASSERT_NE(art, nullptr);
        const std::vector<AIPathSegment> segs = td::segments(art);
        // An ASSERT, because the loop below indexes the expected knots by the segment count. This
        // is also where the folded closing curve shows: its path names three points, but the last
        // one returns to the start, so two anchors are expected.
        ASSERT_EQ(segs.size(), c.knots.size());
        // The flag is asked of the path suite, as the segments do not say whether the last one
        // joins the first.
        AIBoolean closed = 0;
        td::suites().path->GetPathClosed(art, &closed);
        EXPECT_EQ(closed != 0, c.closed);
        // The handles count as much as the anchors. At the ends of the open paths in the table,
        // the unused handle is expected to lie on its anchor.
        for (std::size_t i = 0; i < segs.size(); ++i) {
            const Knot& k = c.knots[i];
            EXPECT_NEAR(segs[i].p.h, k.px, kReadTolerance) << "anchor " << i;
            EXPECT_NEAR(segs[i].p.v, k.py, kReadTolerance) << "anchor " << i;
            EXPECT_NEAR(segs[i].in.h, k.ix, kReadTolerance) << "in handle " << i;
            EXPECT_NEAR(segs[i].in.v, k.iy, kReadTolerance) << "in handle " << i;
            EXPECT_NEAR(segs[i].out.h, k.ox, kReadTolerance) << "out handle " << i;
            EXPECT_NEAR(segs[i].out.v, k.oy, kReadTolerance) << "out handle " << i;
        }
    }
}

// An arc command together with the ellipse it should follow. The ellipse is worked out by hand and
// not taken from the reader, which makes it an independent check.
struct ArcCase {
    const char* name;
    const char* d;
    // The ellipse the arc lies on, in user space, and the anchors the cubics meet at.
    double cx, cy, rx, ry, phiDegrees;
    // In user space with y down, unlike Knot. There is one anchor more than there are pieces: a
    // half turn needs two pieces and so three anchors, three quarters of a turn need four.
    std::vector<std::pair<double, double>> anchors;
};

// In a 200 × 200 viewBox.
const ArcCase kArcs[] = {
    {"half_circle_sweep", "M0 50 A50 50 0 0 1 100 50", 50, 50, 50, 50, 0, {{0, 50}, {50, 0}, {100, 50}}},
    {"three_quarters_large_arc", "M50 0 A50 50 0 1 0 100 50", 50, 50, 50, 50, 0,
     {{50, 0}, {0, 50}, {50, 100}, {100, 50}}},
    {"half_ellipse", "M0 30 A60 30 0 0 1 120 30", 60, 30, 60, 30, 0, {{0, 30}, {60, 0}, {120, 30}}},
    {"radii_too_small_are_scaled", "M0 100 A1 1 0 0 1 100 100", 50, 100, 50, 50, 0, {{0, 100}, {50, 50}, {100, 100}}},
    {"rotated_ellipse", "M0 0 A20 10 90 0 1 0 40", 0, 20, 20, 10, 90, {{0, 0}, {10, 20}, {0, 40}}},
    {"relative_arc", "M10 10 a30 30 0 0 0 60 0", 40, 10, 30, 30, 0, {{10, 10}, {40, 40}, {70, 10}}},
};

TEST_F(SvgRead, ArcsBecomeCubicsOfAtMostAQuarterTurnOnTheirEllipse)
{
    for (const ArcCase& c : kArcs) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(open(R"~(viewBox="0 0 200 200")~", std::string("<path id=\"s\" d=\"") + c.d + "\"/>", error))
            << error;
        const std::vector<AIPathSegment> segs = td::segments(td::art("s"));
        // Guards the indexing below, and also fails if an arc is cut into more or fewer pieces
        // than expected.
        ASSERT_EQ(segs.size(), c.anchors.size());
        // The table holds degrees, as the arc command does; the standard trigonometric functions
        // take radians.
        const double phi = c.phiDegrees * std::numbers::pi / 180;
        // Where a user-space point lies relative to the unit circle of the ellipse.
        auto ellipseRadius = [&](double x, double y) {
            // Moves the point so that the centre is the origin, turns it back by phi, and divides
            // by the radii, so a point on the ellipse gives 1. For rotated_ellipse the point 10 20
            // has dx = 10 and dy = 0; with phi at 90 degrees u is 0 and v is −10, and −10 / 10
            // gives a distance of 1.
            const double dx = x - c.cx, dy = y - c.cy;
            const double u = std::cos(phi) * dx + std::sin(phi) * dy, v = -std::sin(phi) * dx + std::cos(phi) * dy;
            return std::hypot(u / c.rx, v / c.ry);
        };
        for (std::size_t i = 0; i < segs.size(); ++i) {
            EXPECT_NEAR(segs[i].p.h, c.anchors[i].first, kReadTolerance) << "anchor " << i;
            // The anchors are written with y down, so they are flipped by the height of the 200
            // viewBox before comparing.
            EXPECT_NEAR(segs[i].p.v, 200 - c.anchors[i].second, kReadTolerance) << "anchor " << i;
        }
        // One round for each pair of neighbours. Writing i + 1 < size avoids size − 1, which would
        // wrap round for an empty vector. The arcs here are open paths, so there is no piece from
        // the last anchor back to the first.
        for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
            // At its halfway point a cubic is the average of its four points weighted 1, 3, 3, 1
            // over 8. In the first piece of half_circle_sweep, x is (0 + 3 × 0 + 3 × 22.386 + 50)
            // / 8, about 14.645. By symmetry y is the same, which is 50 away from the centre at 50
            // 50.
            const AIPathSegment &a = segs[i], &b = segs[i + 1];
            // The middle of the cubic, back in user space (y down).
            const double mx = (a.p.h + 3 * a.out.h + 3 * b.in.h + b.p.h) / 8;
            const double my = 200 - (a.p.v + 3 * a.out.v + 3 * b.in.v + b.p.v) / 8;
            EXPECT_NEAR(ellipseRadius(mx, my), 1, kArcMidpointTolerance) << "piece " << i;
        }
    }
}

TEST_F(SvgRead, AnArcBetweenEqualPointsIsLeftOutAndZeroRadiiDrawALine)
{
    std::string error;
    // The first arc ends where it starts and must add no anchor. The second has one radius of 0
    // and becomes a straight side to 20 10. That leaves two anchors for the whole path.
    ASSERT_TRUE(open(R"~(viewBox="0 0 100 100")~", R"~(<path id="s" d="M10 10 A5 5 0 0 1 10 10 A0 5 0 0 1 20 10"/>)~", error))
        << error;
    const std::vector<AIPathSegment> segs = td::segments(td::art("s"));
    ASSERT_EQ(segs.size(), 2u);
    // A handle that coincides with its anchor is the mark of a straight side.
    EXPECT_EQ(segs[1].in.h, segs[1].p.h);
    EXPECT_EQ(segs[0].out.v, segs[0].p.v);
}

TEST_F(SvgRead, PaintInheritsDownGroupsAndStyleWinsOverAttributes)
{
    std::string error;
    // Path a takes everything from the outer group except its stroke, where its style beats its
    // own attribute. Path b replaces the inherited fill but keeps the red stroke. Path c stands
    // outside the group, so it shows that nothing carries over to later siblings.
    ASSERT_TRUE(open(R"~(viewBox="0 0 100 100")~",
                     R"~(<g fill="none" stroke="red" stroke-width="2"><g transform="scale(3)">)~"
                     R"~(<path id="a" d="M0 0 L1 1" style="stroke:#00ff00" stroke="blue"/></g>)~"
                     R"~(<path id="b" d="M0 0 L1 1" fill="gray"/></g><path id="c" d="M0 0 L1 1"/>)~",
                     error))
        << error;
    const AIPathStyle a = td::style(td::art("a")), b = td::style(td::art("b")), c = td::style(td::art("c"));
    EXPECT_FALSE(a.fillPaint);
    EXPECT_TRUE(a.strokePaint);
    EXPECT_EQ(a.stroke.color.c.rgb.green, 1);
    EXPECT_EQ(a.stroke.color.c.rgb.blue, 0);
    EXPECT_NEAR(a.stroke.width, 6, kReadTolerance); // the width scales with the shape
    EXPECT_TRUE(b.fillPaint);
    // The CSS colour gray is #808080, and 0x80 is 128, hence 128 / 255 and not one half.
    EXPECT_NEAR(b.fill.color.c.rgb.red, 128.0 / 255, kReadTolerance);
    EXPECT_EQ(b.stroke.color.c.rgb.red, 1);
    // SVG's own default: filled black, not stroked.
    EXPECT_TRUE(c.fillPaint);
    EXPECT_EQ(c.fill.color.kind, kThreeColor);
    EXPECT_EQ(c.fill.color.c.rgb.red, 0);
    EXPECT_FALSE(c.strokePaint);
}

TEST_F(SvgRead, LayersAreTopLevelGroupsAndTheRestJoinsTheLayerBeforeIt)
{
    std::string error;
    // The first path comes before any layer group, so there is no layer before it to join; it goes
    // into Back, the first one to follow. The stray path sits between the two groups and joins
    // Back as well.
    ASSERT_TRUE(open(R"~(viewBox="0 0 100 100")~",
                     R"~(<path id="first" d="M0 0 L1 1"/><g kv:layer="Back"><path id="b" d="M0 0 L1 1"/></g>)~"
                     R"~(<path id="stray" d="M0 0 L1 1"/><g kv:layer="Front" kv:locked="true"/>)~",
                     error))
        << error;
    // Layers are counted from the top, so index 0 is the group written last.
    EXPECT_EQ(td::layerGroup(td::layerNamed("Front")), td::layerGroup(td::layer(0))); // the last group is topmost
    AIArtHandle back = td::layerGroup(td::layerNamed("Back"));
    std::vector<std::string> names;
    // The list is walked from the first child through the siblings, which runs from the top down.
    // That is the reverse of the order in the file, where later art is painted over earlier art.
    AIArtHandle c = nullptr;
    td::suites().art->GetArtFirstChild(back, &c);
    for (; c; td::suites().art->GetArtSibling(c, &c))
        names.push_back(td::nameOf(c));
    EXPECT_EQ(names, (std::vector<std::string>{"stray", "b", "first"})); // topmost first
    // A lock written on the layer's group is read back as bit 2 on the art group of that layer.
    EXPECT_NE(td::attr(td::layerGroup(td::layerNamed("Front"))) & 2, 0);
}

// What the root carries besides art: ruler units, the current path style, the guides switch; all
// of it saved back.
TEST_F(SvgRead, TheRootCarriesUnitsTheCurrentStyleAndTheGuidesSwitch)
{
    std::string error;
    // The current style names the stroke twice. The red is the plain SVG value and kv:stroke is
    // the host's own; the checks below expect the host's gray to win.
    ASSERT_TRUE(open(R"~(viewBox="0 0 100 100" kv:units="mm" kv:show-guides="false")~"
                     R"~( kv:current-style="fill:none;stroke:#ff0000;stroke-width:2.5;kv:stroke:gray 0.25")~",
                     "", error))
        << error;
    // The first pass checks the drawing as read, then saves and reopens it, so the second pass
    // makes the same checks on the saved copy. Anything lost in writing fails under the second
    // trace.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as read" : "saved and reopened");
        // Starts at a value that cannot be the expected one, so a call that leaves the variable
        // alone does not pass by accident.
        ai::int16 units = -1;
        td::suites().document->GetDocumentRulerUnits(&units);
        EXPECT_EQ(units, 3);
        AIPathStyle current{};
        td::suites().pathStyle->GetCurrentPathStyle(&current, nullptr);
        EXPECT_FALSE(current.fillPaint);
        EXPECT_TRUE(current.strokePaint);
        EXPECT_EQ(current.stroke.color.kind, kGrayColor);
        // Equality is fine here, since 0.25 and 2.5 are exact in binary for float and double
        // alike.
        EXPECT_EQ(current.stroke.color.c.g.gray, AIReal(0.25));
        EXPECT_EQ(current.stroke.width, AIReal(2.5));
        AIDocumentViewHandle view = nullptr;
        td::suites().view->GetNthDocumentView(0, &view);
        // Set to the opposite of what is expected, so the check depends on the suite really
        // writing its answer.
        AIBoolean show = 1;
        td::suites().view->GetShowGuides(view, &show);
        EXPECT_FALSE(show);
        std::string saved;
        ASSERT_TRUE(khost::svg::writeDrawing(saved, error));
        ASSERT_TRUE(khost::svg::openDrawingText(saved, error)) << error;
    }
}

TEST_F(SvgRead, SelectionOfLockedArtIsDroppedWithAWarning)
{
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(khost::svg::openDrawingText(R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:kv="urn:kelvara-host:1">
<path id="p" kv:locked="true" kv:selected="all" d="M0 0 L1 1"/></svg>)~",
                                            error, &warnings))
        << error;
    EXPECT_EQ(td::attr(td::art("p")) & 1, 0);
    // Searches all the warnings for the phrase, so the test does not depend on how many there are
    // or on their order.
    bool said = false;
    for (const std::string& w : warnings)
        said = said || w.find("drawing.svg:2: dropped the selection") != std::string::npos;
    EXPECT_TRUE(said);
}

} // namespace
