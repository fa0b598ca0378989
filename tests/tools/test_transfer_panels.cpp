// The option panels of the angling and resizing tools through the bundle in the host: typed
// directions and lengths are clamped and shown again, the slider and the mirror buttons follow
// the direction, text that is no value leaves the record as it was, and each tool keeps its own
// record behind the shared panel classes.
#include "test_transfer_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

namespace transfertest {
namespace {

namespace t = appkit::testing;

// The fixture's helper of the same name sits in an unnamed namespace of its own source file, so it
// cannot be reached from here.
std::string target(const char* outlet)
{
    return std::string(kToolPanelID) + ":" + outlet;
}

// The fallback of -999 lies outside every slider position expected here, so a missing slider fails
// the comparison and cannot pass for 0.
double sliderValue()
{
    NSControl* slider = khost::panelControl(target("directionSlider"));
    return slider ? slider->doubleValue() : -999;
}

TEST_F(TransferTest, TheAnglingPanelShowsTheToolsRecord)
{
    for (const char* tool : {kAbsRotateSeg, kAbsRotatePaths}) {
        SCOPED_TRACE(tool);
        choose(tool);
        khost::PanelInfo panel;
        ASSERT_TRUE(khost::panelInfo(kToolPanelID, &panel));
        EXPECT_EQ(panel.title, tool);
        EXPECT_EQ(field("direction"), "0");
        // The slider stands at -90 minus the direction, brought back into the half turn either way
        // by adding 360 where needed: direction 0 gives -90.
        EXPECT_EQ(sliderValue(), -90);
        EXPECT_EQ(field("currentValuesInfo"), "");
    }
}

TEST_F(TransferTest, TypedDirectionsAreClampedAndTheSliderFollows)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        double slider;
    };
    // Direction 100 gives -90 - 100 = -190, which wraps to 170; 180 and -180 both land on 90.
    // Rounding to three decimals touches only the text: the slider still gets 12.34567. 1e400 is
    // beyond a double's range and ends at the upper limit.
    const Case cases[] = {
        {"a right angle", "90", "90", -180},
        {"beyond a half turn", "200", "180", 90},
        {"below minus a half turn", "-500", "-180", 90},
        {"three decimals", "12.34567", "12.346", -102.34567},
        {"past the slider's top", "100", "100", 170},
        {"a huge exponent", "1e400", "180", 90},
        {"text without a number reads as 0, as Cocoa reads it", "abc", "0", -90},
    };
    choose(kAbsRotateSeg);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty answer says only that the typing ran; what became of the text is checked on the
        // field.
        ASSERT_EQ(type("direction", c.typed), "");
        EXPECT_EQ(field("direction"), c.shown);
        EXPECT_NEAR(sliderValue(), c.slider, 1e-9);
    }
}

TEST_F(TransferTest, TheSliderAndTheMirrorButtonsSetTheDirection)
{
    struct Case {
        const char* name;
        t::Step step;
        const char* shown;
    };
    // The rows run in order on one panel, and each mirror starts from the direction the row before
    // left: 180 - 170 = 10, then -10, then 180 + 10 = 190, which wraps to -170. The slider's 100.4
    // comes out as the whole number 170.
    const Case cases[] = {
        {"slider at 45", t::slide(target("directionSlider"), {45}), "-135"},
        {"slider at -180", t::slide(target("directionSlider"), {-180}), "90"},
        {"slider at 100", t::slide(target("directionSlider"), {100.4}), "170"},
        {"mirrored left to right", t::click(target("reverseDirXBtn")), "10"},
        {"mirrored top to bottom", t::click(target("reverseDirYBtn")), "-10"},
        {"mirrored left to right past the half turn", t::click(target("reverseDirXBtn")), "-170"},
    };
    choose(kAbsRotatePaths);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(t::User::shared().perform(c.step));
        EXPECT_EQ(field("direction"), c.shown);
    }
    // The record holds what the panel shows: a segment pressed turns to -170 degrees.
    const AIArtHandle path = line({{100, 100}, {300, 100}});
    // The click is 20 points from the first anchor and 180 from the second. The expected end lies
    // 200 points from the first anchor at -170 degrees, about (-96.96, 65.27), so that anchor is
    // the pivot and the length is kept.
    ASSERT_EQ(click({120, 100}), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    EXPECT_TRUE(near(C{100, 100} + std::polar(200.0, -170 * kDeg), after[1].p));
}

TEST_F(TransferTest, TypedLengthsAreClampedAndShownWithUnits)
{
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
    };
    // A bare number counts as points: 10 mm is 28.3465 pt, and adding 2 gives 30.3465. The last
    // row relies on the one before it, since text that is no length keeps the previous value,
    // where the direction field turns such text into 0.
    const Case cases[] = {
        {"a plain number", "50", "50 pt"},
        {"above the limit", "5000", "4000 pt"},
        {"below the negative limit", "-4001", "-4000 pt"},
        {"in inches", "2 in", "144 pt"},
        {"an expression", "10 mm + 2", "30.3465 pt"},
        {"text that is no length", "long", "30.3465 pt"},
    };
    choose(kAbsResizeSeg);
    EXPECT_EQ(field("length"), "100 pt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(type("length", c.typed), "");
        EXPECT_EQ(field("length"), c.shown);
    }
}

// `field` reads whichever tool's panel is up, so each reading needs its `choose` first. The
// untouched tool of each pair must still show its default, and the typed values must survive the
// switches between tools.
TEST_F(TransferTest, EachToolKeepsItsOwnRecord)
{
    choose(kAbsRotateSeg);
    ASSERT_EQ(type("direction", "33"), "");
    choose(kAbsResizePaths);
    ASSERT_EQ(type("length", "77"), "");
    choose(kAbsRotatePaths);
    EXPECT_EQ(field("direction"), "0");
    choose(kAbsResizeSeg);
    EXPECT_EQ(field("length"), "100 pt");
    choose(kAbsRotateSeg);
    EXPECT_EQ(field("direction"), "33");
    choose(kAbsResizePaths);
    EXPECT_EQ(field("length"), "77 pt");
}

} // namespace
} // namespace transfertest
