// Segment Insertion and Path Insertion through the bundle in the host: the source's handles (and,
// for a path, its inner anchors) are laid onto the target chord by the similarity that maps the
// source chord onto it, kept, reversed or mirrored by the click halves and Shift; a source chord
// without length and a target that would pass the anchor limit change nothing.
#include "test_transfer_fixture.h"

#include <algorithm>

namespace transfertest {
namespace {

// The orientation the clicks ask for.
enum class Turn { Keep, Reverse, Mirror, ReverseMirror };

// The source's anchors after the turn: reversed runs them backwards with in and out swapped,
// mirrored reflects them across the chord from the (new) first to the last.
std::vector<AIPathSegment> turned(std::vector<AIPathSegment> s, Turn turn)
{
    if (turn == Turn::Reverse || turn == Turn::ReverseMirror) {
        std::reverse(s.begin(), s.end());
        for (AIPathSegment& a : s)
            std::swap(a.in, a.out);
    }
    if (turn == Turn::Mirror || turn == Turn::ReverseMirror) {
        const C first = Z(s.front().p), chord = Z(s.back().p) - first;
        auto m = [&](const AIRealPoint& p) { return P(first + std::conj((Z(p) - first) / chord) * chord); };
        for (AIPathSegment& a : s)
            a = {m(a.p), m(a.in), m(a.out), a.corner};
    }
    return s;
}

// The similarity that lays the turned source's chord onto the chord from a to b.
struct ChordMap {
    C first, scale, a;
    C operator()(const AIRealPoint& p) const { return a + (Z(p) - first) * scale; }
};
ChordMap chordMap(const std::vector<AIPathSegment>& s, C a, C b)
{
    return {Z(s.front().p), (b - a) / (Z(s.back().p) - Z(s.front().p)), a};
}

// The target after an insertion at its segment from anchor `ai` to anchor `bi`.
std::vector<AIPathSegment> expectedInsertion(const std::vector<AIPathSegment>& target, int ai, int bi,
                                             const std::vector<AIPathSegment>& source, Turn turn, bool inner)
{
    const std::vector<AIPathSegment> s = turned(source, turn);
    std::vector<AIPathSegment> after = target;
    const ChordMap map = chordMap(s, Z(target[std::size_t(ai)].p), Z(target[std::size_t(bi)].p));
    after[std::size_t(ai)].out = P(map(s.front().out));
    after[std::size_t(ai)].corner = true;
    after[std::size_t(bi)].in = P(map(s.back().in));
    after[std::size_t(bi)].corner = true;
    if (inner) {
        std::vector<AIPathSegment> middle;
        for (std::size_t i = 1; i + 1 < s.size(); ++i)
            middle.push_back({P(map(s[i].p)), P(map(s[i].in)), P(map(s[i].out)), s[i].corner});
        after.insert(after.begin() + bi, middle.begin(), middle.end());
    }
    return after;
}

// A source segment with unequal handles, unselected; points on it at t = 0.25 and 0.75.
const std::vector<AIPathSegment> kSegment = {seg({100, 100}, {100, 100}, {120, 150}),
                                             seg({200, 100}, {190, 120}, {200, 100})};
const C kSegmentEarly{122.65625, 123.90625}, kSegmentLate{182.96875, 115.46875};

// A straight target twice the source chord's length; points at t = 0.25 and 0.75.
const std::vector<C> kTarget = {{300, 300}, {500, 300}};
const C kTargetEarly{350, 300}, kTargetLate{450, 300};

TEST_F(TransferTest, SegmentInsertionLaysTheSourcesHandlesOntoTheTargetChord)
{
    struct Case {
        const char* name;
        C sourceClick, targetClick;
        ai::uint16 modifiers;
        Turn turn;
    };
    const Case cases[] = {
        {"both clicks early", kSegmentEarly, kTargetEarly, 0, Turn::Keep},
        {"both clicks late", kSegmentLate, kTargetLate, 0, Turn::Keep},
        {"both early, with Shift", kSegmentEarly, kTargetEarly, kShift, Turn::Reverse},
        {"opposite halves", kSegmentEarly, kTargetLate, 0, Turn::ReverseMirror},
        {"opposite halves the other way", kSegmentLate, kTargetEarly, 0, Turn::ReverseMirror},
        {"opposite halves, with Shift", kSegmentLate, kTargetEarly, kShift, Turn::Mirror},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kInsertSeg);
        const AIArtHandle target = line(kTarget);
        path(kSegment, false, false);
        ASSERT_EQ(click(c.sourceClick, kPick), 0);
        const std::vector<AIPathSegment> before = td::segments(target);
        ASSERT_EQ(click(c.targetClick, c.modifiers), 0);
        EXPECT_TRUE(sameShape(expectedInsertion(before, 0, 1, kSegment, c.turn, false), td::segments(target)));
    }
}

TEST_F(TransferTest, SegmentInsertionOntoATwiceLongerSegmentDoublesTheHandles)
{
    choose(kInsertSeg);
    const AIArtHandle target = line(kTarget);
    path(kSegment, false, false);
    ASSERT_EQ(click(kSegmentEarly, kPick), 0);
    ASSERT_EQ(click(kTargetEarly), 0);
    const std::vector<AIPathSegment> s = td::segments(target);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(near({340, 400}, s[0].out));
    EXPECT_TRUE(near({480, 340}, s[1].in));
    EXPECT_TRUE(near({300, 300}, s[0].p));
    EXPECT_TRUE(near({500, 300}, s[1].p));
}

// A source of four anchors, the second smooth with handles of its own.
const std::vector<AIPathSegment> kZigzag = {corner({100, 400}), seg({130, 460}, {115, 450}, {145, 470}),
                                            corner({170, 440}), corner({200, 400})};
const C kZigzagPoint{109.375, 426.25}; // the first segment at t = 0.5

TEST_F(TransferTest, PathInsertionPutsTheWholeSourceBetweenTheTargetsAnchors)
{
    struct Case {
        const char* name;
        std::vector<C> target;
        bool closed;
        C click;
        int a, b;
        ai::uint16 modifiers;
        Turn turn;
    };
    const std::vector<C> square = {{600, 300}, {800, 300}, {800, 500}, {600, 500}};
    const Case cases[] = {
        {"clicked early", kTarget, false, kTargetEarly, 0, 1, 0, Turn::Keep},
        {"clicked late", kTarget, false, kTargetLate, 0, 1, 0, Turn::ReverseMirror},
        {"clicked early, with Shift", kTarget, false, kTargetEarly, 0, 1, kShift, Turn::Reverse},
        {"clicked late, with Shift", kTarget, false, kTargetLate, 0, 1, kShift, Turn::Mirror},
        {"the closing segment of a closed path", square, true, {600, 450}, 3, 0, 0, Turn::Keep},
        {"a middle segment of a closed path", square, true, {800, 350}, 1, 2, 0, Turn::Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kInsertPath);
        const AIArtHandle target = line(c.target, c.closed);
        const AIArtHandle source = path(kZigzag, false, false);
        ASSERT_EQ(click(kZigzagPoint, kPick), 0);
        const std::vector<AIPathSegment> before = td::segments(target);
        ASSERT_EQ(click(c.click, c.modifiers), 0);
        // On the closing segment the inner anchors go in at index 0, before anchor 0.
        const std::vector<AIPathSegment> expected = expectedInsertion(before, c.a, c.b, kZigzag, c.turn, true);
        EXPECT_TRUE(sameShape(expected, td::segments(target)));
        EXPECT_TRUE(sameShape(kZigzag, td::segments(source)));
    }
}

TEST_F(TransferTest, PathInsertionOfAThreeAnchorZigzagInsertsOneAnchorScaledToTheChord)
{
    choose(kInsertPath);
    const AIArtHandle target = line(kTarget);
    line({{100, 400}, {130, 460}, {200, 400}}, false, false);
    ASSERT_EQ(click({115, 430}, kPick), 0);
    ASSERT_EQ(click(kTargetEarly), 0);
    const std::vector<AIPathSegment> s = td::segments(target);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(near({300, 300}, s[0].p));
    EXPECT_TRUE(near({360, 420}, s[1].p));
    EXPECT_TRUE(near({500, 300}, s[2].p));
}

TEST_F(TransferTest, InsertionsRefuseASourceChordWithoutLength)
{
    // A loop whose first and last anchors coincide.
    const std::vector<AIPathSegment> loop = {seg({100, 700}, {100, 700}, {150, 750}), corner({130, 800}),
                                             seg({100, 700}, {50, 750}, {100, 700})};
    for (const char* tool : {kInsertSeg, kInsertPath}) {
        SCOPED_TRACE(tool);
        td::open();
        choose(tool);
        const AIArtHandle target = line(kTarget);
        // The loop's two anchors at one point: a segment from (100, 700) round to (100, 700).
        path(std::string(tool) == kInsertSeg ? std::vector<AIPathSegment>{loop[0], loop[2]} : loop, false, false);
        ASSERT_EQ(click(std::string(tool) == kInsertSeg ? C{100, 737.5} : C{133.75, 768.75}, kPick), 0);
        const std::vector<AIPathSegment> before = td::segments(target);
        EXPECT_EQ(click(kTargetEarly), 0);
        EXPECT_TRUE(sameShape(before, td::segments(target)));
    }
}

// The host holds at most 32000 anchors in a path: an insertion that would pass that is refused
// whole, before anything is written.
TEST_F(TransferTest, PathInsertionPastTheAnchorLimitChangesNothing)
{
    constexpr int kTargetAnchors = 16001, kSourceAnchors = 16003;
    // Anchors far enough apart for a click between two of them to hit the segment.
    constexpr double kSpacing = 10;
    std::vector<C> target, source;
    for (int i = 0; i < kTargetAnchors; ++i)
        target.push_back({300.0 + i * kSpacing, 300.0});
    for (int i = 0; i < kSourceAnchors; ++i)
        source.push_back({100.0 + i, i % 2 ? 600.0 : 620.0});
    choose(kInsertPath);
    line(source, false, false);
    const AIArtHandle big = line(target);
    ASSERT_EQ(click({100, 620}, kPick), 0) << "an anchor of the source";
    const std::vector<AIPathSegment> before = td::segments(big);
    EXPECT_EQ(click({305, 300}), kTooManySegmentsErr);
    EXPECT_TRUE(sameShape(before, td::segments(big)));
}

} // namespace
} // namespace transfertest
