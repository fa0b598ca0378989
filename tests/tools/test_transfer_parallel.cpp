// Parallelization through the bundle in the host: the target segment turns about its anchor
// nearer the click until its chord runs parallel to the source's, and the other end slides along
// its neighbouring segment's line; targets it cannot turn are left alone.
#include "test_transfer_fixture.h"

namespace transfertest {
namespace {

// A source 20 degrees up from the x axis, unselected, clicked at its middle.
const C kSourceStart{100, 500};
const C kSourceEnd = kSourceStart + std::polar(100.0, 20 * kDeg);
const C kSourcePoint = (kSourceStart + kSourceEnd) * 0.5;

double cross(C a, C b) { return (std::conj(a) * b).imag(); }

class ParallelSegTest : public TransferTest {
protected:
    void pickSource()
    {
        line({kSourceStart, kSourceEnd}, false, false);
        ASSERT_EQ(click(kSourcePoint, kPick), 0);
    }
};

TEST_F(ParallelSegTest, TheSegmentTurnsParallelAndItsMovedEndKeepsToItsNeighbour)
{
    struct Case {
        const char* name;
        std::vector<C> anchors;
        bool closed;
        C click;
        int base, moving, neighbour; // anchor indexes; neighbour -1 for none
    };
    const std::vector<C> zigzag = {{100, 150}, {200, 200}, {300, 100}, {350, 250}};
    const std::vector<C> quad = {{500, 100}, {700, 120}, {700, 300}, {520, 280}};
    const Case cases[] = {
        {"middle segment, near its start", zigzag, false, {225, 175}, 1, 2, 3},
        {"middle segment, near its end", zigzag, false, {275, 125}, 2, 1, 0},
        {"first segment, moving its start, which has no neighbour", zigzag, false, {175, 187.5}, 1, 0, -1},
        {"last segment, moving its end, which has no neighbour", zigzag, false, {312.5, 137.5}, 2, 3, -1},
        {"closing segment, near its start", quad, true, {515, 235}, 3, 0, 1},
        {"closing segment, near its end", quad, true, {505, 145}, 0, 3, 2},
        {"last segment of a closed path, its end moving towards anchor 0", quad, true, {655, 295}, 2, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kParallelSeg);
        const AIArtHandle target = line(c.anchors, c.closed);
        pickSource();
        const std::vector<AIPathSegment> before = td::segments(target);
        ASSERT_EQ(click(c.click), 0);
        const std::vector<AIPathSegment> after = td::segments(target);
        ASSERT_EQ(after.size(), before.size());
        const C base = Z(after[std::size_t(c.base)].p), moved = Z(after[std::size_t(c.moving)].p);
        const C old = c.anchors[std::size_t(c.moving)];
        EXPECT_TRUE(near(c.anchors[std::size_t(c.base)], after[std::size_t(c.base)].p)) << "the base moved";
        // The sine of the angle between the chords.
        const C source = kSourceEnd - kSourceStart;
        EXPECT_NEAR(cross(moved - base, source) / (std::abs(moved - base) * std::abs(source)), 0, 1e-5)
            << "not parallel: " << show(after);
        if (c.neighbour >= 0) {
            const C n = c.anchors[std::size_t(c.neighbour)];
            EXPECT_NEAR(cross(moved - n, old - n) / std::abs(old - n), 0, 1e-3) << "off its neighbour's line";
        } else {
            EXPECT_NEAR(std::abs(moved - base), std::abs(old - base), kCoordTolerance) << "a turn keeps the length";
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (int(i) != c.moving) {
                EXPECT_TRUE(near(Z(before[i].p), after[i].p)) << "anchor " << i << " moved";
            }
        }
        EXPECT_TRUE(after[std::size_t(c.base)].corner && after[std::size_t(c.moving)].corner);
    }
}

// The slide of the worked example, to the point: the moved end lands a third of the way up its
// neighbouring segment's line, on the horizontal through the base.
TEST_F(ParallelSegTest, AZigzagsMiddleSegmentBecomesHorizontal)
{
    choose(kParallelSeg);
    const AIArtHandle target = line({{100, 100}, {200, 200}, {300, 100}, {350, 250}});
    line({{100, 500}, {300, 500}}, false, false);
    ASSERT_EQ(click({200, 500}, kPick), 0);
    ASSERT_EQ(click({225, 175}), 0);
    const std::vector<AIPathSegment> after = td::segments(target);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_TRUE(near({200, 200}, after[1].p));
    EXPECT_TRUE(near({300 + 100.0 / 3, 200}, after[2].p, 1e-3));
    EXPECT_TRUE(near({350, 250}, after[3].p));
}

TEST_F(ParallelSegTest, TargetsItCannotTurnStayAsTheyWere)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> source;
        C sourcePoint;
        std::vector<C> target;
        bool closed;
        C click;
    };
    const std::vector<AIPathSegment> plain = {corner(kSourceStart), corner(kSourceEnd)};
    // A loop whose ends coincide: its chord has no direction.
    const std::vector<AIPathSegment> loop = {seg({100, 700}, {100, 700}, {150, 750}),
                                             seg({100, 700}, {50, 750}, {100, 700})};
    const Case cases[] = {
        {"a closed target of two anchors", plain, kSourcePoint, {{300, 300}, {400, 400}}, true, {325, 325}},
        {"a source whose anchors coincide", loop, {100, 737.5}, {{300, 300}, {400, 400}}, false, {325, 325}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kParallelSeg);
        const AIArtHandle target = line(c.target, c.closed);
        path(c.source, false, false);
        ASSERT_EQ(click(c.sourcePoint, kPick), 0);
        const std::vector<AIPathSegment> before = td::segments(target);
        EXPECT_EQ(click(c.click), 0);
        EXPECT_TRUE(sameShape(before, td::segments(target)));
    }
}

} // namespace
} // namespace transfertest
