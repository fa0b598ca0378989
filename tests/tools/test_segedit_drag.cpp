// Segment Edit's drags through the bundle in the host: a segment reshaped by the share of the
// press, smooth anchors kept smooth, handles and anchors moved, and the guide lines of the panel's
// checkbox.
#include "test_segedit_fixture.h"

namespace setest {
namespace {

// A pressed segment point moves A's out handle by (1 - t)·d and B's in handle by t·d, after a
// handle on its anchor was pulled a third of the way towards the other end (which makes that
// anchor a corner). Expected values are worked out here from the path alone; the host finds t.
TEST_F(SegEditTest, ASegmentDragMovesEachHandleByItsShareOfThePress)
{
    struct Case {
        const char* name;
        std::vector<Vec> anchors;
        bool closed;
        int start, end; // A and B
        double share;   // where along the straight segment the press is
        Vec offset;
    };
    const Case cases[] = {
        {"the middle of a straight segment", {{100, 100}, {400, 100}}, false, 0, 1, 0.5, {30, 80}},
        {"near the segment's start", {{100, 100}, {400, 100}}, false, 0, 1, 0.1, {0, 60}},
        {"near the segment's end", {{100, 100}, {400, 100}}, false, 0, 1, 0.9, {-20, -70}},
        {"the closing segment of a closed path", {{100, 100}, {400, 100}, {250, 350}}, true, 2, 0, 0.5, {-60, 40}},
    };
    choose(kSegmentEdit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        std::vector<AIPathSegment> segs;
        for (Vec v : c.anchors)
            segs.push_back(seg(v));
        AIArtHandle path = selectedPath(segs, c.closed);
        const Vec a = c.anchors[std::size_t(c.start)], b = c.anchors[std::size_t(c.end)];
        const Vec at = a + (b - a) * c.share;
        ASSERT_EQ(press(at, at + c.offset), 0);

        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), segs.size()) << show(after);
        const double t = straightT(c.share);
        const double tolerance = kHitParamTolerance * norm(c.offset) + kCoordTolerance;
        const AIPathSegment& A = after[std::size_t(c.start)];
        const AIPathSegment& B = after[std::size_t(c.end)];
        EXPECT_TRUE(near(V(A.out), a + (b - a) * (1.0 / 3) + c.offset * (1 - t), tolerance));
        EXPECT_TRUE(near(V(B.in), b + (a - b) * (1.0 / 3) + c.offset * t, tolerance));
        EXPECT_TRUE(A.corner && B.corner) << show(after);
        EXPECT_TRUE(near(V(A.p), a) && near(V(A.in), a) && near(V(B.p), b) && near(V(B.out), b)) << show(after);
    }
}

// A smooth anchor at the start of the dragged segment turns its in handle with the moved out
// handle and keeps its length; the end anchor, whose out handle lies on it, is a corner and its
// handles do not turn.
TEST_F(SegEditTest, ASmoothAnchorStaysSmoothThroughASegmentDrag)
{
    choose(kSegmentEdit);
    const Vec s1{250, 200}, s1in{200, 200}, s1out{300, 200}, s2{400, 100}, s2in{400, 150};
    AIArtHandle path = selectedPath({seg({100, 100}), seg(s1, s1in, s1out, false), seg(s2, s2in, s2)});
    const std::vector<AIPathSegment> before = td::segments(path);
    const Vec at = segmentAt(before[1], before[2], 0.5);
    const Vec d{0, 60};
    ASSERT_EQ(press(at, at + d), 0);

    const std::vector<AIPathSegment> after = td::segments(path);
    ASSERT_EQ(after.size(), 3u);
    const double tolerance = kHitParamTolerance * norm(d) + kCoordTolerance;
    const Vec out = V(after[1].out), in = V(after[1].in);
    EXPECT_TRUE(near(out, s1out + d * 0.5, tolerance));
    EXPECT_NEAR(norm(in - s1), norm(s1in - s1), kShapeTolerance) << "the turned handle keeps its length";
    EXPECT_NEAR(cross(in - s1, out - s1) / norm(out - s1), 0, kShapeTolerance) << "in line with the out handle\n"
                                                                                << show(after);
    EXPECT_LT(dot(in - s1, out - s1), 0) << "the handles still point away from each other";
    EXPECT_FALSE(after[1].corner);
    EXPECT_TRUE(near(V(after[2].in), s2in + d * 0.5, tolerance));
    EXPECT_TRUE(near(V(after[2].out), s2)) << "a handle on its anchor does not turn";
    EXPECT_TRUE(after[2].corner);
    EXPECT_TRUE(sameSegments({before[0]}, {after[0]}));
}

