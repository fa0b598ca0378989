// Anchor insertion, deletion and smoothing at a hit, on paths of a document: hits come from the
// host's own hit test where a case presses the canvas, and every case also checks that the
// routine left no working block behind.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/HitPointEdits.h"
#include "geometry/Selection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvtest::quorvel {
namespace {

namespace testdoc = khost::testdoc;

// Runs anchor insertion, deletion and smoothing on paths built in the open document and compares
// the anchors read back with expected ones. Most tests walk a table: a row builds a path, takes a
// hit record from hitAt or fills one with hitOf, calls the routine and reads the path again
// through segs. A segment hit carries the index of the anchor that ends the segment, so index 0
// means the closing segment of a closed path. Failure tests arm host.failCall before the routine,
// then check its error code and that the path is unchanged.
class QuorvelHits : public QuorvelTest {};

// The anchors a cubic from (0, 0) to (100, 0) bulging upwards: its top, at t = 0.5, is (50, 37.5).
std::vector<AIPathSegment> arch(bool closed)
{
    std::vector<AIPathSegment> s = {anchor(0, 0, pt(0, 0), pt(0, 50)), anchor(100, 0, pt(100, 50), pt(100, 0))};
    if (closed) {
        // The closing segment bulges downwards: from (100, 0) to (0, 0) through (50, -37.5).
        s[1].out = pt(100, -50);
        s[0].in = pt(0, -50);
    }
    return s;
}

// Straight and curved segments are held to different results. On a straight one the new anchor and
// both its handles must equal the hit point exactly; on a curve the two new pieces must retrace
// the old cubic.
TEST_F(QuorvelHits, AnchorInsertionAtAHitByCase)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> path;
        bool closed;
        AIRealPoint press;       // where the canvas is pressed
        ai::int16 segmentIndex;  // the hit the host must report
        ai::int16 newIndex;      // where the new anchor lands
    };
    const std::vector<AIPathSegment> square = {corner(0, 0), corner(100, 0), corner(100, 100), corner(0, 100)};
    // The presses lie slightly off the path, so the hit point differs from the press. For instance
    // (21.6, 32.5) is one unit above the arch's point at t = 0.3, where h is 100 * (3 * 0.7 * 0.09
    // + 0.027) = 21.6 and v is 150 * 0.7 * 0.3 = 31.5.
    const Case cases[] = {
        {"a straight segment of an open path", square, false, pt(30, 1), 1, 1},
        {"the last straight segment of an open path", square, false, pt(40, 101), 3, 3},
        {"the closing segment of a closed path becomes the last anchor", square, true, pt(-1, 40), 0, 4},
        {"a curve near its middle", arch(false), false, pt(50, 39), 1, 1},
        {"a curve off its middle", arch(false), false, pt(21.6, 32.5), 1, 1},
        {"a closed path's curved closing segment", arch(true), true, pt(57.5, -36.5), 0, 2},
        {"a closed path's curved inner segment", arch(true), true, pt(78.4, 32), 1, 1},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(c.path, c.closed);
        const AIToolHitData hit = hitAt(c.press);
        // Checked before the insertion, so that a press which missed the path stops the test here
        // and is not mistaken for a fault of addHitPoint.
        ASSERT_TRUE(hit.hit && hit.object == path && hit.part == kSegmentPart) << c.name;
        ASSERT_EQ(hit.segment, c.segmentIndex) << c.name;

        ASSERT_EQ(addHitPoint(&hit), 0) << c.name;
        const std::vector<AIPathSegment> after = segs(path);
        const std::size_t n = c.path.size();
        ASSERT_EQ(after.size(), n + 1) << c.name;
        const AIPathSegment& added = after[std::size_t(c.newIndex)];
        EXPECT_FALSE(added.corner) << c.name << ": the new anchor is smooth";

        // Finds the anchors at both ends of the hit segment in the old numbering. Segment 3 of the
        // square runs from anchor 2 to anchor 3; segment 0, the closing one, runs from anchor n -
        // 1 = 3 back to anchor 0.
        const std::size_t s = c.segmentIndex == 0 ? n - 1 : std::size_t(c.segmentIndex) - 1;
        const std::size_t e = std::size_t(c.segmentIndex);
        const AIPathSegment& oldS = c.path[s];
        const AIPathSegment& oldE = c.path[e];
        // A tolerance of 0 asks for handles exactly on their anchors; the slightest offset makes
        // the segment a curve.
        const bool straight = near(oldS.out, oldS.p, 0) && near(oldE.in, oldE.p, 0);
        if (straight) {
            EXPECT_TRUE(near(added.p, hit.point, 0) && near(added.in, hit.point, 0) && near(added.out, hit.point, 0))
                << c.name << ": the hit point itself, no handles: " << show(added);
        } else {
            // The two new curves trace the old one: its point at u lies on the first at u / t or
            // on the second at (u - t) / (1 - t).
            const double t = double(hit.t);
            // Insertion moves the anchors behind the new one up by one. A hit on segment 1 puts
            // the new anchor at 1, so the old end is now at 2. On the closing segment the new
            // anchor goes last and the end is still anchor 0.
            const std::size_t newS = s, newE = c.segmentIndex == 0 ? 0 : e + 1;
            EXPECT_TRUE(near(added.p, cubicAt(oldS, oldE, t), kSinglePrecision ? 1e-3 : 1e-9)) << c.name;
            for (double u = 0.05; u < 1; u += 0.1) {
                const AIRealPoint old = cubicAt(oldS, oldE, u);
                // With t = 0.3, u = 0.15 is compared with the first piece at 0.5, and u = 0.65
                // with the second at 0.35 / 0.7 = 0.5. Neither division can be by zero: the first
                // needs t >= u, which is at least 0.05, and the second needs t < u, which is below
                // 1.
                const AIRealPoint now = u <= t ? cubicAt(after[newS], added, u / t)
                                               : cubicAt(added, after[newE], (u - t) / (1 - t));
                EXPECT_TRUE(near(old, now, kSinglePrecision ? 2e-3 : 1e-9))
                    << c.name << " at u = " << u << ": " << show(old) << " vs " << show(now);
            }
        }
        // The other anchors keep their places.
        for (std::size_t i = 0, j = 0; i < after.size(); ++i) {
            // i runs over the new path and j over the old one; skipping the new anchor without
            // advancing j keeps the two in step.
            if (i == std::size_t(c.newIndex))
                continue;
            // Only positions are compared, since splitting a curve also changes the handles of the
            // anchors on either side.
            EXPECT_TRUE(near(after[i].p, c.path[j].p, 0)) << c.name << ": anchor " << i;
            ++j;
        }
        EXPECT_TRUE(clean()) << c.name;
        // Out of the way of the next case's press.
        ASSERT_EQ(sAIArt->DisposeArt(path), 0);
    }
}

