// The panels of the four tools through the bundle in the host: the shared tips panel of the
// straightening family with each tool's tip and picture, and Semi Ovalization's style matrix and
// steppers.
#include "test_ovalize_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

namespace ovtest {
namespace {

namespace t = appkit::testing;

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A view of the panel by its identifier, shown or hidden (the scripted user finds shown ones only).
NSView* panelView(NSView* root, const std::string& identifier)
{
    if (!root)
        return nullptr;
    if (root->identifier() && root->identifier()->str() == identifier)
        return root;
    NSArray* children = root->subviews();
    for (NSUInteger i = 0; children && i < children->count(); ++i)
        if (NSView* found = panelView(appkit::cast<NSView>(children->objectAtIndex(i)), identifier))
            return found;
    return nullptr;
}

TEST_F(OvalizeTest, TheTipsPanelShowsEachToolsTipAndPicture)
{
    struct Case {
        const char* tool;
        const char* tip;
        const char* picture;
        bool firstShown;
    };
    const Case cases[] = {
        {kStraightener, "Use Shift key to switch to Vertical Straightener tool.", "pict_18030.png", true},
        {kConvertToArc, "Use Shift key for concave arcs.", "pict_18060.png", true},
        {kParallelogram, "Use Shift key for concave arcs.", "pict_18070.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        choose(c.tool);
        khost::PanelInfo panel;
        ASSERT_TRUE(khost::panelInfo(kToolPanelID, &panel));
        EXPECT_EQ(panel.title, c.tool);
        EXPECT_TRUE(panel.shown);
        EXPECT_EQ(field("tips2Text"), c.tip);
        EXPECT_EQ(field("currentValuesInfo"), "") << "these tools have no readout";
        NSImageView* picture = t::find<NSImageView>(target("tips2Image"));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->image(), nullptr);
        EXPECT_TRUE(endsWith(picture->image()->sourcePath(), c.picture)) << picture->image()->sourcePath();
        for (const char* first : {"tips1Image", "tips1Text"}) {
            NSView* view = panelView(panel.platformView, first);
            ASSERT_NE(view, nullptr) << first;
            EXPECT_EQ(!view->isHidden(), c.firstShown) << first;
        }
    }
}

TEST_F(OvalizeTest, SemiOvalizationsMatrixAndSteppersSetTheRecord)
{
    choose(kSemiOvalization);
    NSMatrix* matrix = appkit::cast<NSMatrix>(khost::panelControl(target("opeStyle")));
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->selectedRow(), 0);
    // A stepper click takes the shown value one further, through the same clamping.
    ASSERT_TRUE(t::perform(t::Step::step(target("snapHRaitioStepper"), 2)));
    EXPECT_EQ(field("snapHRaitio"), "22");
    ASSERT_EQ(khost::typeIntoField(target("fixedHRaitio"), "3999.5"), "");
    ASSERT_TRUE(t::perform(t::Step::step(target("fixedHRaitioStepper"), 1)));
    EXPECT_EQ(field("fixedHRaitio"), "4000");

    // The snapped style with the stepped value: a drag of 34 over a half chord of 50 is three
    // whole steps of 22 %, an apex 33 off the chord.
    ASSERT_TRUE(t::perform(t::cell(target("opeStyle"), 1, 0)));
    AIArtHandle path = selectedPath({corner({100, 100}), corner({200, 100})});
    ASSERT_EQ(pressAndDrag({150, 100}, {150, 134}, 2), 0);
    ASSERT_EQ(td::segments(path).size(), 3u);
    EXPECT_TRUE(near(td::segments(path)[1].p, {150, 133}, 1e-3)) << show(td::segments(path));

    // The panel shows the record again when the tool comes back.
    choose(kStraightener);
    choose(kSemiOvalization);
    matrix = appkit::cast<NSMatrix>(khost::panelControl(target("opeStyle")));
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->selectedRow(), 1);
    EXPECT_EQ(field("snapHRaitio"), "22");
    EXPECT_EQ(field("fixedHRaitio"), "4000");
    EXPECT_EQ(field("currentValuesInfo"), "66.000 %");
}

} // namespace
} // namespace ovtest
