/*
 * Computes angles, guarded quotients and affine matrices in double, for callers that round to
 * their own type. The functions keep no state and need no order of calls. Matrices from the three
 * builders are chained by concat, and apply then carries a point through the result.
 */
#include "services/RealMath.h"

#include <cmath>

namespace khost::math {

double pointAngle(Vec2 v)
{
    if (v.x == 0 && v.y == 0)
        return 0; // also for −0: atan2 would answer ±π there
    const double a = std::atan2(v.y, v.x);
    // atan2 answers −π for a negative x with y = −0, which the range (−π, π] excludes.
    return a == -kPi ? kPi : a;
}

double divide(double a, double b, double huge)
{
    if (b == 0)
        return a < 0 ? -huge : huge;
    const double q = a / b;
    // Infinity over infinity is NaN, which would pass both range tests below, so it is caught
    // first.
    if (std::isnan(q))
        return huge;
    if (q > huge)
        return huge;
    if (q < -huge)
        return -huge;
    return q;
}

Matrix translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }

Matrix rotation(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}

Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

Matrix concat(const Matrix& m, const Matrix& n)
{
    return {m.a * n.a + m.b * n.c,
            m.a * n.b + m.b * n.d,
            m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d,
            m.tx * n.a + m.ty * n.c + n.tx,
            m.tx * n.b + m.ty * n.d + n.ty};
}

Vec2 apply(const Matrix& m, Vec2 p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }

} // namespace khost::math
