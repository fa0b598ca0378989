// Semi Ovalization through the bundle in the host: the half ellipse on the pressed segment's
// chord, its height from the drag (free), in whole steps (snapped) or fixed, on the side the
// path's winding and Shift choose; the readout; each drag step rebuilt from the mouse-down state;
// and the panel's limits.
#include "test_ovalize_fixture.h"

#include "khost/TestingAnnotator.h"
#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <algorithm>
#include <cstdio>

namespace ovtest {
namespace {

namespace t = appkit::testing;

// A cubic of the handle ratio keeps within 0.03 % of its quarter ellipse's larger semi-axis.
constexpr double kEllipseTolerance = 3e-4;

enum class Style { Free = 0, Snapped = 1, Fixed = 2 };

std::string percentText(double ratio)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %%", ratio * 100);
    return text;
}

// The half ellipse of height ratio·half on the chord from anchor a to anchor b, with its apex
// inserted at `apexIndex`: both ends stay where they were with their outer handles, the apex is
// smooth with handles along the chord, and each quarter's middle lies on the ellipse.
::testing::AssertionResult halfEllipse(const std::vector<AIPathSegment>& before,
                                       const std::vector<AIPathSegment>& after, int a, int b, int apexIndex,
                                       double ratio)
{
    if (after.size() != before.size() + 1)
        return ::testing::AssertionFailure() << "expected one new anchor:\n" << show(after);
    auto was = [&](int i) { return before[std::size_t(i)]; };
    auto now = [&](int i) { return after[std::size_t(i < apexIndex ? i : i + 1)]; };
    for (int i = 0; i < int(before.size()); ++i)
        if (i != a && i != b && !sameSegments({was(i)}, {now(i)}))
            return ::testing::AssertionFailure() << "anchor " << i << " changed:\n" << show(after);
    const AIPathSegment sp = now(a), sq = now(b), sn = after[std::size_t(apexIndex)];
    const Vec p = V(was(a).p), q = V(was(b).p), m = (p + q) * 0.5, u = m - p, w{-u.y, u.x};
    if (!near(sp.p, p) || !near(sq.p, q) || !near(sp.in, V(was(a).in)) || !near(sq.out, V(was(b).out)) || !sp.corner ||
        !sq.corner)
        return ::testing::AssertionFailure() << "the ends must stay, as corners with their outer handles:\n"
                                             << show(after);
    const Vec apex = m + w * ratio;
    const double axis = std::max(norm(u), norm(w * ratio));
    const double tolerance = kEllipseTolerance * axis + kCoordTolerance;
    if (!near(sn.p, apex, tolerance) || sn.corner)
        return ::testing::AssertionFailure() << "the apex must be smooth at " << show(P(apex)) << ":\n" << show(after);
    if (!near(P(cubicAt(sp, sn, 0.5)), m + (w * ratio - u) * std::sqrt(0.5), tolerance) ||
        !near(P(cubicAt(sn, sq, 0.5)), m + (w * ratio + u) * std::sqrt(0.5), tolerance))
        return ::testing::AssertionFailure() << "the halves miss the ellipse of ratio " << ratio << ":\n"
                                             << show(after);
    return ::testing::AssertionSuccess();
}

class SemiOvalizationTest : public OvalizeTest {
protected:
    void setStyle(Style style, const char* snapPercent = "20", const char* fixedPercent = "100")
    {
        ASSERT_TRUE(t::User::shared().perform(t::cell(target("opeStyle"), int(style), 0)));
        ASSERT_EQ(khost::typeIntoField(target("snapHRaitio"), snapPercent), "");
        ASSERT_EQ(khost::typeIntoField(target("fixedHRaitio"), fixedPercent), "");
    }
};

TEST_F(SemiOvalizationTest, TheHeightFollowsTheDragByStyle)
{
    struct Case {
        const char* name;
        Style style;
        const char* snap;
        Vec to;          // the drag from the chord's middle (150, 100)
        bool changes;
        double ratio;
    };
    const Case cases[] = {
        {"free: the drag across the chord", Style::Free, "20", {150, 130}, true, 0.6},
        {"free: the other side", Style::Free, "20", {170, 70}, true, -0.6},
        {"free: a drag along the chord gives two straight halves", Style::Free, "20", {260, 100}, true, 0},
        {"snapped: whole steps", Style::Snapped, "20", {150, 130}, true, 0.6},
        {"snapped: towards zero", Style::Snapped, "20", {150, 129}, true, 0.4},
        {"snapped: negative steps", Style::Snapped, "20", {150, 71}, true, -0.4},
        {"snapped: a step of 0 leaves the segment", Style::Snapped, "0", {150, 130}, false, 0},
        {"fixed: the drag does not matter", Style::Fixed, "20", {150, 60}, true, 1},
    };
    choose(kSemiOvalization);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        setStyle(c.style, c.snap);
        // The segment's own handles are replaced: only its ends count.
        const std::vector<AIPathSegment> before = {seg({100, 100}, {90, 90}, {120, 95}), seg({200, 100}, {180, 105}, {210, 90})};
        AIArtHandle path = selectedPath(before);
        const Vec press = cubicAt(before[0], before[1], 0.5);
        ASSERT_EQ(pressAndDrag(press, press + (c.to - Vec{150, 100}), 4), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        if (!c.changes) {
            EXPECT_TRUE(sameSegments(before, after)) << show(after);
            continue;
        }
        EXPECT_TRUE(halfEllipse(before, after, 0, 1, 1, c.ratio));
        EXPECT_EQ(field("currentValuesInfo"), percentText(c.ratio));
    }
}

// The step count is a signed 16-bit number: a drag of more steps is held at the last one rather
// than wrapping round to the other side.
TEST_F(SemiOvalizationTest, AStepCountBeyondSixteenBitsIsHeldAtTheLastStep)
{
    choose(kSemiOvalization);
    setStyle(Style::Snapped, "0.001");
    // Half a chord of 1000 makes a step of 0.01; a drag of 400 would be 40000 steps.
    const std::vector<AIPathSegment> before = {corner({100, 100}), corner({2100, 100})};
    AIArtHandle path = selectedPath(before);
    ASSERT_EQ(pressAndDrag({1100, 100}, {1100, 500}, 2), 0);
    EXPECT_TRUE(halfEllipse(before, td::segments(path), 0, 1, 1, 32767 * 0.00001));
}

// The fixed ratio's sign is taken relative to the path's winding, so one setting bulges to the
// same side of a shape drawn either way round; Shift turns it over. The side is the host's
// reading of the winding, so the test compares the two windings rather than naming a side.
TEST_F(SemiOvalizationTest, TheFixedSideFollowsThePathsWinding)
{
    const std::vector<Vec> square = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    struct Case {
        const char* name;
        bool reversed;
        ai::uint16 modifiers;
    };
    const Case cases[] = {
        {"counter-clockwise", false, 0},
        {"clockwise", true, 0},
        {"counter-clockwise with Shift", false, kShift},
        {"clockwise with Shift", true, kShift},
    };
    choose(kSemiOvalization);
    double side[4] = {};
    for (std::size_t k = 0; k < 4; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        td::open();
        setStyle(Style::Fixed, "20", "100");
        std::vector<AIPathSegment> before;
        for (Vec v : square)
            before.push_back(corner(v));
        if (c.reversed)
            std::reverse(before.begin(), before.end());
        AIArtHandle path = selectedPath(before, true);
        // The bottom edge: anchors 0 to 1 (segment 1) one way, 2 to 3 (segment 3) the other.
        const int a = c.reversed ? 2 : 0, b = a + 1;
        ASSERT_EQ(click({200, 100}, c.modifiers), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), 5u) << show(after);
        // The apex goes in at the segment's end anchor's index.
        side[k] = double(after[std::size_t(b)].p.v) - 100;
        // A semicircle: the ratio is ±1, + where the apex lies on the chord's left normal, which
        // points up while the chord runs right.
        const Vec chord = V(before[std::size_t(b)].p) - V(before[std::size_t(a)].p);
        const double sign = (chord.x > 0) == (side[k] > 0) ? 1 : -1;
        EXPECT_TRUE(halfEllipse(before, after, a, b, b, sign));
        EXPECT_NEAR(std::fabs(side[k]), 100, kCoordTolerance) << "the apex stands half the chord off it";
    }
    EXPECT_EQ(side[0] > 0, side[1] > 0) << "both windings bulge to the same side";
    EXPECT_NE(side[0] > 0, side[2] > 0) << "Shift turns the bulge over";
    EXPECT_EQ(side[2] > 0, side[3] > 0);
}

