// What the shared-routine tests share: a host in host-only mode with the plug-in's suites bound
// in-process, a globals block, an open document, and the checks every routine must pass (no
// working block and no memory handle left behind).
#pragma once

#include "support/BundleHost.h"
#include "support/PluginSuites.h"

#include "core/KelvaraGlobals.h"
#include "khost/Testing.h"
#include "khost/TestingDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kvtest::quorvel {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
// Host reals are single precision in the CS6 build: a coordinate of a few hundred points keeps
// about 3e-5 of it there, and double precision keeps far below 1e-9.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kCoordTolerance = kSinglePrecision ? 1e-3 : 1e-9;

// A failure the host is told to answer, distinct from every code it answers by itself.
constexpr AIErr kInjected = 'TEST';

inline AIRealPoint pt(double x, double y) { return {AIReal(x), AIReal(y)}; }

// A corner anchor with both handles on it.
inline AIPathSegment corner(double x, double y) { return {pt(x, y), pt(x, y), pt(x, y), true}; }
// An anchor with its in- and out-handle at the given points.
inline AIPathSegment anchor(double x, double y, AIRealPoint in, AIRealPoint out, bool isCorner = false)
{
    return {pt(x, y), in, out, isCorner};
}

inline double dist(const AIRealPoint& a, const AIRealPoint& b)
{
    return std::hypot(double(a.h) - double(b.h), double(a.v) - double(b.v));
}

inline bool near(const AIRealPoint& a, const AIRealPoint& b, double tolerance = kCoordTolerance)
{
    return dist(a, b) <= tolerance;
}

std::string show(const AIRealPoint& p);
std::string show(const AIPathSegment& s);
std::string show(const std::vector<AIPathSegment>& segs);

// The point of the cubic from anchor `s` to anchor `e` at t, computed here independently of the
// plug-in's own helpers.
AIRealPoint cubicAt(const AIPathSegment& s, const AIPathSegment& e, double t);

// A hit record as the host's hit test fills one.
AIToolHitData hitOf(AIArtHandle path, ai::int16 part, ai::int16 segment, AIRealPoint point = {}, double t = 0);

// A host-only run with the plug-in's suites, a globals block and an open, empty document.
class QuorvelTest : public ::testing::Test {
protected:
    QuorvelTest();
    ~QuorvelTest() override;
    void SetUp() override;
    void TearDown() override;

    // The host's own hit test at a point (request 8: the tools' edit request), read back.
    AIToolHitData hitAt(AIRealPoint where, ai::int32 request = 8);

    // No working block alive and as many memory handles as when the test began: what every
    // routine must leave behind, on success and on failure alike.
    ::testing::AssertionResult clean() const;

    std::vector<AIPathSegment> segs(AIArtHandle path) const { return khost::testdoc::segments(path); }

    khost::Host host;
    PluginSuites suites;
    PluginGlobals globals;
    long long baseHandles = 0;
};

} // namespace kvtest::quorvel
