// The leg-point corner tools' option panels through the bundle in the host and the scripted
// user: what each panel shows of its tool's own record, lengths typed below, at and above each
// field's limits, text that is no length, and the style matrix driving the press.
#include "test_fillets_fixture.h"

#include "khost/TestingPanels.h"

namespace fltest {
namespace {

const Tool kTools[] = {Tool::Oval, Tool::RevOval, Tool::Chamfer, Tool::LChamfer};

TEST_F(FilletsTest, EachPanelShowsItsToolsDefaults)
{
    struct Field {
        const char* outlet;
        const char* shown;
    };
    const std::vector<Field> legPanel = {{"snapSize", "20 pt"},   {"fixedDrag", "50 pt"},
                                         {"fixedLen1", "50 pt"},  {"fixedLen2", "100 pt"},
                                         {"currentValuesInfo", "0 pt,  0 pt"}};
    const std::vector<Field> chamferPanel = {{"snapSize", "20 pt"},      {"fixedSidesDrag", "50 pt"},
                                             {"fixedFaceDrag", "50 pt"}, {"fixedLen1", "50 pt"},
                                             {"fixedLen2", "100 pt"},    {"currentValuesInfo", "0 pt,  0 pt"}};
    for (Tool tool : kTools) {
        SCOPED_TRACE(titleOf(tool));
        choose(titleOf(tool));
        khost::PanelInfo panel;
        ASSERT_TRUE(khost::panelInfo(rftest::kToolPanelID, &panel));
        EXPECT_EQ(panel.title, titleOf(tool));
        EXPECT_TRUE(panel.shown);
        EXPECT_EQ(styleRow(), 0);
        for (const Field& f : tool == Tool::Chamfer ? chamferPanel : legPanel)
            EXPECT_EQ(field(f.outlet), f.shown) << f.outlet;
        if (tool != Tool::Chamfer) {
            EXPECT_EQ(field("fixedSidesDrag"), "<none>") << "the panel of the leg-point tools";
        }
    }
}

// Each field clamps to its own limits: snap size 0..4000 in both panels; the leg-point tools'
// fixed drag 0..16383 and segment lengths -4000..16383; Chamfer's sides and face 0..4000 and
// segment lengths -4000..4000. Text that is no length leaves the field as it was.
TEST_F(FilletsTest, TypedLengthsAreClampedToEachFieldsLimits)
{
    struct Case {
        Tool tool;
        const char* outlet;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {Tool::Oval, "snapSize", "-5", "0 pt"},
        {Tool::Oval, "snapSize", "4000.5", "4000 pt"},
        {Tool::Oval, "snapSize", "1 in", "72 pt"},
        {Tool::Oval, "fixedDrag", "-1", "0 pt"},
        {Tool::RevOval, "fixedDrag", "16384", "16383 pt"},
        {Tool::RevOval, "fixedLen1", "-4001", "-4000 pt"},
        {Tool::RevOval, "fixedLen1", "-12.5", "-12.5 pt"},
        {Tool::LChamfer, "fixedLen2", "20000", "16383 pt"},
        {Tool::LChamfer, "fixedLen2", "twenty", "16383 pt"},
        {Tool::Chamfer, "snapSize", "5000", "4000 pt"},
        {Tool::Chamfer, "fixedSidesDrag", "4001", "4000 pt"},
        {Tool::Chamfer, "fixedSidesDrag", "-3", "0 pt"},
        {Tool::Chamfer, "fixedFaceDrag", "10 mm + 2", "30.3465 pt"},
        {Tool::Chamfer, "fixedFaceDrag", "(", "30.3465 pt"},
        {Tool::Chamfer, "fixedLen1", "4500", "4000 pt"},
        {Tool::Chamfer, "fixedLen2", "-4500", "-4000 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(titleOf(c.tool)) + ", " + c.outlet + " typed " + c.typed);
        choose(titleOf(c.tool));
        type(c.outlet, c.typed);
        EXPECT_EQ(field(c.outlet), c.shown);
    }
}

// The three tools of one panel class keep their own records, and the matrix's row is the style a
// press uses: fixed here, so the legs are the typed length whatever the drag.
TEST_F(FilletsTest, EachToolKeepsItsOwnRecordAndTheMatrixPicksTheStyle)
{
    choose(kOvalFillet);
    setRow("dragStyle", 2);
    type("fixedDrag", "12");
    choose(kLChamfer);
    EXPECT_EQ(styleRow(), 0);
    EXPECT_EQ(field("fixedDrag"), "50 pt");
    choose(kOvalFillet);
    EXPECT_EQ(styleRow(), 2);
    EXPECT_EQ(field("fixedDrag"), "12 pt");

    const Corner c = cornerAt({300, 300}, 0, 90, 150);
    AIArtHandle path = selectedPath({c.prev, c.corner, c.next});
    const std::vector<AIPathSegment> before = td::segments(path);
    const Vec cursor = c.corner + Vec{70, 45};
    ASSERT_EQ(pressAndDrag(c.corner, cursor), 0);
    Sizing fixed{Style::Fixed, 20, 12, 50, false};
    EXPECT_TRUE(cutMatches(Tool::Oval, before, td::segments(path), 1, c, expectedAnchorCut(Tool::Oval, c, cursor, fixed)));
    EXPECT_EQ(field("currentValuesInfo"), "12 pt,  12 pt");
}

// Chamfer's fourth row: both legs sized so that the cut has the typed length.
TEST_F(FilletsTest, ChamfersFixedFaceCutsToTheTypedLength)
{
    struct Case {
        const char* name;
        double opening;
        double face;
    };
    const Case cases[] = {{"a right angle", 90, 50}, {"a 60-degree corner", 60, 50}, {"a 150-degree corner", 150, 20}};
    choose(kChamfer);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        td::open();
        setSizing(Tool::Chamfer, {Style::FixedFace, 20, 50, k.face, false});
        const Corner c = cornerAt({300, 300}, 10, k.opening, 150);
        AIArtHandle path = selectedPath({c.prev, c.corner, c.next});
        const Vec bisector = unit(unit(c.prev - c.corner) + unit(c.next - c.corner));
        ASSERT_EQ(pressAndDrag(c.corner, c.corner + bisector * 80), 0);
        const std::vector<AIPathSegment> segs = td::segments(path);
        ASSERT_EQ(segs.size(), 4u) << show(segs);
        EXPECT_NEAR(norm(V(segs[1].p) - V(segs[2].p)), k.face, 10 * kCoordTolerance);
        EXPECT_NEAR(norm(V(segs[1].p) - c.corner), norm(V(segs[2].p) - c.corner), 10 * kCoordTolerance)
            << "equal legs";
    }
}

} // namespace
} // namespace fltest