// However many steps a drag takes, the path shows one half ellipse for the last cursor point.
TEST_F(SemiOvalizationTest, EveryDragStepStartsFromTheMouseDownState)
{
    choose(kSemiOvalization);
    const std::vector<AIPathSegment> before = {corner({100, 100}), corner({200, 100}), corner({200, 250})};
    AIArtHandle path = selectedPath(before);
    ASSERT_EQ(mouseDown({150, 100}), 0);
    EXPECT_TRUE(halfEllipse(before, td::segments(path), 0, 1, 1, 0)) << "the press itself gives a ratio of 0";
    for (double y : {110.0, 140.0, 80.0, 125.0})
        ASSERT_EQ(drag({150, y}), 0);
    ASSERT_EQ(mouseUp({150, 125}), 0);
    EXPECT_TRUE(halfEllipse(before, td::segments(path), 0, 1, 1, 0.5));
    EXPECT_EQ(field("currentValuesInfo"), percentText(0.5));
}

// The last text the annotator drew, "" when it drew none since `from` draw calls.
std::string lastReadout(std::size_t from)
{
    const auto& calls = khost::annotator::drawCalls();
    std::string text;
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i].kind == khost::annotator::DrawCall::Kind::AlignedText)
            text = calls[i].text;
    return text;
}

