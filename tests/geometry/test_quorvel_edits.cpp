// One-anchor and one-handle edits on paths of a document: handle moves with and without
// keeping the anchor smooth, anchor moves with their handles, alignment to the current point,
// the handle-line preview, the smoothness test, and host failures passed up unchanged.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace kvtest::quorvel {
namespace {

namespace testdoc = khost::testdoc;

class QuorvelEdits : public QuorvelTest {};

// The middle anchor of the test path: smooth, handles 10 to its left and 20 to its right.
constexpr double kAx = 50, kAy = 0;
AIPathSegment smoothMiddle() { return anchor(kAx, kAy, pt(40, 0), pt(70, 0), false); }

TEST_F(QuorvelEdits, HandleAndAnchorMovesByCase)
{
    // sqrt(0.5) is the x and y part of a unit vector at 45 degrees. Dragging the in-handle to (40,
    // 10) points it along (-10, 10) from the anchor, so the out-handle turns along (r2, -r2) and,
    // at its kept length of 20, lands near (64.14, -14.14).
    const double r2 = std::sqrt(0.5);
    struct Case {
        const char* name;
        AIPathSegment start;
        ai::int16 part;
        bool keepSmooth;
        AIRealPoint cur;
        AIPathSegment expected;
        bool written; // false: the segment was not even rewritten
    };
    // An out-handle dragged to (50, 30) points straight up, so the in-handle turns straight down
    // by its own length 10, to (50, -10). Where the anchor moves to (0.1, 0.3), the out-handle
    // shares the anchor's x and takes 0.1 as it is, while its y goes from 30 to 30.3 with the
    // offset.
    const Case cases[] = {
        {"in-handle moved, smooth anchor kept smooth: out turns opposite, keeps its length 20",
         smoothMiddle(), kInPart, true, pt(40, 10), anchor(kAx, kAy, pt(40, 10), pt(kAx + 20 * r2, kAy - 20 * r2)),
         true},
        {"out-handle moved, smooth kept: in turns opposite, keeps its length 10", smoothMiddle(), kOutPart, true,
         pt(50, 30), anchor(kAx, kAy, pt(kAx, kAy - 10), pt(50, 30)), true},
        {"without keeping smooth the anchor becomes a corner and the other handle stays", smoothMiddle(), kInPart,
         false, pt(40, 10), anchor(kAx, kAy, pt(40, 10), pt(70, 0), true), true},
        {"a corner anchor stays a corner even when asked to keep smooth",
         anchor(kAx, kAy, pt(40, 0), pt(70, 0), true), kOutPart, true, pt(60, 20),
         anchor(kAx, kAy, pt(40, 0), pt(60, 20), true), true},
        {"a handle already on the point is not rewritten", smoothMiddle(), kOutPart, true, pt(70, 0),
         smoothMiddle(), false},
        {"a handle dragged onto its anchor leaves the other where it was (no direction to turn to)",
         smoothMiddle(), kInPart, true, pt(kAx, kAy), anchor(kAx, kAy, pt(kAx, kAy), pt(70, 0)), true},
        {"the anchor moves and both handles follow by the same offset", smoothMiddle(), kAnchorPart, false,
         pt(60, 5), anchor(60, 5, pt(50, 5), pt(80, 5)), true},
        {"a handle coordinate on the anchor's follows it exactly",
         anchor(kAx, kAy, pt(kAx, kAy), pt(kAx, 30), true), kAnchorPart, false, pt(0.1, 0.3),
         anchor(0.1, 0.3, pt(0.1, 0.3), pt(0.1, 30.3), true), true},
        {"an anchor already on the point is not rewritten", smoothMiddle(), kAnchorPart, false, pt(kAx, kAy),
         smoothMiddle(), false},
        {"a segment part writes the segment back as it is", smoothMiddle(), kSegmentPart, true, pt(10, 10),
         smoothMiddle(), true},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments({corner(0, 0), c.start, corner(100, 0)});
        globals->curPoint = c.cur;
        const AIToolHitData hit = hitOf(path, c.part, 1, c.cur);
        // A write that should not happen would meet this injected failure.
        if (!c.written)
            host.failCall("AIPath.SetPathSegments", kInjected);
        EXPECT_EQ(moveControlPoints(&hit, c.keepSmooth, nullptr), 0) << c.name;
        if (!c.written) {
            // Used up here, so that it cannot reach the next case.
            const AIPathSegment same = corner(0, 0);
            // Probes whether the injected failure is still waiting. Had moveControlPoints written,
            // it would have met the failure itself and this call would succeed. Segment 0 already
            // is corner(0, 0), so even a write that went through would leave the path as it was.
            EXPECT_EQ(sAIPath->SetPathSegments(path, 0, 1, &same), kInjected) << c.name << ": no write was made";
        }
        const AIPathSegment got = segs(path)[1];
        EXPECT_TRUE(near(got.p, c.expected.p) && near(got.in, c.expected.in) && near(got.out, c.expected.out) &&
                    got.corner == c.expected.corner)
            << c.name << "\n got      " << show(got) << "\n expected " << show(c.expected);
        EXPECT_TRUE(clean()) << c.name;
    }
}

TEST_F(QuorvelEdits, HandleDragLeavesAHandleLinePreview)
{
    // The path is shared by the cases, so each starts from what the one before left. That is why
    // the anchor is read back after the edit instead of being taken from kAx and kAy.
    AIArtHandle path = testdoc::addPathSegments({corner(0, 0), smoothMiddle(), corner(100, 0)});
    struct Case {
        const char* name;
        ai::int16 part;
        AIRealPoint cur;
        bool preview;
    };
    const Case cases[] = {
        {"an in-handle drag shows the line from the anchor to it", kInPart, pt(35, 12), true},
        {"an out-handle drag too", kOutPart, pt(75, -8), true},
        {"an anchor drag shows none", kAnchorPart, pt(52, 3), false},
    };
    for (const Case& c : cases) {
        globals->curPoint = c.cur;
        const AIToolHitData hit = hitOf(path, c.part, 1, c.cur);
        AIArtHandle preview = nullptr;
        ASSERT_EQ(moveControlPoints(&hit, true, &preview), 0) << c.name;
        ASSERT_EQ(preview != nullptr, c.preview) << c.name;
        if (!preview)
            continue;
        const std::vector<AIPathSegment> line = segs(preview);
        const AIRealPoint a = segs(path)[1].p;
        ASSERT_EQ(line.size(), 2u) << c.name;
        // A tolerance of 0 asks for exact equality. The two handles between the points,
        // line[0].out and line[1].in, sit on their own points, which makes the preview a straight
        // line.
        EXPECT_TRUE(near(line[0].p, a, 0) && near(line[0].in, a, 0) && near(line[0].out, a, 0) && line[0].corner)
            << c.name << ": " << show(line[0]);
        EXPECT_TRUE(near(line[1].p, c.cur, 0) && near(line[1].in, c.cur, 0) && line[1].corner)
            << c.name << ": " << show(line[1]);
        // On top inside the current layer.
        AIArtHandle top = nullptr;
        ASSERT_EQ(sAIArt->GetArtFirstChild(testdoc::layerGroup(testdoc::layer(0)), &top), 0);
        EXPECT_EQ(top, preview) << c.name;
        // Removes the preview so that the next case does not find this line at the top of the
        // layer.
        ASSERT_EQ(sAIArt->DisposeArt(preview), 0);
    }
}

TEST_F(QuorvelEdits, AlignmentAndAnchorMovesFollowTheCurrentPoint)
{
    struct Case {
        const char* name;
        // Doubles as the choice of routine: true or false goes to HVAlignAnchor as its direction,
        // an empty optional calls moveAnchor.
        std::optional<bool> horizontal; // none: moveAnchor
        AIPathSegment start;
        AIRealPoint cur;
        AIPathSegment expected;
    };
    const AIPathSegment curved = anchor(10, 20, pt(5, 25), pt(10, 15), true);
    // Each alignment shifts one axis. Horizontally x goes from 10 to 13, so both handles gain 3
    // and the 99 of the current point is ignored. Vertically y goes from 20 to 12, so the handles
    // drop by 8, from 25 to 17 and from 15 to 7.
    const Case cases[] = {
        {"horizontal: x to the point's, handles' x by the same offset; y untouched", true, curved, pt(13, 99),
         anchor(13, 20, pt(8, 25), pt(13, 15), true)},
        {"vertical: y to the point's, handles' y by the offset", false, curved, pt(99, 12),
         anchor(10, 12, pt(5, 17), pt(10, 7), true)},
        {"move: both coordinates, the handles along", std::nullopt, curved, pt(0, 0),
         anchor(0, 0, pt(-5, 5), pt(0, -5), true)},
        {"a handle on its anchor stays on it", std::nullopt, corner(1.1, 2.2), pt(7.7, 3.3), corner(7.7, 3.3)},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments({corner(-50, 0), c.start});
        // The edits below get a path and a segment index but no target, so the current point has
        // to be set before the call.
        globals->curPoint = c.cur;
        const AIErr err = c.horizontal ? HVAlignAnchor(path, 1, *c.horizontal) : moveAnchor(path, 1);
        ASSERT_EQ(err, 0) << c.name;
        const AIPathSegment got = segs(path)[1];
        EXPECT_TRUE(near(got.p, c.expected.p) && near(got.in, c.expected.in) && near(got.out, c.expected.out) &&
                    got.corner == c.expected.corner)
            << c.name << "\n got      " << show(got) << "\n expected " << show(c.expected);
        // The exact-follow rule: no rounding of the offset on a handle that sat on its anchor.
        if (near(c.start.in, c.start.p, 0)) {
            // Reached by the last case alone. Adding a computed offset such as 7.7 - 1.1 back to
            // 1.1 may miss 7.7 in the last bit, so a tolerance of 0 tells a copied coordinate from
            // a computed one.
            EXPECT_TRUE(near(got.in, got.p, 0)) << c.name;
        }
    }
}

TEST_F(QuorvelEdits, HostFailuresArePassedUpAndChangeNothing)
{
    struct Case {
        const char* name;
        const char* failing;
        int routine; // 0 moveControlPoints, 1 HVAlignAnchor, 2 moveAnchor
    };
    const Case cases[] = {
        {"reading the segment to move a handle", "AIPath.GetPathSegments", 0},
        {"writing the moved handle", "AIPath.SetPathSegments", 0},
        {"reading the anchor to align", "AIPath.GetPathSegments", 1},
        {"writing the aligned anchor", "AIPath.SetPathSegments", 1},
        {"reading the anchor to move", "AIPath.GetPathSegments", 2},
        {"writing the moved anchor", "AIPath.SetPathSegments", 2},
        {"making the handle-line preview", "AIArt.NewArt", 0},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments({corner(0, 0), smoothMiddle(), corner(100, 0)});
        const std::vector<AIPathSegment> before = segs(path);
        // The point lies on neither the in-handle at (40, 0) nor the anchor at (50, 0), so each
        // routine has something to write and cannot skip the call that is to fail.
        globals->curPoint = pt(33, 44);
        const AIToolHitData hit = hitOf(path, kInPart, 1, globals->curPoint);
        AIArtHandle preview = nullptr;
        host.failCall(c.failing, kInjected);
        const AIErr err = c.routine == 0   ? moveControlPoints(&hit, true, &preview)
                          : c.routine == 1 ? HVAlignAnchor(path, 1, true)
                                           : moveAnchor(path, 1);
        EXPECT_EQ(err, kInjected) << c.name;
        EXPECT_EQ(preview, nullptr) << c.name;
        // The preview case is left out, because there the check would also demand that the
        // handle's own move be undone when making the line fails.
        if (std::string(c.failing) != "AIArt.NewArt") {
            EXPECT_EQ(show(segs(path)), show(before)) << c.name;
        }
        EXPECT_TRUE(clean()) << c.name;
    }
}

TEST_F(QuorvelEdits, NoHitMeansNothingToEdit)
{
    AIToolHitData hit;
    initHitData(&hit);
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.object, nullptr);
    // -1 stands for no part and no segment, since 0 is a real segment index, that of a path's
    // first anchor.
    EXPECT_EQ(hit.part, -1);
    EXPECT_EQ(hit.segment, -1);
    EXPECT_EQ(hit.t, 0);
    EXPECT_EQ(hit.point.h, 0);
    EXPECT_EQ(hit.point.v, 0);
    // Any host call would meet the injected failure.
    host.failCall("AIPath.GetPathSegments", kInjected);
    // A record without a hit and a null record both count as nothing to do and answer 0, not an
    // error.
    EXPECT_EQ(moveControlPoints(&hit, true, nullptr), 0);
    EXPECT_EQ(moveControlPoints(nullptr, true, nullptr), 0);
    AIPathSegment s;
    // The failure set above is still pending, which shows that neither call read a segment.
    EXPECT_EQ(sAIPath->GetPathSegments(nullptr, 0, 1, &s), kInjected) << "no call was made";
}

