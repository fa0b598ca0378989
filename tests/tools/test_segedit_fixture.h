// What the Segment Edit and Symmetric Edit tests share: the real bundle started in the headless
// host with an open document, presses made as a user makes them, paths with given handles, the
// tool panel's controls, and the plane arithmetic the expected shapes are worked out with.
//
// Coordinates are artwork points at zoom 1, where the host's hit tolerance is 3 points: drag
// points stay well away from the path, so that a drag step's hit test misses and the current
// point is the cursor itself.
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

namespace setest {

namespace td = khost::testdoc;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

constexpr char kSegmentEdit[] = "Kelvara2: Segment Edit tool";
constexpr char kSymmetricEdit[] = "Kelvara2: Symmetric Edit tool";
using kvtest::kToolPanelID;

constexpr ai::uint16 kShift = aiEventModifiers_Shift;
constexpr ai::uint16 kOption = aiEventModifiers_Option;

// Host reals are single precision in the CS6 build: a coordinate of a few hundred points keeps
// about 3e-5 of it there; double precision keeps far below 1e-9.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kCoordTolerance = kSinglePrecision ? 2e-3 : 1e-7;
// A shape worked out over a few steps (turns, mirror images, polar points) in those reals.
constexpr double kShapeTolerance = kSinglePrecision ? 4e-3 : 1e-5;
// The host finds a segment's parameter t by a numeric search; a few millionths of the curve's
// parameter move a dragged handle by that share of the drag.
constexpr double kHitParamTolerance = 1e-4;

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double norm(Vec a) { return std::hypot(a.x, a.y); }
inline Vec polar(double length, double radians) { return {length * std::cos(radians), length * std::sin(radians)}; }
inline Vec V(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
inline AIRealPoint P(Vec v) { return {AIReal(v.x), AIReal(v.y)}; }

// The point of the cubic (p0, p1, p2, p3) at t.
Vec cubicAt(Vec p0, Vec p1, Vec p2, Vec p3, double t);
// The point of the segment from s to e at t.
Vec segmentAt(const AIPathSegment& s, const AIPathSegment& e, double t);
// A straight segment's points do not run evenly in t: the t of the point a share `s` of the way.
double straightT(double s);
// The reflection of p across the perpendicular bisector of a-b, worked out by projection.
Vec mirrorAcrossBisector(Vec p, Vec a, Vec b);

using kvtest::show;
using kvtest::sameSegments;
::testing::AssertionResult near(Vec actual, Vec expected, double tolerance = kCoordTolerance);

// A segment: an anchor with its two handles (on the anchor when not given) and its corner flag.
AIPathSegment seg(Vec p, Vec in, Vec out, bool corner = false);
AIPathSegment seg(Vec p);

// The real bundle, started, with an open, empty document.
class SegEditTest : public kvtest::ToolPressTest {
protected:
    // A selected path of these segments.
    AIArtHandle selectedPath(const std::vector<AIPathSegment>& segs, bool closed = false);

    // The press as the host brackets it: the mouse-down opens the undo context every drag step
    // returns to (and the command the script's undo takes back), the mouse-up closes both.
    AIErr mouseDown(Vec at, ai::uint16 modifiers = 0);
    AIErr drag(Vec at, ai::uint16 modifiers = 0);
    AIErr mouseUp(Vec at, ai::uint16 modifiers = 0);
    // Mouse-down at `from`, one drag step to `to`, mouse-up there; the first non-zero answer.
    AIErr press(Vec from, Vec to, ai::uint16 modifiers = 0);

    // The panel's controls as a user works them.
    void typeInto(const char* outlet, const std::string& text);
    void clickCheckbox(const char* outlet);
    void choosePopUpItem(const char* outlet, int index);
    // The text a field or label shows ("<none>" when there is none).
    std::string field(const char* outlet) const;
    bool checkboxOn(const char* outlet) const;
    int popUpItem(const char* outlet) const;

    // The topmost art of the current layer: the preview path while one is shown.
    AIArtHandle topArt() const;
};

} // namespace setest
