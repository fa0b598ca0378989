// Path measures, transform bounds, the view's coordinates and the page-tiling record.
#include "test_doc_support.h"

#include <algorithm>
#include <numbers>

namespace doctest {
namespace {

// The cubic quarter-circle handle factor of the drawings the host reads.
constexpr double kCircleK = 0.5522847498;

std::vector<AIPathSegment> circle(double cx, double cy, double r, bool clockwise)
{
    // The handles lie this far from their anchors along the tangent. For a radius of 50 that is
    // about 27.61.
    const double k = kCircleK * r;
    // Counter-clockwise (y up): right, top, left, bottom.
    std::vector<AIPathSegment> s = {
        Seg(P(cx + r, cy), P(cx + r, cy - k), P(cx + r, cy + k)),
        Seg(P(cx, cy + r), P(cx + k, cy + r), P(cx - k, cy + r)),
        Seg(P(cx - r, cy), P(cx - r, cy + k), P(cx - r, cy - k)),
        Seg(P(cx, cy - r), P(cx - k, cy - r), P(cx + k, cy - r)),
    };
    if (clockwise) {
        // Turning the direction takes both steps. Reversing the list alone would leave each
        // anchor's in handle on the side where the path now goes out, and the curves would loop.
        std::reverse(s.begin(), s.end());
        for (AIPathSegment& seg : s)
            std::swap(seg.in, seg.out);
    }
    return s;
}

// −½∮(x dy − y dx) by a fine polyline of the path's Beziers: an independent check of the exact sum.
double sampledArea(AIArtHandle path)
{
    ai::int16 n = 0;
    S().path->GetPathSegmentCount(path, &n);
    AIBoolean closed = false;
    S().path->GetPathClosed(path, &closed);
    std::vector<AIRealPoint> pts;
    constexpr int kSteps = 4000;
    // A closed path has one curve per anchor, including the one back to the start; an open path
    // has one fewer.
    for (ai::int16 i = 0; i < (closed ? n : n - 1); ++i) {
        AIRealBezier b{};
        S().path->GetPathBezier(path, i, &b);
        // The end of each curve, t = 1, is left out because the next curve starts there. For an
        // open path nothing follows the last curve, so its final anchor is added after the loop.
        for (int k = 0; k < kSteps; ++k) {
            const double t = double(k) / kSteps, u = 1 - t;
            pts.push_back(P(u * u * u * b.p0.h + 3 * u * u * t * b.p1.h + 3 * u * t * t * b.p2.h + t * t * t * b.p3.h,
                            u * u * u * b.p0.v + 3 * u * u * t * b.p1.v + 3 * u * t * t * b.p2.v + t * t * t * b.p3.v));
        }
    }
    if (!closed)
        pts.push_back(td::segments(path).back().p);
    double sum = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The index wraps round, so the last point joins the first. This also closes an open path
        // with a straight line, as the area measure does.
        const AIRealPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        sum += double(a.h) * b.v - double(a.v) * b.h;
    }
    // The sign makes clockwise positive with y up. For the square (0, 0), (0, 10), (10, 10), (10,
    // 0) the terms are 0, -100, -100 and 0, and half of -200 negated is 100.
    return -0.5 * sum;
}

using Geometry = DocTest;

TEST_F(Geometry, AreaIsPositiveForClockwisePathsAndExactForCubics)
{
    struct AreaCase {
        const char* name;
        std::vector<AIPathSegment> segs;
        bool closed;
        // The expected sign: 1, -1, or 0 for no area.
        int sign;
        double expected; // the exact value where there is one, else 0
    };
    const double r = 50;
    const AreaCase cases[] = {
        {"clockwise square", {Corner(0, 0), Corner(0, 10), Corner(10, 10), Corner(10, 0)}, true, 1, 100},
        {"counter-clockwise square", {Corner(0, 0), Corner(10, 0), Corner(10, 10), Corner(0, 10)}, true, -1, -100},
        {"an open path is closed by a line", {Corner(0, 0), Corner(0, 10), Corner(10, 10)}, false, 1, 50},
        {"clockwise circle", circle(100, 100, r, true), true, 1, 0},
        {"counter-clockwise circle", circle(100, 100, r, false), true, -1, 0},
        {"one anchor", {Corner(5, 5)}, true, 0, 0},
    };
    for (const AreaCase& c : cases) {
        td::open();
        AIArtHandle path = td::addPathSegments(c.segs, c.closed);
        AIReal area = 0;
        ASSERT_EQ(S().path->GetPathArea(path, &area), kNoErr) << c.name;
        // Subtracting the two comparisons gives 1, -1 or 0, to be compared with the case's sign.
        EXPECT_EQ((area > 0) - (area < 0), c.sign) << c.name << " " << area;
        // The sampled polyline is good to about 1e-6 of the area; single precision to 1e-5.
        EXPECT_NEAR(area, sampledArea(path), 1e-5 * std::max(1.0, std::abs(double(area)))) << c.name;
        // The circles have 0 here and rely on the sampled area. The single anchor also has 0, but
        // its sign of 0 already requires an area of exactly zero.
        if (c.expected != 0) {
            EXPECT_NEAR(area, c.expected, 1e-4) << c.name;
        }
    }
    // The cubic circle is a little larger than the true one: about 0.03 % of the area.
    td::open();
    AIReal area = 0;
    ASSERT_EQ(S().path->GetPathArea(td::addPathSegments(circle(0, 0, r, true), true), &area), kNoErr);
    // For a radius of 50 the true area is about 7854, so the tolerance is about 2.4.
    EXPECT_NEAR(area, std::numbers::pi * r * r, 3e-4 * std::numbers::pi * r * r);
}

TEST_F(Geometry, LengthFollowsTheFlatness)
{
    const double r = 100;
    AIArtHandle c = td::addPathSegments(circle(0, 0, r, true), true);
    AIReal fine = 0, coarse = 0;
    ASSERT_EQ(S().path->GetPathLength(c, &fine, 0.001), kNoErr);
    // The last argument is the flatness; here it is a thousand times coarser than in the call
    // above.
    ASSERT_EQ(S().path->GetPathLength(c, &coarse, 1), kNoErr);
    // The cubic circle's perimeter is within 0.03 % of 2πr; the coarse measure within its flatness
    // per segment.
    EXPECT_NEAR(fine, 2 * std::numbers::pi * r, 3e-4 * 2 * std::numbers::pi * r);
    // Four curves, each allowed to be off by the flatness of 1.
    EXPECT_NEAR(coarse, fine, 4 * 1.0);

    // The first side is the long side of a 3-4-5 triangle, 50, and the second is 40. Closing the
    // path adds the third, 30, from (30, 0) back to the start.
    AIArtHandle open = td::addPath({P(0, 0), P(30, 40), P(30, 0)});
    AIReal len = 0;
    ASSERT_EQ(S().path->GetPathLength(open, &len, 0.001), kNoErr);
    EXPECT_NEAR(len, 50 + 40, 1e-4) << "straight segments measure their chords; an open path has no closing one";
    ASSERT_EQ(S().path->SetPathClosed(open, true), kNoErr);
    ASSERT_EQ(S().path->GetPathLength(open, &len, 0.001), kNoErr);
    EXPECT_NEAR(len, 50 + 40 + 30, 1e-4);
}

TEST_F(Geometry, BeziersOfClosedPathsIncludeTheClosingOne)
{
    AIArtHandle p = td::addPath({P(0, 0), P(10, 0), P(10, 10)}, true);
    AIRealBezier b{};
    // With three anchors, curve 2 is the closing one, from (10, 10) back to (0, 0).
    ASSERT_EQ(S().path->GetPathBezier(p, 2, &b), kNoErr);
    EXPECT_EQ(b.p0.h, AIReal(10));
    EXPECT_EQ(b.p3.h, AIReal(0));
    EXPECT_EQ(code(S().path->GetPathBezier(p, 3, &b)), code(kBadParameterErr));
    // Opening the path removes that curve: index 2, which has just worked, is now out of range.
    ASSERT_EQ(S().path->SetPathClosed(p, false), kNoErr);
    EXPECT_EQ(code(S().path->GetPathBezier(p, 2, &b)), code(kBadParameterErr));
}

TEST_F(Geometry, TransformBoundsUseCurveExtremaOfVisibleMembers)
{
    struct BoundsCase {
        const char* name;
        AIArtHandle art;
        AIRealMatrix matrix;
        AIRealRect expected;
    };
    // An arch: anchors (0, 0) and (100, 0), handles at height 100; its top is at 75.
    AIArtHandle arch = td::addPathSegments({Seg(P(0, 0), P(0, 0), P(0, 100)), Seg(P(100, 0), P(100, 100), P(100, 0))});
    AIPathStyle wide = td::style(arch);
    // If the stroke counted, half of its width would raise the top from 75 to 95.
    wide.stroke.width = 40;
    td::setStyle(arch, wide);

    AIArtHandle group = td::addGroup();
    td::addPath({P(0, 0), P(10, 10)}, false, group);
    // Far larger than the visible path beside it, so including it by mistake would change every
    // side of the bounds.
    AIArtHandle hidden = td::addPath({P(-500, -500), P(500, 500)}, false, group);
    td::setAttr(hidden, kArtHidden, kArtHidden);
    td::addGuide({P(-1000, 5), P(1000, 5)}, false, group);

    AIArtHandle clip = td::addGroup();
    // Much larger than the mask, so bounds taken from the members instead of the mask would reach
    // 1000.
    td::addPath({P(0, 0), P(1000, 1000)}, false, clip);
    AIArtHandle mask = td::addPath({P(20, 20), P(40, 20), P(40, 30)}, true, clip);
    ASSERT_EQ(S().group->SetGroupClipped(clip, true), kNoErr);
    // The mark set after clipping counts: marks are read when measured.
    AIPathStyle maskStyle = td::style(mask);
    maskStyle.clip = true;
    ASSERT_EQ(S().pathStyle->SetPathStyle(mask, &maskStyle), kNoErr);

    AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(1));
    // The edit art is far wider than the result art, so measuring the wrong one of the two groups
    // shows at once.
    td::addPath({P(-3000, 0), P(3000, 0)}, false, td::pluginEditGroup(plugin));
    td::addPath({P(1, 2), P(3, 4)}, false, td::pluginResultGroup(plugin));

