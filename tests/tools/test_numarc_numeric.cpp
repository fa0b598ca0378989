// Numeric Edit through the bundle in the host: a click sets the named handle from the panel's
// values (each only while its checkbox is on), a segment click names the handle at the nearer
// end, anchors and cleared checkboxes change nothing, Shift+Option picks a handle's values into
// the panel, and undo of a press gives the path back.
#include "test_numarc_fixture.h"

#include <cstdlib>

namespace numarc {
namespace {

// A selected open curve: anchor 0 (out handle up and right), anchor 1 smooth, anchor 2 (in
// handle up and left). Handles lie 10 points or more off the curve, well outside the hit
// tolerance of 3 points.
const std::vector<AIPathSegment> kCurve = {
    seg({100, 100}, {100, 100}, {140, 160}, true),
    seg({300, 100}, {250, 170}, {360, 16}),
    seg({500, 100}, {460, 160}, {500, 100}, true),
};

enum class Handle { None, In, Out };
struct Named {
    int anchor = -1;
    Handle handle = Handle::None;
};

AIRealPoint& handleOf(AIPathSegment& s, Handle h) { return h == Handle::In ? s.in : s.out; }

double numberIn(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

class NumericEditTest : public NumArcTest {
protected:
    void SetUp() override
    {
        NumArcTest::SetUp();
        choose(kNumericEdit);
    }
    // The panel's values as a user sets them.
    void setPanel(bool lenOn, const char* length, bool dirOn, const char* direction)
    {
        setCheckbox("len_f", lenOn);
        setCheckbox("dir_f", dirOn);
        typeInto("length", length);
        typeInto("direction", direction);
    }
};

TEST_F(NumericEditTest, AClickSetsTheNamedHandleFromTheEnabledValues)
{
    struct Case {
        const char* name;
        bool lenOn;
        const char* length;
        double lengthPoints;
        bool dirOn;
        const char* direction;
        double degrees;
        Vec click;
        Named edits; // the handle that must change, or none
    };
    const Vec onFirstSegmentEarly = cubicAt(kCurve[0], kCurve[1], 0.3);
    const Vec onFirstSegmentLate = cubicAt(kCurve[0], kCurve[1], 0.7);
    const Case cases[] = {
        {"the defaults retract an out handle onto its anchor", true, "0", 0, true, "0", 0, {140, 160}, {0, Handle::Out}},
        {"direction only turns an in handle, keeping its length", false, "10", 0, true, "90", 90, {250, 170},
         {1, Handle::In}},
        {"length only stretches an out handle, keeping its direction", true, "30", 30, false, "0", 0, {360, 16},
         {1, Handle::Out}},
        {"both values on an in handle", true, "50", 50, true, "-135", -135, {460, 160}, {2, Handle::In}},
        {"a segment before its middle names its start's out handle", true, "20", 20, true, "45", 45,
         onFirstSegmentEarly, {0, Handle::Out}},
        {"a segment past its middle names its end's in handle", true, "20", 20, true, "45", 45, onFirstSegmentLate,
         {1, Handle::In}},
        {"an anchor names no handle", true, "20", 20, true, "45", 45, {300, 100}, {}},
        {"both checkboxes off change nothing", false, "20", 20, false, "45", 45, {250, 170}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kNumericEdit);
        setPanel(c.lenOn, c.length, c.dirOn, c.direction);
        AIArtHandle path = selectedSegments(kCurve);
        ASSERT_EQ(click(c.click), 0);

        std::vector<AIPathSegment> expected = kCurve;
        if (c.edits.handle != Handle::None) {
            AIPathSegment& s = expected[std::size_t(c.edits.anchor)];
            const Vec arm = V(handleOf(s, c.edits.handle)) - V(s.p);
            const double length = c.lenOn ? c.lengthPoints : norm(arm);
            const double direction = c.dirOn ? c.degrees * kDeg : std::atan2(arm.y, arm.x);
            handleOf(s, c.edits.handle) = P(V(s.p) + polar(length, direction));
            s.corner = true;
        }
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), expected.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(norm(V(after[i].in) - V(expected[i].in)), 0, kCoordTolerance) << show(after);
            EXPECT_NEAR(norm(V(after[i].out) - V(expected[i].out)), 0, kCoordTolerance) << show(after);
            EXPECT_TRUE(rftest::sameSegments({AIPathSegment{after[i].p, after[i].p, after[i].p, after[i].corner}},
                                             {AIPathSegment{expected[i].p, expected[i].p, expected[i].p,
                                                            expected[i].corner}}))
                << "anchors stay, only the edited one becomes a corner:\n" << show(after);
        }
    }
}

TEST_F(NumericEditTest, TheClosingSegmentNamesTheLastAndTheFirstAnchorsHandles)
{
    const std::vector<AIPathSegment> triangle = {
        seg({100, 100}, {130, 60}, {100, 100}, true),
        seg({300, 100}, {300, 100}, {300, 100}, true),
        seg({200, 300}, {200, 300}, {150, 260}, true),
    };
    struct Case {
        const char* name;
        double t;
        int anchor;
        Handle handle;
    };
    const Case cases[] = {
        {"before the middle: the last anchor's out handle", 0.3, 2, Handle::Out},
        {"past the middle: the first anchor's in handle", 0.7, 0, Handle::In},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kNumericEdit);
        AIArtHandle path = selectedSegments(triangle, true);
        ASSERT_EQ(click(cubicAt(triangle[2], triangle[0], c.t)), 0);
        // The defaults retract the named handle; every other handle stays where it was.
        std::vector<AIPathSegment> expected = triangle;
        AIPathSegment& edited = expected[std::size_t(c.anchor)];
        handleOf(edited, c.handle) = edited.p;
        EXPECT_TRUE(rftest::sameSegments(td::segments(path), expected)) << show(td::segments(path));
    }
}

