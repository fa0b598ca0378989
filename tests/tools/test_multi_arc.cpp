// Multi-Arc through the bundle in the host: the three-point arc and its pieces, its degenerate
// cases, sweep and radius constraints, tangent arcs (ahead, behind, reversed), straight steps,
// the start direction, closing by attraction, undo of a press and the panel.
#include "test_multi_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <cstdlib>
#include <sstream>

namespace multitest {
namespace {

// The ratio tables keep an arc of up to 90 degrees within 0.045 % of its radius; 0.06 % leaves room
// for rounding.
constexpr double kCircleTolerance = 6e-4;
constexpr int kSamplesPerCubic = 16;

// Every sampled point of the cubics from `first` on lies on the circle; every arc anchor is on it.
::testing::AssertionResult onCircle(const std::vector<AIPathSegment>& s, std::size_t first, Vec centre, double r)
{
    const double tolerance = kCircleTolerance * r + kCoordTolerance;
    for (std::size_t i = first; i + 1 < s.size(); ++i)
        for (int k = 0; k <= kSamplesPerCubic; ++k) {
            const double off = std::fabs(norm(cubicAt(s[i], s[i + 1], double(k) / kSamplesPerCubic) - centre) - r);
            if (off > tolerance)
                return ::testing::AssertionFailure() << "a point of piece " << i << " lies " << off
                                                     << " off the circle:\n" << show(s);
        }
    return ::testing::AssertionSuccess();
}

// The least distance of the sampled arc from a point.
double closestApproach(const std::vector<AIPathSegment>& s, std::size_t first, Vec to)
{
    double best = 1e300;
    for (std::size_t i = first; i + 1 < s.size(); ++i)
        for (int k = 0; k <= kSamplesPerCubic; ++k)
            best = std::min(best, norm(cubicAt(s[i], s[i + 1], double(k) / kSamplesPerCubic) - to));
    return best;
}

// The unit direction a segment's handle leaves its anchor in.
Vec leaving(const AIPathSegment& s)
{
    const Vec h = V(s.out) - V(s.p);
    return h * (1.0 / norm(h));
}

// The sweep the readout shows, in degrees.
double readoutDegrees(const std::string& readout)
{
    const std::size_t comma = readout.find(",  ");
    return comma == std::string::npos ? -1 : std::atof(readout.c_str() + comma + 3);
}

class MultiArcTest : public MultiToolTest {
protected:
    void SetUp() override
    {
        MultiToolTest::SetUp();
        choose(kMultiArc);
    }
    void radiusMode(int row, const char* snap = "50", const char* fixed = "50")
    {
        cell("opeRadius", row);
        type("snapRadius", snap);
        type("fixedRadius", fixed);
    }
    void sweepMode(int row, const char* snap = "45", const char* fixed = "90")
    {
        cell("opeAngle", row);
        type("snapAngle", snap);
        type("fixedAngle", fixed);
    }
    // The first click at `a` and the second at `b`, made as a straight first segment.
    AIArtHandle straightStart(Vec a, Vec b)
    {
        EXPECT_EQ(clicks({a, b}), 0);
        return topArt();
    }
};

const Vec kCentre{300, 300};
constexpr double kRadius = 100;

// Start, second point and end on a circle, counter-clockwise over the sweep: the arc runs through
// all three in cubic pieces of at most 90 degrees, its ends corners, its inner anchors smooth.
TEST_F(MultiArcTest, TheThreePointArcIsBuiltFromPiecesOfAtMostAQuarterTurn)
{
    struct Case {
        const char* name;
        double sweepDegrees;
        std::size_t pieces;
    };
    const Case cases[] = {{"a quarter turn", 90, 1}, {"100 degrees", 100, 2}, {"270 degrees", 270, 3},
                          {"40 degrees", 40, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec s = kCentre + polar(kRadius, 0), m = kCentre + polar(kRadius, c.sweepDegrees / 2 * kDeg),
                  e = kCentre + polar(kRadius, c.sweepDegrees * kDeg);
        ASSERT_EQ(click(s), 0);
        AIArtHandle path = topArt();
        ASSERT_EQ(press(m, {m + Vec{1, 1}, e}), 0);
        const auto segsNow = segs(path);
        ASSERT_EQ(segsNow.size(), c.pieces + 1) << show(segsNow);
        EXPECT_TRUE(near(V(segsNow.front().p), s, 1e-3) && near(V(segsNow.back().p), e, 1e-3)) << show(segsNow);
        EXPECT_TRUE(segsNow.front().corner && segsNow.back().corner) << show(segsNow);
        for (std::size_t i = 1; i + 1 < segsNow.size(); ++i)
            EXPECT_FALSE(segsNow[i].corner) << show(segsNow);
        EXPECT_TRUE(onCircle(segsNow, 0, kCentre, kRadius));
        EXPECT_LT(closestApproach(segsNow, 0, m), 0.05 * kRadius) << "the arc passes the second point";
        EXPECT_NEAR(readoutDegrees(field("currentValuesInfo")), c.sweepDegrees, 1e-3);
        if (c.pieces == 1 && c.sweepDegrees == 90) {
            EXPECT_NEAR(norm(V(segsNow[0].out) - V(segsNow[0].p)), 0.5522852 * kRadius, 1e-3 * kRadius);
        }
        td::open(); // each case on a clean drawing, clear of the last one's anchors
    }
}

TEST_F(MultiArcTest, DegenerateThreePointArcsWriteAStraightSegmentOrNothing)
{
    struct Case {
        const char* name;
        Vec second, cursor;
        std::size_t anchors;
    };
    const Vec start{100, 100};
    const Case cases[] = {
        {"cursor within 0.1 of the second point: a straight segment", {200, 150}, {200.05, 150.05}, 2},
        {"three collinear points: only the start anchor", {200, 150}, {300, 200}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(click(start), 0);
        AIArtHandle path = topArt();
        ASSERT_EQ(press(c.second, {c.second + Vec{3, 0}, c.cursor}), 0);
        const auto s = segs(path);
        ASSERT_EQ(s.size(), c.anchors) << show(s);
        EXPECT_TRUE(near(V(s[0].p), start)) << show(s);
        if (c.anchors == 2) {
            EXPECT_TRUE(near(V(s[1].p), c.cursor) && s[1].corner && near(V(s[0].out), start)) << show(s);
        }
        td::open();
    }
}

TEST_F(MultiArcTest, TheSweepModeSnapsOrFixesTheSweepOnTheSameCircle)
{
    struct Case {
        const char* name;
        int mode;
        const char* snap;
        const char* fixed;
        double freeDegrees, degrees;
    };
    const Case cases[] = {
        {"60 snaps to 45", 1, "45", "90", 60, 45},
        {"70 snaps to 90", 1, "45", "90", 70, 90},
        {"20 snaps up to one step", 1, "45", "90", 20, 45},
        {"a snap of 0 leaves the sweep free", 1, "0", "90", 60, 60},
        {"fixed", 2, "45", "135", 60, 135},
        {"a snapped sweep past a full turn stops at one", 1, "200", "90", 350, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sweepMode(c.mode, c.snap, c.fixed);
        const Vec s = kCentre + polar(kRadius, 0);
        ASSERT_EQ(click(s), 0);
        AIArtHandle path = topArt();
        ASSERT_EQ(press(kCentre + polar(kRadius, c.freeDegrees / 2 * kDeg),
                        {kCentre + polar(kRadius, c.freeDegrees * kDeg)}),
                  0);
        const auto segsNow = segs(path);
        EXPECT_TRUE(onCircle(segsNow, 0, kCentre, kRadius));
        if (c.degrees < 360) {
            EXPECT_TRUE(near(V(segsNow.back().p), kCentre + polar(kRadius, c.degrees * kDeg), 1e-3))
                << show(segsNow);
        } else {
            // A full turn ends on the start, and the mouse-up closes the circle.
            EXPECT_TRUE(closed(path) && segsNow.size() == 4u) << show(segsNow);
        }
        EXPECT_NEAR(readoutDegrees(field("currentValuesInfo")), c.degrees, 1e-3);
        td::open();
    }
}

// A fixed radius scales the three-point construction about its start: centre and end move.
TEST_F(MultiArcTest, AFixedRadiusScalesTheThreePointArcAboutItsStart)
{
    radiusMode(2, "50", "50");
    const Vec s = kCentre + polar(kRadius, 0), m = kCentre + polar(kRadius, 45 * kDeg),
              e = kCentre + polar(kRadius, 90 * kDeg);
    ASSERT_EQ(click(s), 0);
    AIArtHandle path = topArt();
    ASSERT_EQ(press(m, {e}), 0);
    const auto segsNow = segs(path);
    const double k = 50 / kRadius;
    const Vec centre = s + (kCentre - s) * k;
    EXPECT_TRUE(onCircle(segsNow, 0, centre, 50));
    EXPECT_TRUE(near(V(segsNow.back().p), s + (e - s) * k, 1e-3)) << show(segsNow);
    EXPECT_EQ(field("currentValuesInfo").rfind("50 pt,  ", 0), 0u) << field("currentValuesInfo");

    // A fixed radius of 0 would fold the arc onto its start: nothing is written instead.
    td::open();
    type("fixedRadius", "0");
    ASSERT_EQ(click(s), 0);
    path = topArt();
    ASSERT_EQ(press(m, {e}), 0);
    EXPECT_EQ(segs(path).size(), 1u) << show(segs(path));
}

// After a straight first segment from A to B (leaving B in +x), a click makes the tangent arc
// from B: it leaves along the tangent (or backwards with Option), lies on the circle tangent at B
// through the click, and takes the long way round to a click behind B.
TEST_F(MultiArcTest, TangentArcsLeaveTheLastAnchorAlongItsTangent)
{
    struct Case {
        const char* name;
        Vec click; // from B
        ai::uint16 modifiers;
        Vec leaves;
        bool longWay;
    };
    const Case cases[] = {
        {"ahead", {100, 100}, 0, {1, 0}, false},
        {"behind: the long way round", {-50, 100}, 0, {1, 0}, true},
        {"reversed with Option", {-100, 100}, kOption, {-1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec a{100, 200 + 250 * double(&c - cases)}, b = a + Vec{100, 0};
        AIArtHandle path = straightStart(a, b);
        const Vec p = b + c.click;
        ASSERT_EQ(click(p, c.modifiers), 0);
        const auto s = segs(path);
        ASSERT_GE(s.size(), 3u) << show(s);
        EXPECT_TRUE(near(V(s[0].p), a) && near(V(s[1].p), b) && near(V(s.back().p), p, 1e-3)) << show(s);
        EXPECT_TRUE(near(leaving(s[1]), c.leaves, 1e-5)) << show(s);
        // The circle tangent at B to the leaving direction through P: its centre lies on B's normal.
        const Vec normal{-c.leaves.y, c.leaves.x};
        const double t = dot(p - b, p - b) / (2 * dot(p - b, normal));
        EXPECT_TRUE(onCircle(s, 1, b + normal * t, std::fabs(t)));
        const double sweep = readoutDegrees(field("currentValuesInfo"));
        EXPECT_EQ(sweep > 180, c.longWay) << sweep;
        td::open();
    }
}

// Shift at mouse-down, or Option while dragging, makes a straight step along the tangent (turned
// round for a point behind), its length following the radius mode.
TEST_F(MultiArcTest, StraightStepsRunAlongTheTangent)
{
    struct Case {
        const char* name;
        int radiusRow;
        Vec to; // from B
        bool optionDrag;
        Vec expected; // from B
    };
    const Case cases[] = {
        {"Shift, free length", 0, {80, 30}, false, {std::hypot(80, 30), 0}},
        {"Shift, snapped length", 1, {80, 30}, false, {100, 0}},
        {"Shift, behind", 0, {-80, 30}, false, {-std::hypot(80, 30), 0}},
        {"Option while dragging", 0, {60, -20}, true, {std::hypot(60, -20), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radiusMode(c.radiusRow);
        const Vec a{100, 150 + 150 * double(&c - cases)}, b = a + Vec{100, 0};
        AIArtHandle path = straightStart(a, b);
        if (c.optionDrag)
            ASSERT_EQ(press(b + Vec{30, 60}, {b + c.to}, kOption), 0);
        else
            ASSERT_EQ(click(b + c.to, kShift), 0);
        const auto s = segs(path);
        ASSERT_EQ(s.size(), 3u) << show(s);
        EXPECT_TRUE(near(V(s[2].p), b + c.expected, 1e-3)) << show(s);
        EXPECT_TRUE(s[2].corner && near(V(s[1].out), b)) << show(s);
        td::open();
    }
}

TEST_F(MultiArcTest, WithTheStartDirectionTheFirstArcLeavesInIt)
{
    clickControl("startDir_f");
    type("startDir", "90");
    const Vec a{200, 200}, p = a + Vec{100, 100};
    ASSERT_EQ(click(a), 0);
    AIArtHandle path = topArt();
    ASSERT_EQ(click(p), 0);
    const auto s = segs(path);
    ASSERT_GE(s.size(), 2u) << show(s);
    EXPECT_TRUE(near(V(s[0].p), a) && near(V(s.back().p), p, 1e-3)) << show(s);
    EXPECT_TRUE(near(leaving(s[0]), {0, 1}, 1e-5)) << show(s);
    EXPECT_TRUE(onCircle(s, 0, a + Vec{100, 0}, 100));
}

TEST_F(MultiArcTest, DraggingAnArcOntoTheFirstAnchorClosesThePath)
{
    // A quarter circle from B to C leaves C upwards; the next arc, dragged onto A, ends on it.
    const Vec a{100, 100}, b{200, 100}, c{300, 200};
    AIArtHandle path = straightStart(a, b);
    ASSERT_EQ(click(c), 0);
    ASSERT_EQ(press({150, 250}, {{120, 200}, a + Vec{1.5, 2}}), 0);
    const auto s = segs(path);
    EXPECT_TRUE(closed(path)) << show(s);
    EXPECT_TRUE(near(V(s[0].p), a)) << show(s);
}

TEST_F(MultiArcTest, UndoOfAPressRestoresThePath)
{
    AIArtHandle path = straightStart({100, 100}, {200, 100});
    const auto before = segs(path);
    ASSERT_EQ(press({300, 200}, {{310, 220}, {320, 240}}), 0);
    ASSERT_GT(segs(path).size(), before.size());
    ASSERT_TRUE(td::undoCommand());
    EXPECT_TRUE(sameSegments(segs(path), before)) << show(segs(path));
}

TEST_F(MultiArcTest, PanelSettersClampAndTheStartDirectionControlsAgree)
{
    struct Case {
        const char* name;
        const char* action; // "type", "slide", "x", "y"
        const char* outlet;
        const char* text;
        double slider; // to slide to
        const char* shown;
        double sliderShown;
    };
    const Case cases[] = {
        {"typed start direction", "type", "startDir", "30", 0, "30", -120},
        {"past 90 the slider wraps", "type", "startDir", "150", 0, "150", 120},
        {"above 180 clamps", "type", "startDir", "200", 0, "180", 90},
        {"below -180 clamps", "type", "startDir", "-250", 0, "-180", 90},
        {"the slider sets the direction", "slide", "startDirSlider", "", -45, "-45", -45},
        {"the slider wraps below -180", "slide", "startDirSlider", "", 170, "100", 170},
        {"mirror in x", "x", "reverseDirXBtn", "", 0, "80", -170},
        {"mirror in y", "y", "reverseDirYBtn", "", 0, "-80", -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string action = c.action;
        if (action == "type")
            type(c.outlet, c.text);
        else if (action == "slide")
            ASSERT_TRUE(appkit::testing::perform(
                appkit::testing::slide(std::string("__Zelk_Kelvara_v16_PrefsPrefix__:") + c.outlet, {c.slider})));
        else
            clickControl(c.outlet);
        EXPECT_EQ(field("startDir"), c.shown);
        auto* slider = appkit::cast<NSSlider>(khost::panelControl("__Zelk_Kelvara_v16_PrefsPrefix__:startDirSlider"));
        ASSERT_NE(slider, nullptr);
        EXPECT_DOUBLE_EQ(slider->doubleValue(), c.sliderShown);
    }

    const Case clamps[] = {
        {"snap radius above 4000", "type", "snapRadius", "5000", 0, "4000 pt", 0},
        {"fixed radius below 0", "type", "fixedRadius", "-4", 0, "0 pt", 0},
        {"fixed radius above 16383", "type", "fixedRadius", "17000", 0, "16383 pt", 0},
        {"snap sweep above 360", "type", "snapAngle", "361", 0, "360", 0},
        {"fixed sweep below 0", "type", "fixedAngle", "-1", 0, "0", 0},
    };
    for (const Case& c : clamps) {
        SCOPED_TRACE(c.name);
        type(c.outlet, c.text);
        EXPECT_EQ(field(c.outlet), c.shown);
    }
}

} // namespace
} // namespace multitest
