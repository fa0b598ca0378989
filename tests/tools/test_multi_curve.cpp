// Multi-Curve through the bundle in the host: the handles a click and a pull make, the tangent
// join, Option's moved anchor, the auxiliary line, closing on the first anchor, resuming a
// selected path, undo of a press and the panel's checkbox.
#include "test_multi_fixture.h"

namespace multitest {
namespace {

class MultiCurveTest : public MultiToolTest {
protected:
    void SetUp() override
    {
        MultiToolTest::SetUp();
        choose(kMultiCurve);
    }
    // Paths of the layer other than `path`: the auxiliary line while a drag shapes.
    std::vector<AIArtHandle> others(AIArtHandle path) const
    {
        std::vector<AIArtHandle> rest;
        for (AIArtHandle art : layerArt())
            if (art != path)
                rest.push_back(art);
        return rest;
    }
};

const Vec kL{100, 300};
const Vec kA{200, 300}; // a chord of 100 along +x

// The pull point M bends the segment from L to the new anchor A: L.out = M - chord/4 and the
// new in-handle M + chord/4, along the chord's direction.
TEST_F(MultiCurveTest, ThePullPointPlacesBothHandlesAQuarterChordFromIt)
{
    struct Case {
        const char* name;
        std::vector<Vec> drags;
        Vec pull;
    };
    const Case cases[] = {
        {"a click without a drag pulls at the new anchor", {}, kA},
        {"the chord's midpoint gives a straight segment", {{170, 310}, {150, 300}}, {150, 300}},
        {"a pull above the chord", {{150, 360}}, {150, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first click's drag changes nothing.
        ASSERT_EQ(press(kL, {{130, 330}}), 0);
        AIArtHandle path = topArt();
        ASSERT_EQ(segs(path).size(), 1u) << show(segs(path));
        ASSERT_EQ(press(kA, c.drags), 0);
        const auto s = segs(path);
        ASSERT_EQ(s.size(), 2u) << show(s);
        EXPECT_TRUE(near(V(s[1].p), kA)) << show(s);
        EXPECT_TRUE(near(V(s[0].out), c.pull - Vec{25, 0}) && near(V(s[1].in), c.pull + Vec{25, 0})) << show(s);
        EXPECT_TRUE(s[0].corner && s[1].corner && near(V(s[1].out), kA)) << show(s);
        td::open(); // each case on a clean drawing
    }
}

// Shift after a curved segment: the new segment leaves L along L's incoming direction, so L's
// handles are collinear and L becomes smooth.
TEST_F(MultiCurveTest, ShiftJoinsTheNewSegmentTangentially)
{
    ASSERT_EQ(click(kL), 0);
    AIArtHandle path = topArt();
    ASSERT_EQ(press(kA, {{150, 360}}), 0);
    ASSERT_EQ(press({300, 300}, {{250, 250}}, kShift), 0);
    const auto s = segs(path);
    ASSERT_EQ(s.size(), 3u) << show(s);
    const Vec in = V(s[1].in) - V(s[1].p), out = V(s[1].out) - V(s[1].p);
    EXPECT_NEAR(cross(in, out), 0, 1e-6 * norm(in) * norm(out) + 1e-3) << show(s);
    EXPECT_LT(dot(in, out), 0) << show(s);
    EXPECT_FALSE(s[1].corner) << show(s);
    // The new anchor's handle lies half a chord past the crossing, along the chord.
    EXPECT_TRUE(near(V(s[2].in), V(s[1].out) + Vec{50, 0}, 1e-3)) << show(s);
}

TEST_F(MultiCurveTest, OptionWhileDraggingMovesTheNewAnchorWithTheMouse)
{
    ASSERT_EQ(click(kL), 0);
    AIArtHandle path = topArt();
    ASSERT_EQ(press(kA, {kA + Vec{10, 20}, kA + Vec{30, 40}}, kOption), 0);
    const auto s = segs(path);
    ASSERT_EQ(s.size(), 2u) << show(s);
    EXPECT_TRUE(near(V(s[1].p), kA + Vec{30, 40})) << show(s);
}

TEST_F(MultiCurveTest, TheAuxiliaryLineShowsTheControlPolygonWhileShaping)
{
    struct Case {
        const char* name;
        bool on;
    };
    const Case cases[] = {{"on", true}, {"off", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (checked("showAuxLine_f") != c.on)
            clickControl("showAuxLine_f");
        ASSERT_EQ(click(kL), 0);
        AIArtHandle path = topArt();
        ASSERT_EQ(mouseDown(kA), 0);
        ASSERT_EQ(drag({150, 360}), 0);
        const auto aux = others(path);
        if (c.on) {
            ASSERT_EQ(aux.size(), 1u);
            const auto line = segs(aux[0]);
            const auto s = segs(path);
            ASSERT_EQ(line.size(), 4u) << show(line);
            const Vec expected[] = {V(s[0].p), V(s[0].out), V(s[1].in), V(s[1].p)};
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_TRUE(near(V(line[i].p), expected[i])) << i << "\n" << show(line);
        } else {
            EXPECT_TRUE(aux.empty());
        }
        ASSERT_EQ(mouseUp({150, 360}), 0);
        EXPECT_TRUE(others(path).empty()) << "the mouse-up takes the line away";
        td::open();
    }
}

TEST_F(MultiCurveTest, ClickingTheFirstAnchorOfThePathInProgressClosesIt)
{
    ASSERT_EQ(clicks({kL, kA, {200, 400}}), 0);
    AIArtHandle path = topArt();
    ASSERT_EQ(click(kL + Vec{1, 1}), 0);
    const auto s = segs(path);
    EXPECT_TRUE(closed(path)) << show(s);
    ASSERT_EQ(s.size(), 3u) << show(s);
    EXPECT_TRUE(near(V(s[0].p), kL)) << show(s);
}

TEST_F(MultiCurveTest, PressingTheFirstAnchorOfASelectedPathReversesItAndTheNextClickExtendsIt)
{
    const std::vector<Vec> anchors{{100, 100}, {200, 100}, {200, 200}};
    AIArtHandle path = selectedPath(anchors);
    ASSERT_EQ(press(anchors[0], {{80, 80}}), 0);
    auto s = segs(path);
    ASSERT_EQ(s.size(), 3u) << "the press itself adds nothing:\n" << show(s);
    EXPECT_TRUE(near(V(s[0].p), anchors[2]) && near(V(s[2].p), anchors[0])) << show(s);
    ASSERT_EQ(click({0, 100}), 0);
    s = segs(path);
    ASSERT_EQ(s.size(), 4u) << show(s);
    EXPECT_TRUE(near(V(s[3].p), {0, 100})) << show(s);
}

TEST_F(MultiCurveTest, UndoOfAPressRestoresThePath)
{
    ASSERT_EQ(clicks({kL, kA}), 0);
    AIArtHandle path = topArt();
    const auto before = segs(path);
    ASSERT_EQ(press({300, 300}, {{250, 350}, {260, 340}}), 0);
    ASSERT_EQ(segs(path).size(), 3u);
    ASSERT_TRUE(td::undoCommand());
    EXPECT_TRUE(sameSegments(segs(path), before)) << show(segs(path));
}

} // namespace
} // namespace multitest