    AIArtHandle onlyHidden = td::addGroup();
    AIArtHandle h2 = td::addPath({P(1, 1), P(2, 2)}, false, onlyHidden);
    td::setAttr(h2, kArtHidden, kArtHidden);

    // Two characters at size 10 are 2 × 0.6 × 10 = 12 wide and 10 high, so from (10, 20) the frame
    // reaches (22, 30).
    AIArtHandle text = td::addTextFrame("ab", P(10, 20), 10);

    const AIRealMatrix identity{1, 0, 0, 1, 0, 0};
    // Maps (x, y) to (5 - y, x). The arch spans 0 to 100 in x and 0 to 75 in y, which becomes -70
    // to 5 in x and 0 to 100 in y.
    const AIRealMatrix turn{0, 1, -1, 0, 5, 0}; // +90°, then 5 to the right
    // Rectangles are written left, top, right, bottom, with y up, so top is the larger value.
    const BoundsCase cases[] = {
        {"curve extrema, not handles, no stroke width", arch, identity, {0, 75, 100, 0}},
        {"rotated: the extremum moves to x", arch, turn, {-70, 100, 5, 0}},
        {"hidden members and guides left out", group, identity, {0, 10, 10, 0}},
        {"a clip group gives its mask's bounds", clip, identity, {20, 30, 40, 20}},
        {"plugin art gives its result's bounds", plugin, identity, {1, 4, 3, 2}},
        {"nothing visible gives zeros", onlyHidden, identity, {0, 0, 0, 0}},
        {"hidden art itself gives zeros", hidden, identity, {0, 0, 0, 0}},
        {"a text frame: 0.6 × 1 size per character", text, identity, {10, 30, 22, 20}},
    };
    for (const BoundsCase& c : cases) {
        AIRealRect r{};
        ASSERT_EQ(S().art->GetArtTransformBounds(c.art, &c.matrix, 0, &r), kNoErr) << c.name;
        EXPECT_NEAR(r.left, c.expected.left, 1e-4) << c.name;
        EXPECT_NEAR(r.top, c.expected.top, 1e-4) << c.name;
        EXPECT_NEAR(r.right, c.expected.right, 1e-4) << c.name;
        EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-4) << c.name;
        AIRealRect flagged{};
        ASSERT_EQ(S().art->GetArtTransformBounds(c.art, &c.matrix, 2, &flagged), kNoErr);
        EXPECT_EQ(flagged.top, r.top) << c.name << ": option bit 2 measures alike";
    }
    AIRealRect plain{}, viaNull{};
    ASSERT_EQ(S().art->GetArtBounds(arch, &plain), kNoErr);
    // A null matrix measures like no transform, and must agree exactly with the plain bounds call.
    ASSERT_EQ(S().art->GetArtTransformBounds(arch, nullptr, 0, &viaNull), kNoErr);
    EXPECT_EQ(plain.top, viaNull.top);
    EXPECT_NEAR(plain.top, 75, 1e-4);
}