// An insertion takes several host calls, so a failure partway must undo the changes already made
// as well as report the error.
TEST_F(QuorvelHits, FailedInsertionLeavesThePathAsItWas)
{
    struct Case {
        const char* name;
        bool closed;
        ai::int16 segmentIndex;
        const char* failing;
        // Which call of that name fails, counted from 1. The closing-segment row lets the first
        // SetPathSegments through and fails the second, so a completed write has to be undone too.
        // Rows with a null name inject nothing and expect the routine itself to refuse the index.
        int nth;
        AIErr answer;
    };
    const Case cases[] = {
        {"the count cannot be read", false, 1, "AIPath.GetPathSegmentCount", 1, kInjected},
        {"the closed flag cannot be read", false, 1, "AIPath.GetPathClosed", 1, kInjected},
        {"the segment cannot be read", false, 1, "AIPath.GetPathSegments", 2, kInjected},
        {"the anchor cannot go in", false, 1, "AIPath.InsertPathSegments", 1, kInjected},
        {"the split handles cannot be written: the anchor comes out again", false, 1, "AIPath.SetPathSegments", 1,
         kInjected},
        {"the closing segment's anchor 0 cannot be written: all undone", true, 0, "AIPath.SetPathSegments", 2,
         kInjected},
        {"no closing segment on an open path", false, 0, nullptr, 0, kBadParameterErr},
        {"an index past the last anchor", true, 2, nullptr, 0, kBadParameterErr},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(arch(c.closed), c.closed);
        // The text covers positions, both handles and the corner flag, so a handle left half split
        // shows up even when the anchor count is right again.
        const std::string before = show(segs(path));
        // Filled by hand because two rows need an index that names no segment: 0 on an open path,
        // and 2 on a path of two anchors.
        const AIToolHitData hit = hitOf(path, kSegmentPart, c.segmentIndex, pt(50, 37.5), 0.5);
        if (c.failing)
            host.failCall(c.failing, kInjected, c.nth);
        EXPECT_EQ(addHitPoint(&hit), c.answer) << c.name;
        EXPECT_EQ(show(segs(path)), before) << c.name;
        EXPECT_TRUE(clean()) << c.name;
    }
    // Only a segment hit says where to insert.
    AIArtHandle path = testdoc::addPathSegments(arch(false));
    const AIToolHitData onAnchor = hitOf(path, kAnchorPart, 1, pt(100, 0));
    EXPECT_EQ(addHitPoint(&onAnchor), kBadParameterErr);
    EXPECT_EQ(segs(path).size(), 2u);
}