TEST(QuorvelSmoothness, SmoothMeansCollinearHandlesWhateverTheDirection)
{
    // Handles on one straight line through the anchor within half a degree make a smooth anchor,
    // whichever way that line lies; the classification must not change when the drawing turns.
    struct Case {
        const char* name;
        double inAngle, outAngle; // degrees, of in - p and of out - p
        bool checkHandles;
        bool smooth;
    };
    // The deviation is the angle between the in-handle and the reverse of the out-handle: 0.2 and
    // 179.8 give 0.2 - (-0.2) = 0.4 degrees, within the half degree, while 0.3 and 179.7 give 0.6,
    // outside it. In the straddling cases the two directions may read as 0.1 and 359.9, where a
    // plain subtraction gives 359.8 instead of 0.2.
    const Case cases[] = {
        {"exactly opposite", 0, 180, false, true},
        {"0.4 degrees off", 0.2, 180 - 0.2, false, true},
        {"0.6 degrees off", 0.3, 180 - 0.3, false, false},
        {"two degrees off", 1, 179, false, false},
        {"a right angle", 0, 90, false, false},
        {"both handles one side", 30, 30, false, false},
        // The in-handle tilted just above the x axis and the out-handle's opposite just below it:
        // 0.2 degrees from collinear, the two directions on either side of angle 0.
        {"straddling the x axis", 0.1, 180 - 0.1, false, true},
        {"straddling the x axis the other way", -0.1, 180 + 0.1, false, true},
    };
    for (const Case& c : cases) {
        // Turns both handles together through 48 positions. The angle between them stays the same
        // while the place where angles wrap around falls differently each time.
        for (double turn = 0; turn < 360; turn += 7.5) {
            const double ai = (c.inAngle + turn) * kDeg, ao = (c.outAngle + turn) * kDeg;
            // The handles get the lengths 10 and 20, so a result that depended on equal lengths
            // would show.
            AIPathSegment s = {pt(5, 5), pt(5 + 10 * std::cos(ai), 5 + 10 * std::sin(ai)),
                               pt(5 + 20 * std::cos(ao), 5 + 20 * std::sin(ao)), !c.smooth};
            EXPECT_EQ(smoothSegCorner(&s, c.checkHandles), c.smooth) << c.name << ", turned by " << turn;
            EXPECT_EQ(s.corner != 0, !c.smooth) << c.name << ", turned by " << turn << ": the flag is stored";
        }
    }
}

