// Stretch's option panel through the bundle in the host and the scripted user: the record's start
// values, lengths typed below, at and above their limits, with units, as expressions and as text
// that is no length, the width setting the width in use, and the style matrix and checkbox
// reaching the press.
#include "test_stretch_fixture.h"

namespace stretchtest {
namespace {

NSInteger styleColumn()
{
    NSMatrix* matrix = appkit::cast<NSMatrix>(khost::panelControl(target("opeStyle")));
    return matrix ? matrix->selectedColumn() : -2;
}

NSInteger tempWidthState()
{
    NSButton* box = appkit::cast<NSButton>(khost::panelControl(target("tempWidth_f")));
    return box ? box->state() : -2;
}

TEST_F(StretchTest, ThePanelShowsTheRecord)
{
    choose(kStretch);
    khost::PanelInfo panel;
    ASSERT_TRUE(khost::panelInfo(rftest::kToolPanelID, &panel));
    EXPECT_EQ(panel.title, kStretch);
    EXPECT_EQ(styleColumn(), 0);
    EXPECT_EQ(field("width"), "20 pt");
    EXPECT_EQ(field("increment"), "2 pt");
    EXPECT_EQ(tempWidthState(), 1);
    EXPECT_EQ(field("currentValuesInfo"), "20 pt");
}

TEST_F(StretchTest, TypedLengthsAreClampedAndShownWithUnits)
{
    struct Case {
        const char* name;
        const char* outlet;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"a width below 0", "width", "-5", "0 pt"},
        {"a width at its limit", "width", "4000", "4000 pt"},
        {"a width above its limit", "width", "4000.5 pt", "4000 pt"},
        {"a width in inches", "width", "1 in", "72 pt"},
        {"a width as an expression", "width", "10 mm + 2", "30.3465 pt"},
        {"a width that is no length", "width", "wide", "30.3465 pt"},
        {"an increment below 0", "increment", "-0.5", "0 pt"},
        {"an increment above its limit", "increment", "1 in * 100", "4000 pt"},
        {"an increment that is no length", "increment", "(", "4000 pt"},
        {"an increment in tenths", "increment", "0.25", "0.25 pt"},
    };
    choose(kStretch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(type(c.outlet, c.typed), "");
        EXPECT_EQ(field(c.outlet), c.shown);
    }
    // The width typed is also the width in use, which the readout shows; the increment is not.
    choose(kIntersection);
    choose(kStretch);
    EXPECT_EQ(field("currentValuesInfo"), "30.3465 pt");
}

// The matrix and the checkbox are the record's: the straight column makes a press join without
// handles, and the checkbox decides whether a widening drag outlives its press.
TEST_F(StretchTest, TheStyleAndTheCheckboxReachThePress)
{
    choose(kStretch);
    pickStyle(1);
    EXPECT_EQ(styleColumn(), 1);
    clickTempWidth();
    EXPECT_EQ(tempWidthState(), 0);
    AIArtHandle path = selectedPath({{100, 300}, {300, 300}});
    ASSERT_EQ(pressAndDrag({200, 300}, {200, 340}, 3, aiEventModifiers_Shift), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    ASSERT_EQ(after.size(), 5u) << show(after);
    for (const AIPathSegment& s : after)
        EXPECT_TRUE(sameSegments({s}, {AIPathSegment{s.p, s.p, s.p, true}})) << show(after);
    EXPECT_EQ(field("width"), "26 pt") << "three Shift events of 2 pt, kept";
    choose(kIntersection);
    choose(kStretch);
    EXPECT_EQ(styleColumn(), 1) << "the record outlives the panel";
    EXPECT_EQ(tempWidthState(), 0);
    EXPECT_EQ(field("width"), "26 pt");
}

} // namespace
} // namespace stretchtest
