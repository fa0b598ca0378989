// How paths reach the rounding engine: the art-tree walk (groups, compound paths, a path with
// its following siblings, 'SEGM' passed over) and the selection driver of the filters.
#include "test_smartround_fixture.h"

#include "geometry/Selection.h"
#include "effects/smartround/SmartRoundGeometry.h"

namespace {

using namespace kvtest::effects;
namespace testdoc = khost::testdoc;

constexpr AIErr kInjected = 'TEST';

std::vector<AIRealPoint> squareAt(double x, double y)
{
    return {pt(x, y), pt(x + 100, y), pt(x + 100, y + 100), pt(x, y + 100)};
}

// A square rounded at 10 has 8 anchors; an untouched one 4.
constexpr std::size_t kRounded = 8, kUntouched = 4;

class SmartRoundWalks : public EngineTest {};

TEST_F(SmartRoundWalks, TreeWalkRoundsEveryPathInside)
{
    AIArtHandle group = testdoc::addGroup();
    AIArtHandle a = testdoc::addPath(squareAt(0, 0), true, group);
    AIArtHandle inner = testdoc::addGroup(group);
    AIArtHandle b = testdoc::addPath(squareAt(200, 0), true, inner);
    AIArtHandle compound = testdoc::addCompoundPath(group);
    AIArtHandle c = testdoc::addPath(squareAt(400, 0), true, compound);
    AIArtHandle d = testdoc::addPath(squareAt(420, 20), true, compound);
    AIArtHandle emptyGroup = testdoc::addGroup(group);
    AIArtHandle outside = testdoc::addPath(squareAt(0, 300), true);
    ASSERT_TRUE(a && b && c && d && emptyGroup && outside);

    ASSERT_EQ(smartRound::smartRoundArtTree(roundingParams(10, 10), group), 0);
    for (AIArtHandle p : {a, b, c, d})
        EXPECT_EQ(segs(p).size(), kRounded) << testdoc::nameOf(p);
    EXPECT_EQ(segs(outside).size(), kUntouched) << "art outside the tree is not walked";
}

TEST_F(SmartRoundWalks, APathIsWalkedWithTheSiblingsAfterIt)
{
    // A path handed over directly is rounded together with the paths that follow it among its
    // siblings, never with those before it.
    AIArtHandle group = testdoc::addGroup();
    std::vector<AIArtHandle> paths;
    for (int i = 0; i < 4; ++i)
        paths.push_back(testdoc::addPath(squareAt(200.0 * i, 0), true, group));
    // Art built later paints on top: the first sibling is the last one added.
    AIArtHandle start = paths[2];
    ASSERT_EQ(smartRound::smartRoundArtTree(roundingParams(10, 10), start), 0);
    EXPECT_EQ(segs(paths[3]).size(), kUntouched) << "before it";
    EXPECT_EQ(segs(paths[2]).size(), kRounded);
    EXPECT_EQ(segs(paths[1]).size(), kRounded) << "after it";
    EXPECT_EQ(segs(paths[0]).size(), kRounded) << "after it";
}

TEST_F(SmartRoundWalks, TooManySegmentsIsPassedOverOtherFailuresEndTheWalk)
{
    struct Case {
        const char* name;
        AIErr injected, answer;
        std::size_t restRounded; // anchors of the paths after the failing one
    };
    const Case cases[] = {
        {"'SEGM' from one path: the others still round", kTooManySegmentsErr, 0, kRounded},
        {"another failure ends the walk with its code", kInjected, kInjected, kUntouched},
    };
    for (const Case& c : cases) {
        AIArtHandle group = testdoc::addGroup();
        AIArtHandle later = testdoc::addPath(squareAt(0, 0), true, group);
        AIArtHandle first = testdoc::addPath(squareAt(200, 0), true, group);
        host.failCall("AIPath.SetPathSegments", c.injected);
        EXPECT_EQ(smartRound::smartRoundArtTree(roundingParams(10, 10), group), c.answer) << c.name;
        EXPECT_EQ(segs(first).size(), kUntouched) << c.name;
        EXPECT_EQ(segs(later).size(), c.restRounded) << c.name;
    }
}

TEST_F(SmartRoundWalks, FilterRoundsTheSelectedPaths)
{
    AIArtHandle chosen = testdoc::addPath(squareAt(0, 0), true);
    AIArtHandle other = testdoc::addPath(squareAt(200, 0), true);
    AIArtHandle group = testdoc::addGroup();
    AIArtHandle inGroup = testdoc::addPath(squareAt(400, 0), true, group);
    AIArtHandle mystery = testdoc::addMysteryPath(squareAt(600, 0));
    ASSERT_EQ(testdoc::setAttr(chosen, kArtSelected, kArtSelected), 0);
    ASSERT_EQ(testdoc::setAttr(inGroup, kArtSelected, kArtSelected), 0);
    ASSERT_EQ(testdoc::setAttr(mystery, kArtSelected, kArtSelected), 0);
    const khost::Counts before = host.mark();
    for (int finalRun : {1, 0}) // a preview rounds as the final run does
        ASSERT_EQ(smartRound::go_smartRoundFilter(roundingParams(10, 10), finalRun), 0) << finalRun;
    // The second run finds no corner left: the arcs join the sides without a turn.
    EXPECT_EQ(segs(chosen).size(), kRounded);
    EXPECT_EQ(segs(inGroup).size(), kRounded);
    EXPECT_EQ(segs(other).size(), kUntouched);
    EXPECT_TRUE(host.delta(before).empty()) << "the selection list and the blocks are given back";
}

TEST_F(SmartRoundWalks, FilterWithNothingSelected)
{
    testdoc::addPath(squareAt(0, 0), true);
    EXPECT_EQ(smartRound::go_smartRoundFilter(roundingParams(10, 10), 0), kNothingSelectedErr);
}

} // namespace
