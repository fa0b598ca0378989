// The arcs of Round Fillet and Reverse Round Fillet, from a gathered corner and its leg points.
//
// Round Fillet puts a circular arc tangent to both legs' lines into the sector of the corner that
// holds the cursor; its centre lies on the sector's bisector. Reverse Round Fillet puts an arc
// centred on the corner point itself through that sector, a round notch. Either arc is drawn
// with the handle lengths of the arc ratio tables: two new anchors for an arc that turns by up
// to a right angle, three (the middle one smooth, at the arc's middle) for more.
//
// The radius follows the drag (free), snaps to the record's snap size (snapped) or is the fixed
// radius (fixed): Round Fillet's free radius keeps the arc's centre at the drag distance from the
// corner, Reverse Round Fillet's is the drag distance itself. Pure functions: no host calls.
#pragma once

#include "tools/CornerRules.h"
#include "tools/params/RoundCornerParams.h"

// A leg point this close to the corner (host point distance) leaves no leg to fillet.
constexpr double kRoundCornerLegPointTolerance = 0.001;
// Half the angle by which the legs may miss a straight line before Round Fillet refuses them:
// the corner's half-angle within this of a right angle is a corner within one degree of straight.
constexpr double kRoundCornerStraightTolerance = 0.008726646259971648;
// Below this radius the arc would be lost in the corner.
constexpr double kRoundCornerMinRadius = 0.1;
// The last ratio-table step a two-anchor arc may take (a turn of 90 degrees).
constexpr int kRoundCornerLastRatioStep = 18;

// The most anchors an arc is made of.
constexpr ai::int16 kRoundCornerMaxAnchors = 3;

struct RoundCornerArc {
    AIPathSegment anchors[kRoundCornerMaxAnchors]{}; // in path order, from the leg-1 side
    ai::int16 count = 0;                             // 2 or 3
    double radius = 0;
    AIRealPoint centre{};
    // Round Fillet's construction: the two tangent points with the centre between them.
    AIRealPoint preview[kCornerPreviewPoints]{};
};

// False when the rules leave the corner unchanged: a leg point on the corner, legs within one
// degree of a straight line, a sector of no width, a radius below kRoundCornerMinRadius, tangent
// lines that do not meet, or an arc turning too far for the ratio tables.
bool roundFilletArc(const CornerSite& site, const CornerLegs& legs, const RoundCornerParams& params,
                    const AIRealPoint& downPoint, const AIRealPoint& curPoint, RoundCornerArc& arc);

// The same for Reverse Round Fillet, which also cuts a half-circle notch into legs within one
// degree of a straight line.
bool revRoundFilletArc(const CornerSite& site, const CornerLegs& legs, const RoundCornerParams& params,
                       const AIRealPoint& downPoint, const AIRealPoint& curPoint, RoundCornerArc& arc);

// The radius a step takes, by the record's style, from the free radius the drag gives.
double roundCornerRadius(const RoundCornerParams& params, double freeRadius);
