// The corner tools' shared rules and the round fillets' shape routines, called in this process
// against a host-only run: which corner the indexes name in anchor and segment mode (and the
// reversed flag), the corners refused, the snapping rule, segment mode through the shape routine,
// the round fillets' own limits, and host failures passed up with the path left whole.
#include "geometry/test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "geometry/HostBlock.h"
#include "geometry/LayerPaths.h"
#include "tools/CornerRules.h"
#include "tools/RoundCorner.h"
#include "tools/params/ToolParams.h"

namespace kvtest::quorvel {
namespace {

namespace td = khost::testdoc;

bool samePath(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!near(a[i].p, b[i].p, 0) || !near(a[i].in, b[i].in, 0) || !near(a[i].out, b[i].out, 0) ||
            a[i].corner != b[i].corner)
            return false;
    return true;
}

class CornerRulesTest : public QuorvelTest {
protected:
    void SetUp() override
    {
        QuorvelTest::SetUp();
        initRoundCornerParam(globals->roundCornerParams);
        initRevRoundCornerParam(globals->revRoundCornerParams);
    }
    // A path of corner anchors without handles.
    AIArtHandle path(const std::vector<AIRealPoint>& anchors, bool closed = false)
    {
        return td::addPath(anchors, closed);
    }
};

// A square path, open or closed: anchors 0 (0, 0), 1 (100, 0), 2 (100, 100), 3 (0, 100).
const std::vector<AIRealPoint> kSquare = {pt(0, 0), pt(100, 0), pt(100, 100), pt(0, 100)};

TEST_F(CornerRulesTest, TheIndexesNameTheCornerSharedByBothSegments)
{
    struct Case {
        const char* name;
        bool closed;
        ai::int16 first, second;
        bool found;
        ai::int16 corner, prev, next;
        bool reversed;
    };
    const ai::int16 A = kAnchorModeIndex;
    const Case cases[] = {
        {"anchor mode, inner anchor", false, A, 1, true, 1, 0, 2, false},
        {"anchor mode, first anchor of an open path", false, A, 0, false, 0, 0, 0, false},
        {"anchor mode, last anchor of an open path", false, A, 3, false, 0, 0, 0, false},
        {"anchor mode, first anchor of a closed path", true, A, 0, true, 0, 3, 1, false},
        {"anchor mode, last anchor of a closed path", true, A, 3, true, 3, 2, 0, false},
        {"anchor mode, an index off the path", true, A, 4, false, 0, 0, 0, false},
        {"anchor mode, a negative index", true, A, -3, false, 0, 0, 0, false},
        {"pressed segment before the dragged-onto one", false, 1, 2, true, 1, 0, 2, false},
        {"pressed segment after the dragged-onto one", false, 2, 1, true, 1, 0, 2, true},
        {"segments apart", false, 1, 3, false, 0, 0, 0, false},
        {"the same segment twice", false, 2, 2, false, 0, 0, 0, false},
        {"segments meeting at the first anchor of an open path", false, 0, 1, false, 0, 0, 0, false},
        {"closed: the closing segment pressed after the last", true, 3, 0, true, 3, 2, 0, false},
        {"closed: the last segment pressed after the closing one", true, 0, 3, true, 3, 2, 0, true},
        {"closed: the closing segment, then segment 1", true, 0, 1, true, 0, 3, 1, false},
        {"closed: segment 1, then the closing segment", true, 1, 0, true, 0, 3, 1, true},
        {"closed: opposite segments", true, 0, 2, false, 0, 0, 0, false},
        {"a segment index off the path", true, 3, 4, false, 0, 0, 0, false},
        {"a negative segment index", true, -2, -1, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIArtHandle p = path(kSquare, c.closed);
        CornerSite site;
        bool found = true;
        ASSERT_EQ(gatherCorner(p, c.first, c.second, CornerToolKind::SegmentMode, site, &found), 0);
        ASSERT_EQ(found, c.found);
        if (!found)
            continue;
        EXPECT_EQ(site.index, c.corner);
        EXPECT_EQ(site.reversed, c.reversed);
        EXPECT_TRUE(near(site.prev.p, kSquare[std::size_t(c.prev)], 0)) << show(site.prev.p);
        EXPECT_TRUE(near(site.corner.p, kSquare[std::size_t(c.corner)], 0)) << show(site.corner.p);
        EXPECT_TRUE(near(site.next.p, kSquare[std::size_t(c.next)], 0)) << show(site.next.p);
    }
}

TEST_F(CornerRulesTest, CornersWithoutTwoStraightLegsAreRefused)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> segs;
        CornerToolKind kind;
        bool found;
    };
    const AIPathSegment prev = corner(100, 0), c = corner(0, 0), next = corner(0, 100);
    const Case cases[] = {
        {"two straight legs", {prev, c, next}, CornerToolKind::RoundFillet, true},
        {"a path of two anchors", {prev, c}, CornerToolKind::RoundFillet, false},
        {"prev's out-handle off its anchor", {anchor(100, 0, pt(100, 0), pt(90, 5), true), c, next},
         CornerToolKind::RoundFillet, false},
        {"the corner's in-handle off it", {prev, anchor(0, 0, pt(5, 1), pt(0, 0), true), next},
         CornerToolKind::RoundFillet, false},
        {"the corner's out-handle off it", {prev, anchor(0, 0, pt(0, 0), pt(1, 5), true), next},
         CornerToolKind::RoundFillet, false},
        {"next's in-handle off its anchor", {prev, c, anchor(0, 100, pt(5, 90), pt(0, 100), true)},
         CornerToolKind::RoundFillet, false},
        {"the far handles may curve", {anchor(100, 0, pt(120, 5), pt(100, 0), true), c,
                                       anchor(0, 100, pt(0, 100), pt(5, 120), true)},
         CornerToolKind::RoundFillet, true},
        {"prev within 0.1 of the corner: the round fillets take it", {corner(0.08, 0.05), c, next},
         CornerToolKind::RoundFillet, true},
        {"prev within 0.1 of the corner: the segment-mode tools refuse it", {corner(0.08, 0.05), c, next},
         CornerToolKind::SegmentMode, false},
        {"prev within 0.1 of next: the segment-mode tools refuse it", {corner(0.05, 100.1), c, next},
         CornerToolKind::SegmentMode, false},
        {"prev 0.11 from the corner in x: the segment-mode tools take it", {corner(0.11, 0.05), c, next},
         CornerToolKind::SegmentMode, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AIArtHandle p = td::addPathSegments(k.segs);
        CornerSite site;
        bool found = !k.found;
        ASSERT_EQ(gatherCorner(p, kAnchorModeIndex, 1, k.kind, site, &found), 0);
        EXPECT_EQ(found, k.found);
    }
}

TEST_F(CornerRulesTest, ALengthSnapsToTheNextMultiple)
{
    struct Case {
        double length, snap, snapped;
    };
    const Case cases[] = {
        {0, 20, 20},     {0.5, 20, 20},   {19.999, 20, 20}, {20, 20, 40}, {39.9, 20, 40},
        {40, 20, 60},    {7, 2.5, 7.5},   {5, 2.5, 7.5},    {12, 0, 0},   {0, 0, 0},
        // A step count past a signed 16-bit count stops at 32767 steps.
        {1e9, 1, 32768}, {32766.5, 1, 32767},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(snapLength(c.length, c.snap), c.snapped) << c.length << " snapped to " << c.snap;
}

TEST_F(CornerRulesTest, TheCursorPicksTheLegPointsOrNone)
{
    const AIArtHandle p = path({pt(100, 0), pt(0, 0), pt(0, 100)});
    CornerSite site;
    bool found = false;
    ASSERT_EQ(gatherCorner(p, kAnchorModeIndex, 1, CornerToolKind::RoundFillet, site, &found), 0);
    ASSERT_TRUE(found);
    struct Case {
        const char* name;
        AIRealPoint cursor;
        bool legs;
        AIRealPoint p1, p2;
    };
    const Case cases[] = {
        {"between the legs", pt(30, 20), true, pt(30, 0), pt(0, 20)},
        {"opposite: both points beyond the corner", pt(-30, -20), true, pt(-30, 0), pt(0, -20)},
        {"beside leg 1", pt(30, -20), true, pt(30, 0), pt(0, -20)},
        {"on the corner", pt(0, 0), false, {}, {}},
        {"on leg 1's line", pt(50, 0), false, {}, {}},
        {"on leg 2's extension", pt(0, -50), false, {}, {}},
        {"0.005 degrees off leg 1's line", pt(1000, 1000 * std::tan(0.005 * kDeg)), false, {}, {}},
        {"0.02 degrees off leg 1's line", pt(1000, 1000 * std::tan(0.02 * kDeg)), true, pt(1000, 0),
         pt(0, 1000 * std::tan(0.02 * kDeg))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CornerLegs legs;
        ASSERT_EQ(findCornerLegs(site, true, c.cursor, legs), c.legs);
        if (!c.legs)
            continue;
        EXPECT_TRUE(near(legs.p1, c.p1, 1e-9 + (kSinglePrecision ? 1e-3 : 0))) << show(legs.p1);
        EXPECT_TRUE(near(legs.p2, c.p2, 1e-9 + (kSinglePrecision ? 1e-3 : 0))) << show(legs.p2);
    }
    // Segment mode drags from the midpoint of prev and next, whatever the cursor.
    CornerLegs legs;
    ASSERT_TRUE(findCornerLegs(site, false, pt(-70, 3), legs));
    EXPECT_TRUE(near(legs.drag, pt(50, 50), 0)) << show(legs.drag);
    EXPECT_TRUE(near(legs.p1, pt(50, 0))) << show(legs.p1);
}

// Segment mode through the shape routine: the two segments of a corner, pressed in either order,
// name the same corner (the round fillets take no account of the order) and give the shape anchor
// mode gives with the cursor on the midpoint of prev and next; segments apart change nothing.
TEST_F(CornerRulesTest, SegmentModeReachesTheCornerBothSegmentsShare)
{
    const std::vector<AIRealPoint> square = {pt(0, 0), pt(100, 0), pt(100, 100), pt(0, 100)};
    globals->downPoint = pt(100, 0);
    globals->curPoint = pt(50, 50);
    AIArtHandle reference = path(square);
    ASSERT_EQ(roundCorner(reference, kAnchorModeIndex, 1), 0);
    const std::vector<AIPathSegment> expected = segs(reference);
    ASSERT_GT(expected.size(), square.size()) << "anchor mode reshaped the corner";
    struct Case {
        const char* name;
        ai::int16 first, second;
        bool reshaped;
    };
    const Case cases[] = {{"pressed before", 1, 2, true}, {"pressed after", 2, 1, true}, {"apart", 1, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIArtHandle p = path(square);
        // Segment mode takes no account of where the cursor is; the radius still follows the drag's
        // length, kept here as in the reference press.
        globals->curPoint = pt(-500, 7);
        globals->downPoint = pt(-550, 57);
        ASSERT_EQ(roundCorner(p, c.first, c.second), 0);
        if (c.reshaped)
            EXPECT_TRUE(samePath(segs(p), expected)) << show(segs(p)) << "anchor mode gave\n" << show(expected);
        else
            EXPECT_TRUE(samePath(segs(p), segs(path(square)))) << show(segs(p));
    }
}

// The round fillets' own limits, with the cursor placed where no hit test could put it.
TEST_F(CornerRulesTest, TheFilletsOwnLimitsLeaveTheCornerAndTheLastRadius)
{
    struct Case {
        const char* name;
        bool reverse;
        AIRealPoint cursor;
        bool reshaped;
    };
    const Case cases[] = {
        {"Round Fillet, a radius of 0.085", false, pt(0.085, 0.085), false},
        {"Round Fillet, a radius of 0.106", false, pt(0.106, 0.106), true},
        {"Reverse Round Fillet, a radius of 0.099", true, pt(0.07, 0.07), false},
        {"Reverse Round Fillet, a radius of 0.113", true, pt(0.08, 0.08), true},
        {"a leg point 0.0005 from the corner", false, pt(0.0005, 0.003), false},
        {"a leg point 0.0005 from the corner, reversed", true, pt(0.003, 0.0005), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundCornerParams& record = c.reverse ? globals->revRoundCornerParams : globals->roundCornerParams;
        record.curRadius = AIReal(12.5);
        AIArtHandle p = path({pt(100, 0), pt(0, 0), pt(0, 100)});
        const std::vector<AIPathSegment> before = segs(p);
        globals->downPoint = pt(0, 0);
        globals->curPoint = c.cursor;
        ASSERT_EQ(c.reverse ? revRoundCorner(p, kAnchorModeIndex, 1) : roundCorner(p, kAnchorModeIndex, 1), 0);
        EXPECT_EQ(!samePath(before, segs(p)), c.reshaped) << show(segs(p));
        if (!c.reshaped)
            EXPECT_EQ(record.curRadius, AIReal(12.5)) << "a refused step keeps the last radius";
        else
            EXPECT_NE(record.curRadius, AIReal(12.5));
        // Round Fillet's preview of a successful step is the dispatcher's to dispose of.
        ASSERT_EQ(disposePath(&globals->previewPath), 0);
    }
}

// Host failures are answered unchanged, the working block is given back, and the corner is never
// left half replaced; only the last call (marking the path selected) leaves the new arc in place.
TEST_F(CornerRulesTest, HostFailuresArePassedUpAndTheCornerStaysWhole)
{
    struct Case {
        const char* operation;
        bool arcStays;
    };
    const Case cases[] = {
        {"AIPath.GetPathSegmentCount", false}, {"AIPath.GetPathClosed", false},
        {"SPBlocks.AllocateBlock", false},     {"AIPath.GetPathSegments", false},
        {"AIPath.DeletePathSegments", false},  {"AIPath.InsertPathSegments", false},
        {"AIArt.SetArtUserAttr", true},        {"AILayer.GetCurrentLayer", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        AIArtHandle p = path({pt(100, 0), pt(0, 0), pt(0, 100)});
        const std::vector<AIPathSegment> before = segs(p);
        globals->downPoint = pt(0, 0);
        globals->curPoint = pt(30, 30);
        globals->roundCornerParams.curRadius = 0;
        host.failCall(c.operation, kInjected);
        EXPECT_EQ(roundCorner(p, kAnchorModeIndex, 1), kInjected);
        EXPECT_EQ(segs(p).size(), c.arcStays ? 4u : 3u) << show(segs(p));
        if (!c.arcStays) {
            EXPECT_TRUE(samePath(before, segs(p))) << show(segs(p));
        }
        EXPECT_EQ(host.liveBlocks(kSegsBufferName), 0u);
        ASSERT_EQ(disposePath(&globals->previewPath), 0);
    }
}

// A path at the host's limit of 32000 anchors cannot take a three-anchor arc for its one corner:
// 'SEGM' is answered before the corner is taken out.
TEST_F(CornerRulesTest, APathAtTheHostsLimitKeepsItsCorner)
{
    std::vector<AIRealPoint> anchors;
    anchors.push_back(pt(1000, 0));
    anchors.push_back(pt(0, 0));
    const double sixty = 60 * kDeg;
    for (int i = 1; anchors.size() < std::size_t(kMaxPathSegments); ++i)
        anchors.push_back(pt(i * std::cos(sixty), i * std::sin(sixty)));
    AIArtHandle p = path(anchors);
    globals->downPoint = pt(0, 0);
    globals->curPoint = pt(40 * std::cos(sixty / 2), 40 * std::sin(sixty / 2));
    EXPECT_EQ(roundCorner(p, kAnchorModeIndex, 1), kTooManySegmentsErr);
    ai::int16 count = 0;
    ASSERT_EQ(sAIPath->GetPathSegmentCount(p, &count), 0);
    EXPECT_EQ(count, kMaxPathSegments);
    EXPECT_EQ(segs(p)[1].p.h, AIReal(0));
}

} // namespace
} // namespace kvtest::quorvel
