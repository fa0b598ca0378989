// What the straightening and ovalization tool tests share: the real bundle started in the headless
// host with an open document, presses made as a user makes them, and the paths they press on.
//
// Coordinates are artwork points at zoom 1, where the host's hit tolerance is 3 points.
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

namespace ovtest {

namespace td = khost::testdoc;

constexpr char kStraightener[] = "Kelvara2: Horizontal Straightener tool";
constexpr char kConvertToArc[] = "Kelvara2: Convert-to-Arc tool";
constexpr char kParallelogram[] = "Kelvara2: Parallelogram Ovalization tool";
constexpr char kSemiOvalization[] = "Kelvara2: Semi Ovalization tool";
using kvtest::kToolPanelID;

// The handle ratio of a quarter ellipse drawn as one cubic.
constexpr double kArcRatio = 0.5522848;

// Host reals are single precision in the CS6 build: a coordinate of a few hundred points keeps
// about 3e-5 of it there; double precision keeps far below 1e-9.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kCoordTolerance = kSinglePrecision ? 2e-3 : 1e-7;

constexpr ai::uint16 kShift = aiEventModifiers_Shift;
constexpr ai::uint16 kOption = aiEventModifiers_Option;

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline double norm(Vec a) { return std::hypot(a.x, a.y); }
inline Vec V(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
inline AIRealPoint P(Vec v) { return {AIReal(v.x), AIReal(v.y)}; }

// An anchor with its handles; a corner unless smooth is asked for.
AIPathSegment seg(Vec p, Vec in, Vec out, bool corner = true);
// A corner anchor with both handles on it.
AIPathSegment corner(Vec p);

using kvtest::show;
using kvtest::sameSegments;
::testing::AssertionResult near(const AIRealPoint& actual, Vec expected, double tolerance = kCoordTolerance);
// The point at t of the cubic from anchor s to anchor e.
Vec cubicAt(const AIPathSegment& s, const AIPathSegment& e, double t);

// The real bundle, started, with an open, empty document.
class OvalizeTest : public kvtest::ToolPressTest {
protected:
    // A selected path of those anchors.
    AIArtHandle selectedPath(const std::vector<AIPathSegment>& segments, bool closed = false);

    // A press as the host delivers one: mouse-down at `from`, `steps` drags along the line to
    // `to`, mouse-up at `to`, all with `modifiers`. Answers the first non-zero answer.
    AIErr pressAndDrag(Vec from, Vec to, int steps = 1, ai::uint16 modifiers = 0);
    AIErr click(Vec at, ai::uint16 modifiers = 0);
    // The press's ends as the host brackets them: the mouse-down opens the undo context every drag
    // step returns to (and the command an undo takes back), the mouse-up closes both.
    AIErr mouseDown(Vec at, ai::uint16 modifiers = 0);
    AIErr drag(Vec at, ai::uint16 modifiers = 0);
    AIErr mouseUp(Vec at, ai::uint16 modifiers = 0);

    // Text of a panel field, "<none>" when there is none.
    std::string field(const std::string& outlet) const;
    static std::string target(const std::string& outlet);
};

} // namespace ovtest
