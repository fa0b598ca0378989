// Hit testing: each request code against anchors, handles, segments, guides, locked and hidden
// art and art inside plugin art, with the hit points the host fixes.
#include "test_doc_support.h"

namespace doctest {
namespace {

// Segment hits are checked against a dense search of the curve (t in steps of 5e-6): the hit
// point must lie on the curve at its own t, no farther from the tested point than the search's
// nearest, and its t must agree with the search's. Single precision (CS6) keeps about 1e-5 pt.
constexpr double kPointTolerance = 1e-3;
constexpr double kDistanceSlack = 1e-4;
constexpr double kTTolerance = 1e-4;

AIRealPoint bezierAt(const AIRealBezier& b, double t)
{
    const double u = 1 - t;
    auto f = [&](double p0, double p1, double p2, double p3) {
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    };
    return P(f(b.p0.h, b.p1.h, b.p2.h, b.p3.h), f(b.p0.v, b.p1.v, b.p2.v, b.p3.v));
}

double distance(AIRealPoint a, AIRealPoint b)
{
    return std::hypot(double(a.h) - b.h, double(a.v) - b.v);
}

// The nearest point of a path's Bezier by brute force, independent of the host's search.
double nearestT(const AIRealBezier& b, AIRealPoint q, double* nearestDistance)
{
    double bestT = 0, best = 1e300;
    constexpr int kSamples = 200000;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = double(i) / kSamples;
        const AIRealPoint p = bezierAt(b, t);
        const double d = std::hypot(p.h - q.h, p.v - q.v);
        if (d < best) {
            best = d;
            bestT = t;
        }
    }
    *nearestDistance = best;
    return bestT;
}

struct HitCase {
    const char* name;
    ai::int32 request;
    AIRealPoint at;
    const char* object; // expected art by name, "" for a miss
    ai::int16 part;
    ai::int16 segment;
    enum PointRule { TestedPoint, Anchor, Crossing, OnCurve } rule;
    AIRealPoint crossing; // for Crossing
};

class HitTests : public DocTest, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Built bottom first: the later art is in front.
        AIArtHandle lockedGroup = td::addGroup(nullptr, "lockedGroup");
        td::addPath({P(100, 700), P(200, 700)}, false, lockedGroup, "inLockedGroup");
        td::setAttr(lockedGroup, kArtLocked, kArtLocked);
        AIArtHandle locked = td::addPath({P(100, 400), P(200, 400)}, false, nullptr, "locked");
        td::setAttr(locked, kArtLocked, kArtLocked);
        AIArtHandle hidden = td::addPath({P(100, 450), P(200, 450)}, false, nullptr, "hidden");
        td::setAttr(hidden, kArtHidden, kArtHidden);
        td::addGuide({P(0, 500), P(600, 500)}, false, nullptr, "g1");
        td::addGuide({P(300, 400), P(300, 600)}, false, nullptr, "g2");
        td::addGuide({P(450, 420), P(550, 420), P(550, 480), P(450, 480)}, true, nullptr, "g3");
        // Plugin art: its result is hit, its edit art only by the locked request.
        AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(1), nullptr, "plugin");
        td::addPath({P(400, 100), P(500, 100)}, false, td::pluginResultGroup(plugin), "result");
        td::addPath({P(400, 150), P(500, 150)}, false, td::pluginEditGroup(plugin), "edit");
        AIArtHandle editLocked = td::addPath({P(400, 180), P(500, 180)}, false, td::pluginEditGroup(plugin), "editLocked");
        td::setAttr(editLocked, kArtLocked, kArtLocked);
        // Unselected path whose out handle lies off the curve.
        td::addPathSegments({Seg(P(300, 300), P(300, 300), P(330, 340)), Corner(400, 300)}, false, nullptr, "unselected");
        // Two paths over the same spot: "front" was added last.
        td::addPath({P(250, 150), P(300, 200), P(350, 150)}, false, nullptr, "back");
        td::addPath({P(250, 200), P(350, 200)}, false, nullptr, "front");
        // A closed square for the closing segment.
        td::addPath({P(600, 600), P(700, 600), P(700, 700), P(600, 700)}, true, nullptr, "square");
        td::addTextFrame("text", P(600, 100), 20, nullptr, "text");
        td::addTypeOnPath("along", {P(600, 300), P(700, 300)}, nullptr, "typeOnPath");
        // The selected path: a0 with an in handle before the open start, a1 with an out handle, a2
        // with an in handle and an out handle past the open end (those two draw no segment).
        AIArtHandle a = td::addPathSegments({Seg(P(100, 100), P(60, 140), P(100, 100)),
                                             Seg(P(200, 100), P(200, 100), P(240, 60)),
                                             Seg(P(200, 200), P(160, 220), P(240, 240))},
                                            false, nullptr, "selected");
        td::setAttr(a, kArtSelected, kArtSelected);
    }
};

