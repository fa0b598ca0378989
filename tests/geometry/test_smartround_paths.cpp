// Smart Rounding on real host paths: where the new anchors fall and that the arcs between them
// are circular, for polygons, stars, open paths, very short sides, collinear anchors and curved
// sides; and the selected-corners mode.
#include "test_smartround_fixture.h"

#include "effects/smartround/SmartRoundGeometry.h"

#include <algorithm>
#include <utility>

namespace {

using namespace kvtest::effects;
namespace testdoc = khost::testdoc;

// What a rounding must give: the anchors in order and, for each rounded corner, the pair of
// output indexes its arc joins.
struct Expected {
    std::vector<AIRealPoint> anchors;
    std::vector<std::pair<int, int>> arcs;
};

bool near(const AIRealPoint& a, const AIRealPoint& b)
{
    return dist(a, b) < 1e-3;
}

// Expected output of a polygon whose corner i is rounded by lengths[i] on both sides (0: the
// anchor is copied). Cut points that coincide with the previous anchor are one shared anchor,
// as are copied anchors that lie on a neighbour's cut (they are absorbed).
Expected expectCuts(const std::vector<AIRealPoint>& p, const std::vector<double>& lengths, bool closed)
{
    Expected e;
    const int n = int(p.size());
    for (int i = 0; i < n; ++i) {
        if (lengths[std::size_t(i)] == 0) {
            if (e.anchors.empty() || !near(e.anchors.back(), p[std::size_t(i)]))
                e.anchors.push_back(p[std::size_t(i)]);
            continue;
        }
        const AIRealPoint& prev = p[std::size_t((i + n - 1) % n)];
        const AIRealPoint& next = p[std::size_t((i + 1) % n)];
        const AIRealPoint before = towards(p[std::size_t(i)], prev, lengths[std::size_t(i)]);
        const AIRealPoint after = towards(p[std::size_t(i)], next, lengths[std::size_t(i)]);
        int b = int(e.anchors.size()) - 1;
        if (e.anchors.empty() || !near(e.anchors.back(), before)) {
            e.anchors.push_back(before);
            b = int(e.anchors.size()) - 1;
        }
        e.anchors.push_back(after);
        e.arcs.push_back({b, int(e.anchors.size()) - 1});
    }
    if (closed && e.anchors.size() > 1 && near(e.anchors.back(), e.anchors.front())) {
        const int last = int(e.anchors.size()) - 1;
        e.anchors.pop_back();
        for (auto& arc : e.arcs)
            if (arc.second == last)
                arc.second = 0;
    }
    return e;
}

std::vector<double> alternate(std::size_t n, double even, double odd)
{
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = i % 2 ? odd : even;
    return v;
}

std::vector<AIRealPoint> square(bool clockwise)
{
    std::vector<AIRealPoint> s = {pt(0, 0), pt(100, 0), pt(100, 100), pt(0, 100)};
    if (clockwise)
        std::reverse(s.begin() + 1, s.end());
    return s;
}

// Arc length along the cubic S -> E up to t, by fine chords (independent of the host's measure).
double arcLength(const AIPathSegment& S, const AIPathSegment& E, double t)
{
    double total = 0;
    AIRealPoint last = S.p;
    constexpr int kSteps = 20000;
    for (int i = 1; i <= kSteps; ++i) {
        const AIRealPoint q = bezierPoint(S, E, t * i / kSteps);
        total += dist(last, q);
        last = q;
    }
    return total;
}

// The point at arc length s along S -> E.
AIRealPoint pointAtLength(const AIPathSegment& S, const AIPathSegment& E, double s)
{
    double lo = 0, hi = 1;
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2;
        (arcLength(S, E, mid) < s ? lo : hi) = mid;
    }
    return bezierPoint(S, E, (lo + hi) / 2);
}

constexpr double kK = 0.5522847498; // quarter-circle handle ratio

// A "D": a half circle of radius 50 (two quarter arcs through (50, 0)) closed by a straight
// side, so its two corners each join a line and a curve.
std::vector<AIPathSegment> dShape()
{
    return {
        {pt(0, -50), pt(0, -50), pt(50 * kK, -50), true},
        {pt(50, 0), pt(50, -50 * kK), pt(50, 50 * kK), false},
        {pt(0, 50), pt(50 * kK, 50), pt(0, 50), true},
    };
}

void expectRounded(const char* name, const std::vector<AIPathSegment>& out, const Expected& e, double positionTolerance,
                   double arcTolerance)
{
    SCOPED_TRACE(name);
    ASSERT_EQ(out.size(), e.anchors.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i].p.h, e.anchors[i].h, positionTolerance) << "anchor " << i;
        EXPECT_NEAR(out[i].p.v, e.anchors[i].v, positionTolerance) << "anchor " << i;
    }
    if (arcTolerance <= 0)
        return;
    for (const auto& [s, x] : e.arcs) {
        const ArcFit fit = fitArc(out[std::size_t(s)], out[std::size_t(x)]);
        EXPECT_LT(fit.worstRelativeError, arcTolerance) << "arc " << s << "-" << x << " radius " << fit.radius;
        EXPECT_TRUE(fit.tangentAtEnd) << "arc " << s << "-" << x;
        EXPECT_NEAR(fit.handleS, fit.handleE, 1e3 * kCoordTolerance) << "arc " << s << "-" << x << ": equal handles";
    }
}

