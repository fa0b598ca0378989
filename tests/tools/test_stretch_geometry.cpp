// Stretch's cut-and-join through the bundle in the host: where the cut points fall along the
// path (within the search's 0.1 of the target length, exactly on a straight Bezier the walk
// entered whole), which anchors go, the joint's handles in both styles, an open path's ends, a
// closed path's quarter-length limit, and a closed path whose whole rest lies inside one curved
// segment.
#include "test_stretch_fixture.h"

#include <algorithm>
#include <cmath>

namespace stretchtest {
namespace {

using rftest::norm;
using rftest::unit;

// The search stops within 0.1 of the target length; single precision keeps a little less.
constexpr double kCutTolerance = 0.1 + rftest::kCoordTolerance;
// The joint's handles follow from the cut points, so they carry twice the cut points' error.
constexpr double kHandleTolerance = 2 * kCutTolerance;
constexpr double kStretchJoinTolerance = 0.1; // cut points closer than this join straight

// A polyline of corner anchors, read as a path: where each anchor lies along it.
struct Polyline {
    std::vector<Vec> anchors;
    bool closed = false;

    int segments() const { return int(anchors.size()) - (closed ? 0 : 1); }
    Vec at(int i) const { return anchors[std::size_t((i + int(anchors.size())) % int(anchors.size()))]; }
    double length() const
    {
        double l = 0;
        for (int i = 0; i < segments(); ++i)
            l += norm(at(i + 1) - at(i));
        return l;
    }
    double position(int anchor) const
    {
        double l = 0;
        for (int i = 0; i < anchor; ++i)
            l += norm(at(i + 1) - at(i));
        return l;
    }
    // The point at arc length s (taken round a closed path), and the direction of the path there.
    Vec pointAt(double s, Vec* direction = nullptr) const
    {
        const double total = length();
        if (closed)
            s = std::fmod(std::fmod(s, total) + total, total);
        for (int i = 0; i < segments(); ++i) {
            const double l = norm(at(i + 1) - at(i));
            if (s <= l || i == segments() - 1) {
                if (direction)
                    *direction = unit(at(i + 1) - at(i));
                return at(i) + (at(i + 1) - at(i)) * (std::min(s, l) / l);
            }
            s -= l;
        }
        return at(0);
    }
};

struct Case {
    const char* name;
    Polyline path;
    Vec press;        // on a segment, or an anchor
    int anchor;       // the pressed anchor, or -1 for a segment press
    double pressedAt; // arc length of the press
    Vec cursor;
    double width;
    int style; // matrix column: 0 smooth, 1 straight
};

::testing::AssertionResult near(Vec actual, Vec expected, double tolerance, const char* what)
{
    if (norm(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " is " << show(P(actual)) << ", expected " << show(P(expected));
}

// The path a stretch must leave, worked out from the polyline alone, against the path it left.
::testing::AssertionResult stretched(const Case& c, const std::vector<AIPathSegment>& after)
{
    const Polyline& pl = c.path;
    const double total = pl.length();
    double half = c.width / 2;
    if (pl.closed)
        half = std::min(half, total / 4);
    double from = c.pressedAt - half, to = c.pressedAt + half;
    bool startReached = false, endReached = false;
    if (!pl.closed) {
        startReached = from <= 0;
        endReached = to >= total;
        from = std::max(from, 0.0);
        to = std::min(to, total);
    }
    // The kept anchors: an open path's before the cut and after it; a closed path's in path order
    // from C2 round to C1.
    std::vector<Vec> before, behind;
    std::vector<std::pair<double, Vec>> round;
    for (std::size_t k = 0; k < pl.anchors.size(); ++k) {
        double s = pl.position(int(k));
        if (pl.closed) {
            if (s < from)
                s += total;
            if (s > to)
                round.push_back({s, pl.anchors[k]});
        } else if (s < from) {
            before.push_back(pl.anchors[k]);
        } else if (s > to) {
            behind.push_back(pl.anchors[k]);
        }
    }
    std::sort(round.begin(), round.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& r : round)
        behind.push_back(r.second);
    Vec dir1, dir2;
    const Vec c1 = pl.pointAt(from, &dir1), c2 = pl.pointAt(to, &dir2);
    const std::size_t m = after.size();
    if (m != before.size() + behind.size() + 3)
        return ::testing::AssertionFailure() << "expected " << before.size() + behind.size()
                                             << " kept anchors and three new ones:\n" << show(after);
    // C1 is the anchor before N at the cursor; an open path has it right after the anchors kept
    // before the cut.
    std::size_t first = m;
    for (std::size_t i = 0; i < m; ++i)
        if (norm(V(after[(i + 1) % m].p) - c.cursor) <= rftest::kCoordTolerance)
            first = i;
    if (first == m || (!pl.closed && first != before.size()))
        return ::testing::AssertionFailure() << "the new anchors must replace the cut-out part in place:\n"
                                             << show(after);
    const AIPathSegment& s1 = after[first];
    const AIPathSegment& sn = after[(first + 1) % m];
    const AIPathSegment& s2 = after[(first + 2) % m];
    if (auto r = near(V(s1.p), c1, kCutTolerance, "C1"); !r)
        return r << "\n" << show(after);
    if (auto r = near(V(s2.p), c2, kCutTolerance, "C2"); !r)
        return r << "\n" << show(after);
    // Kept anchors keep their place, and their handles stay on them (every Bezier is straight).
    auto keptAt = [&](const AIPathSegment& seg, Vec expected) {
        return norm(V(seg.p) - expected) <= rftest::kCoordTolerance &&
               sameSegments({seg}, {AIPathSegment{seg.p, seg.p, seg.p, true}});
    };
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!keptAt(after[i], before[i]))
            return ::testing::AssertionFailure() << "kept anchor " << show(P(before[i])) << " changed:\n"
                                                 << show(after);
    for (std::size_t i = 0; i < behind.size(); ++i)
        if (!keptAt(after[(first + 3 + i) % m], behind[i]))
            return ::testing::AssertionFailure() << "kept anchor " << show(P(behind[i])) << " changed:\n"
                                                 << show(after);

    const double d = norm(c2 - c1);
    const bool smooth = c.style == 0 && d > kStretchJoinTolerance;
    if (!smooth) {
        for (const AIPathSegment* s : {&s1, &sn, &s2})
            if (!sameSegments({*s}, {AIPathSegment{s->p, s->p, s->p, true}}))
                return ::testing::AssertionFailure() << "a straight joint has corners without handles:\n"
                                                     << show(after);
        return ::testing::AssertionSuccess();
    }
    if (s1.corner || sn.corner || s2.corner)
        return ::testing::AssertionFailure() << "a smooth joint has no corners:\n" << show(after);
    const double h = norm(V(s2.p) - V(s1.p)) / 6;
    const Vec out1 = startReached ? unit(V(s2.p) - V(s1.p)) : dir1;
    const Vec in2 = endReached ? unit(V(s1.p) - V(s2.p)) : dir2 * -1.0;
    const Vec v = unit(V(s2.p) - V(s1.p)) * h;
    if (auto r = near(V(s1.out), V(s1.p) + out1 * h, kHandleTolerance, "C1's out-handle"); !r)
        return r << "\n" << show(after);
    if (auto r = near(V(s2.in), V(s2.p) + in2 * h, kHandleTolerance, "C2's in-handle"); !r)
        return r << "\n" << show(after);
    if (auto r = near(V(sn.in), c.cursor - v, kHandleTolerance, "N's in-handle"); !r)
        return r << "\n" << show(after);
    if (auto r = near(V(sn.out), c.cursor + v, kHandleTolerance, "N's out-handle"); !r)
        return r << "\n" << show(after);
    // The part the cut kept stays straight: C1's in-handle and C2's out-handle on the path's line.
    if (std::fabs(rftest::cross(V(s1.in) - V(s1.p), dir1)) > kHandleTolerance ||
        std::fabs(rftest::cross(V(s2.out) - V(s2.p), dir2)) > kHandleTolerance)
        return ::testing::AssertionFailure() << "a cut bent the path it kept:\n" << show(after);
    return ::testing::AssertionSuccess();
}

const Polyline kLine{{{100, 300}, {200, 300}}};
const Polyline kElbow{{{100, 300}, {200, 300}, {200, 400}}};
const Polyline kSteps{{{100, 300}, {130, 300}, {130, 330}, {160, 330}, {160, 300}, {220, 300}}};
// Perimeter 100.
const Polyline kSquare{{{100, 300}, {125, 300}, {125, 325}, {100, 325}}, true};

TEST_F(StretchTest, TheCutPointsLieHalfTheWidthAlongThePathFromThePress)
{
    const Case cases[] = {
        {"a segment press in the middle of a line, smooth", kLine, {150, 300}, -1, 50, {150, 330}, 20, 0},
        {"a segment press in the middle of a line, straight", kLine, {150, 300}, -1, 50, {150, 330}, 20, 1},
        {"an anchor press cuts out the anchor", kElbow, {200, 300}, 1, 100, {230, 270}, 20, 0},
        {"a width past the open start stops at the start anchor", kLine, {110, 300}, -1, 10, {115, 340}, 60, 0},
        {"a width past the open end stops at the end anchor", kElbow, {200, 380}, -1, 180, {150, 390}, 70, 0},
        {"a wide stretch cuts out every anchor it passes", kSteps, {145, 330}, -1, 75, {145, 380}, 70, 0},
        {"a closed path holds the width to a quarter of its length", kSquare, {112.5, 300}, -1, 12.5, {112.5, 260},
         80, 0},
        {"a width of 0 puts both cuts at the press", kLine, {150, 300}, -1, 50, {150, 330}, 0, 0},
        {"cut points closer than the joint's tolerance join straight", kElbow, {200, 300}, 1, 100, {230, 270}, 0.08,
         0},
    };
    choose(kStretch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        std::ostringstream w;
        w.precision(17);
        w << c.width << " pt";
        ASSERT_EQ(type("width", w.str()), "");
        pickStyle(c.style);
        AIArtHandle path = selectedPath(c.path.anchors, c.path.closed);
        ASSERT_EQ(pressAndDrag(c.press, c.cursor), 0);
        EXPECT_TRUE(stretched(c, td::segments(path)));
    }
}

// A cubic's point at t.
Vec cubic(const Vec (&b)[4], double t)
{
    const double u = 1 - t;
    return b[0] * (u * u * u) + b[1] * (3 * u * u * t) + b[2] * (3 * u * t * t) + b[3] * (t * t * t);
}

// The shortest distance from q to the cubic, by dense sampling.
double offCurve(const Vec (&b)[4], Vec q)
{
    constexpr int kSamples = 20000;
    double best = 1e300;
    for (int i = 0; i <= kSamples; ++i)
        best = std::min(best, norm(cubic(b, double(i) / kSamples) - q));
    return best;
}

// A closed "D": a straight floor and one curved segment over it. Pressed on the floor with a wide
// width, both floor anchors go and both cuts land on the arc: what is left of the path is the
// arc's middle piece, which must still follow the arc between the two cut points.
TEST_F(StretchTest, AClosedPathWhoseRestLiesInOneSegmentKeepsThatSegmentsShape)
{
    const Vec arc[4] = {{200, 300}, {200, 366.6666667}, {100, 366.6666667}, {100, 300}};
    choose(kStretch);
    ASSERT_EQ(type("width", "4000"), "");
    AIArtHandle path = td::addPathSegments({AIPathSegment{P(arc[3]), P(arc[2]), P(arc[3]), true},
                                            AIPathSegment{P(arc[0]), P(arc[0]), P(arc[1]), true}},
                                           true);
    td::setAttr(path, kArtSelected, kArtSelected);
    const Vec cursor{150, 250};
    ASSERT_EQ(pressAndDrag({150, 300}, cursor), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    ASSERT_EQ(after.size(), 3u) << show(after);
    std::size_t n = 0;
    while (n < 3 && norm(V(after[n].p) - cursor) > rftest::kCoordTolerance)
        ++n;
    ASSERT_LT(n, 3u) << "N at the cursor:\n" << show(after);
    const AIPathSegment& c2 = after[(n + 1) % 3];
    const AIPathSegment& c1 = after[(n + 2) % 3];
    EXPECT_LT(offCurve(arc, V(c1.p)), kCutTolerance) << show(after);
    EXPECT_LT(offCurve(arc, V(c2.p)), kCutTolerance) << show(after);
    // The closing piece from C2 to C1 traces the arc and is half the path long (a quarter of the
    // length cut on either side).
    const Vec piece[4] = {V(c2.p), V(c2.out), V(c1.in), V(c1.p)};
    double pieceLength = 0, arcLength = 0;
    constexpr int kSamples = 400;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = double(i) / kSamples;
        EXPECT_LT(offCurve(arc, cubic(piece, t)), 0.01) << "at t " << t << "\n" << show(after);
        if (i > 0) {
            pieceLength += norm(cubic(piece, t) - cubic(piece, t - 1.0 / kSamples));
            arcLength += norm(cubic(arc, t) - cubic(arc, t - 1.0 / kSamples));
        }
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_NEAR(pieceLength, (arcLength + 100) / 2, 2 * kCutTolerance);
}

} // namespace
} // namespace stretchtest
