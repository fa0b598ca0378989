// Point, line and angle tests, computed in double precision in every build.
#include "geometry/PointTests.h"

#include "geometry/PlaneMath.h"

#include <cmath>

bool isNearRealPoints(const AIRealPoint& a, const AIRealPoint& b, AIReal tolerance)
{
    return std::fabs(double(a.h) - double(b.h)) <= double(tolerance) &&
           std::fabs(double(a.v) - double(b.v)) <= double(tolerance);
}

void rotatePoint90(AIRealPoint& p, bool clockwise)
{
    const AIReal x = p.h, y = p.v;
    if (clockwise) {
        p.h = y;
        p.v = -x;
    } else {
        p.h = -y;
        p.v = x;
    }
}

bool lineIntersect(const AIRealPoint& p1, const AIRealPoint& p2, const AIRealPoint& p3, const AIRealPoint& p4,
                   AIRealPoint& out)
{
    const plane::Vec a = plane::vec(p1), b = plane::vec(p2), c = plane::vec(p3), d = plane::vec(p4);
    const bool firstVertical = std::fabs(b.x - a.x) < kLineIntersectTolerance;
    const bool secondVertical = std::fabs(d.x - c.x) < kLineIntersectTolerance;
    // A slope is only taken of a line that is not vertical, so no division comes near zero.
    const double m1 = firstVertical ? 0.0 : (b.y - a.y) / (b.x - a.x);
    const double m2 = secondVertical ? 0.0 : (d.y - c.y) / (d.x - c.x);
    if (firstVertical) {
        out.h = p2.h;
        if (secondVertical)
            return false;
        out.v = AIReal((b.x - c.x) * m2 + c.y);
        return true;
    }
    if (secondVertical) {
        out.h = p4.h;
        out.v = std::fabs(m1) < kLineIntersectTolerance ? p2.v : AIReal(a.y + m1 * (d.x - a.x));
        return true;
    }
    if (std::fabs(m1 - m2) < kLineIntersectTolerance)
        return false;
    const double x = (c.y + a.x * m1 - a.y - c.x * m2) / (m1 - m2);
    out.h = AIReal(x);
    out.v = AIReal((x - a.x) * m1 + a.y);
    return true;
}

bool isFlatAngle(AIReal angle1, AIReal angle2, AIReal tolerance)
{
    const double d = std::fabs(double(angle1) - double(angle2));
    const double tol = double(tolerance);
    // Host angles lie in (−π, π], so the difference lies in [0, 2π): near 0 or 2π the directions
    // agree, near π they are opposite.
    return d < tol || std::fabs(d - plane::kPi) < tol || std::fabs(d - plane::kTwoPi) < tol;
}

bool checkNearAntiDir(AIReal angle1, AIReal angle2)
{
    // Whole turns come off with fmod rather than a loop, so that an absurd angle cannot keep the
    // routine turning; a difference of exactly one turn ends at 0 either way.
    double d = std::fmod(std::fabs(double(angle1) - double(angle2)), plane::kTwoPi);
    if (d > plane::kPi)
        d = plane::kTwoPi - d;
    // A right angle as this build's reals hold it: in single precision π/2 rounds up, and a right
    // angle handed in is not more than itself.
    constexpr double kRightAngle = double(AIReal(plane::kPi / 2));
    return d > kRightAngle;
}

void transformPt_angleReflect(AIRealPoint& p, const AIRealPoint& centre, AIReal angle)
{
    p = plane::apply(plane::reflectionAcross(plane::vec(centre), double(angle)), p);
}