TEST(QuorvelSmoothness, HandlesOnTheAnchorByTheCheckFlag)
{
    struct Case {
        const char* name;
        AIPathSegment s;
        bool checkHandles;
        bool smooth;
    };
    // Direction 0 points right. An out-handle at (-10, 0) lies at 180 degrees and is opposite, so
    // the anchor is smooth; one at (0, 10) lies at 90 degrees and makes a corner. In the last case
    // (1, 1) and (6, 6) lie at 225 and 45 degrees from (3, 3), exactly opposite.
    const Case cases[] = {
        {"an in-handle on the anchor is a corner when checked", anchor(0, 0, pt(0, 0), pt(-10, 0)), true, false},
        {"an out-handle on the anchor is a corner when checked", anchor(0, 0, pt(10, 0), pt(0, 0)), true, false},
        {"unchecked, an in-handle on the anchor reads as direction 0: opposite an out-handle pointing left",
         anchor(0, 0, pt(0, 0), pt(-10, 0)), false, true},
        {"unchecked, and pointing up it is a corner", anchor(0, 0, pt(0, 0), pt(0, 10)), false, false},
        {"collinear handles pass the check", anchor(3, 3, pt(1, 1), pt(6, 6)), true, true},
    };
    for (const Case& c : cases) {
        // Works on a copy, since smoothSegCorner takes the segment by a pointer it may write
        // through and the table is const.
        AIPathSegment s = c.s;
        EXPECT_EQ(smoothSegCorner(&s, c.checkHandles), c.smooth) << c.name;
        EXPECT_EQ(s.corner != 0, !c.smooth) << c.name;
    }
}

} // namespace
} // namespace kvtest::quorvel