const HitCase kHits[] = {
    {"an anchor answers its exact point", 8, P(101, 101), "selected", kAnchorPart, 0, HitCase::Anchor, {}},
    {"an anchor beats the segment through it", 0, P(198, 101), "selected", kAnchorPart, 1, HitCase::Anchor, {}},
    {"the out handle of a selected path", 8, P(240, 62), "selected", kOutPart, 1, HitCase::TestedPoint, {}},
    {"the in handle of a selected path", 8, P(161, 221), "selected", kInPart, 2, HitCase::TestedPoint, {}},
    {"a segment names its end anchor, with t", 8, P(150, 102), "selected", kSegmentPart, 1, HitCase::OnCurve, {}},
    {"a curved segment", 0, P(211, 109), "selected", kSegmentPart, 2, HitCase::OnCurve, {}},
    {"the in handle before an open path's start", 8, P(61, 141), "selected", kInPart, 0, HitCase::TestedPoint, {}},
    {"the out handle past an open path's end", 8, P(239, 241), "selected", kOutPart, 2, HitCase::TestedPoint, {}},
    {"handles of unselected paths are not hit", 8, P(330, 340), "", 0, 0, HitCase::TestedPoint, {}},
    {"the closing segment is segment 0", 8, P(601, 650), "square", kSegmentPart, 0, HitCase::OnCurve, {}},
    {"the front object wins over an anchor behind it", 8, P(300, 200), "front", kSegmentPart, 1, HitCase::OnCurve, {}},
    {"request 4: anchors only, no segments", 4, P(150, 102), "", 0, 0, HitCase::TestedPoint, {}},
    {"request 4: anchors only, no handles", 4, P(240, 62), "", 0, 0, HitCase::TestedPoint, {}},
    {"request 4: an anchor", 4, P(199, 199), "selected", kAnchorPart, 2, HitCase::Anchor, {}},
    {"locked art is not hit by the edit request", 8, P(150, 401), "", 0, 0, HitCase::TestedPoint, {}},
    {"request 7 hits locked art", 7, P(150, 401), "locked", kSegmentPart, 1, HitCase::OnCurve, {}},
    {"request 7 counts a locked container", 7, P(102, 701), "inLockedGroup", kAnchorPart, 0, HitCase::Anchor, {}},
    {"request 7 ignores unlocked art", 7, P(150, 102), "", 0, 0, HitCase::TestedPoint, {}},
    {"request 7 reaches locked edit art of plugin art", 7, P(450, 181), "editLocked", kSegmentPart, 1,
     HitCase::OnCurve, {}},
    {"hidden art is never hit", 0, P(150, 451), "", 0, 0, HitCase::TestedPoint, {}},
    {"hidden art is not hit as locked either", 7, P(150, 451), "", 0, 0, HitCase::TestedPoint, {}},
    {"guides are not hit by the edit request", 8, P(100, 501), "", 0, 0, HitCase::TestedPoint, {}},
    {"request 3: a guide's segment", 3, P(100, 501), "g1", kSegmentPart, 1, HitCase::OnCurve, {}},
    {"request 3: a guide's anchor", 3, P(1, 502), "g1", kAnchorPart, 0, HitCase::Anchor, {}},
    {"request 3: the crossing of two guides", 3, P(301, 502), "g2", kGuideCrossPart, 1, HitCase::Crossing,
     P(300, 500)},
    {"request 3: inside a closed guide", 3, P(500, 450), "g3", kFillPart, -1, HitCase::TestedPoint, {}},
    {"request 3 ignores ordinary paths", 3, P(150, 102), "", 0, 0, HitCase::TestedPoint, {}},
    {"plugin art is hit through its result", 8, P(450, 101), "result", kSegmentPart, 1, HitCase::OnCurve, {}},
    {"plugin edit art is not hit by the edit request", 8, P(450, 151), "", 0, 0, HitCase::TestedPoint, {}},
    {"a text frame is hit inside its bounds", 0, P(610, 110), "text", kFillPart, -1, HitCase::TestedPoint, {}},
    {"a type on a path answers its path", 8, P(650, 301), "", kSegmentPart, 1, HitCase::OnCurve, {}},
    {"nothing there", 0, P(10, 10), "", 0, 0, HitCase::TestedPoint, {}},
};

