// What the effect-engine tests share: a host in host-only mode with the plug-in's suites filled
// in-process and an empty document, the records with their defaults, and the measures the
// tables check (points, distances, circular arcs).
#pragma once

#include "support/BundleHost.h"
#include "support/PluginSuites.h"

#include "effects/BlowParams.h"
#include "effects/SmartRoundParams.h"
#include "khost/Testing.h"
#include "khost/TestingDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kvtest::effects {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
// Host reals are single precision in the CS6 build: a coordinate of a few hundred points
// keeps about 5e-5 of it.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kCoordTolerance = kSinglePrecision ? 2e-3 : 1e-6;

inline AIRealPoint pt(double x, double y)
{
    return {AIReal(x), AIReal(y)};
}

inline double dist(const AIRealPoint& a, const AIRealPoint& b)
{
    return std::hypot(double(a.h) - double(b.h), double(a.v) - double(b.v));
}

// a + (b - a) · d / |b - a|
inline AIRealPoint towards(const AIRealPoint& a, const AIRealPoint& b, double d)
{
    const double l = dist(a, b);
    return pt(a.h + (b.h - a.h) * d / l, a.v + (b.v - a.v) * d / l);
}

inline AIRealPoint bezierPoint(const AIPathSegment& s, const AIPathSegment& e, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return pt(a * s.p.h + b * s.out.h + c * e.in.h + d * e.p.h, a * s.p.v + b * s.out.v + c * e.in.v + d * e.p.v);
}

// How far the cubic from S to E strays from the circle tangent to S's out-handle direction at S
// and passing through E, as a fraction of its radius (the worst of nine inner points), and
// whether the circle is also tangent to E's in-handle there (within tangentTolerance radians).
struct ArcFit {
    double radius = 0;
    double worstRelativeError = 0;
    bool tangentAtEnd = false;
    double handleS = 0, handleE = 0;
};
ArcFit fitArc(const AIPathSegment& S, const AIPathSegment& E, double tangentTolerance = 2e-3);

// The default records (the controllers' defaults), with the lengths and angle a case sets;
// Blowing's defaults are direction 180 degrees, density 24, tails of 25 on and sharp, heads off.
SmartRoundEffectParams roundingParams(double convexLength, double concaveLength, double angleDegrees = 170,
                                      bool curvature = true, bool selectedOnly = false);
BlowEffectParams blowParams();

// A host-only run with the plug-in's suites and an open, empty document. Every test ends with
// no block of the host left allocated.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    void SetUp() override;
    void TearDown() override;

    std::vector<AIPathSegment> segs(AIArtHandle path) const { return khost::testdoc::segments(path); }

    khost::Host host;
    PluginSuites suites;
};

// Regular polygon of n corners, radius r, centre c, first corner at angle a0, counter-clockwise
// unless clockwise is set.
std::vector<AIRealPoint> regularPolygon(int n, double r, AIRealPoint c = {0, 0}, double a0 = kPi / 2,
                                        bool clockwise = false);
// Star of n points alternating radii outer and inner, counter-clockwise from the top.
std::vector<AIRealPoint> star(int points, double outer, double inner);

} // namespace kvtest::effects