TEST_F(Geometry, TransformArtMovesGeometryAndPluginEditArt)
{
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0)});
    AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(1));
    AIArtHandle edit = td::addPath({P(0, 0), P(1, 0)}, false, td::pluginEditGroup(plugin));
    AIArtHandle result = td::addPath({P(0, 0), P(1, 0)}, false, td::pluginResultGroup(plugin));
    // Doubles, then moves by (100, 50): the path's second anchor goes from (10, 0) to (120, 50),
    // and the edit path's from 1 to 102.
    const AIRealMatrix m{2, 0, 0, 2, 100, 50};
    ASSERT_EQ(S().transform->TransformArt(path, &m, 1, kTransformObjects | kTransformFillGradients), kNoErr);
    EXPECT_EQ(td::segments(path)[1].p.h, AIReal(120));
    EXPECT_EQ(td::segments(path)[1].p.v, AIReal(50));
    ASSERT_EQ(S().transform->TransformArt(plugin, &m, 1, 15), kNoErr);
    EXPECT_EQ(td::segments(edit)[1].p.h, AIReal(102));
    EXPECT_EQ(td::segments(result)[1].p.h, AIReal(1)) << "the result is rebuilt by the update, not moved";
    bool editMark = false;
    EXPECT_TRUE(td::pluginArtDirty(plugin, &editMark));
    EXPECT_TRUE(editMark);
    // A matrix that collapses everything is still accepted: every point lands on (3, 3).
    const AIRealMatrix degenerate{0, 0, 0, 0, 3, 3};
    EXPECT_EQ(S().transform->TransformArt(path, &degenerate, 1, 15), kNoErr);
    const AIRealMatrix bad{NAN, 0, 0, 1, 0, 0};
    EXPECT_EQ(code(S().transform->TransformArt(path, &bad, 1, 15)), code(kBadParameterErr));
    // Still the 3 from the collapsing matrix, so the refused one did not touch the path.
    EXPECT_EQ(td::segments(path)[0].p.h, AIReal(3));
}