class SmartRoundPaths : public EngineTest {};

// Arcs of up to 90 degrees are good to 0.03 % of their radius as cubics; the system's ratio
// table (within 0.001 of the circular rule) and the cut points' own precision add about as
// much again. Wider arcs (a star's tips turn by 144 degrees) stray more as cubics.
constexpr double kQuarterArcTolerance = 1e-3;
constexpr double kWideArcTolerance = 8e-3;

TEST_F(SmartRoundPaths, PolygonsStarsAndOpenPaths)
{
    struct Case {
        const char* name;
        std::vector<AIRealPoint> points;
        bool closed;
        double convex, concave;
        std::vector<double> cut; // expected rounding length per anchor
        double arcTolerance;
    };
    const std::vector<AIRealPoint> stepped = {pt(0, 0), pt(100, 0), pt(100, 40), pt(98, 40), pt(98, 100), pt(0, 100)};
    const std::vector<AIRealPoint> zigzag = {pt(0, 0), pt(20, 30), pt(40, 0), pt(60, 30), pt(80, 0), pt(100, 30)};
    const std::vector<AIRealPoint> midpoints = {pt(0, 0), pt(50, 0), pt(100, 0), pt(100, 100), pt(0, 100)};
    // A corner cut off by a side 0.03 · √2 long, shorter than the point search's tolerance.
    const std::vector<AIRealPoint> chipped = {pt(0, 0), pt(99.97, 0), pt(100, 0.03), pt(100, 100), pt(0, 100)};
    const double chip = 0.03 * std::sqrt(2.0) / 2;
    const Case cases[] = {
        {"square counter-clockwise", square(false), true, 10, 10, {10, 10, 10, 10}, kQuarterArcTolerance},
        {"square clockwise", square(true), true, 10, 10, {10, 10, 10, 10}, kQuarterArcTolerance},
        {"square whose shares meet", square(false), true, 60, 60, {50, 50, 50, 50}, kQuarterArcTolerance},
        {"hexagon", regularPolygon(6, 50), true, 10, 10, std::vector<double>(6, 10), kQuarterArcTolerance},
        {"triangle", regularPolygon(3, 60, pt(5, 5), 0.2, true), true, 10, 10, {10, 10, 10}, kWideArcTolerance},
        {"star: convex tips and concave inner corners", star(5, 100, 40), true, 10, 5, alternate(10, 10, 5),
         kWideArcTolerance},
        {"star clockwise keeps its kinds", [] {
             auto s = star(5, 100, 40);
             std::reverse(s.begin() + 1, s.end());
             return s;
         }(),
         true, 10, 5, alternate(10, 10, 5), kWideArcTolerance},
        {"open zigzag: the ends stay", zigzag, false, 5, 5, {0, 5, 5, 5, 5, 0}, kWideArcTolerance},
        {"open zigzag with shares meeting", zigzag, false, 40, 40,
         {0, dist(zigzag[0], zigzag[1]) / 2, dist(zigzag[0], zigzag[1]) / 2, dist(zigzag[0], zigzag[1]) / 2,
          dist(zigzag[0], zigzag[1]) / 2, 0},
         kWideArcTolerance},
        {"a very short side is shared by its corners", stepped, true, 10, 10, {10, 10, 1, 1, 10, 10},
         kQuarterArcTolerance},
        {"a side shorter than the search tolerance", chipped, true, 10, 10, {10, chip, chip, 10, 10},
         kWideArcTolerance},
        {"a collinear anchor passes", midpoints, true, 10, 10, {10, 0, 10, 10, 10}, kQuarterArcTolerance},
        {"a collinear anchor on the meeting point is absorbed", midpoints, true, 60, 60, {50, 0, 50, 50, 50},
         kQuarterArcTolerance},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath(c.points, c.closed);
        ASSERT_NE(path, nullptr) << c.name;
        ASSERT_EQ(smartRound::smartRound_path(roundingParams(c.convex, c.concave), path, nullptr, true), 0) << c.name;
        expectRounded(c.name, segs(path), expectCuts(c.points, c.cut, c.closed), kCoordTolerance * 1e2, c.arcTolerance);
    }
}

