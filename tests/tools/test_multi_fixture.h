// What the drawing tools' tests share: the real bundle started in the headless host with an open
// document, clicks and presses made as a user makes them, the path a tool is drawing (the topmost
// art of the current layer), the panel's controls, and small plane helpers for the checks.
//
// Coordinates are artwork points at zoom 1, where the host's hit tolerance is 3 points: clicks
// stay well away from existing anchors unless a case is about them.
#pragma once

#include "support/BundleHost.h"

#include "AIArtSuites.h"
#include "khost/Testing.h"
#include "support/SegmentText.h"
#include "support/ToolPressTest.h"
#include "khost/TestingDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace multitest {

namespace td = khost::testdoc;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

constexpr char kMultiLine[] = "Kelvara2: Multi-Line tool";
constexpr char kMultiArc[] = "Kelvara2: Multi-Arc tool";
constexpr char kMultiCurve[] = "Kelvara2: Multi-Curve tool";

constexpr ai::uint16 kShift = 0x0200;
constexpr ai::uint16 kOption = 0x0800;
constexpr ai::uint16 kCommand = 0x0100;

// Host reals are single precision in the CS6 build: a coordinate of a few hundred points keeps
// about 3e-5 of it there.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kCoordTolerance = kSinglePrecision ? 2e-3 : 1e-7;

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double norm(Vec a) { return std::hypot(a.x, a.y); }
inline Vec polar(double r, double radians) { return {r * std::cos(radians), r * std::sin(radians)}; }
inline Vec V(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
inline AIRealPoint P(Vec v) { return {AIReal(v.x), AIReal(v.y)}; }
inline bool near(Vec a, Vec b, double tolerance = kCoordTolerance) { return norm(a - b) <= tolerance; }
inline Vec cubicAt(const AIPathSegment& s, const AIPathSegment& e, double t)
{
    const double u = 1 - t;
    return V(s.p) * (u * u * u) + V(s.out) * (3 * u * u * t) + V(e.in) * (3 * u * t * t) + V(e.p) * (t * t * t);
}

using kvtest::show;
using kvtest::sameSegments;

// The real bundle, started, with an open, empty document.
class MultiToolTest : public kvtest::ToolPressTest {
protected:
    // A selected open path through the anchors (corner anchors, handles on them).
    AIArtHandle selectedPath(const std::vector<Vec>& anchors);

    // A press: mouse-down at `from`, a drag step to each point of `drags`, mouse-up at the last
    // point (or `from`). Answers the first non-zero answer.
    AIErr press(Vec from, const std::vector<Vec>& drags = {}, ai::uint16 modifiers = 0, ai::uint16 upModifiers = 0);
    AIErr click(Vec at, ai::uint16 modifiers = 0) { return press(at, {}, modifiers, modifiers); }
    // Clicks at each point in turn; the first failure stops.
    AIErr clicks(const std::vector<Vec>& points, ai::uint16 modifiers = 0);
    // The press's ends as the host brackets them (undo context and command).
    AIErr mouseDown(Vec at, ai::uint16 modifiers = 0);
    AIErr drag(Vec at, ai::uint16 modifiers = 0);
    AIErr mouseUp(Vec at, ai::uint16 modifiers = 0);

    // The topmost art of the current layer (the path a tool started last), and every top-level
    // art of it.
    AIArtHandle topArt() const;
    std::vector<AIArtHandle> layerArt() const;
    std::vector<AIPathSegment> segs(AIArtHandle path) const { return td::segments(path); }
    bool closed(AIArtHandle path) const;
    // The user deselects everything (the selection notifier goes out).
    void deselectAll();

    // Panel controls of the tool options panel, as a user works them.
    std::string field(const std::string& outlet) const;
    void type(const std::string& outlet, const std::string& text);
    void cell(const std::string& outlet, int row);
    void clickControl(const std::string& outlet);
    bool checked(const std::string& outlet) const;
};

} // namespace multitest
