// The handle-length tables of circular arcs drawn as cubic Beziers.
//
// A cubic that traces a circular arc of radius r turning by α has handles of about
// (4/3)·tan(α/4)·r. The tools and the rounding effect take these lengths from three fixed tables
// rather than computing them, and they are used with exactly the values below: they are close
// to the circular-arc rule, not on it, and the shapes the plug-in has always drawn follow them.
// How a table is indexed and scaled is each user's own.
//
// - circleRatioT and circleRatioC: entry i (0..18) for a turn of 5·i degrees, entry 19 a closing
//   0. Times kCircleRatioTCScale·r, T[i] is the handle at an arc's end and C[i] the handle at its
//   middle anchor. Each is off the rule by up to about 1.3 % of r, T short and C long, but
//   together they trace the circle: an arc with T at one end and C at the other strays from it
//   by at most 0.031 % of r, and their mean, the handle of a symmetric arc, keeps within about
//   0.09 % of r of the rule.
// - circleRatioT2: entry i (0..36) for an arc of 5·i degrees, 0 to 180, then a closing 0. Times
//   kCircleRatioT2Scale·r it is the handle length, within 0.00103·r of the rule (the worst, at
//   65 and 70 degrees, a shade past 0.001·r); arcs of up to 90 degrees drawn with it stray from
//   the circle by at most 0.045 % of r.
#pragma once

constexpr int kCircleRatioCount = 20;   // circleRatioT, circleRatioC: 19 turns and a closing 0
constexpr int kCircleRatioT2Count = 38; // circleRatioT2: 37 arcs and a closing 0
constexpr double kCircleRatioStepDegrees = 5.0;

// A circleRatioT or circleRatioC entry times this times the radius is a handle length: the
// handle of a quarter circle of radius 1.
constexpr double kCircleRatioTCScale = 0.5522848;
// A circleRatioT2 entry times this times the radius is a handle length.
constexpr double kCircleRatioT2Scale = 1.1045696;

extern const double circleRatioT[kCircleRatioCount];
extern const double circleRatioC[kCircleRatioCount];
extern const double circleRatioT2[kCircleRatioT2Count];
