// The host's real arithmetic: point angles, guarded division and affine matrices, in double.
//
// The real host computes in its own AIReal. This one computes in double whatever AIReal is and
// rounds once at the suite, so CS6 (single precision) and the other builds differ only there.
// The conventions are the host's:
// - Angles are radians, counter-clockwise positive (y up), in (−π, π]; (0, 0) has angle 0.
// - a / 0 is +huge for a > 0 and for 0 / 0, −huge for a < 0; a quotient beyond ±huge (or not
//   finite) is ±huge too, so callers that test for exactly ±huge never meet an infinity or NaN.
// - A matrix (a, b, c, d, tx, ty) maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty);
//   concat(m, n) is m then n, and θ > 0 rotates counter-clockwise.
#pragma once

namespace khost::math {

// The "huge" quotient of a division by zero: the largest double, or float for CS6, over 10.
constexpr double kHugeDouble = 1.7976931348623158e307;
constexpr double kHugeFloat = 3.4028234663852886e37;

constexpr double kPi = 3.14159265358979323846;

struct Vec2 {
    double x = 0, y = 0;
};

double pointAngle(Vec2 v);
double divide(double a, double b, double huge);

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

Matrix translation(double tx, double ty);
Matrix rotation(double angle);
Matrix scaling(double sx, double sy);
// m then n: concat(m, n) applied to p is n(m(p)).
Matrix concat(const Matrix& m, const Matrix& n);
Vec2 apply(const Matrix& m, Vec2 p);

} // namespace khost::math
