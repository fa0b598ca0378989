// The effect-engine tests' shared fixture and measures.
#include "test_smartround_fixture.h"

#include "core/KelvaraSuites.h"

#include <algorithm>

namespace kvtest::effects {

namespace {

khost::HostConfig hostOnly()
{
    khost::HostConfig config;
    config.root = freshRoot("engine");
    config.bundle = "";
    return config;
}

} // namespace

// The header declares host before suites, so the host exists when its basicSuite() is taken and
// outlives the suites on destruction. The document opens only once both are built.
EngineTest::EngineTest() : host(hostOnly()), suites(host.basicSuite())
{
    khost::testdoc::open();
}

EngineTest::~EngineTest()
{
    khost::testdoc::close();
}

void EngineTest::SetUp()
{
    // The engines reach the host through these alone.
    ASSERT_TRUE(sSPBlocks && sAIArt && sAIPath && sAIPathStyle && sAIRealBezier && sAIRandom && sAIMatchingArt &&
                sAIMdMemory)
        << "a suite the engines need is not served";
}

// Runs before the destructor closes the document, so the count is taken with the document still
// open.
void EngineTest::TearDown()
{
    EXPECT_EQ(host.liveBlocks(), 0u) << "every working block is given back";
}

// The circle's centre lies on the normal to S's tangent, and equal distance to S and E fixes the
// radius. With S at (0, 0) heading along +h and E at (10, 10), along is 10, so the radius is 200 /
// 20 = 10 and the centre (0, 10).
ArcFit fitArc(const AIPathSegment& S, const AIPathSegment& E, double tangentTolerance)
{
    ArcFit fit;
    // An out-handle lying on its anchor has no direction, so the in-handle's line through the
    // anchor stands in; one of the two must be off the anchor, since dl divides below.
    const bool sDegenerate = S.out.h == S.p.h && S.out.v == S.p.v;
    const double dx = sDegenerate ? S.p.h - S.in.h : S.out.h - S.p.h;
    const double dy = sDegenerate ? S.p.v - S.in.v : S.out.v - S.p.v;
    const double dl = std::hypot(dx, dy);
    double nx = -dy / dl, ny = dx / dl;
    const double ex = E.p.h - S.p.h, ey = E.p.v - S.p.v;
    double along = nx * ex + ny * ey;
    // Turning the normal towards E keeps the radius positive for left and right turns alike.
    if (along < 0) {
        nx = -nx;
        ny = -ny;
        along = -along;
    }
    fit.radius = (ex * ex + ey * ey) / (2 * along);
    const AIRealPoint centre = pt(S.p.h + nx * fit.radius, S.p.v + ny * fit.radius);
    // Both ends are on the circle by construction, so only t = 0.1 to 0.9 is sampled.
    for (int i = 1; i <= 9; ++i) {
        const double r = dist(bezierPoint(S, E, i / 10.0), centre);
        fit.worstRelativeError = std::max(fit.worstRelativeError, std::fabs(r - fit.radius) / fit.radius);
    }
    // E's in-handle must lie along the circle's tangent at E.
    const double rx = E.p.h - centre.h, ry = E.p.v - centre.v;
    const double hx = E.in.h - E.p.h, hy = E.in.v - E.p.v;
    const double cosine = (rx * hx + ry * hy) / (std::hypot(rx, ry) * std::hypot(hx, hy));
    // A zero-length handle makes the cosine NaN, which compares false and so counts as not
    // tangent.
    fit.tangentAtEnd = std::fabs(cosine) < std::sin(tangentTolerance);
    fit.handleS = dist(S.p, S.out);
    fit.handleE = dist(E.p, E.in);
    return fit;
}

SmartRoundEffectParams roundingParams(double convexLength, double concaveLength, double angleDegrees, bool curvature,
                                      bool selectedOnly)
{
    SmartRoundEffectParams p{};
    setSmartRoundDefaults(p);
    p.selectedCorners_f = selectedOnly;
    p.curvatureConstraint_f = curvature;
    p.nLength = convexLength;
    p.uLength = concaveLength;
    p.effectiveAngle = angleDegrees * kDeg;
    return p;
}

BlowEffectParams blowParams()
{
    BlowEffectParams p{};
    setBlowDefaults(p, 0);
    return p;
}

std::vector<AIRealPoint> regularPolygon(int n, double r, AIRealPoint c, double a0, bool clockwise)
{
    std::vector<AIRealPoint> out;
    for (int i = 0; i < n; ++i) {
        const double a = a0 + (clockwise ? -1 : 1) * 2 * kPi * i / n;
        out.push_back(pt(c.h + r * std::cos(a), c.v + r * std::sin(a)));
    }
    return out;
}

std::vector<AIRealPoint> star(int points, double outer, double inner)
{
    std::vector<AIRealPoint> out;
    // Even indexes are tips and odd ones inner corners, 180 / points degrees apart: star(5, 100,
    // 40) gives ten points at 36 degree steps.
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = kPi / 2 + kPi * i / points;
        out.push_back(pt(r * std::cos(a), r * std::sin(a)));
    }
    return out;
}

} // namespace kvtest::effects