// Deleting an anchor shortens the path, but deleting the last one left disposes of the path
// itself, and the hit record must then stop naming it.
TEST_F(QuorvelHits, DeletionAtAHit)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> path;
        ai::int16 index;
        std::vector<AIRealPoint> left; // the anchors left; empty: the path is gone
    };
    const Case cases[] = {
        {"a middle anchor", {corner(0, 0), corner(10, 0), corner(20, 5)}, 1, {pt(0, 0), pt(20, 5)}},
        {"the first anchor", {corner(0, 0), corner(10, 0), corner(20, 5)}, 0, {pt(10, 0), pt(20, 5)}},
        {"one of two leaves one", {corner(0, 0), corner(10, 0)}, 1, {pt(0, 0)}},
        {"the only anchor takes the path with it", {corner(3, 3)}, 0, {}},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(c.path);
        // Not const, because delHitPoint clears the record when the path goes.
        AIToolHitData hit = hitOf(path, kAnchorPart, c.index, c.path[std::size_t(c.index)].p);
        ASSERT_EQ(delHitPoint(&hit), 0) << c.name;
        if (c.left.empty()) {
            EXPECT_FALSE(sAIArt->ValidArt(path, true)) << c.name;
            EXPECT_FALSE(hit.hit) << c.name << ": the record no longer names the path";
            EXPECT_EQ(hit.object, nullptr) << c.name;
            // The handle is dead now, so the anchors must not be read back through it.
            continue;
        }
        const std::vector<AIPathSegment> after = segs(path);
        ASSERT_EQ(after.size(), c.left.size()) << c.name;
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(near(after[i].p, c.left[i], 0)) << c.name << ": anchor " << i;
        EXPECT_EQ(hit.object, path) << c.name << ": the record still names the path";
    }
}

// Clearing the record is what protects the later routines: each is handed the cleared record and
// must return 0 without doing anything.
TEST_F(QuorvelHits, RoutinesLaterInThePressSeeADisposedPathGone)
{
    // Option-click on the only anchor of a path: the path goes, and the rest of the press (the
    // drag steps, the mouse-up's selection of control points) works from the same record.
    AIArtHandle path = testdoc::addPathSegments({corner(7, 7)});
    testdoc::setAttr(path, kArtSelected, kArtSelected);
    // The record is kept in the globals and passed by address to each call below, so they all see
    // what the first deletion did to it.
    globals->toolHitData = hitAt(pt(7, 7));
    ASSERT_TRUE(globals->toolHitData.hit && globals->toolHitData.object == path);
    ASSERT_EQ(delHitPoint(&globals->toolHitData), 0);
    ASSERT_FALSE(sAIArt->ValidArt(path, true));

    globals->curPoint = pt(20, 20);
    EXPECT_EQ(delHitPoint(&globals->toolHitData), 0) << "no second disposal of a dead handle";
    EXPECT_EQ(moveControlPoints(&globals->toolHitData, true, nullptr), 0);
    EXPECT_EQ(addHitPoint(&globals->toolHitData), 0);
    EXPECT_EQ(smoothPoint_t(&globals->toolHitData), 0);
    EXPECT_EQ(smoothPoint_inout(&globals->toolHitData), 0);
    for (ai::int16 state : {kSelectAnchorsState, kSelectHitState, kSelectAllHandlesState})
        EXPECT_EQ(selectPathControlPoints(&globals->toolHitData, state), 0) << "state " << state;
    // A return value of 0 would not reveal a call made with the dead handle, so the host's own
    // error list is checked. front() is evaluated only when the assertion fails, that is, when the
    // list has an entry.
    EXPECT_TRUE(host.errors().empty()) << "no call reached the dead handle: " << host.errors().front();
}

