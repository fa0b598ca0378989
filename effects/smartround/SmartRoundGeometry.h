// The corner-rounding engine of Smart Rounding (module smartRound).
//
// Each qualifying corner of a path is replaced by a near-circular arc: two new anchors on the
// corner's two sides, at a distance measured along the path, with the corner anchor dropped
// and arc handles on the segment between them. How far they lie depends on the corner's kind
// (convex or concave), the user's maximum lengths, what the neighbouring corners need of each
// side and, optionally, a curvature stop. The engine keeps no state between calls; it serves
// the Smart Rounding filters, live effect and action, and rounds Blowing's spike tips.
//
// All lengths are document points, angles radians. Results are host result codes; a path the
// engine cannot round sensibly (too many anchors, an internal dead end) is left as it was with
// 0, so that a walk over many paths goes on.
#pragma once

#include "AITypes.h"
#include "effects/SmartRoundParams.h"

namespace smartRound {

// Rounds every path of an art tree: a group or compound path stands for its children; a path
// is rounded together with the paths that follow it among its siblings. 'SEGM' from a path is
// passed over; another failure ends the walk and is answered.
AIErr smartRoundArtTree(const SmartRoundEffectParams& params, AIArtHandle art);

// Rounds every selected path ('!sel' when nothing is selected). finalRun is 0 for the filter
// run and the action, 1 for a dialog preview; both run alike.
AIErr go_smartRoundFilter(const SmartRoundEffectParams& params, int finalRun);

// Rounds one path. cornerMarks (one per anchor, or null) may invert the orientation rule of
// single anchors (Blowing's spikes); with orientationFromArea the path's orientation is read
// from its area (a compound path's largest member decides), otherwise it is taken as positive.
AIErr smartRound_path(const SmartRoundEffectParams& params, AIArtHandle path, const ai::uint16* cornerMarks,
                      bool orientationFromArea);

// Classifies anchor `index` of `path` from its segment and its neighbours: kConvexCorner,
// kConcaveCorner, kPassingAnchor or kFixedAnchor (see SmartRoundRules.h). With selectedOnly, a
// corner whose anchor is not point-selected is fixed, and so is one whose selection the host
// could not tell.
ai::uint16 checkCorner(AIArtHandle path, ai::int16 index, const AIPathSegment& previous, const AIPathSegment& segment,
                       const AIPathSegment& next, double convexLength, double concaveLength, double effectiveAngle,
                       bool positiveOrientation, bool selectedOnly);

// The curvature stop: when the Bezier turns by more than 30 degrees, replaces it by its first
// part that turns about 30 degrees and answers true; otherwise leaves it and answers false.
bool checkBezier(AIRealBezier& bezier);

// Splits a Bezier into first and second. A straight segment (handles on their anchors) longer
// than `length` is split at that distance from its start; any other, at t. Both outputs are
// always written.
void divideBezier(const AIRealBezier& bezier, AIReal t, AIRealBezier& first, AIRealBezier& second, double length);

// The orientation of a path as both engines read it: its area's sign, or for a member of a
// compound path the sign of the member with the largest absolute area. positive is true for a
// non-negative area (a clockwise path, y up).
AIErr pathOrientation(AIArtHandle path, bool& positive);

// The art-tree walk both engines share: calls visit on every path of the tree (see
// smartRoundArtTree for the walk), passing 'SEGM' over and answering any other failure.
using PathVisitor = AIErr (*)(const void* context, AIArtHandle path);
AIErr walkPathTree(AIArtHandle art, PathVisitor visit, const void* context);

// Below this many anchors a closed path (2) or an open path (3) has no corner to round, and
// above kMaxAnchors a path (on input and on output) is left as it is: anchor indexes are 16-bit.
constexpr int kMinClosedAnchors = 2;
constexpr int kMinOpenAnchors = 3;
constexpr int kMaxAnchors = 31999;

} // namespace smartRound