// Semi Ovalization alone of the four shows its ratio beside the cursor while it drags.
TEST_F(SemiOvalizationTest, OnlySemiOvalizationShowsAReadout)
{
    struct Case {
        const char* tool;
        bool readout;
    };
    for (const Case& c : {Case{kSemiOvalization, true}, Case{kStraightener, false}, Case{kConvertToArc, false},
                          Case{kParallelogram, false}}) {
        SCOPED_TRACE(c.tool);
        choose(c.tool);
        td::open();
        selectedPath({corner({100, 100}), corner({200, 100})});
        const std::size_t from = khost::annotator::drawCalls().size();
        ASSERT_EQ(mouseDown({150, 100}), 0);
        ASSERT_EQ(drag({150, 130}), 0);
        EXPECT_EQ(khost::annotator::active(0), c.readout);
        EXPECT_EQ(lastReadout(from), c.readout ? percentText(0.6) : "");
        ASSERT_EQ(mouseUp({150, 130}), 0);
        EXPECT_FALSE(khost::annotator::active(0)) << "the mouse-up switches it off";
    }
}

// The closing segment's apex goes in before anchor 0, between the last anchor and the first.
TEST_F(SemiOvalizationTest, TheClosingSegmentTakesItsApexAtTheStart)
{
    choose(kSemiOvalization);
    const std::vector<AIPathSegment> before = {corner({300, 100}), corner({300, 300}), corner({100, 300}),
                                               corner({100, 100})};
    AIArtHandle path = selectedPath(before, true);
    ASSERT_EQ(pressAndDrag({200, 100}, {200, 80}, 2), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    ASSERT_EQ(after.size(), 5u) << show(after);
    EXPECT_TRUE(near(after[0].p, {200, 80})) << show(after);
    EXPECT_TRUE(near(after[1].p, {300, 100})) << show(after);
}

TEST_F(SemiOvalizationTest, ThePanelClampsItsPercentages)
{
    struct Case {
        const char* name;
        const char* outlet;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"a step below 0", "snapHRaitio", "-5", "0"},
        {"a step above its limit", "snapHRaitio", "4000.5", "4000"},
        {"a step within", "snapHRaitio", "12.3456", "12.346"},
        {"a ratio below its limit", "fixedHRaitio", "-5000", "-4000"},
        {"a ratio above its limit", "fixedHRaitio", "1e9", "4000"},
        {"a negative ratio within", "fixedHRaitio", "-75", "-75"},
    };
    choose(kSemiOvalization);
    EXPECT_EQ(field("snapHRaitio"), "20");
    EXPECT_EQ(field("fixedHRaitio"), "100");
    EXPECT_EQ(field("currentValuesInfo"), percentText(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(khost::typeIntoField(target(c.outlet), c.typed), "");
        EXPECT_EQ(field(c.outlet), c.shown);
    }
}

// The clamped values are the record's: a press in the fixed style with a ratio typed beyond the
// limit stands at the limit.
TEST_F(SemiOvalizationTest, APressUsesTheClampedRatio)
{
    choose(kSemiOvalization);
    setStyle(Style::Fixed, "20", "-9000");
    const std::vector<AIPathSegment> before = {corner({100, 100}), corner({200, 100})};
    AIArtHandle path = selectedPath(before);
    ASSERT_EQ(click({150, 100}), 0);
    EXPECT_TRUE(halfEllipse(before, td::segments(path), 0, 1, 1, -40));
    EXPECT_EQ(field("currentValuesInfo"), percentText(-40));
}

} // namespace
} // namespace ovtest
