// What the round fillet tests share: the real bundle started in the headless host with an open
// document, presses made as a user makes them, the corner paths they press on, and a check of the
// arc a press leaves against the circle worked out here from the corner alone.
//
// Coordinates are artwork points at zoom 1, where the host's hit tolerance is 3 points: cursor
// points stay well away from the legs' lines unless a case is about them.
#pragma once

#include "support/BundleHost.h"
#include "support/ToolPressTest.h"

#include "AIArtSuites.h"
#include "khost/Testing.h"
#include "support/SegmentText.h"
#include "khost/TestingDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace rftest {

namespace td = khost::testdoc;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

constexpr char kRoundFillet[] = "Kelvara2: Round Fillet tool";
constexpr char kRevRoundFillet[] = "Kelvara2: Reverse Round Fillet tool";
using kvtest::kToolPanelID;

// Host reals are single precision in the CS6 build: a coordinate of a few hundred points keeps
// about 3e-5 of it there; double precision keeps far below 1e-9.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kCoordTolerance = kSinglePrecision ? 2e-3 : 1e-7;
// The arc ratio tables keep a cubic within 0.032 % of the radius of its circle (worst over every
// turn from half a degree to 180 degrees, computed apart from the plug-in); 0.05 % leaves room
// for rounding.
constexpr double kCircleTolerance = 5e-4;

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double norm(Vec a) { return std::hypot(a.x, a.y); }
inline Vec unit(Vec a) { return a * (1.0 / norm(a)); }
inline Vec polar(double radius, double radians) { return {radius * std::cos(radians), radius * std::sin(radians)}; }
inline Vec V(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
inline AIRealPoint P(Vec v) { return {AIReal(v.x), AIReal(v.y)}; }
inline AIRealPoint P(double x, double y) { return {AIReal(x), AIReal(y)}; }

using kvtest::show;
using kvtest::sameSegments;

// A corner of three anchors: the legs run from `corner` towards `prev` and `next`.
struct Corner {
    Vec prev, corner, next;
};
// Legs of `length` from `at`, leg 1 at `leg1Degrees`, leg 2 turned `openingDegrees` from it
// counter-clockwise.
Corner cornerAt(Vec at, double leg1Degrees, double openingDegrees, double length);

// What a round fillet must make of a corner for a cursor point, worked out from the corner alone:
// the sector of the two legs' lines that holds the cursor, its half-angle and bisector, and the
// circle of the radius the style gives.
struct ExpectedArc {
    bool shaped = false;
    int anchors = 0; // 2 or 3
    double radius = 0;
    Vec centre, t1, t2; // centre and the arc's end points (on leg 1's and leg 2's line)
    Vec middle;         // the arc's middle point
};
enum class Tool { Round, Reverse };
enum class Style { Free = 0, Snapped = 1, Fixed = 2 };
struct StyleValues {
    Style style = Style::Free;
    double snapSize = 20, fixedRadius = 50;
};
ExpectedArc expectedArc(Tool tool, const Corner& c, Vec cursor, const StyleValues& style);

// The arc's own anchors (in path order) against the circle: the end anchors at the tangent
// points, corners with their leg-side handles on them, the middle one smooth, the end handles
// tangent to the circle and every sampled point of the cubics on it.
::testing::AssertionResult arcShapeMatches(const std::vector<AIPathSegment>& arcAnchors, const ExpectedArc& arc);

// The path after the press against the arc: the new anchors in place of the corner at `index`,
// the rest of the path as it was, the end anchors at the tangent points, every sampled point of
// the cubics on the circle. `before` is the path before the press.
::testing::AssertionResult arcMatches(const std::vector<AIPathSegment>& before, const std::vector<AIPathSegment>& after,
                                      int index, const ExpectedArc& arc);

// The real bundle, started, with an open, empty document and no panel shown yet.
class RoundFilletTest : public kvtest::ToolPressTest {
protected:
    // A selected path through the anchors.
    AIArtHandle selectedPath(const std::vector<Vec>& anchors, bool closed = false);
    // The panel's style row, snap size and fixed radius, as a user sets them.
    void setStyle(const StyleValues& style);

    // A press as the host delivers one: mouse-down at `from`, `steps` drags along the line to
    // `to`, mouse-up at `to`. Answers the first non-zero answer.
    AIErr pressAndDrag(Vec from, Vec to, int steps = 1, ai::uint16 modifiers = 0, ai::uint16 upModifiers = 0);
    AIErr message(const char* selector, Vec at, ai::uint16 modifiers = 0) { return toolMessage(selector, P(at), modifiers); }
    AIErr mouseDown(Vec at, ai::uint16 modifiers = 0) { return pressDown(P(at), modifiers); }
    AIErr mouseUp(Vec at, ai::uint16 modifiers = 0) { return pressUp(P(at), modifiers); }

    // Text of a panel field, "<none>" when there is none.
    std::string field(const std::string& outlet) const { return panelField(outlet); }
};

} // namespace rftest
