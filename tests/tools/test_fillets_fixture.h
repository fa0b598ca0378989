// What the leg-point corner tool tests share (Oval Fillet, Reverse Oval Fillet, Chamfer,
// L-Chamfer): the real bundle in the headless host with presses made as a user makes them (the
// round fillet tests' fixture), the panels' fields, and the leg points and shapes a press must
// leave, worked out here from the corner alone.
//
// Coordinates are artwork points at zoom 1, where the host's hit tolerance is 3 points.
#pragma once

#include "test_roundcorner_fixture.h"

#include "appkit/AppKit.h"

#include <string>
#include <vector>

namespace fltest {

using rftest::Corner;
using rftest::cornerAt;
using rftest::kCoordTolerance;
using rftest::kDeg;
using rftest::kPi;
using rftest::norm;
using rftest::P;
using rftest::polar;
using rftest::sameSegments;
using rftest::show;
using rftest::unit;
using rftest::V;
using rftest::Vec;
namespace td = khost::testdoc;

constexpr char kOvalFillet[] = "Kelvara2: Oval Fillet tool";
constexpr char kRevOvalFillet[] = "Kelvara2: Reverse Oval Fillet tool";
constexpr char kChamfer[] = "Kelvara2: Chamfer tool";
constexpr char kLChamfer[] = "Kelvara2: L-Chamfer tool";

enum class Tool { Oval, RevOval, Chamfer, LChamfer };
const char* titleOf(Tool tool);
// Whether the tool leaves its construction (P1, D', P2) on top of the layer while the mouse rests.
bool hasPreview(Tool tool);

// The drag styles as the panels' matrices number them; FixedFace is Chamfer's only.
enum class Style { Free = 0, Snapped = 1, Fixed = 2, FixedFace = 3 };

// What a step in anchor mode sizes the legs by.
struct Sizing {
    Style style = Style::Free;
    double snapSize = 20;
    double fixed = 50; // fixedDrag, or Chamfer's fixedSidesDrag
    double face = 50;  // Chamfer's fixedFaceDrag
    bool shift = false;
};

// The leg points a press must leave, and the readout's two values.
struct ExpectedCut {
    bool shaped = false;
    Vec p1, p2, fourth;    // on leg 1's line, on leg 2's line, D'
    double len1 = 0, len2 = 0; // the readout: signed legs (Chamfer with Shift: leg and cut)
};

// Anchor mode: the cursor's parts along the two legs' lines pick each leg point's side.
ExpectedCut expectedAnchorCut(Tool tool, const Corner& c, Vec cursor, const Sizing& sizing);
// Segment mode: `pressedLength` along the pressed segment's leg (leg 1 when `pressedLeg1`),
// `otherLength` along the other; a negative length lies beyond the corner.
ExpectedCut expectedSegmentCut(const Corner& c, double pressedLength, double otherLength, bool pressedLeg1);

// The path after a press against the cut: the tool's new anchors in place of the corner at
// `index`, the rest as it was; the anchors at the leg points (and D' for L-Chamfer), corners, the
// oval fillets' cubics on their quarter ellipse (centred on D' or on the corner) and tangent to
// both legs, the chamfers' handles on their anchors.
::testing::AssertionResult cutMatches(Tool tool, const std::vector<AIPathSegment>& before,
                                      const std::vector<AIPathSegment>& after, int index, const Corner& c,
                                      const ExpectedCut& cut);

// The readout text "first pt,  second pt" against the two values, to its four decimals.
::testing::AssertionResult readoutMatches(const std::string& text, double len1, double len2);

// The topmost art of the first layer: the construction preview while the mouse rests, if any.
AIArtHandle topArt();

class FilletsTest : public rftest::RoundFilletTest {
protected:
    // Selects a row of the panel's style matrix as a user does.
    void setRow(const char* outlet, int row);
    // Types text into a panel field and presses Return.
    void type(const char* outlet, const std::string& text);
    // A length in points into a panel field.
    void typeLength(const char* outlet, double points);
    // The anchor-mode sizing into the tool's panel.
    void setSizing(Tool tool, const Sizing& sizing);
    // The selected row of the panel's style matrix, -2 without a matrix.
    NSInteger styleRow() const;
};

} // namespace fltest