TEST_F(QuorvelHits, DeletionPassesHostFailuresUp)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> path;
        const char* failing;
    };
    // The number of anchors picks the host call that does the removal: two anchors lead to
    // DeletePathSegments, a single one to DisposeArt.
    const Case cases[] = {
        {"the count cannot be read", {corner(0, 0), corner(10, 0)}, "AIPath.GetPathSegmentCount"},
        {"the anchor cannot be deleted", {corner(0, 0), corner(10, 0)}, "AIPath.DeletePathSegments"},
        {"the path cannot be disposed of", {corner(0, 0)}, "AIArt.DisposeArt"},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(c.path);
        AIToolHitData hit = hitOf(path, kAnchorPart, 0, c.path[0].p);
        host.failCall(c.failing, kInjected);
        EXPECT_EQ(delHitPoint(&hit), kInjected) << c.name;
        // After a failure the path and the record must still agree: the path is valid with its
        // full anchor count, and the record names it.
        EXPECT_TRUE(sAIArt->ValidArt(path, true)) << c.name;
        EXPECT_EQ(segs(path).size(), c.path.size()) << c.name;
        EXPECT_EQ(hit.object, path) << c.name << ": the record keeps the path it could not remove";
    }
}

// The value of t picks the anchor to smooth: the segment's start for a small t, its end for a
// large one. The handle on the hit side is turned to lie opposite the anchor's other handle or, if
// that one sits on the anchor, opposite the neighbour's control point.
TEST_F(QuorvelHits, SmoothingAtASegmentHit)
{
    // About 23.57. In the first row the out-handle of (50, 0) gets this length and points away
    // from (0, 0), ending at (73.57, 0). In the closed row the in-handle of (100, 50) points away
    // from anchor 0 along (2, 1) / sqrt(5), ending near (121.08, 60.54).
    const double third = std::hypot(50, 50) / 3; // a third of the way from (50, 0) to (100, 50)
    struct Case {
        const char* name;
        std::vector<AIPathSegment> path;
        bool closed;
        ai::int16 segmentIndex;
        double t;
        ai::int16 changed; // the anchor that changes, -1 none
        AIPathSegment expected;
    };
    const std::vector<AIPathSegment> bend = {corner(0, 0), corner(50, 0), corner(100, 50)};
    // Where a handle already exists, its length is kept and only its direction changes. The one
    // from (50, 0) to (70, 0) is 20 long; opposite an in-handle at (40, 10) it points along (1,
    // -1) / sqrt(2) and ends near (64.14, -14.14).
    const Case cases[] = {
        {"nearer the start: its out-handle is pulled out towards the far control point, then laid opposite "
         "the neighbour's",
         bend, false, 2, 0.2, 1, anchor(50, 0, pt(50, 0), pt(50 + third, 0))},
        {"nearer the end of an open path: no neighbour beyond, a handle on the anchor stays", bend, false, 2, 0.7,
         -1, {}},
        {"nearer the end of a closed path: the neighbour beyond is anchor 0", bend, true, 2, 0.7, 2,
         anchor(100, 50, pt(100 + third * 2 / std::sqrt(5.0), 50 + third / std::sqrt(5.0)), pt(100, 50))},
        {"an existing handle turns opposite the other handle, keeping its length",
         {corner(0, 0), anchor(50, 0, pt(40, 10), pt(70, 0), true), corner(100, 0)}, false, 2, 0.1, 1,
         anchor(50, 0, pt(40, 10), pt(50 + 20 / std::sqrt(2.0), -20 / std::sqrt(2.0)))},
        {"the closing segment's start is the last anchor; its in-handle on it, the out-handle lines up with "
         "the segment arriving from anchor 1",
         {corner(0, 0), corner(100, 0), anchor(100, 100, pt(100, 100), pt(90, 110), true)}, true, 0, 0.3, 2,
         anchor(100, 100, pt(100, 100), pt(100, 100 + std::sqrt(200.0)))},
        {"a first anchor of an open path without handles has nothing to smooth by", bend, false, 1, 0.1, -1, {}},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(c.path, c.closed);
        const std::vector<AIPathSegment> before = segs(path);
        // The hit point stays at the origin, as the expected results depend only on the segment
        // index and t.
        const AIToolHitData hit = hitOf(path, kSegmentPart, c.segmentIndex, {}, c.t);
        ASSERT_EQ(smoothPoint_t(&hit), 0) << c.name;
        const std::vector<AIPathSegment> after = segs(path);
        for (std::size_t i = 0; i < after.size(); ++i) {
            // With changed = -1 no index matches, so every anchor goes to the exact text
            // comparison. The changed anchor is compared within a tolerance, because its handle
            // comes from square roots and divisions.
            if (ai::int16(i) == c.changed) {
                const AIPathSegment& e = c.expected;
                EXPECT_TRUE(near(after[i].p, e.p) && near(after[i].in, e.in) && near(after[i].out, e.out) &&
                            after[i].corner == e.corner)
                    << c.name << "\n got      " << show(after[i]) << "\n expected " << show(e);
            } else {
                EXPECT_EQ(show(after[i]), show(before[i])) << c.name << ": anchor " << i << " is untouched";
            }
        }
        EXPECT_TRUE(clean()) << c.name;
    }
}