TEST_P(HitTests, ReportTheDesignedHit)
{
    const HitCase& c = GetParam();
    AIHitRef ref = nullptr;
    ASSERT_EQ(S().hitTest->HitTest(nullptr, &c.at, c.request, &ref), kNoErr) << c.name;
    AIToolHitData hit{};
    ASSERT_EQ(S().hitTest->GetHitData(ref, &hit), kNoErr) << c.name;

    // The type on a path's object is its path, which has no name of its own.
    AIArtHandle expected = std::string(c.name).find("type on a path") != std::string::npos
                               ? childAt(td::art("typeOnPath"), 0)
                               : td::art(c.object);
    if (!expected) {
        EXPECT_FALSE(hit.hit) << c.name << ": hit " << td::describe(hit.object);
        EXPECT_EQ(hit.object, nullptr) << c.name;
        EXPECT_EQ(hit.point.h, c.at.h) << c.name;
        EXPECT_EQ(hit.point.v, c.at.v) << c.name;
        return;
    }
    ASSERT_TRUE(hit.hit) << c.name;
    EXPECT_EQ(hit.object, expected) << c.name << ": hit " << td::describe(hit.object);
    EXPECT_EQ(hit.part, c.part) << c.name;
    EXPECT_EQ(hit.segment, c.segment) << c.name;
    switch (c.rule) {
    case HitCase::TestedPoint:
        EXPECT_EQ(hit.point.h, c.at.h) << c.name;
        EXPECT_EQ(hit.point.v, c.at.v) << c.name;
        break;
    case HitCase::Anchor: {
        const AIRealPoint anchor = td::segments(expected)[std::size_t(c.segment)].p;
        EXPECT_EQ(hit.point.h, anchor.h) << c.name;
        EXPECT_EQ(hit.point.v, anchor.v) << c.name;
        break;
    }
    case HitCase::Crossing:
        EXPECT_NEAR(hit.point.h, c.crossing.h, kPointTolerance) << c.name;
        EXPECT_NEAR(hit.point.v, c.crossing.v, kPointTolerance) << c.name;
        break;
    case HitCase::OnCurve: {
        // The segment ending at anchor k is Bezier k − 1 (the closing one for k = 0).
        ai::int16 count = 0;
        S().path->GetPathSegmentCount(expected, &count);
        const ai::int16 bezierIndex = ai::int16(c.segment == 0 ? count - 1 : c.segment - 1);
        AIRealBezier b{};
        ASSERT_EQ(S().path->GetPathBezier(expected, bezierIndex, &b), kNoErr);
        double nearest = 0;
        const double t = nearestT(b, c.at, &nearest);
        EXPECT_NEAR(hit.t, t, kTTolerance) << c.name;
        const AIRealPoint onCurve = bezierAt(b, hit.t);
        EXPECT_NEAR(hit.point.h, onCurve.h, kPointTolerance) << c.name;
        EXPECT_NEAR(hit.point.v, onCurve.v, kPointTolerance) << c.name;
        EXPECT_LE(distance(hit.point, c.at), nearest + kDistanceSlack) << c.name;
        break;
    }
    }
}

void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(HitTest, HitTests, ::testing::ValuesIn(kHits), CaseName());

using HitTestRules = DocTest;

TEST_F(HitTestRules, ToleranceIsThreeViewPixels)
{
    struct ZoomCase {
        double zoom, inside, outside; // offsets from the segment, in artwork points
    };
    td::addPath({P(0, 100), P(300, 100)});
    for (const ZoomCase z : {ZoomCase{1, 2.99, 3.01}, ZoomCase{2, 1.49, 1.51}, ZoomCase{0.5, 5.99, 6.01}}) {
        td::setZoom(z.zoom);
        for (const auto& [offset, hits] : {std::pair{z.inside, true}, std::pair{z.outside, false}}) {
            const AIRealPoint at = P(150, 100 + offset);
            AIHitRef ref = nullptr;
            AIToolHitData hit{};
            ASSERT_EQ(S().hitTest->HitTest(nullptr, &at, kAllNoGuidesHitRequest, &ref), kNoErr);
            ASSERT_EQ(S().hitTest->GetHitData(ref, &hit), kNoErr);
            EXPECT_EQ(bool(hit.hit), hits) << "zoom " << z.zoom << " offset " << offset;
        }
    }
}

