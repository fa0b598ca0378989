// The option panels of Numeric Edit and Arc Edit through the bundle in the host and the scripted
// user: Numeric Edit's length and direction clamped and shown again, the slider and the two
// mirror buttons, and the values a click then applies; Arc Edit's selection pop-up and the
// selection a press leaves.
#include "test_numarc_fixture.h"

#include <cstdlib>

namespace numarc {
namespace {

namespace t = appkit::testing;

double sliderValue()
{
    NSSlider* slider = appkit::cast<NSSlider>(khost::panelControl(target("directionSlider")));
    return slider ? slider->doubleValue() : -1e9;
}

bool checked(const char* outlet)
{
    NSButton* box = appkit::cast<NSButton>(khost::panelControl(target(outlet)));
    return box && box->state() == NSOnState;
}

// A selected open path with a handle to set: anchor 0's out handle, 60 points up and right.
const std::vector<AIPathSegment> kLine = {seg({100, 100}, {100, 100}, {160, 160}, true),
                                          seg({300, 100}, {300, 100}, {300, 100}, true)};
const Vec kOutHandle{160, 160};

class NumericPanelTest : public NumArcTest {
protected:
    void SetUp() override
    {
        NumArcTest::SetUp();
        choose(kNumericEdit);
    }
    // The handle the panel's values make of anchor 0's out handle, minus the anchor.
    Vec appliedArm()
    {
        td::open();
        choose(kNumericEdit);
        AIArtHandle path = selectedSegments(kLine);
        EXPECT_EQ(click(kOutHandle), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        return V(after[0].out) - V(after[0].p);
    }
};

TEST_F(NumericPanelTest, ThePanelShowsTheDefaults)
{
    khost::PanelInfo panel;
    ASSERT_TRUE(khost::panelInfo(rftest::kToolPanelID, &panel));
    EXPECT_EQ(panel.title, kNumericEdit);
    EXPECT_TRUE(checked("len_f"));
    EXPECT_TRUE(checked("dir_f"));
    EXPECT_EQ(field("length"), "0 pt");
    EXPECT_EQ(field("direction"), "0");
    EXPECT_EQ(sliderValue(), -90);
    EXPECT_EQ(field("currentValuesInfo"), "") << "no readout";
}

TEST_F(NumericPanelTest, TypedValuesAreClampedShownAgainAndApplied)
{
    struct Case {
        const char* name;
        const char* outlet;
        const char* typed;
        const char* shown;
        double slider; // for the direction; NAN for the length
    };
    const Case cases[] = {
        {"a length below 0", "length", "-5", "0 pt", NAN},
        {"a length in inches", "length", "2 in", "144 pt", NAN},
        {"a length above its limit", "length", "4000.5 pt", "4000 pt", NAN},
        {"a length that is no length keeps the last", "length", "far", "4000 pt", NAN},
        {"a direction above 180", "direction", "200", "180", 90},
        {"a direction below -180", "direction", "-725", "-180", 90},
        {"a direction with more decimals than shown", "direction", "12.34567", "12.346", -102.34567},
        {"a direction whose slider value wraps", "direction", "100", "100", 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(c.outlet, c.typed);
        EXPECT_EQ(field(c.outlet), c.shown);
        if (!std::isnan(c.slider)) {
            EXPECT_NEAR(sliderValue(), c.slider, 1e-9);
        }
    }
    // What the record holds: 4000 points at 100 degrees.
    const Vec arm = appliedArm();
    EXPECT_NEAR(norm(arm - polar(4000, 100 * kDeg)), 0, kCoordTolerance * 100) << show(P(arm));
}

TEST_F(NumericPanelTest, TheSliderAndTheMirrorButtonsSetTheDirection)
{
    struct Case {
        const char* name;
        const char* startDegrees;
        t::Step step;
        const char* shown;
    };
    const Case cases[] = {
        {"the slider at 0", "0", t::slide(target("directionSlider"), {0}), "-90"},
        {"the slider at 90", "0", t::slide(target("directionSlider"), {90}), "-180"},
        {"the slider at -90", "0", t::slide(target("directionSlider"), {-90}), "0"},
        {"the slider at 180", "0", t::slide(target("directionSlider"), {180}), "90"},
        {"the slider rounds halves away from 0", "0", t::slide(target("directionSlider"), {40, 45.5}), "-136"},
        {"left to right from 30", "30", t::click(target("reverseDirXBtn")), "150"},
        {"left to right from -30", "-30", t::click(target("reverseDirXBtn")), "-150"},
        {"left to right from -180", "-180", t::click(target("reverseDirXBtn")), "0"},
        {"top to bottom from 30", "30", t::click(target("reverseDirYBtn")), "-30"},
        {"top to bottom from 0", "0", t::click(target("reverseDirYBtn")), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto("direction", c.startDegrees);
        ASSERT_TRUE(t::User::shared().perform(c.step));
        EXPECT_EQ(field("direction"), c.shown);
    }
    // The last direction is the record's: a click points the handle there, its length kept.
    setCheckbox("len_f", false);
    const Vec arm = appliedArm();
    EXPECT_NEAR(norm(arm - polar(norm(kOutHandle - Vec{100, 100}), 0)), 0, kCoordTolerance) << show(P(arm));
}

// The steppers beside the fields step the value in the field's own units, through the same
// clamping as typing.
TEST_F(NumericPanelTest, TheSteppersStepThroughTheSetters)
{
    struct Case {
        const char* name;
        const char* outlet;
        const char* start;
        int clicks;
        const char* shown;
    };
    const Case cases[] = {
        {"the length up", "length", "10", 2, "12 pt"},
        {"the length down at 0", "length", "0.5", -3, "0 pt"},
        {"the direction down", "direction", "-30", -1, "-31"},
        {"the direction up at its limit", "direction", "179.5", 2, "180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(c.outlet, c.start);
        ASSERT_TRUE(t::User::shared().perform(t::step(target(std::string(c.outlet) + "Stepper"), c.clicks)));
        EXPECT_EQ(field(c.outlet), c.shown);
    }
}

// Arc Edit's pop-up decides the selection a press leaves: every anchor, the edited anchor with
// both handles, or every anchor with both handles.
TEST_F(NumArcTest, ArcEditsSelectionFollowsThePopUp)
{
    const std::vector<AIPathSegment> segs = {seg({100, 100}, {100, 100}, {100, 100}, true),
                                             seg({250, 180}, {200, 180}, {300, 180}),
                                             seg({400, 100}, {400, 100}, {400, 100}, true)};
    struct Case {
        const char* name;
        int item;
        std::vector<ai::int16> states;
    };
    const Case cases[] = {
        {"every anchor", 0, {1, 1, 1}},
        {"the edited anchor", 1, {0, 4, 0}},
        {"every anchor with its handles", 2, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kArcEdit);
        ASSERT_TRUE(t::User::shared().perform(t::choose(target("dirPtsState"), c.item)));
        AIArtHandle path = selectedSegments(segs);
        ASSERT_EQ(pressAndDrag({250, 180}, {260, 240}, 2), 0);
        EXPECT_EQ(td::states(path), c.states);
        // The choice is the record's: the panel shows it again when the tool comes back.
        choose(kNumericEdit);
        choose(kArcEdit);
        NSPopUpButton* popUp = appkit::cast<NSPopUpButton>(khost::panelControl(target("dirPtsState")));
        ASSERT_TRUE(popUp);
        EXPECT_EQ(popUp->indexOfSelectedItem(), c.item);
    }
}

} // namespace
} // namespace numarc
