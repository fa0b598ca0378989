// Multi-Line through the bundle in the host: the first click, the constrained steps, Shift's
// moved anchor, the drag's undo-and-recompute, the attraction that closes the path, resuming from
// an end anchor, the end of a path in progress, undo of a press, refused presses and the panel.
#include "test_multi_fixture.h"

#include "khost/TestingAnnotator.h"

#include <sstream>

namespace multitest {
namespace {

class MultiLineTest : public MultiToolTest {
protected:
    void SetUp() override
    {
        MultiToolTest::SetUp();
        choose(kMultiLine);
    }
    // The panel's options as a user sets them.
    void options(int lengthMode, const char* snapLength, const char* fixedLength, bool snapAngle,
                 const char* snapDegrees)
    {
        cell("opeLength", lengthMode);
        type("snapLength", snapLength);
        type("fixedLength", fixedLength);
        if (checked("snapAngle_f") != snapAngle)
            clickControl("snapAngle_f");
        type("snapAngle", snapDegrees);
    }
};

const Vec kStart{200, 300};

TEST_F(MultiLineTest, AFirstClickStartsAPathOfOneCornerAnchorThatADragLeavesAlone)
{
    ASSERT_EQ(press(kStart, {{260, 330}, {300, 360}}), 0);
    AIArtHandle path = topArt();
    ASSERT_NE(path, nullptr);
    const auto s = segs(path);
    ASSERT_EQ(s.size(), 1u) << show(s);
    EXPECT_TRUE(near(V(s[0].p), kStart));
    EXPECT_TRUE(near(V(s[0].in), kStart) && near(V(s[0].out), kStart) && s[0].corner) << show(s);
    EXPECT_NE(td::attr(path) & kArtSelected, 0);
    EXPECT_FALSE(closed(path));
}

// The second click's step from the first anchor, for each way of constraining it: the new
// anchor lies at the expected length and direction, the readout says so.
TEST_F(MultiLineTest, TheStepFollowsTheLengthModeAndTheDirectionSnap)
{
    struct Case {
        const char* name;
        int mode;
        const char* snapLength;
        const char* fixedLength;
        bool snapAngle;
        const char* snapDegrees;
        double clickLength, clickDegrees;
        ai::uint16 modifiers;
        double length, degrees; // of the step made
    };
    const Case cases[] = {
        {"free", 0, "50", "100", false, "15", 73.5, 33, 0, 73.5, 33},
        {"a short step snaps up to one snap step", 1, "50", "100", false, "15", 30, 10, 0, 50, 10},
        {"80 rounds to 100 with a step of 50", 1, "50", "100", false, "15", 80, 10, 0, 100, 10},
        {"75 rounds half away from zero", 1, "50", "100", false, "15", 75, 0, 0, 100, 0},
        {"a snap step below 1 leaves the length free", 1, "0.5", "100", false, "15", 30.3, 10, 0, 30.3, 10},
        {"fixed", 2, "50", "120", false, "15", 30, -70, 0, 120, -70},
        {"22 degrees snaps to 15", 0, "50", "100", true, "15", 90, 22, 0, 90, 15},
        {"23 degrees snaps to 30", 0, "50", "100", true, "15", 90, 23, 0, 90, 30},
        {"5 degrees snaps to 0, not one step", 0, "50", "100", true, "15", 90, 5, 0, 90, 0},
        {"a snap step below 0.999 degree leaves the direction free", 0, "50", "100", true, "0.5", 90, 22.3, 0, 90,
         22.3},
        {"both constraints together", 1, "50", "100", true, "45", 130, 50, 0, 150, 45},
        {"Command ignores both", 1, "50", "100", true, "45", 130, 50, kCommand, 130, 50},
        {"a quotient past 16 bits is held at the largest", 1, "1", "100", false, "15", 40000, 0, 0, 32767, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options(c.mode, c.snapLength, c.fixedLength, c.snapAngle, c.snapDegrees);
        const Vec start{200 + 10 * double(&c - cases), 200};
        ASSERT_EQ(click(start), 0);
        AIArtHandle path = topArt();
        ASSERT_EQ(click(start + polar(c.clickLength, c.clickDegrees * kDeg), c.modifiers), 0);
        const auto s = segs(path);
        ASSERT_EQ(s.size(), 2u) << show(s);
        const Vec expected = start + polar(c.length, c.degrees * kDeg);
        EXPECT_TRUE(near(V(s[1].p), expected, 1e-3)) << show(s);
        EXPECT_TRUE(s[0].corner && s[1].corner && near(V(s[0].out), V(s[0].p)) && near(V(s[1].in), V(s[1].p)))
            << show(s);
        char angle[32];
        std::snprintf(angle, sizeof angle, "%.3f", c.degrees);
        std::ostringstream length;
        length << c.length << " pt,  " << angle << " \xC2\xB0";
        EXPECT_EQ(field("currentValuesInfo"), length.str());
        td::open(); // each case on a clean drawing, clear of the last one's anchors
    }
}

TEST_F(MultiLineTest, ShiftMovesTheLastAnchorMeasuredFromTheOneBeforeIt)
{
    options(2, "50", "100", false, "15");
    // One anchor: Shift moves it by the fixed step.
    ASSERT_EQ(click(kStart), 0);
    AIArtHandle path = topArt();
    ASSERT_EQ(click(kStart + Vec{10, 0}, kShift), 0);
    auto s = segs(path);
    ASSERT_EQ(s.size(), 1u) << show(s);
    EXPECT_TRUE(near(V(s[0].p), kStart + Vec{100, 0}, 1e-3)) << show(s);
    // Two anchors and more: the last one moves, one step from the anchor before it.
    const Vec first = V(s[0].p);
    ASSERT_EQ(click(first + Vec{0, 40}), 0);
    ASSERT_EQ(click(first + Vec{-30, 30}, kShift), 0);
    s = segs(path);
    ASSERT_EQ(s.size(), 2u) << show(s);
    EXPECT_TRUE(near(V(s[0].p), first)) << show(s);
    EXPECT_TRUE(near(V(s[1].p), first + polar(100, 135 * kDeg), 1e-3)) << show(s);
}

// Every drag step takes the document back to the mouse-down state and makes the step anew: after
// many steps the path has one new anchor, at the last cursor.
TEST_F(MultiLineTest, DragStepsRecomputeFromTheMouseDownState)
{
    ASSERT_EQ(clicks({kStart, kStart + Vec{100, 0}}), 0);
    AIArtHandle path = topArt();
    const auto before = segs(path);
    std::vector<Vec> steps;
    for (int i = 1; i <= 12; ++i)
        steps.push_back(kStart + Vec{100 + 5.0 * i, 7.0 * i});
    ASSERT_EQ(press(kStart + Vec{100, 50}, steps), 0);
    // The readout beside the cursor showed the last step while dragging.
    std::string drawn;
    for (const auto& call : khost::annotator::drawCalls())
        if (call.kind == khost::annotator::DrawCall::Kind::AlignedText)
            drawn = call.text;
    EXPECT_EQ(drawn, field("currentValuesInfo"));
    EXPECT_NE(drawn.find(" pt,  "), std::string::npos) << drawn;
    const auto after = segs(path);
    ASSERT_EQ(after.size(), before.size() + 1) << show(after);
    EXPECT_TRUE(near(V(after.back().p), steps.back())) << show(after);
    for (std::size_t i = 0; i + 1 < before.size(); ++i)
        EXPECT_TRUE(sameSegments({before[i]}, {after[i]})) << show(after);
}

TEST_F(MultiLineTest, DraggingOntoTheFirstAnchorAttractsAndTheMouseUpCloses)
{
    struct Case {
        const char* name;
        bool snapAngle;
        ai::uint16 modifiers;
        bool closes;
    };
    const Case cases[] = {
        {"free: attraction on", false, 0, true},
        {"direction snapped: attraction off", true, 0, false},
        {"direction snapped with Command: attraction on", true, kCommand, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options(0, "50", "100", c.snapAngle, "7");
        const Vec a = kStart + Vec{0, 100 * double(&c - cases)};
        ASSERT_EQ(clicks({a, a + Vec{120, 0}, a + Vec{120, 80}}), 0);
        AIArtHandle path = topArt();
        // 2 points off the first anchor, within the hit tolerance.
        ASSERT_EQ(press(a + Vec{60, 40}, {a + Vec{20, 20}, a + Vec{2, 1.5}}, c.modifiers, c.modifiers), 0);
        const auto s = segs(path);
        EXPECT_EQ(closed(path), c.closes) << show(s);
        if (c.closes) {
            ASSERT_EQ(s.size(), 3u) << show(s);
            EXPECT_TRUE(near(V(s[0].p), a)) << show(s);
        } else {
            EXPECT_EQ(s.size(), 4u) << show(s);
        }
        td::open();
    }
}

TEST_F(MultiLineTest, PressingAnEndAnchorOfASelectedOpenPathContinuesIt)
{
    struct Case {
        const char* name;
        int pressed;   // anchor index
        bool reversed; // the path runs backwards after the press
    };
    const Case cases[] = {{"the last anchor", 2, false}, {"the first anchor", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double y = 100 + 200 * double(&c - cases);
        const std::vector<Vec> anchors{{100, y}, {200, y}, {200, y + 100}};
        AIArtHandle path = selectedPath(anchors);
        const Vec end = anchors[std::size_t(c.pressed)];
        const Vec to = end + Vec{-40, -60};
        ASSERT_EQ(press(end, {end + Vec{-10, -10}, to}), 0);
        auto s = segs(path);
        ASSERT_EQ(s.size(), 4u) << show(s);
        std::vector<Vec> expected = anchors;
        if (c.reversed)
            expected = {anchors[2], anchors[1], anchors[0]};
        expected.push_back(to);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(near(V(s[i].p), expected[i])) << i << "\n" << show(s);
        // The next click goes on from the new end.
        ASSERT_EQ(click(to + Vec{0, -30}), 0);
        s = segs(path);
        ASSERT_EQ(s.size(), 5u) << show(s);
        EXPECT_TRUE(near(V(s[4].p), to + Vec{0, -30})) << show(s);
        td::open();
    }
}

TEST_F(MultiLineTest, ADeselectedOrClosedPathEndsThePathInProgress)
{
    ASSERT_EQ(clicks({kStart, kStart + Vec{100, 0}}), 0);
    AIArtHandle first = topArt();
    deselectAll();
    ASSERT_EQ(click(kStart + Vec{0, 100}), 0);
    AIArtHandle second = topArt();
    EXPECT_NE(second, first);
    EXPECT_EQ(segs(first).size(), 2u);
    EXPECT_EQ(segs(second).size(), 1u);

    // A closed path in progress is done with too: the next click starts another.
    ASSERT_EQ(clicks({kStart + Vec{100, 100}, kStart + Vec{100, 200}}), 0);
    ASSERT_EQ(press(kStart + Vec{50, 150}, {kStart + Vec{0, 101}}), 0);
    ASSERT_TRUE(closed(second)) << show(segs(second));
    ASSERT_EQ(click(kStart + Vec{300, 0}), 0);
    EXPECT_NE(topArt(), second);
    EXPECT_EQ(segs(topArt()).size(), 1u);
}

TEST_F(MultiLineTest, UndoOfAPressRestoresThePath)
{
    ASSERT_EQ(clicks({kStart, kStart + Vec{100, 0}}), 0);
    AIArtHandle path = topArt();
    const auto before = segs(path);
    ASSERT_EQ(press(kStart + Vec{100, 60}, {kStart + Vec{130, 80}}), 0);
    ASSERT_EQ(segs(path).size(), 3u);
    ASSERT_TRUE(td::undoCommand());
    EXPECT_TRUE(sameSegments(segs(path), before)) << show(segs(path));

    // Undoing the clicks down to the first takes the path away; the next click starts a new one.
    ASSERT_TRUE(td::undoCommand());
    ASSERT_TRUE(td::undoCommand());
    EXPECT_TRUE(layerArt().empty());
    ASSERT_EQ(click(kStart + Vec{0, 80}), 0);
    ASSERT_EQ(layerArt().size(), 1u);
    EXPECT_EQ(segs(topArt()).size(), 1u);
}

// A press on a selected object that is not a path changes nothing; the path of a fully selected
// type-on-a-path object is refused with 'fLtP'.
TEST_F(MultiLineTest, PressesOnSelectedArtThatIsNoPlainPathAreRefused)
{
    struct Case {
        const char* name;
        bool typeOnPath;
        AIErr answer;
    };
    const Case cases[] = {{"placed art", false, 0}, {"a fully selected type-on-a-path object", true, 'fLtP'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        AIArtHandle art = c.typeOnPath ? td::addTypeOnPath("abc", {P({100, 500}), P({300, 500})})
                                       : td::addPlaced(7, AIRealRect{50, 550, 350, 450});
        td::setAttr(art, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
        const std::string before = td::describe();
        EXPECT_EQ(click({100, 500}), c.answer);
        EXPECT_EQ(td::describe(), before);
    }
}

TEST_F(MultiLineTest, PanelSettersClampAndShowTheirValues)
{
    struct Case {
        const char* name;
        const char* outlet;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"snap length below 0", "snapLength", "-3", "0 pt"},
        {"snap length above 4000", "snapLength", "4000.5", "4000 pt"},
        {"snap length in inches", "snapLength", "1 in", "72 pt"},
        {"snap length that is no length keeps the last", "snapLength", "abc", "72 pt"},
        {"fixed length above 16383", "fixedLength", "20000", "16383 pt"},
        {"fixed length below 0", "fixedLength", "-1", "0 pt"},
        {"snap angle below 0", "snapAngle", "-5", "0"},
        {"snap angle above 360", "snapAngle", "400", "360"},
        {"snap angle inside", "snapAngle", "22.5", "22.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(c.outlet, c.typed);
        EXPECT_EQ(field(c.outlet), c.shown);
    }
}

} // namespace
} // namespace multitest
