// Round Fillet and Reverse Round Fillet through the bundle in the host: the arcs a press makes on
// corners of several openings, with the cursor in each of the four sectors the legs' lines make,
// in the three styles, on open and closed paths; the corners the rules leave alone; undo of a
// whole press.
#include "test_roundcorner_fixture.h"

#include "AIMessages.h"

namespace rftest {
namespace {

// Every corner sits here, with legs long enough for every arc below.
const Vec kCornerPoint{300, 400};
constexpr double kLegLength = 160;
// How far from the corner the cursor is dragged: no multiple of the snap size, whose multiples
// snap up a whole step and so sit on a boundary that rounding may put either side.
constexpr double kDragDistance = 63;

struct CornerCase {
    const char* name;
    double leg1Degrees, openingDegrees;
    bool sideSectors; // a sector of half a degree is too thin to put the cursor in
};
const CornerCase kCorners[] = {
    {"acute (60 degrees)", 20, 60, true},
    {"right angle", 0, 90, true},
    {"obtuse (135 degrees)", 30, 135, true},
    {"half a degree short of straight, bent one way", 10, 179.5, false},
    {"half a degree short of straight, bent the other way", 10, 180.5, false},
};

enum class Sector { Between, Opposite, BesideLeg1, BesideLeg2 };
struct SectorCase {
    const char* name;
    Sector sector;
};
const SectorCase kSectors[] = {
    {"between the legs", Sector::Between},
    {"opposite the legs", Sector::Opposite},
    {"beside leg 1", Sector::BesideLeg1},
    {"beside leg 2", Sector::BesideLeg2},
};

Vec cursorIn(const Corner& c, Sector sector)
{
    const Vec u1 = unit(c.prev - c.corner), u2 = unit(c.next - c.corner);
    Vec direction;
    switch (sector) {
    case Sector::Between: direction = unit(u1 + u2); break;
    case Sector::Opposite: direction = unit(u1 + u2) * -1.0; break;
    case Sector::BesideLeg1: direction = unit(u1 - u2); break;
    case Sector::BesideLeg2: direction = unit(u2 - u1); break;
    }
    // The point as the host hands it on, in its own reals.
    return V(P(c.corner + direction * kDragDistance));
}

struct StyleCase {
    const char* name;
    StyleValues values;
};
const StyleCase kStyles[] = {
    {"free", {Style::Free, 20, 50}},
    {"snapped to 20 pt", {Style::Snapped, 20, 50}},
    {"fixed at 25 pt", {Style::Fixed, 20, 25}},
};

struct ToolCase {
    const char* title;
    Tool tool;
};
const ToolCase kTools[] = {{kRoundFillet, Tool::Round}, {kRevRoundFillet, Tool::Reverse}};

// The corner's path: open (prev, corner, next), or closed with the corner as its first anchor and a
// fourth anchor far out on the side of the legs, so the corner's neighbours wrap round the ends.
struct PathShape {
    std::vector<Vec> anchors;
    bool closed;
    int cornerIndex;
};
PathShape pathOf(const Corner& c, bool closed)
{
    if (!closed)
        return {{c.prev, c.corner, c.next}, false, 1};
    const Vec far = c.corner + unit(unit(c.prev - c.corner) + unit(c.next - c.corner)) * 250.0;
    return {{c.corner, c.next, far, c.prev}, true, 0};
}

TEST_F(RoundFilletTest, EveryCornerSectorStyleAndPathGetsItsArc)
{
    for (const ToolCase& tool : kTools) {
        choose(tool.title);
        for (const StyleCase& style : kStyles) {
            setStyle(style.values);
            for (const CornerCase& corner : kCorners) {
                const Corner c = cornerAt(kCornerPoint, corner.leg1Degrees, corner.openingDegrees, kLegLength);
                for (const SectorCase& sector : kSectors) {
                    if (!corner.sideSectors && sector.sector != Sector::Between && sector.sector != Sector::Opposite)
                        continue;
                    for (bool closed : {false, true}) {
                        SCOPED_TRACE(std::string(tool.title) + ", " + style.name + ", " + corner.name + ", cursor " +
                                     sector.name + (closed ? ", closed path" : ", open path"));
                        td::open();
                        const PathShape shape = pathOf(c, closed);
                        AIArtHandle path = selectedPath(shape.anchors, shape.closed);
                        const std::vector<AIPathSegment> before = td::segments(path);
                        const Vec cursor = cursorIn(c, sector.sector);

                        ASSERT_EQ(pressAndDrag(c.corner, cursor), 0);
                        const ExpectedArc arc = expectedArc(tool.tool, c, cursor, style.values);
                        EXPECT_TRUE(arcMatches(before, td::segments(path), shape.cornerIndex, arc));

                        ASSERT_TRUE(td::undoCommand()) << "the press is one command";
                        EXPECT_TRUE(sameSegments(before, td::segments(path))) << "undo of the press";
                    }
                }
            }
        }
    }
}

// The worked corner: prev (100, 0), corner (0, 0), next (0, 100), the cursor dragged to (30, 30).
TEST_F(RoundFilletTest, TheRightAngleCornerDraggedToThirtyThirty)
{
    const double k = 0.5522848;
    struct Case {
        const char* title;
        double radius;
        bool preview;
    };
    const Case cases[] = {{kRoundFillet, 30.0, true}, {kRevRoundFillet, std::hypot(30.0, 30.0), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        td::open();
        choose(c.title);
        AIArtHandle path = selectedPath({{100, 0}, {0, 0}, {0, 100}});
        ASSERT_EQ(mouseDown({0, 0}), 0);
        ASSERT_EQ(message("AI Mouse Drag", {30, 30}), 0);
        const std::vector<AIPathSegment> segs = td::segments(path);
        ASSERT_EQ(segs.size(), 4u) << show(segs);
        const double r = c.radius, h = k * r;
        // Both anchors on the legs at the radius from the corner; handles of k·r pointing at it
        // for Round Fillet, along the circle round the corner for Reverse Round Fillet.
        EXPECT_NEAR(segs[1].p.h, r, kCoordTolerance);
        EXPECT_NEAR(segs[1].p.v, 0, kCoordTolerance);
        EXPECT_NEAR(segs[2].p.h, 0, kCoordTolerance);
        EXPECT_NEAR(segs[2].p.v, r, kCoordTolerance);
        if (c.preview) {
            EXPECT_NEAR(segs[1].out.h, r - h, kCoordTolerance);
            EXPECT_NEAR(segs[1].out.v, 0, kCoordTolerance);
            EXPECT_NEAR(segs[2].in.h, 0, kCoordTolerance);
            EXPECT_NEAR(segs[2].in.v, r - h, kCoordTolerance);
        } else {
            EXPECT_NEAR(segs[1].out.h, r, kCoordTolerance);
            EXPECT_NEAR(segs[1].out.v, h, kCoordTolerance);
            EXPECT_NEAR(segs[2].in.h, h, kCoordTolerance);
            EXPECT_NEAR(segs[2].in.v, r, kCoordTolerance);
        }
        // Round Fillet leaves its construction on top of the layer while the mouse rests:
        // tangent point, centre, tangent point.
        AIArtHandle top = nullptr, group = td::layerGroup(td::layer(0));
        td::suites().art->GetArtFirstChild(group, &top);
        const bool previewShown = top != path;
        EXPECT_EQ(previewShown, c.preview);
        if (c.preview && previewShown) {
            const std::vector<AIPathSegment> preview = td::segments(top);
            ASSERT_EQ(preview.size(), 3u);
            const Vec expected[] = {{30, 0}, {30, 30}, {0, 30}};
            for (int i = 0; i < 3; ++i)
                EXPECT_LT(norm(V(preview[std::size_t(i)].p) - expected[i]), kCoordTolerance) << "preview anchor " << i;
        }
        ASSERT_EQ(mouseUp({30, 30}), 0);
        AIArtHandle afterUp = nullptr;
        td::suites().art->GetArtFirstChild(group, &afterUp);
        EXPECT_EQ(afterUp, path) << "the preview goes at mouse-up";
    }
}

// A 60-degree corner makes Round Fillet's arc turn by 120 degrees: three anchors whose handles are
// exactly the ratio tables' entry 12 (T 0.6251738233607008 at the ends, C 0.6701372190579933 in
// the middle) times 0.5522848 r.
TEST_F(RoundFilletTest, ASixtyDegreeCornerTakesTheTablesTwelfthEntry)
{
    choose(kRoundFillet);
    const Corner c = cornerAt({0, 0}, 0, 60, 200);
    AIArtHandle path = selectedPath({c.prev, c.corner, c.next});
    const Vec cursor = polar(80, 30 * kDeg);
    ASSERT_EQ(pressAndDrag(c.corner, cursor), 0);
    const std::vector<AIPathSegment> segs = td::segments(path);
    ASSERT_EQ(segs.size(), 5u) << show(segs);
    const double r = 80 * std::sin(30 * kDeg), k = 0.5522848 * r;
    EXPECT_NEAR(norm(V(segs[1].out) - V(segs[1].p)), k * 0.6251738233607008, kCoordTolerance);
    EXPECT_NEAR(norm(V(segs[3].in) - V(segs[3].p)), k * 0.6251738233607008, kCoordTolerance);
    EXPECT_NEAR(norm(V(segs[2].in) - V(segs[2].p)), k * 0.6701372190579933, kCoordTolerance);
    EXPECT_NEAR(norm(V(segs[2].out) - V(segs[2].p)), k * 0.6701372190579933, kCoordTolerance);
}

// Presses the rules turn down: the path stays exactly as it was, and the press answers 0.
TEST_F(RoundFilletTest, CornersTheRulesRefuseStayAsTheyWere)
{
    struct Case {
        const char* name;
        const char* title;
        std::vector<Vec> anchors;
        std::vector<AIPathSegment> segments; // instead of anchors, when a handle matters
        bool selected;
        Vec press, cursor;
        StyleValues style;
    };
    const Vec o{300, 300};
    const Corner right = cornerAt(o, 0, 90, 150);
    const Corner straight = cornerAt(o, 0, 179.5, 150);
    const auto sharp = [](Vec p) { return AIPathSegment{P(p), P(p), P(p), true}; };
    const AIPathSegment curvedCorner{P(o), P(o + Vec{5, 5}), P(o), true};
    const StyleValues freeStyle{Style::Free, 20, 50};
    const Case cases[] = {
        {"the end anchor of an open path", kRoundFillet, {right.prev, right.corner, right.next}, {}, true, right.prev,
         right.prev + Vec{-40, 40}, freeStyle},
        {"an anchor of a two-anchor path", kRevRoundFillet, {right.corner, right.next}, {}, true, right.corner,
         o + Vec{40, 40}, freeStyle},
        {"a corner with a curved leg", kRoundFillet, {}, {sharp(right.prev), curvedCorner, sharp(right.next)}, true,
         right.corner, o + Vec{40, 40}, freeStyle},
        {"the cursor on leg 1's extension", kRevRoundFillet, {right.prev, right.corner, right.next}, {}, true,
         right.corner, o + Vec{-70, 0}, freeStyle},
        {"the cursor 0.005 degrees off leg 2's extension", kRoundFillet, {right.prev, right.corner, right.next}, {},
         true, right.corner, o + polar(200, -90.005 * kDeg), freeStyle},
        {"Round Fillet on legs within a degree of straight", kRoundFillet,
         {straight.prev, straight.corner, straight.next}, {}, true, straight.corner, o + Vec{0, 50}, freeStyle},
        {"a fixed radius of 0", kRoundFillet, {right.prev, right.corner, right.next}, {}, true, right.corner,
         o + Vec{40, 40}, {Style::Fixed, 20, 0}},
        {"a snap size of 0", kRevRoundFillet, {right.prev, right.corner, right.next}, {}, true, right.corner,
         o + Vec{40, 40}, {Style::Snapped, 0, 50}},
        {"an unselected path", kRoundFillet, {right.prev, right.corner, right.next}, {}, false, right.corner,
         o + Vec{40, 40}, freeStyle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(c.title);
        setStyle(c.style);
        AIArtHandle path = c.segments.empty() ? selectedPath(c.anchors) : td::addPathSegments(c.segments);
        if (!c.selected)
            td::setAttr(path, kArtSelected, 0);
        else if (!c.segments.empty())
            td::setAttr(path, kArtSelected, kArtSelected);
        const std::vector<AIPathSegment> before = td::segments(path);
        ASSERT_EQ(pressAndDrag(c.press, c.cursor, 3), 0);
        EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
    }
}

TEST_F(RoundFilletTest, TypeOnAFullySelectedTextPathIsRefused)
{
    choose(kRoundFillet);
    AIArtHandle text = td::addTypeOnPath("abc", {P(100, 100), P(200, 100), P(200, 200)});
    td::setAttr(text, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
    EXPECT_EQ(mouseDown({200, 100}), AIErr('fLtP'));
    EXPECT_EQ(mouseUp({200, 100}), 0);
}

} // namespace
} // namespace rftest