TEST_F(Geometry, ViewPointsRoundOnceFromTheCentredView)
{
    // Artboard (0, 792)-(612, 0): the view is centred on (306, 396), 1200 × 900 pixels.
    struct ViewCase {
        double zoom;
        AIRealPoint artwork;
        AIPoint view;
    };
    // The view point is 600 + zoom × (x - 306) across and 450 - zoom × (y - 396) down, with halves
    // rounded up: 600.5 gives 601 and 599.5 gives 600. At zoom 2, 307.25 gives 602.5 and then 603;
    // rounding before scaling would give 602. Points outside the window are not clamped, hence
    // -706 and 1846.
    const ViewCase cases[] = {
        {1, P(306, 396), {600, 450}},     {1, P(0, 792), {294, 54}},     {1, P(306.5, 396), {601, 450}},
        {1, P(306.49, 396.49), {600, 450}}, {1, P(305.5, 395.5), {600, 451}}, {2, P(306, 396), {600, 450}},
        {2, P(307.25, 396), {603, 450}},  {2, P(305.25, 396), {599, 450}}, {1, P(-1000, -1000), {-706, 1846}},
    };
    for (const ViewCase& c : cases) {
        td::setZoom(c.zoom);
        AIPoint v{};
        ASSERT_EQ(S().view->ArtworkPointToViewPoint(nullptr, &c.artwork, &v), kNoErr);
        EXPECT_EQ(v.h, c.view.h) << c.artwork.h << "," << c.artwork.v << " at zoom " << c.zoom;
        EXPECT_EQ(v.v, c.view.v) << c.artwork.h << "," << c.artwork.v << " at zoom " << c.zoom;
    }
    td::setZoom(2);
    AIRealRect b{};
    // At zoom 2 the window shows 600 × 450 of artwork: 306 ± 300 gives 6 and 606, and 396 ± 225
    // gives 621 and 171.
    ASSERT_EQ(S().view->GetDocumentViewBounds(nullptr, &b), kNoErr);
    EXPECT_EQ(b.left, AIReal(6));
    EXPECT_EQ(b.top, AIReal(621));
    EXPECT_EQ(b.right, AIReal(606));
    EXPECT_EQ(b.bottom, AIReal(171));
}