// Here the hit names the handle to turn, so no t is needed. The turned handle keeps its length,
// and the anchor's other handle stays where it is.
TEST_F(QuorvelHits, SmoothingAtAHandleHit)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> path;
        ai::int16 part, index;
        AIPathSegment expected; // of the hit anchor
    };
    // In the first row the in-handle is sqrt(200), about 14.14, long and the out-handle points
    // straight up, so the in-handle ends at (50, -14.14). In the second the out-handle is
    // sqrt(500), about 22.36, long and turns away from (0, 0), ending at (72.36, 0).
    const Case cases[] = {
        {"an in-handle turns opposite the out-handle",
         {corner(0, 0), anchor(50, 0, pt(40, 10), pt(50, 30), true), corner(100, 0)}, kInPart, 1,
         anchor(50, 0, pt(50, -std::hypot(10, 10)), pt(50, 30))},
        {"an out-handle with the in-handle on the anchor lies opposite the neighbour's control point",
         {corner(0, 0), anchor(50, 0, pt(50, 0), pt(60, 20), true), corner(100, 0)}, kOutPart, 1,
         anchor(50, 0, pt(50, 0), pt(50 + std::hypot(10, 20), 0))},
        {"no other handle and no neighbour beyond: only marked a corner",
         {anchor(0, 0, pt(0, 0), pt(10, 10), false), corner(100, 0)}, kOutPart, 0,
         anchor(0, 0, pt(0, 0), pt(10, 10), true)},
        {"a hit handle on its anchor changes nothing",
         {corner(0, 0), anchor(50, 0, pt(50, 0), pt(60, 20), true), corner(100, 0)}, kInPart, 1,
         anchor(50, 0, pt(50, 0), pt(60, 20), true)},
        {"an anchor hit is not a handle hit: nothing",
         {corner(0, 0), anchor(50, 0, pt(40, 10), pt(50, 30), true), corner(100, 0)}, kAnchorPart, 1,
         anchor(50, 0, pt(40, 10), pt(50, 30), true)},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(c.path);
        // For a handle or anchor hit the index is that of the anchor itself, not of a segment's
        // end.
        const AIToolHitData hit = hitOf(path, c.part, c.index);
        ASSERT_EQ(smoothPoint_inout(&hit), 0) << c.name;
        const AIPathSegment got = segs(path)[std::size_t(c.index)];
        const AIPathSegment& e = c.expected;
        EXPECT_TRUE(near(got.p, e.p) && near(got.in, e.in) && near(got.out, e.out) && got.corner == e.corner)
            << c.name << "\n got      " << show(got) << "\n expected " << show(e);
        EXPECT_TRUE(clean()) << c.name;
    }
}

// Fails one host call at a time and expects its code back, with the path untouched and the working
// buffer released.
TEST_F(QuorvelHits, SmoothingPassesHostFailuresUpAndFreesItsBuffer)
{
    struct Case {
        const char* name;
        const char* failing;
    };
    const Case cases[] = {
        {"the working buffer is refused", "SPBlocks.AllocateBlock"},
        {"the segments cannot be read", "AIPath.GetPathSegments"},
        {"the smoothed anchor cannot be written", "AIPath.SetPathSegments"},
        {"the closed flag cannot be read", "AIPath.GetPathClosed"},
    };
    for (const Case& c : cases) {
        // Without the failure this hit would turn the out-handle of anchor 1 from (70, 0) to about
        // (64.14, -14.14), so unchanged text shows that nothing was written.
        AIArtHandle path =
            testdoc::addPathSegments({corner(0, 0), anchor(50, 0, pt(40, 10), pt(70, 0), true), corner(100, 0)});
        const std::string before = show(segs(path));
        const AIToolHitData hit = hitOf(path, kSegmentPart, 2, {}, 0.1);
        host.failCall(c.failing, kInjected);
        EXPECT_EQ(smoothPoint_t(&hit), kInjected) << c.name;
        EXPECT_EQ(show(segs(path)), before) << c.name;
        // Checked inside the loop, so that a block left behind is reported under the row that
        // caused it.
        EXPECT_TRUE(clean()) << c.name;
    }
}

} // namespace
} // namespace kvtest::quorvel
