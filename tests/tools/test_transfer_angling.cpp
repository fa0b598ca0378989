// Segment and Path Angling and Resizing through the bundle in the host: a press on a segment
// turns or scales it (or all selected art) about its anchor nearer the click to the panel's
// direction or length; the path tools also take the line between a pressed anchor and the anchor
// the drag reaches; Shift+Option measures into the panel instead and edits nothing.
#include "test_transfer_fixture.h"

#include <sstream>

namespace transfertest {
namespace {

// A straight segment from (100, 100) to (300, 100) whose handles lie along it, then a third
// anchor: the segment is clicked near its start at (120, 100) and near its end at (280, 100).
const std::vector<AIPathSegment> kBent = {seg({100, 100}, {100, 100}, {150, 100}),
                                          seg({300, 100}, {250, 100}, {350, 100}), corner({400, 200})};
// Twenty points from one anchor and 180 from the other, so which anchor is nearer is never in
// question. The first test also compares its click with kNearStart to choose the base.
const C kNearStart{120, 100}, kNearEnd{280, 100};

// z turned by `rot` and scaled by `scale` about `base`.
C about(C base, C z, double rot, double scale) { return base + (z - base) * std::polar(scale, rot); }

// The anchor and both handles go through the same turn and scale, so the curve keeps its shape
// around that anchor. The corner flag is passed on unchanged, and a caller that expects a corner
// must set it itself.
AIPathSegment moved(const AIPathSegment& s, C base, double rot, double scale)
{
    return {P(about(base, Z(s.p), rot, scale)), P(about(base, Z(s.in), rot, scale)),
            P(about(base, Z(s.out), rot, scale)), s.corner};
}

// Seventeen significant digits let a double survive the trip through text, where the stream's
// default of six would round it. Whole values still print short, 90 as "90".
std::string number(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// An ASSERT in these void helpers leaves the helper, not the test that called it, so after a
// failed entry the test runs on with the old panel value.
class AnglingTest : public TransferTest {
protected:
    void setDirection(double degrees) { ASSERT_EQ(type("direction", number(degrees)), ""); }
    void setLength(double points) { ASSERT_EQ(type("length", number(points) + " pt"), ""); }
};

TEST_F(AnglingTest, ASegmentTurnsOrScalesAboutItsAnchorNearerTheClick)
{
    struct Case {
        const char* name;
        const char* tool;
        double value; // degrees or points
        C click;
        double rot, scale; // what the clicked segment undergoes about its base
    };
    // The direction is measured from the base anchor towards the other one. Near the left end the
    // segment starts at 0 degrees, so 90 is a turn of +90; near the right end it starts at 180, so
    // the same 90 is a turn of -90. Lengths are divided by the 200 point chord: 50 gives 0.25 and
    // 400 gives 2.
    const Case cases[] = {
        {"angled to 90 degrees near the left end", kAbsRotateSeg, 90, kNearStart, 90 * kDeg, 1},
        {"angled to 90 degrees near the right end", kAbsRotateSeg, 90, kNearEnd, -90 * kDeg, 1},
        {"angled to -30 degrees near the left end", kAbsRotateSeg, -30, kNearStart, -30 * kDeg, 1},
        {"resized to 50 near the left end", kAbsResizeSeg, 50, kNearStart, 0, 0.25},
        {"resized to 50 near the right end", kAbsResizeSeg, 50, kNearEnd, 0, 0.25},
        {"resized to -50: flipped through the base", kAbsResizeSeg, -50, kNearStart, 0, -0.25},
        {"resized to 400", kAbsResizeSeg, 400, kNearEnd, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(c.tool);
        // This compares pointers, not text, so a row has to hold the kAbsRotateSeg constant itself
        // rather than another string with the same letters.
        if (c.tool == kAbsRotateSeg)
            setDirection(c.value);
        else
            setLength(c.value);
        const AIArtHandle path = this->path(kBent);
        const std::vector<ai::int16> states = td::states(path);
        ASSERT_EQ(click(c.click), 0);
        // The comparison is exact: a new row with any click point other than kNearStart is taken
        // as a click near the end.
        const bool baseIsStart = c.click == kNearStart;
        const C base = Z(kBent[baseIsStart ? 0 : 1].p);
        std::vector<AIPathSegment> expected = kBent;
        AIPathSegment& other = expected[baseIsStart ? 1 : 0];
        // The far anchor carries both its handles along, even the one outside the segment. Angled
        // to 90 degrees from the left, (300, 100) goes to (100, 300) and its out-handle from (350,
        // 100) to (100, 350).
        other = moved(other, base, c.rot, c.scale);
        // The base anchor stays put and just its handle facing the segment follows, here (150,
        // 100) to (100, 150). Its other handle no longer has to line up, which is why both anchors
        // are expected as corners.
        AIRealPoint& handle = baseIsStart ? expected[0].out : expected[1].in;
        handle = P(about(base, Z(handle), c.rot, c.scale));
        expected[0].corner = expected[1].corner = true;
        EXPECT_TRUE(sameShape(expected, td::segments(path)));
        EXPECT_EQ(td::states(path), states) << "the selection changed";
    }
}

TEST_F(AnglingTest, ASegmentWhoseAnchorsCoincideIsNotResized)
{
    choose(kAbsResizeSeg);
    // The click at (500, 537.5) is the loop's point at t = 0.5: y is (500 + 3 * 550 + 3 * 550 +
    // 500) / 8. The segment is therefore really hit, but its chord is 0 and no factor can bring
    // that to a length.
    const AIArtHandle loop = path({seg({500, 500}, {500, 500}, {550, 550}), seg({500, 500}, {450, 550}, {500, 500}),
                                   corner({600, 400})});
    const std::vector<AIPathSegment> before = td::segments(loop);
    EXPECT_EQ(click({500, 537.5}), 0);
    EXPECT_TRUE(sameShape(before, td::segments(loop)));
}

TEST_F(AnglingTest, ShiftOptionMeasuresIntoThePanelAndEditsNothing)
{
    struct Case {
        const char* name;
        const char* tool;
        C down, up;
        const char* outlet;
        const char* shown;
    };
    // A diagonal segment from (100, 100) to (200, 200), and a lone anchor at (400, 100). The host
    // formats single-precision reals to six significant digits.
    const char* const diagonal = kSinglePrecision ? "141.421 pt" : "141.4214 pt";
    // Between two anchors the direction runs from the pressed one to the released one: (200, 200)
    // to (400, 100) is atan2(-100, 200), or -26.565 degrees. With these modifiers the segment
    // tools accept an anchor pair too, which they ignore in a plain drag.
    const Case cases[] = {
        {"a segment's direction from its start", kAbsRotateSeg, {120, 120}, {120, 120}, "direction", "45"},
        {"a segment's direction from its end", kAbsRotateSeg, {180, 180}, {180, 180}, "direction", "-135"},
        {"a segment's chord", kAbsResizeSeg, {180, 180}, {180, 180}, "length", diagonal},
        {"the direction between two anchors", kAbsRotateSeg, {200, 200}, {400, 100}, "direction", "-26.565"},
        {"the distance between two anchors", kAbsResizeSeg, {100, 100}, {400, 100}, "length", "300 pt"},
        {"a path tool: the direction between two anchors", kAbsRotatePaths, {400, 100}, {100, 100}, "direction",
         "180"},
        {"a path tool: a segment's chord", kAbsResizePaths, {120, 120}, {150, 150}, "length", diagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(c.tool);
        // Both lines are unselected, so measuring needs no selection, while an edit does.
        line({{100, 100}, {200, 200}}, false, false);
        line({{400, 100}, {400, 300}}, false, false);
        const std::string before = td::describe();
        ASSERT_EQ(mouseDown(c.down, kPick), 0);
        ASSERT_EQ(drag(c.up, kPick), 0);
        ASSERT_EQ(mouseUp(c.up, kPick), 0);
        EXPECT_EQ(field(c.outlet), c.shown);
        EXPECT_EQ(td::describe(), before);
    }
}

TEST_F(AnglingTest, PathAnglingTurnsTheSelectionUntilTheTwoAnchorsLineHasTheDirection)
{
    choose(kAbsRotatePaths);
    setDirection(90);
    const AIArtHandle first = line({{100, 100}, {200, 100}, {200, 150}});
    const AIArtHandle second = line({{300, 200}, {350, 260}}, true);
    const AIArtHandle unselected = line({{500, 500}, {600, 600}}, false, false);
    const std::vector<AIPathSegment> a = td::segments(first), b = td::segments(second), u = td::segments(unselected);
    const C pivot{200, 100}, other{300, 200};
    // The line from pivot to other runs at 45 degrees, so reaching 90 takes a turn of 45. The two
    // anchors belong to different paths, and both paths turn about the pivot.
    const double rot = 90 * kDeg - std::arg(other - pivot);
    ASSERT_EQ(mouseDown(pivot), 0);
    ASSERT_EQ(drag({250, 180}), 0);
    EXPECT_TRUE(sameShape(a, td::segments(first))) << "off an anchor the drag shows no edit";
    // The release is one point off the anchor at (300, 200). The expected turn is still worked out
    // from the anchor, so using the cursor position instead would fail here.
    ASSERT_EQ(drag({300, 201}), 0);
    ASSERT_EQ(mouseUp({300, 201}), 0);
    auto turned = [&](std::vector<AIPathSegment> s) {
        for (AIPathSegment& x : s)
            x = moved(x, pivot, rot, 1);
        return s;
    };
    EXPECT_TRUE(sameShape(turned(a), td::segments(first)));
    EXPECT_TRUE(sameShape(turned(b), td::segments(second)));
    EXPECT_TRUE(sameShape(u, td::segments(unselected)));
}

TEST_F(AnglingTest, PathResizingScalesTheSelectionAboutTheSegmentsBase)
{
    choose(kAbsResizePaths);
    setLength(-25);
    const AIArtHandle first = path(kBent);
    const AIArtHandle second = line({{300, 300}, {350, 360}});
    const std::vector<AIPathSegment> a = td::segments(first), b = td::segments(second);
    ASSERT_EQ(click(kNearEnd), 0);
    const C base{300, 100};
    // The factor is -25 / 200 = -0.125, taken from the clicked segment's chord and applied to
    // every anchor and handle of both paths, including the third anchor that the segment tools
    // leave alone.
    auto scaled = [&](std::vector<AIPathSegment> s) {
        for (AIPathSegment& x : s)
            x = moved(x, base, 0, -0.125);
        return s;
    };
    EXPECT_TRUE(sameShape(scaled(a), td::segments(first)));
    EXPECT_TRUE(sameShape(scaled(b), td::segments(second)));
    // A single undo has to restore both paths, so the whole press must be one undo step.
    ASSERT_TRUE(td::undoCommand());
    EXPECT_TRUE(sameShape(a, td::segments(first)));
    EXPECT_TRUE(sameShape(b, td::segments(second)));
}

TEST_F(AnglingTest, PressesThatEditNothing)
{
    struct Case {
        const char* name;
        const char* tool;
        C down;
        std::vector<C> via;
        ai::uint16 modifiers;
    };
    // In the third row (400, 200) is an anchor of the same selected path, so it is the tool that
    // rules the edit out. In the last row (600, 600) is an anchor too, but of the unselected line,
    // so it cannot serve as the second anchor.
    const Case cases[] = {
        {"a segment of an unselected path", kAbsRotateSeg, {550, 550}, {}, 0},
        {"a drag with Shift+Option", kAbsResizeSeg, kNearStart, {{200, 100}, kNearEnd}, kPick},
        {"a segment tool's anchor press dragged onto another anchor", kAbsRotateSeg, {100, 100}, {{400, 200}}, 0},
        {"an anchor press dragged back onto itself", kAbsRotatePaths, {100, 100}, {{150, 140}, {100, 100}}, 0},
        {"an anchor press with nothing selected under the release", kAbsResizePaths, {100, 100}, {{600, 600}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(c.tool);
        path(kBent);
        line({{500, 500}, {600, 600}}, false, false);
        const std::string before = td::describe();
        EXPECT_EQ(press(c.down, c.via, c.modifiers), 0);
        EXPECT_EQ(td::describe(), before);
    }
}

} // namespace
} // namespace transfertest
