#include "services/BezierMath.h"

#include <algorithm>
#include <cmath>

namespace khost::math {
namespace {

Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double norm(Vec2 v) { return std::hypot(v.x, v.y); }

double polygonLength(const Bezier& b) { return norm(b.p1 - b.p0) + norm(b.p2 - b.p1) + norm(b.p3 - b.p2); }

// The flatness used: the caller's, but not so fine that the subdivision never ends.
double effectiveFlatness(const Bezier& b, double flatness)
{
    const double floor = kMinRelativeFlatness * polygonLength(b);
    return flatness > floor ? flatness : floor;
}

// One piece's share: flat enough to stop, and its length estimate.
bool flatEnough(const Bezier& b, double flatness, double& estimate)
{
    const double poly = polygonLength(b);
    const double chord = norm(b.p3 - b.p0);
    estimate = 0.5 * (poly + chord);
    return poly - chord <= flatness;
}

// Walks the flat pieces in order of t, left to right, calling visit(piece, t0, t1, estimate)
// until it answers true. Depth-first on a fixed stack: no allocation on this hot path.
template <class Visit>
void forEachFlatPiece(const Bezier& b, double flatness, Visit visit)
{
    struct Item {
        Bezier b;
        double t0, t1;
        int depth;
    };
    Item stack[kMaxDepth + 2];
    int top = 0;
    stack[top++] = {b, 0.0, 1.0, 0};
    while (top > 0) {
        const Item it = stack[--top];
        double estimate = 0;
        if (flatEnough(it.b, flatness, estimate) || it.depth >= kMaxDepth || !std::isfinite(estimate)) {
            if (visit(it.b, it.t0, it.t1, estimate))
                return;
            continue;
        }
        Bezier left, right;
        divide(it.b, 0.5, left, right);
        const double tm = 0.5 * (it.t0 + it.t1);
        stack[top++] = {right, tm, it.t1, it.depth + 1}; // right first, so left is taken next
        stack[top++] = {left, it.t0, tm, it.depth + 1};
    }
}

// Bisection steps for the parameter inside one flat piece: enough for double precision in t.
constexpr int kBisectionSteps = 60;

} // namespace

Vec2 evaluate(const Bezier& b, double t)
{
    const double s = 1 - t;
    const double k0 = s * s * s, k1 = 3 * s * s * t, k2 = 3 * s * t * t, k3 = t * t * t;
    return {k0 * b.p0.x + k1 * b.p1.x + k2 * b.p2.x + k3 * b.p3.x,
            k0 * b.p0.y + k1 * b.p1.y + k2 * b.p2.y + k3 * b.p3.y};
}

Vec2 derivative(const Bezier& b, double t)
{
    const double s = 1 - t;
    const Vec2 d0 = b.p1 - b.p0, d1 = b.p2 - b.p1, d2 = b.p3 - b.p2;
    const double k0 = 3 * s * s, k1 = 6 * s * t, k2 = 3 * t * t;
    return {k0 * d0.x + k1 * d1.x + k2 * d2.x, k0 * d0.y + k1 * d1.y + k2 * d2.y};
}

void divide(const Bezier& b, double t, Bezier& first, Bezier& second)
{
    const Vec2 a = lerp(b.p0, b.p1, t), m = lerp(b.p1, b.p2, t), c = lerp(b.p2, b.p3, t);
    const Vec2 ab = lerp(a, m, t), bc = lerp(m, c, t);
    const Vec2 p = lerp(ab, bc, t);
    const Bezier src = b; // first or second may be b itself
    first = {src.p0, a, ab, p};
    second = {p, bc, c, src.p3};
}

double length(const Bezier& b, double flatness)
{
    const double f = effectiveFlatness(b, flatness);
    double total = 0;
    forEachFlatPiece(b, f, [&](const Bezier&, double, double, double estimate) {
        total += estimate;
        return false;
    });
    return total;
}

double tAtLength(const Bezier& b, double arcLength, double flatness)
{
    if (!(arcLength > 0))
        return 0;
    const double f = effectiveFlatness(b, flatness);
    double before = 0; // arc length of the pieces passed
    double answer = 1;
    forEachFlatPiece(b, f, [&](const Bezier& p, double t0, double t1, double estimate) {
        if (before + estimate < arcLength) {
            before += estimate;
            return false;
        }
        // Inside this flat piece: bisect on the length of its first part.
        const double want = arcLength - before;
        double lo = 0, hi = 1;
        for (int k = 0; k < kBisectionSteps && hi - lo > 0; ++k) {
            const double mid = 0.5 * (lo + hi);
            Bezier head, tail;
            divide(p, mid, head, tail);
            double e = 0;
            flatEnough(head, f, e);
            (e < want ? lo : hi) = mid;
        }
        answer = t0 + (t1 - t0) * 0.5 * (lo + hi);
        return true;
    });
    return std::clamp(answer, 0.0, 1.0);
}

Vec2 normal(const Bezier& b, double t)
{
    Vec2 d = derivative(b, t);
    if (d.x == 0 && d.y == 0) {
        // B'(t + h) ≈ B''(t)·h: seen from inside the curve at its end (h < 0) B'' points backwards.
        const double s = 1 - t;
        const Vec2 a = {b.p2.x - 2 * b.p1.x + b.p0.x, b.p2.y - 2 * b.p1.y + b.p0.y};
        const Vec2 c = {b.p3.x - 2 * b.p2.x + b.p1.x, b.p3.y - 2 * b.p2.y + b.p1.y};
        const double sign = t >= 1 ? -1 : 1;
        d = {sign * (s * a.x + t * c.x), sign * (s * a.y + t * c.y)};
    }
    if (d.x == 0 && d.y == 0) {
        // B'(t + h) ≈ B'''·h²/2, the same way from either side.
        d = {b.p3.x - 3 * b.p2.x + 3 * b.p1.x - b.p0.x, b.p3.y - 3 * b.p2.y + 3 * b.p1.y - b.p0.y};
    }
    if (d.x == 0 && d.y == 0)
        d = b.p3 - b.p0;
    const double n = norm(d);
    if (n == 0 || !std::isfinite(n))
        return {0, 0};
    return {-d.y / n, d.x / n};
}

} // namespace khost::math