TEST_F(HitTestRules, AScopeArtLimitsTheTest)
{
    AIArtHandle a = td::addPath({P(0, 0), P(100, 0)});
    AIArtHandle b = td::addPath({P(0, 50), P(100, 50)});
    const AIRealPoint at = P(50, 1);
    AIHitRef ref = nullptr;
    AIToolHitData hit{};
    ASSERT_EQ(S().hitTest->HitTest(b, &at, kAllHitRequest, &ref), kNoErr);
    ASSERT_EQ(S().hitTest->GetHitData(ref, &hit), kNoErr);
    EXPECT_FALSE(hit.hit);
    ASSERT_EQ(S().hitTest->HitTest(a, &at, kAllHitRequest, &ref), kNoErr);
    ASSERT_EQ(S().hitTest->GetHitData(ref, &hit), kNoErr);
    EXPECT_EQ(hit.object, a);
}

// Hit tests reject a path by the bounds of its control points, which edits keep current: an
// anchor moved far out, then back by undo, is found where it is each time.
TEST_F(HitTestRules, PathsAreFoundWhereTheirEditsPutThem)
{
    AIArtHandle a = td::addPath({P(0, 0), P(100, 0), P(200, 0)});
    auto objectAt = [&](AIRealPoint at) {
        AIHitRef ref = nullptr;
        AIToolHitData hit{};
        EXPECT_EQ(S().hitTest->HitTest(nullptr, &at, kAllHitRequest, &ref), kNoErr);
        EXPECT_EQ(S().hitTest->GetHitData(ref, &hit), kNoErr);
        return hit.hit ? hit.object : nullptr;
    };
    ASSERT_EQ(objectAt(P(100, 0)), a); // the bounds are taken now
    td::openContext();
    AIPathSegment far = Corner(100, 900);
    ASSERT_EQ(S().path->SetPathSegments(a, 1, 1, &far), kNoErr);
    EXPECT_EQ(objectAt(P(100, 900)), a);
    const AIPathSegment more[] = {Corner(-500, -500), Corner(-600, -500)};
    ASSERT_EQ(S().path->InsertPathSegments(a, 2, 2, more), kNoErr);
    EXPECT_EQ(objectAt(P(-600, -500)), a);
    S().undo->UndoChanges();
    EXPECT_EQ(objectAt(P(100, 900)), nullptr);
    EXPECT_EQ(objectAt(P(-600, -500)), nullptr);
    EXPECT_EQ(objectAt(P(100, 0)), a);
    td::closeContext();
}

TEST_F(HitTestRules, BadRequestsAndStaleReferencesAreErrors)
{
    td::addPath({P(0, 0), P(100, 0)});
    const AIRealPoint at = P(50, 0);
    AIHitRef ref = nullptr;
    EXPECT_EQ(code(S().hitTest->HitTest(nullptr, &at, 5, &ref)), code(kBadParameterErr));
    EXPECT_EQ(code(S().hitTest->HitTest(nullptr, &at, 0, nullptr)), code(kBadParameterErr));
    AIArtHandle gone = td::addPath({P(0, 0), P(1, 0)});
    S().art->DisposeArt(gone);
    EXPECT_EQ(code(S().hitTest->HitTest(gone, &at, 0, &ref)), code(kBadArtErr));

    ASSERT_EQ(S().hitTest->HitTest(nullptr, &at, 0, &ref), kNoErr);
    AIToolHitData hit{};
    ASSERT_EQ(S().hitTest->GetHitData(ref, &hit), kNoErr);
    td::endMessage();
    EXPECT_EQ(code(S().hitTest->GetHitData(ref, &hit)), code(kBadHandleErr)) << "references live to the end of the message";
    EXPECT_EQ(code(S().hitTest->GetHitData(nullptr, &hit)), code(kBadHandleErr));
}

} // namespace
} // namespace doctest