TEST_F(SmartRoundPaths, SquareArcHandlesOfTheQuarterTurn)
{
    // Radius 10, a quarter turn: handles 0.5000003621 x 10 x 1.1045696 long.
    AIArtHandle path = testdoc::addPath(square(false), true);
    ASSERT_EQ(smartRound::smartRound_path(roundingParams(10, 10), path, nullptr, true), 0);
    const auto out = segs(path);
    ASSERT_EQ(out.size(), 8u);
    for (std::size_t i = 0; i < out.size(); i += 2) {
        EXPECT_NEAR(dist(out[i].p, out[i].out), 5.522852, 1e3 * kCoordTolerance) << i;
        EXPECT_NEAR(dist(out[i + 1].p, out[i + 1].in), 5.522852, 1e3 * kCoordTolerance) << i;
    }
}

TEST_F(SmartRoundPaths, CurvedSidesAreMeasuredAlongTheCurve)
{
    // The D's corners join a line and a quarter arc; the cut on the arc lies at the rounding
    // length measured along it (the engine accepts a cut within 0.1 of the length).
    constexpr double kAlongTolerance = 0.12;
    const auto d = dShape();
    AIArtHandle path = testdoc::addPathSegments(d, true);
    ASSERT_EQ(smartRound::smartRound_path(roundingParams(20, 20, 170, false), path, nullptr, true), 0);
    const auto out = segs(path);
    // Corner 0 (bottom): its before cut on the line, its after cut on the lower arc; the smooth
    // anchor (50, 0) stays; corner 2 (top): before cut on the upper arc, after cut on the line.
    const AIRealPoint lowerCut = pointAtLength(d[0], d[1], 20);
    // The upper arc measured backward from the top corner: the point whose remaining length is 20.
    const double upper = arcLength(d[1], d[2], 1.0);
    const AIRealPoint upperCut = pointAtLength(d[1], d[2], upper - 20);
    const Expected e = {{pt(0, -30), lowerCut, pt(50, 0), upperCut, pt(0, 30)}, {{0, 1}, {3, 4}}};
    // A cut on a line and one on a curve at the same length are not equally far from where
    // their tangents cross, so no circle touches both: the arc is the symmetric near-circular
    // cubic, and what must hold is that it leaves each cut along the path's own tangent.
    expectRounded("D shape", out, e, kAlongTolerance, 0);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_NEAR(out[0].out.h, 0, kCoordTolerance) << "leaves the line cut along the line";
    EXPECT_LT(out[0].out.v, out[0].p.v) << "towards the corner";
    const AIRealPoint onCurve = pointAtLength(d[0], d[1], 20 - 1e-3);
    const double cross = (out[1].in.h - out[1].p.h) * (onCurve.v - out[1].p.v) -
                         (out[1].in.v - out[1].p.v) * (onCurve.h - out[1].p.h);
    EXPECT_NEAR(cross / (dist(out[1].p, out[1].in) * dist(out[1].p, onCurve)), 0, 2e-3)
        << "leaves the curve cut along the curve";
    // The curve beyond the cut keeps its shape: the rest of the lower arc still passes (50, 0)
    // with the original tangent.
    EXPECT_NEAR(out[2].in.h, 50, kCoordTolerance);
    EXPECT_NEAR(out[2].out.h, 50, kCoordTolerance);
}

TEST_F(SmartRoundPaths, SelectedCornersModeRoundsOnlyPointSelectedCorners)
{
    struct Case {
        const char* name;
        std::vector<ai::int16> states;
        std::vector<double> cut;
    };
    const Case cases[] = {
        {"two points selected", {1, 0, 1, 0}, {10, 0, 10, 0}},
        {"a selected handle alone does not count", {2, 3, 4, 1}, {0, 0, 0, 10}},
        {"nothing selected", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"all selected", {1, 1, 1, 1}, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath(square(false), true);
        testdoc::setStates(path, c.states);
        ASSERT_EQ(smartRound::smartRound_path(roundingParams(10, 10, 170, true, true), path, nullptr, true), 0)
            << c.name;
        expectRounded(c.name, segs(path), expectCuts(square(false), c.cut, true), 1e2 * kCoordTolerance,
                      kQuarterArcTolerance);
    }
}

TEST_F(SmartRoundPaths, SmoothAndStraightPathsAreLeftExactly)
{
    // A circle has no corner; a straight open line has none either: nothing is written.
    const double k = 40 * kK;
    const std::vector<AIPathSegment> circle = {
        {pt(40, 0), pt(40, -k), pt(40, k), false},
        {pt(0, 40), pt(k, 40), pt(-k, 40), false},
        {pt(-40, 0), pt(-40, k), pt(-40, -k), false},
        {pt(0, -40), pt(-k, -40), pt(k, -40), false},
    };
    AIArtHandle round = testdoc::addPathSegments(circle, true);
    AIArtHandle line = testdoc::addPath({pt(0, 0), pt(10, 0), pt(20, 0), pt(30, 0)}, false);
    const std::string before = testdoc::describe();
    EXPECT_EQ(smartRound::smartRound_path(roundingParams(10, 10), round, nullptr, true), 0);
    EXPECT_EQ(smartRound::smartRound_path(roundingParams(10, 10), line, nullptr, true), 0);
    EXPECT_EQ(testdoc::describe(), before);
}

} // namespace