// The edit is the mouse-down's: drag steps add nothing, the mouse-up leaves every anchor selected
// with both handles, and undo takes the press back.
TEST_F(NumericEditTest, DragsEditNothingAndUndoGivesThePathBack)
{
    AIArtHandle path = selectedSegments(kCurve);
    const std::string before = td::describe(path);
    ASSERT_EQ(pressAndDrag({250, 170}, {420, 300}, 4), 0);
    std::vector<AIPathSegment> expected = kCurve;
    expected[1].in = expected[1].p;
    expected[1].corner = true;
    EXPECT_TRUE(rftest::sameSegments(td::segments(path), expected)) << show(td::segments(path));
    for (ai::int16 state : td::states(path))
        EXPECT_EQ(state, 4) << "every anchor with both handles";
    ASSERT_TRUE(td::undoCommand());
    EXPECT_EQ(td::describe(path), before);
}

TEST_F(NumericEditTest, ShiftOptionPicksAHandlesLengthAndDirectionIntoThePanel)
{
    AIArtHandle curve = selectedSegments(kCurve);
    // Unselected: its handles are not hit, its segment is.
    AIArtHandle plain = td::addPathSegments({seg({100, 400}, {100, 400}, {160, 460}, true),
                                             seg({300, 400}, {300, 400}, {300, 400}, true)});
    struct Case {
        const char* name;
        Vec at;
        bool picks;
        Vec arm; // the handle minus its anchor
    };
    const Case cases[] = {
        {"an in handle", {250, 170}, true, {-50, 70}},
        {"an anchor picks nothing", {300, 100}, false, {}},
        {"empty canvas picks nothing", {580, 700}, false, {}},
        {"a segment of an unselected path, before its middle", V(P(cubicAt(td::segments(plain)[0],
                                                                          td::segments(plain)[1], 0.2))),
         true, {60, 60}},
        {"a handle on its anchor gives 0 and 0", V(P(cubicAt(td::segments(plain)[0], td::segments(plain)[1], 0.9))),
         true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto("length", "7");
        typeInto("direction", "-12");
        const std::size_t notices = toolNotices();
        ASSERT_EQ(click(c.at, kPick), 0);
        EXPECT_EQ(toolNotices(), notices + (c.picks ? 1 : 0)) << "a pick tells the panel";
        const double length = c.picks ? norm(c.arm) : 7;
        const double degrees = c.picks ? std::atan2(c.arm.y, c.arm.x) / kDeg : -12;
        EXPECT_NEAR(numberIn(field("length")), length, 5e-5) << field("length");
        EXPECT_NEAR(numberIn(field("direction")), degrees, 5e-4) << field("direction");
    }
    EXPECT_TRUE(rftest::sameSegments(td::segments(curve), kCurve)) << "a pick edits nothing";

    // The picked values are the record's, unrounded: applied to another handle they copy the first.
    ASSERT_EQ(click({250, 170}, kPick), 0);
    ASSERT_EQ(click({460, 160}), 0);
    const std::vector<AIPathSegment> after = td::segments(curve);
    EXPECT_NEAR(norm((V(after[2].in) - V(after[2].p)) - Vec{-50, 70}), 0, 1e-3) << show(after);
}

} // namespace
} // namespace numarc
