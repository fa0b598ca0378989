// The leg lengths of the corner tools that place one point on each leg (Oval Fillet, Reverse Oval
// Fillet, L-Chamfer and Chamfer), and the shapes of the first three.
//
// From a gathered corner and its leg points (CornerRules.h) a step settles the two leg points P1
// and P2 and the fourth corner D' of the parallelogram they span with the corner:
// - anchor mode: free (the leg points the cursor gives), snapped (each leg length to the next
//   multiple of the snap size) or fixed (both legs one length); Shift makes both legs as long as
//   the longer one;
// - segment mode: two fixed lengths, the first along the pressed segment's leg; a negative length
//   puts its leg point on the leg's extension beyond the corner.
// The measured lengths are signed: negative for a leg point beyond the corner.
//
// Then Oval Fillet joins P1 and P2 by a quarter ellipse tangent to both legs (centred on D'),
// Reverse Oval Fillet by a quarter ellipse centred on the corner, and L-Chamfer by two straight
// lines through D'. Pure functions: no host calls.
#pragma once

#include "tools/CornerRules.h"
#include "tools/params/RectCornerParams.h"

// A leg length below this (free and snapped styles, segment mode) leaves no leg point that could
// be told from the corner.
constexpr double kCornerMinLegLength = 0.001;

// The handle length of a quarter ellipse, as a fraction of its half-axis.
constexpr double kQuarterEllipseHandle = 0.5522848;

// The most anchors one of these shapes puts in place of the corner (L-Chamfer's three).
constexpr ai::int16 kCornerCutMaxAnchors = 3;

// How an anchor-mode step sizes the legs.
enum class LegSizing : ai::uint8 { Free, Snapped, Fixed };

struct LegRule {
    LegSizing sizing = LegSizing::Free;
    double snapSize = 0;    // Snapped
    double fixedLength = 0; // Fixed: both legs
    double fixedLen1 = 0;   // segment mode: along the pressed segment's leg
    double fixedLen2 = 0;   // segment mode: along the other leg
    bool equalLegs = false; // anchor mode: Shift
};

// The leg points a step settled on.
struct CornerCut {
    AIRealPoint p1{}, p2{}; // on leg 1's and leg 2's line
    AIRealPoint fourth{};   // D': P1 + (P2 - corner), or the drag point in the free style
    double d1 = 0, d2 = 0;  // the leg lengths, not signed
    double curLen1 = 0;     // d1, negative when P1 lies beyond the corner
    double curLen2 = 0;     // d2, signed the same way
    bool equalLegs = false; // Shift made both legs one length (anchor mode only)
};

// The leg points of a step, in segment mode when `segmentMode` (the lengths of the rule, tied to
// the pressed segment through the site's reversed flag) else by the rule's sizing. False when
// the corner is left unchanged: a free or segment-mode length below kCornerMinLegLength, or a
// snapped one whose measured length is below it.
bool settleCornerLegs(const CornerSite& site, const CornerLegs& legs, bool segmentMode, const LegRule& rule,
                      CornerCut& cut);

// The rule of a RectCornerParams tool for a step, every field filled; false for a drag style
// that leaves anchor-mode corners unchanged (any but free, snapped and fixed).
bool rectCornerRule(const RectCornerParams& params, bool equalLegs, LegRule& rule);

// The anchors each shape puts in place of the corner, in path order, every one a corner anchor.
struct CornerCutAnchors {
    AIPathSegment anchors[kCornerCutMaxAnchors]{};
    ai::int16 count = 0;
};
// A quarter ellipse from P1 to P2 tangent to both legs: the handles point at the corner.
CornerCutAnchors ovalCornerAnchors(const CornerSite& site, const CornerCut& cut);
// A quarter ellipse from P1 to P2 round the corner: each handle runs parallel to the other leg.
CornerCutAnchors revOvalCornerAnchors(const CornerSite& site, const CornerCut& cut);
// P1, D', P2 without handles: a rectangular step for a right-angled corner.
CornerCutAnchors rectCornerAnchors(const CornerCut& cut);
// P1 and P2 without handles: a straight cut.
CornerCutAnchors bevelCornerAnchors(const CornerCut& cut);

// The construction preview of a cut: P1, D', P2.
void cornerCutPreview(const CornerCut& cut, AIRealPoint (&points)[kCornerPreviewPoints]);