TEST_F(Geometry, ViewAndPageTilingRecords)
{
    AIDocumentViewHandle view = nullptr;
    ASSERT_EQ(S().view->GetNthDocumentView(0, &view), kNoErr);
    // There is one view, so index 1 is refused. The same variable is used again below, so the
    // failed call must leave the handle as it was.
    EXPECT_EQ(code(S().view->GetNthDocumentView(1, &view)), code(kBadParameterErr));
    ai::int16 style = 0;
    ASSERT_EQ(S().view->GetDocumentViewStyle(view, &style), kNoErr);
    EXPECT_EQ(style, kVsPreview);
    AIBoolean guides = false;
    ASSERT_EQ(S().view->GetShowGuides(view, &guides), kNoErr);
    EXPECT_TRUE(guides);
    const AIRealPoint p = P(0, 0);
    AIPoint v{};
    // One byte past a real handle. Handles must match exactly; being near a valid one is not
    // enough.
    AIDocumentViewHandle forged = reinterpret_cast<AIDocumentViewHandle>(reinterpret_cast<std::uintptr_t>(view) + 1);
    EXPECT_EQ(code(S().view->ArtworkPointToViewPoint(forged, &p, &v)), code(kBadHandleErr));

    AIPageTiling t{};
    ASSERT_EQ(S().view->GetPageTiling(&t), kNoErr);
    EXPECT_EQ(t.pages.h, 1);
    EXPECT_EQ(t.pages.v, 1);
    EXPECT_EQ(t.page.top, 792);
    EXPECT_EQ(t.paperSize.width, 612);
    EXPECT_EQ(t.paperSize.height, 792);
    EXPECT_EQ(t.paperCorner.h, 0);
    EXPECT_EQ(t.paperCorner.v, 792);
    // The printable area leaves 18 on each side of the 612 × 792 paper, giving 576 × 756. Corners
    // are top left with y up, so this one is at (18, 774).
    EXPECT_EQ(t.imageableSize.width, 612 - 36);
    EXPECT_EQ(t.imageableSize.height, 792 - 36);
    EXPECT_EQ(t.imageableCorner.h, 18);
    EXPECT_EQ(t.imageableCorner.v, 792 - 18);
}

} // namespace
} // namespace doctest
