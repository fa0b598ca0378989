// Cubic Bezier measures of the host: points, derivatives, division, arc length, the parameter at
// a length, and the normal. Plain values in double, free of any suite, for all host code.
//
// Choices where the plug-in left room:
// - Arc length subdivides until each piece's control polygon is at most `flatness` longer than
//   its chord and takes (chord + polygon) / 2 for the piece, so the 1 pt and 0.001 pt flatness
//   the plug-in uses trade speed for accuracy as asked. A flatness ≤ 0 (or far below the curve's
//   size) is raised to kMinRelativeFlatness of the polygon, and no piece is cut more than
//   kMaxDepth times, so a degenerate or non-finite curve still ends.
// - tAtLength(b, s) is 0 for s ≤ 0 and 1 from the whole length on, else the t whose arc from 0 is
//   s as `length` measures it.
// - normal(b, t) is the unit tangent turned +90° ((x, y) → (−y, x)). Where the derivative is
//   exactly zero the next non-zero derivative gives the direction (taken towards the inside of the
//   curve at t = 1), then the chord; a curve that is one point has normal (0, 0).
#pragma once

#include "RealMath.h"

namespace khost::math {

struct Bezier {
    Vec2 p0, p1, p2, p3;
};

constexpr double kMinRelativeFlatness = 1e-10;
constexpr int kMaxDepth = 24;

Vec2 evaluate(const Bezier& b, double t);
Vec2 derivative(const Bezier& b, double t);
// de Casteljau at t: `first` runs from p0 to B(t), `second` from B(t) to p3.
void divide(const Bezier& b, double t, Bezier& first, Bezier& second);
double length(const Bezier& b, double flatness);
double tAtLength(const Bezier& b, double arcLength, double flatness);
Vec2 normal(const Bezier& b, double t);

} // namespace khost::math
