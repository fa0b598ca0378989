// Symmetric Edit's option panel through the bundle in the host and the scripted user: the start
// values, typed and stepped numbers clamped to their limits and shown again with three decimals,
// and the stored value as the next press uses it.
#include "test_segedit_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

namespace setest {
namespace {

namespace t = appkit::testing;

TEST_F(SegEditTest, TheSymmetricEditPanelShowsItsStartValues)
{
    choose(kSymmetricEdit);
    khost::PanelInfo panel;
    ASSERT_TRUE(khost::panelInfo(kToolPanelID, &panel));
    EXPECT_EQ(panel.title, kSymmetricEdit);
    EXPECT_FALSE(checkboxOn("len_f"));
    EXPECT_FALSE(checkboxOn("angle_f"));
    EXPECT_TRUE(checkboxOn("showAuxLine_f"));
    EXPECT_EQ(popUpItem("dirPtsState"), 1);
    EXPECT_EQ(field("lenRatio"), "33.333");
    EXPECT_EQ(field("angle"), "45");
    EXPECT_EQ(field("currentValuesInfo"), "0.000 %,  0.000 \xC2\xB0");
}

TEST_F(SegEditTest, TypedAndSteppedNumbersAreClampedAndShownWithThreeDecimals)
{
    struct Case {
        const char* name;
        const char* outlet;
        const char* typed; // nullptr: one click on the stepper's up arrow
        const char* shown;
    };
    const Case cases[] = {
        {"a ratio above its limit", "lenRatio", "5000", "4000.000"},
        {"the stepper at the limit", "lenRatioStepper", nullptr, "4000.000"},
        {"a ratio below 0", "lenRatio", "-1", "0.000"},
        {"a ratio within", "lenRatio", "12.5", "12.500"},
        {"the stepper within", "lenRatioStepper", nullptr, "13.500"},
        {"text that is no number", "lenRatio", "abc", "0.000"},
        {"an angle below 0", "angle", "-10", "0.000"},
        {"an angle above its limit", "angle", "200", "180.000"},
        {"an angle within", "angle", "30.25", "30.250"},
    };
    choose(kSymmetricEdit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string outlet = std::string(c.outlet).substr(0, std::string(c.outlet).find("Stepper"));
        if (c.typed) {
            typeInto(c.outlet, c.typed);
        } else {
            ASSERT_TRUE(t::User::shared().perform(t::step(std::string(kToolPanelID) + ":" + c.outlet, 1)));
        }
        EXPECT_EQ(field(outlet.c_str()), c.shown);
    }
}

// What the fields store is what the next press uses: with both fixed, a ratio typed as 5000 makes
// handles forty chords long, and an angle typed as -10 lays them along the chord.
TEST_F(SegEditTest, TheClampedValuesAreTheOnesThePressUses)
{
    choose(kSymmetricEdit);
    clickCheckbox("len_f");
    clickCheckbox("angle_f");
    typeInto("lenRatio", "5000");
    typeInto("angle", "-10");
    const Vec a{100, 100}, b{110, 100};
    AIArtHandle path = selectedPath({seg(a), seg(b)});
    ASSERT_EQ(press({105, 100}, {105, 160}), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(near(V(after[0].out), a + Vec{400, 0}, kShapeTolerance)) << show(after);
    EXPECT_TRUE(near(V(after[1].in), b - Vec{400, 0}, kShapeTolerance)) << show(after);
}

} // namespace
} // namespace setest
