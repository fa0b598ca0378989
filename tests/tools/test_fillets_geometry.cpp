// The leg-point corner tools' shapes through the bundle in the host: every tool on corners of
// several openings, with the cursor in each of the four sectors the legs' lines make, in each
// drag style, with and without Shift, on open and closed paths; the worked right-angle corner;
// zero lengths; and the corners the rules leave alone. Undo of a press gives the path back.
#include "test_fillets_fixture.h"

#include "khost/TestingAnnotator.h"

namespace fltest {
namespace {

const Vec kCornerPoint{300, 300};
constexpr double kLegLength = 150;

struct CornerCase {
    const char* name;
    double leg1Degrees, openingDegrees;
};
const CornerCase kCorners[] = {
    {"a right angle", 0, 90},
    {"a 60-degree corner", 20, 60},
    {"a 135-degree corner", 200, 135},
};

// The cursor as its parts along the two legs (leg 1's and leg 2's unit vectors): the signs pick
// the sector, the sizes differ so that the legs can be told apart, and none lies on a multiple of
// the snap size below.
struct SectorCase {
    const char* name;
    double along1, along2;
};
const SectorCase kSectors[] = {
    {"between the legs", 70, 40},
    {"across leg 2's line", 62, -37},
    {"across leg 1's line", -47, 55},
    {"opposite the legs", -52, -31},
};

struct StyleCase {
    const char* name;
    Sizing sizing;
    bool chamferOnly;
};
const StyleCase kStyles[] = {
    {"free", {Style::Free, 15, 35, 40, false}, false},
    {"snapped to 15", {Style::Snapped, 15, 35, 40, false}, false},
    {"fixed at 35", {Style::Fixed, 15, 35, 40, false}, false},
    {"a face of 40", {Style::FixedFace, 15, 35, 40, false}, true},
};

const Tool kTools[] = {Tool::Oval, Tool::RevOval, Tool::Chamfer, Tool::LChamfer};

struct PathShape {
    std::vector<Vec> anchors;
    bool closed;
    int cornerIndex;
};
// Open: prev, corner, next. Closed: the corner first, its legs to next and prev, closed by a far
// point beyond both, so that the corner is anchor 0.
PathShape pathOf(const Corner& c, bool closed)
{
    if (!closed)
        return {{c.prev, c.corner, c.next}, false, 1};
    const Vec far = c.corner + unit(unit(c.prev - c.corner) + unit(c.next - c.corner)) * 250.0;
    return {{c.corner, c.next, far, c.prev}, true, 0};
}

TEST_F(FilletsTest, EveryCornerSectorStyleAndPathGetsItsCut)
{
    for (Tool tool : kTools) {
        choose(titleOf(tool));
        for (const StyleCase& style : kStyles) {
            if (style.chamferOnly && tool != Tool::Chamfer)
                continue;
            setSizing(tool, style.sizing);
            for (const CornerCase& corner : kCorners) {
                const Corner c = cornerAt(kCornerPoint, corner.leg1Degrees, corner.openingDegrees, kLegLength);
                const Vec u1 = unit(c.prev - c.corner), u2 = unit(c.next - c.corner);
                for (const SectorCase& sector : kSectors) {
                    for (bool shift : {false, true}) {
                        for (bool closed : {false, true}) {
                            SCOPED_TRACE(std::string(titleOf(tool)) + ", " + style.name + ", " + corner.name +
                                         ", cursor " + sector.name + (shift ? ", Shift" : "") +
                                         (closed ? ", closed path" : ", open path"));
                            td::open();
                            const PathShape shape = pathOf(c, closed);
                            AIArtHandle path = selectedPath(shape.anchors, shape.closed);
                            const std::vector<AIPathSegment> before = td::segments(path);
                            const Vec cursor = c.corner + u1 * sector.along1 + u2 * sector.along2;
                            const ai::uint16 mods = shift ? aiEventModifiers_Shift : 0;

                            ASSERT_EQ(pressAndDrag(c.corner, cursor, 1, mods, mods), 0);
                            Sizing sizing = style.sizing;
                            sizing.shift = shift;
                            const ExpectedCut cut = expectedAnchorCut(tool, c, cursor, sizing);
                            ASSERT_TRUE(cut.shaped);
                            EXPECT_TRUE(cutMatches(tool, before, td::segments(path), shape.cornerIndex, c, cut));
                            EXPECT_TRUE(readoutMatches(field("currentValuesInfo"), cut.len1, cut.len2));

                            ASSERT_TRUE(td::undoCommand()) << "the press is one command";
                            EXPECT_TRUE(sameSegments(before, td::segments(path))) << "undo of the press";
                        }
                    }
                }
            }
        }
    }
}

// The worked corner: prev (100, 0), corner (0, 0), next (0, 100), the cursor dragged to (30, 20):
// the leg points (30, 0) and (0, 20), the anchors and handles each tool makes of them, the
// construction while the mouse rests and the readout beside the cursor.
TEST_F(FilletsTest, TheRightAngleCornerDraggedToThirtyTwenty)
{
    struct Case {
        Tool tool;
        std::vector<AIPathSegment> made; // in place of the corner
    };
    const auto seg = [](Vec p, Vec in, Vec out) { return AIPathSegment{P(p), P(in), P(out), true}; };
    const double k = 0.5522848;
    const Case cases[] = {
        {Tool::Oval, {seg({30, 0}, {30, 0}, {30 - 30 * k, 0}), seg({0, 20}, {0, 20 - 20 * k}, {0, 20})}},
        {Tool::RevOval, {seg({30, 0}, {30, 0}, {30, 20 * k}), seg({0, 20}, {30 * k, 20}, {0, 20})}},
        {Tool::Chamfer, {seg({30, 0}, {30, 0}, {30, 0}), seg({0, 20}, {0, 20}, {0, 20})}},
        {Tool::LChamfer,
         {seg({30, 0}, {30, 0}, {30, 0}), seg({30, 20}, {30, 20}, {30, 20}), seg({0, 20}, {0, 20}, {0, 20})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(titleOf(c.tool));
        td::open();
        choose(titleOf(c.tool));
        AIArtHandle path = selectedPath({{100, 0}, {0, 0}, {0, 100}});
        const std::size_t drawsBefore = khost::annotator::draws().size();
        ASSERT_EQ(mouseDown({0, 0}), 0);
        EXPECT_EQ(td::segments(path).size(), 3u) << "the mouse-down leaves the corner as it is";
        ASSERT_EQ(message("AI Mouse Drag", {30, 20}), 0);
        const std::vector<AIPathSegment> segs = td::segments(path);
        ASSERT_EQ(segs.size(), 2 + c.made.size()) << show(segs);
        for (std::size_t i = 0; i < c.made.size(); ++i) {
            const AIPathSegment& got = segs[1 + i];
            const AIPathSegment& want = c.made[i];
            EXPECT_LT(norm(V(got.p) - V(want.p)), kCoordTolerance) << "anchor " << i << show(segs);
            EXPECT_LT(norm(V(got.in) - V(want.in)), kCoordTolerance) << "in-handle " << i << show(segs);
            EXPECT_LT(norm(V(got.out) - V(want.out)), kCoordTolerance) << "out-handle " << i << show(segs);
            EXPECT_TRUE(got.corner);
        }

        AIArtHandle top = topArt();
        EXPECT_EQ(top != path, hasPreview(c.tool)) << "the construction shows while the mouse rests";
        if (hasPreview(c.tool) && top != path) {
            const std::vector<AIPathSegment> preview = td::segments(top);
            ASSERT_EQ(preview.size(), 3u);
            const Vec expected[] = {{30, 0}, {30, 20}, {0, 20}};
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_LT(norm(V(preview[i].p) - expected[i]), kCoordTolerance) << "preview anchor " << i;
        }

        bool readoutDrawn = false;
        const auto& calls = khost::annotator::drawCalls();
        for (const khost::annotator::DrawCall& call : calls)
            if (call.draw >= drawsBefore && call.kind == khost::annotator::DrawCall::Kind::AlignedText)
                readoutDrawn = readoutDrawn || call.text == "30 pt,  20 pt";
        EXPECT_TRUE(readoutDrawn) << "the readout shows both legs beside the cursor";

        ASSERT_EQ(mouseUp({30, 20}), 0);
        EXPECT_EQ(topArt(), path) << "the construction goes at mouse-up";
        EXPECT_EQ(field("currentValuesInfo"), "30 pt,  20 pt");
    }
}

// Lengths of 0 (a fixed length of 0, or a snap size of 0) put the new anchors on the corner.
TEST_F(FilletsTest, ZeroLengthsPutTheNewAnchorsOnTheCorner)
{
    const Sizing sizings[] = {{Style::Fixed, 20, 0, 50, false}, {Style::Snapped, 0, 50, 50, false}};
    for (Tool tool : kTools) {
        for (const Sizing& sizing : sizings) {
            SCOPED_TRACE(std::string(titleOf(tool)) + (sizing.style == Style::Fixed ? ", fixed 0" : ", snap 0"));
            td::open();
            choose(titleOf(tool));
            setSizing(tool, sizing);
            const Corner c = cornerAt(kCornerPoint, 0, 90, kLegLength);
            AIArtHandle path = selectedPath({c.prev, c.corner, c.next});
            ASSERT_EQ(pressAndDrag(c.corner, c.corner + Vec{40, 25}), 0);
            const std::vector<AIPathSegment> segs = td::segments(path);
            ASSERT_EQ(segs.size(), tool == Tool::LChamfer ? 5u : 4u) << show(segs);
            for (std::size_t i = 1; i + 1 < segs.size(); ++i) {
                EXPECT_LT(norm(V(segs[i].p) - c.corner), kCoordTolerance) << show(segs);
                EXPECT_LT(norm(V(segs[i].in) - c.corner), kCoordTolerance) << show(segs);
                EXPECT_LT(norm(V(segs[i].out) - c.corner), kCoordTolerance) << show(segs);
            }
        }
    }
}

// Presses the rules turn down: the path stays exactly as it was and the press answers 0.
TEST_F(FilletsTest, CornersTheRulesRefuseStayAsTheyWere)
{
    struct Case {
        const char* name;
        Tool tool;
        Corner corner;
        bool curvedLeg;
        bool selected;
        bool pressEnd; // the open path's first anchor rather than the corner
        Vec cursor;    // from the corner
        Sizing sizing;
    };
    const Corner right = cornerAt(kCornerPoint, 0, 90, kLegLength);
    const Corner sharp = cornerAt(kCornerPoint, 0, 0.1, kLegLength);
    const Corner lessSharp = cornerAt(kCornerPoint, 0, 0.4, kLegLength);
    const Sizing freeStyle{};
    const Sizing face{Style::FixedFace, 20, 50, 50, false};
    const Case cases[] = {
        {"the end anchor of an open path", Tool::Oval, right, false, true, true, {-40, 40}, freeStyle},
        {"a corner with a curved leg", Tool::RevOval, right, true, true, false, {40, 30}, freeStyle},
        {"the cursor on leg 1's extension", Tool::Chamfer, right, false, true, false, {-70, 0}, freeStyle},
        {"the cursor 0.005 degrees off leg 2's extension", Tool::LChamfer, right, false, true, false,
         polar(200, -90.005 * kDeg), freeStyle},
        {"an unselected path", Tool::Oval, right, false, false, false, {40, 30}, freeStyle},
        // A cut of 50 across a corner of 0.1 degree needs legs of 28648 points. (The cursor stays
        // beyond the legs' ends: over a leg the hit point would lie on its line.)
        {"a fixed face needing legs beyond the host's span", Tool::Chamfer, sharp, false, true, false,
         polar(400, 0.05 * kDeg), face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(titleOf(c.tool));
        setSizing(c.tool, c.sizing);
        AIArtHandle path = nullptr;
        if (c.curvedLeg) {
            const auto corner = [](Vec p) { return AIPathSegment{P(p), P(p), P(p), true}; };
            const AIPathSegment curved{P(c.corner.corner), P(c.corner.corner + Vec{5, 5}), P(c.corner.corner), true};
            path = td::addPathSegments({corner(c.corner.prev), curved, corner(c.corner.next)});
            td::setAttr(path, kArtSelected, kArtSelected);
        } else {
            path = selectedPath({c.corner.prev, c.corner.corner, c.corner.next});
        }
        if (!c.selected)
            td::setAttr(path, kArtSelected, 0);
        const std::vector<AIPathSegment> before = td::segments(path);
        const Vec press = c.pressEnd ? c.corner.prev : c.corner.corner;
        ASSERT_EQ(pressAndDrag(press, press + c.cursor, 3), 0);
        EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
    }
    // The same fixed face across a corner of 0.4 degree stays within the span and is cut: legs of
    // 25 / sin 0.2 degrees, 7162 points. The single-precision build keeps such coordinates to
    // about 5e-4 and the corner's angle, from them, to a few millionths.
    td::open();
    choose(kChamfer);
    setSizing(Tool::Chamfer, face);
    AIArtHandle path = selectedPath({lessSharp.prev, lessSharp.corner, lessSharp.next});
    const Vec cursor = lessSharp.corner + polar(400, 0.2 * kDeg);
    ASSERT_EQ(pressAndDrag(lessSharp.corner, cursor), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    ASSERT_EQ(after.size(), 4u) << show(after);
    const double legTolerance = rftest::kSinglePrecision ? 0.1 : 1e-6;
    const double leg = 25 / std::sin(0.2 * kDeg);
    EXPECT_NEAR(norm(V(after[1].p) - lessSharp.corner), leg, legTolerance);
    EXPECT_NEAR(norm(V(after[2].p) - lessSharp.corner), leg, legTolerance);
    EXPECT_NEAR(norm(V(after[1].p) - V(after[2].p)), 50, 100 * kCoordTolerance) << "the cut is the face's length";
}

} // namespace
} // namespace fltest