// Handles and anchors dragged: the handle goes to the cursor, a smooth anchor's other handle
// turns with it unless Option is held at the drag step; an anchor takes its handles along.
TEST_F(SegEditTest, HandleAndAnchorDrags)
{
    const Vec p{250, 200}, out{300, 250};
    const Vec smoothIn = p - (out - p) * (50 / norm(out - p));
    struct Case {
        const char* name;
        Vec pressAt, dragTo;
        bool corner;        // the anchor's flag before the press
        ai::uint16 dragMods; // held at the drag step only
        AIPathSegment expected;
    };
    const Vec cursor{330, 290};
    const Vec turnedIn = p - (cursor - p) * (norm(smoothIn - p) / norm(cursor - p));
    const Case cases[] = {
        {"a smooth anchor's out handle", out, cursor, false, 0, seg(p, turnedIn, cursor, false)},
        {"the same with Option", out, cursor, false, kOption, seg(p, smoothIn, cursor, true)},
        {"a corner anchor's out handle", out, cursor, true, 0, seg(p, smoothIn, cursor, true)},
        {"a smooth anchor's in handle", smoothIn, {150, 120}, false, 0,
         seg(p, {150, 120}, p - (Vec{150, 120} - p) * (norm(out - p) / norm(Vec{150, 120} - p)), false)},
        {"the anchor", p, {280, 150}, false, 0, seg({280, 150}, smoothIn + Vec{30, -50}, out + Vec{30, -50}, false)},
    };
    choose(kSegmentEdit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        AIArtHandle path = selectedPath({seg({100, 100}), seg(p, smoothIn, out, c.corner), seg({400, 100})});
        ASSERT_EQ(mouseDown(c.pressAt), 0);
        ASSERT_EQ(drag(c.dragTo, c.dragMods), 0);
        ASSERT_EQ(mouseUp(c.dragTo), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), 3u);
        const double tolerance = kShapeTolerance;
        EXPECT_TRUE(near(V(after[1].p), V(c.expected.p), tolerance));
        EXPECT_TRUE(near(V(after[1].in), V(c.expected.in), tolerance));
        EXPECT_TRUE(near(V(after[1].out), V(c.expected.out), tolerance));
        EXPECT_EQ(bool(after[1].corner), bool(c.expected.corner)) << show(after);
    }
}

// With the panel's checkbox on, a drag step leaves its guide on top of the layer: the handle
// line of a dragged handle, the handle polygon of a reshaped segment; off, none; the mouse-up
// takes it away.
TEST_F(SegEditTest, TheCheckboxShowsGuideLinesWhileDragging)
{
    const Vec a{100, 100}, b{400, 100}, out{160, 160};
    const Vec curvePoint = cubicAt(a, out, b, b, 0.5);
    struct Case {
        const char* name;
        bool checkbox;
        Vec pressAt, dragTo;
        std::size_t guidePoints; // 0: no guide
    };
    const Case cases[] = {
        {"a handle with guide lines", true, out, {180, 220}, 2},
        {"a segment with guide lines", true, curvePoint, {272.5, 40}, 4},
        {"a segment without", false, curvePoint, {272.5, 40}, 0},
    };
    choose(kSegmentEdit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        if (checkboxOn("showAuxLine_f") != c.checkbox)
            clickCheckbox("showAuxLine_f");
        AIArtHandle path = selectedPath({seg(a, a, out, true), seg(b)});
        ASSERT_EQ(mouseDown(c.pressAt), 0);
        ASSERT_EQ(drag(c.dragTo), 0);
        AIArtHandle top = topArt();
        if (c.guidePoints == 0) {
            EXPECT_EQ(top, path);
        } else {
            ASSERT_NE(top, path);
            const std::vector<AIPathSegment> guide = td::segments(top);
            const std::vector<AIPathSegment> now = td::segments(path);
            ASSERT_EQ(guide.size(), c.guidePoints);
            std::vector<Vec> expected = {V(now[0].p), V(now[0].out)};
            if (c.guidePoints == 4)
                expected = {V(now[0].p), V(now[0].out), V(now[1].in), V(now[1].p)};
            for (std::size_t i = 0; i < guide.size(); ++i) {
                EXPECT_TRUE(near(V(guide[i].p), expected[i])) << "guide point " << i;
                EXPECT_TRUE(guide[i].corner);
            }
        }
        ASSERT_EQ(mouseUp(c.dragTo), 0);
        EXPECT_EQ(topArt(), path) << "the guide goes at mouse-up";
    }
}

} // namespace
} // namespace setest
