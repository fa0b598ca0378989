// The round fillets' option panel through the bundle in the host and the scripted user: what it
// shows of each tool's own record, lengths typed below, at and above their limits, with units and
// as expressions, text that is no length, and the style matrix.
#include "test_roundcorner_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

namespace rftest {
namespace {

namespace t = appkit::testing;

std::string target(const char* outlet)
{
    return std::string(kToolPanelID) + ":" + outlet;
}

NSInteger styleRow()
{
    NSMatrix* matrix = appkit::cast<NSMatrix>(khost::panelControl(target("opeStyle")));
    return matrix ? matrix->selectedRow() : -2;
}

TEST_F(RoundFilletTest, ThePanelShowsTheToolsRecord)
{
    choose(kRoundFillet);
    khost::PanelInfo panel;
    ASSERT_TRUE(khost::panelInfo(kToolPanelID, &panel));
    EXPECT_EQ(panel.title, kRoundFillet);
    EXPECT_TRUE(panel.shown);
    EXPECT_EQ(styleRow(), 0);
    EXPECT_EQ(field("snapSize"), "20 pt");
    EXPECT_EQ(field("fixedRadius"), "50 pt");
    EXPECT_EQ(field("currentValuesInfo"), "0 pt");
}

TEST_F(RoundFilletTest, TypedLengthsAreClampedAndShownWithUnits)
{
    struct Case {
        const char* name;
        const char* outlet;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"a snap size below 0", "snapSize", "-5", "0 pt"},
        {"a snap size at its limit", "snapSize", "4000", "4000 pt"},
        {"a snap size above its limit", "snapSize", "4000.5 pt", "4000 pt"},
        {"a snap size in inches", "snapSize", "2 in", "144 pt"},
        {"a snap size as an expression", "snapSize", "10 mm + 2", "30.3465 pt"},
        {"a snap size that is no length", "snapSize", "twenty", "30.3465 pt"},
        {"a fixed radius below 0", "fixedRadius", "-0.01", "0 pt"},
        {"a fixed radius at its limit", "fixedRadius", "16383", "16383 pt"},
        {"a fixed radius above its limit", "fixedRadius", "1 in * 300", "16383 pt"},
        {"a fixed radius that is no length", "fixedRadius", "(", "16383 pt"},
        {"an empty fixed radius", "fixedRadius", "", "16383 pt"},
    };
    choose(kRoundFillet);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(khost::typeIntoField(target(c.outlet), c.typed), "");
        EXPECT_EQ(field(c.outlet), c.shown);
    }
}

// The typed values are the record's: a press in the fixed style uses the fixed radius typed,
// after text that was no length left it as it was.
TEST_F(RoundFilletTest, ARefusedTextLeavesTheRecordAsItWas)
{
    choose(kRevRoundFillet);
    ASSERT_TRUE(t::User::shared().perform(t::cell(target("opeStyle"), 2, 0)));
    ASSERT_EQ(khost::typeIntoField(target("fixedRadius"), "35"), "");
    ASSERT_EQ(khost::typeIntoField(target("fixedRadius"), "3 5 mm"), "");
    EXPECT_EQ(field("fixedRadius"), "35 pt");
    const Corner c = cornerAt({300, 300}, 0, 90, 150);
    AIArtHandle path = selectedPath({c.prev, c.corner, c.next});
    ASSERT_EQ(pressAndDrag(c.corner, c.corner + Vec{70, 70}), 0);
    const std::vector<AIPathSegment> segs = td::segments(path);
    ASSERT_EQ(segs.size(), 4u) << show(segs);
    EXPECT_NEAR(norm(V(segs[1].p) - c.corner), 35, kCoordTolerance);
}

// Each tool has its own record behind the one panel class.
TEST_F(RoundFilletTest, EachToolKeepsItsOwnRecord)
{
    choose(kRoundFillet);
    ASSERT_TRUE(t::User::shared().perform(t::cell(target("opeStyle"), 1, 0)));
    ASSERT_EQ(khost::typeIntoField(target("snapSize"), "12"), "");
    choose(kRevRoundFillet);
    EXPECT_EQ(khost::panels().size(), 1u) << "one tool panel for every tool";
    EXPECT_EQ(styleRow(), 0);
    EXPECT_EQ(field("snapSize"), "20 pt");
    choose(kRoundFillet);
    EXPECT_EQ(styleRow(), 1);
    EXPECT_EQ(field("snapSize"), "12 pt");
}

TEST_F(RoundFilletTest, LengthsShowInTheDocumentsRulerUnits)
{
    td::Options options;
    options.rulerUnits = 3; // millimetres
    td::open(options);
    choose(kRoundFillet);
    EXPECT_EQ(field("snapSize"), "7.0556 mm");
    EXPECT_EQ(field("fixedRadius"), "17.6389 mm");
    ASSERT_EQ(khost::typeIntoField(target("fixedRadius"), "10"), "");
    EXPECT_EQ(field("fixedRadius"), "10 mm") << "a bare number is in the ruler units";
}

} // namespace
} // namespace rftest
