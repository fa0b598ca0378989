// Elementary plane math of the shared geometry routines, in the host's own conventions.
//
// The routines compute here rather than through the host's real-math suite: the answers are the
// same (angles in (−π, π] with the zero vector at 0, point equality exact, matrices applied as
// p' = (a·x + c·y + tx, b·x + d·y + ty) and composed in call order), but the work stays inside
// the plug-in on the paths a drag runs on every mouse move, and it is done in double precision
// in every build, so the single-precision build rounds once, when a result is stored.
#pragma once

#include "AITypes.h"

#include <cmath>

namespace plane {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

struct Vec {
    double x = 0, y = 0;
};

inline Vec vec(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline AIRealPoint point(Vec v) { return {AIReal(v.x), AIReal(v.y)}; }

inline double length(Vec v) { return std::hypot(v.x, v.y); }

// The host's point angle: atan2, −π answered as +π, the zero vector (also −0) at 0.
inline double angle(Vec v)
{
    if (v.x == 0 && v.y == 0)
        return 0;
    const double a = std::atan2(v.y, v.x);
    return a == -kPi ? kPi : a;
}

// The point at `distance` from `from` in direction `radians`.
inline Vec polar(Vec from, double distance, double radians)
{
    return {from.x + distance * std::cos(radians), from.y + distance * std::sin(radians)};
}

// Exact equality of both coordinates (−0 equals +0), the host's point equality.
inline bool samePoint(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }

// An affine map, p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

inline Affine translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
inline Affine rotation(double radians)
{
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}
inline Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

// m, then n (the host's Concat order).
inline Affine then(const Affine& m, const Affine& n)
{
    return {m.a * n.a + m.b * n.c,          m.a * n.b + m.b * n.d,          m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d,          m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

inline Vec apply(const Affine& m, Vec p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }
inline AIRealPoint apply(const Affine& m, const AIRealPoint& p) { return point(apply(m, vec(p))); }

inline AIRealMatrix hostMatrix(const Affine& m)
{
    return {AIReal(m.a), AIReal(m.b), AIReal(m.c), AIReal(m.d), AIReal(m.tx), AIReal(m.ty)};
}

// The reflection across the line through `centre` at `radians`: move the centre to the origin,
// turn the line onto the x axis, mirror in it, turn back, move back.
inline Affine reflectionAcross(Vec centre, double radians)
{
    Affine m = translation(-centre.x, -centre.y);
    m = then(m, rotation(-radians));
    m = then(m, scaling(1, -1));
    m = then(m, rotation(radians));
    return then(m, translation(centre.x, centre.y));
}

} // namespace plane
