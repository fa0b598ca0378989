// What the transfer, angling and resizing tool tests share: the real bundle started in the
// headless host with an open document, presses made as a user makes them (plain, with Shift,
// with Shift+Option), paths built selected or not, and readings of the panel's fields.
//
// Coordinates are artwork points at zoom 1, where the host's hit tolerance is 3 points and an
// anchor beats a segment within it: clicks on a segment stay well away from its anchors.
#pragma once

#include "support/BundleHost.h"

#include "AIArtSuites.h"
#include "AIMessages.h"
#include "khost/Testing.h"
#include "support/SegmentText.h"
#include "support/ToolPressTest.h"
#include "khost/TestingDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

namespace transfertest {

namespace td = khost::testdoc;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

constexpr char kDuplicateSeg[] = "Kelvara2: Segment Duplication tool";
constexpr char kParallelSeg[] = "Kelvara2: Parallelization tool";
constexpr char kInsertSeg[] = "Kelvara2: Segment Insertion tool";
constexpr char kAbsRotateSeg[] = "Kelvara2: Segment Angling tool";
constexpr char kAbsResizeSeg[] = "Kelvara2: Segment Resizing tool";
constexpr char kInsertPath[] = "Kelvara2: Path Insertion tool";
constexpr char kAbsRotatePaths[] = "Kelvara2: Path Angling tool";
constexpr char kAbsResizePaths[] = "Kelvara2: Path Resizing tool";
using kvtest::kToolPanelID;

constexpr ai::uint16 kShift = aiEventModifiers_Shift;
constexpr ai::uint16 kPick = aiEventModifiers_Shift | aiEventModifiers_Option;

// Host reals are single precision in the CS6 build: a coordinate of a few hundred points keeps
// about 3e-5 of it there; double precision keeps far below 1e-9.
constexpr bool kSinglePrecision = sizeof(AIReal) == 4;
constexpr double kCoordTolerance = kSinglePrecision ? 2e-3 : 1e-7;

// Points as complex numbers: a similarity map from one chord onto another is one division.
using C = std::complex<double>;
inline C Z(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
inline AIRealPoint P(C z) { return {AIReal(z.real()), AIReal(z.imag())}; }
inline AIRealPoint P(double x, double y) { return {AIReal(x), AIReal(y)}; }

inline AIPathSegment seg(C p, C in, C out, bool corner = false) { return {P(p), P(in), P(out), corner}; }
inline AIPathSegment corner(C p) { return seg(p, p, p, true); }

using kvtest::show;
// Every point of every segment within kCoordTolerance, and the corner flags equal.
::testing::AssertionResult sameShape(const std::vector<AIPathSegment>& expected,
                                     const std::vector<AIPathSegment>& actual);
::testing::AssertionResult near(C expected, const AIRealPoint& actual, double tolerance = kCoordTolerance);

// The real bundle, started, with an open, empty document and no panel shown yet.
class TransferTest : public kvtest::ToolPressTest {
protected:
    AIArtHandle path(const std::vector<AIPathSegment>& segments, bool closed = false, bool selected = true);
    AIArtHandle line(const std::vector<C>& anchors, bool closed = false, bool selected = true);

    // The press's ends as the host brackets them: the mouse-down opens the undo context every drag
    // step returns to (and the command undoCommand takes back), the mouse-up closes both.
    AIErr mouseDown(C at, ai::uint16 modifiers = 0);
    AIErr drag(C at, ai::uint16 modifiers = 0);
    AIErr mouseUp(C at, ai::uint16 modifiers = 0);
    // Mouse-down and mouse-up at one point; the first non-zero answer.
    AIErr click(C at, ai::uint16 modifiers = 0);
    // Mouse-down at `from`, one drag step at each point of `via`, mouse-up at the last point (at
    // `from` without drag points).
    AIErr press(C from, const std::vector<C>& via, ai::uint16 modifiers = 0);

    // Text of a panel control, "<none>" when there is none.
    std::string field(const std::string& outlet) const;
    // Types into a panel field and ends with Return; empty when the step ran.
    std::string type(const std::string& outlet, const std::string& text);
    // Clicks a panel button; true when the click ran.
    bool clickControl(const std::string& outlet);
};

} // namespace transfertest
