#include "doc/Geometry.h"

#include "services/BezierMath.h"

#include <algorithm>
#include <cmath>

namespace khost::doc::geo {
namespace {

// Samples along a cubic before the nearest-point search narrows down: enough that the distance
// is unimodal between neighbouring samples for every curve a drawing holds.
constexpr int kNearestSamples = 32;
// Golden-section steps after the sampling: the bracket shrinks to 1/32 · 0.618^48 ≈ 3e-12 in t.
constexpr int kNearestRefineSteps = 48;
// Subdivision depth limit: it bounds the work on degenerate or huge curves.
constexpr int kMaxFlattenDepth = 16;
// A flatness below this (or not positive) is taken as this: it keeps the subdivision finite.
constexpr double kMinFlatness = 1e-7;

struct Poly {
    double a, b, c, d; // a + b t + c t² + d t³
};
void powerBasis(const Cubic& q, Poly& x, Poly& y)
{
    x = {q.p0.x, 3 * (q.p1.x - q.p0.x), 3 * (q.p0.x - 2 * q.p1.x + q.p2.x), -q.p0.x + 3 * q.p1.x - 3 * q.p2.x + q.p3.x};
    y = {q.p0.y, 3 * (q.p1.y - q.p0.y), 3 * (q.p0.y - 2 * q.p1.y + q.p2.y), -q.p0.y + 3 * q.p1.y - 3 * q.p2.y + q.p3.y};
}

// Roots in (0, 1) of the derivative of one coordinate polynomial.
int derivativeRoots(const Poly& p, double roots[2])
{
    const double qa = 3 * p.d, qb = 2 * p.c, qc = p.b;
    int n = 0;
    auto keep = [&](double t) {
        if (t > 0 && t < 1)
            roots[n++] = t;
    };
    if (std::abs(qa) < 1e-300) {
        if (std::abs(qb) > 1e-300)
            keep(-qc / qb);
        return n;
    }
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0)
        return 0;
    const double s = std::sqrt(disc);
    // The stable pair of quadratic roots.
    const double q = -0.5 * (qb + (qb < 0 ? -s : s));
    if (q != 0) {
        keep(q / qa);
        keep(qc / q);
    } else {
        keep(0.0);
    }
    return n;
}

std::pair<Cubic, Cubic> split(const Cubic& c, double t)
{
    auto lerp = [t](Pt a, Pt b) { return a + t * (b - a); };
    const Pt a = lerp(c.p0, c.p1), b = lerp(c.p1, c.p2), d = lerp(c.p2, c.p3);
    const Pt e = lerp(a, b), f = lerp(b, d), g = lerp(e, f);
    return {Cubic{c.p0, a, e, g}, Cubic{g, f, d, c.p3}};
}

double distanceToLine(Pt p, Pt a, Pt b)
{
    const Pt ab = b - a;
    const double len = std::sqrt(dot(ab, ab));
    if (len == 0)
        return dist(p, a);
    return std::abs(cross(ab, p - a)) / len;
}

void flattenRec(const Cubic& c, double flatness, int depth, std::vector<Pt>& out)
{
    const double e = std::max(distanceToLine(c.p1, c.p0, c.p3), distanceToLine(c.p2, c.p0, c.p3));
    if (e <= flatness || depth >= kMaxFlattenDepth) {
        out.push_back(c.p3);
        return;
    }
    const auto [l, r] = split(c, 0.5);
    flattenRec(l, flatness, depth + 1, out);
    flattenRec(r, flatness, depth + 1, out);
}

} // namespace

double dist(Pt a, Pt b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

AIRealRect toRect(const Box& b)
{
    if (b.empty)
        return AIRealRect{0, 0, 0, 0};
    return AIRealRect{AIReal(b.left), AIReal(b.top), AIReal(b.right), AIReal(b.bottom)};
}

Pt apply(const AIRealMatrix& m, Pt p)
{
    return {double(m.a) * p.x + double(m.c) * p.y + double(m.tx), double(m.b) * p.x + double(m.d) * p.y + double(m.ty)};
}

Cubic apply(const AIRealMatrix& m, const Cubic& c)
{
    return {apply(m, c.p0), apply(m, c.p1), apply(m, c.p2), apply(m, c.p3)};
}

Pt evaluate(const Cubic& c, double t)
{
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return {b0 * c.p0.x + b1 * c.p1.x + b2 * c.p2.x + b3 * c.p3.x, b0 * c.p0.y + b1 * c.p1.y + b2 * c.p2.y + b3 * c.p3.y};
}

Pt derivative(const Cubic& c, double t)
{
    const double u = 1 - t;
    const Pt d0 = c.p1 - c.p0, d1 = c.p2 - c.p1, d2 = c.p3 - c.p2;
    return 3 * ((u * u) * d0 + (2 * u * t) * d1 + (t * t) * d2);
}

Box tightBox(const Cubic& c)
{
    Box box;
    box.add(c.p0);
    box.add(c.p3);
    Poly x, y;
    powerBasis(c, x, y);
    double roots[2];
    for (const Poly* p : {&x, &y}) {
        const int n = derivativeRoots(*p, roots);
        for (int i = 0; i < n; ++i)
            box.add(evaluate(c, roots[i]));
    }
    return box;
}

Box hullBox(const Cubic& c)
{
    Box box;
    box.add(c.p0);
    box.add(c.p1);
    box.add(c.p2);
    box.add(c.p3);
    return box;
}

Nearest nearest(const Cubic& c, Pt q)
{
    auto d2 = [&](double t) {
        const Pt p = evaluate(c, t) - q;
        return dot(p, p);
    };
    int best = 0;
    double bestD = d2(0);
    for (int i = 1; i <= kNearestSamples; ++i) {
        const double d = d2(double(i) / kNearestSamples);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    double lo = std::max(0.0, double(best - 1) / kNearestSamples);
    double hi = std::min(1.0, double(best + 1) / kNearestSamples);
    const double g = (std::sqrt(5.0) - 1) / 2;
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    double fa = d2(a), fb = d2(b);
    for (int i = 0; i < kNearestRefineSteps; ++i) {
        if (fa < fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - g * (hi - lo);
            fa = d2(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + g * (hi - lo);
            fb = d2(b);
        }
    }
    double t = 0.5 * (lo + hi);
    // The ends are candidates too: the bracket never quite reaches them.
    for (double end : {0.0, 1.0})
        if (d2(end) <= d2(t))
            t = end;
    Nearest n;
    n.t = t;
    n.point = evaluate(c, t);
    n.distance = dist(n.point, q);
    return n;
}

double length(const Cubic& c, double flatness)
{
    // The host's one arc length, so a path measures the sum of what the Bezier suite says.
    const math::Bezier b{{c.p0.x, c.p0.y}, {c.p1.x, c.p1.y}, {c.p2.x, c.p2.y}, {c.p3.x, c.p3.y}};
    return math::length(b, flatness);
}

double crossIntegral(const Cubic& c)
{
    Poly px, py;
    powerBasis(c, px, py);
    const double x[4] = {px.a, px.b, px.c, px.d};
    const double y[4] = {py.a, py.b, py.c, py.d};
    // ∫₀¹ x·y' − y·x' dt with x = Σ x_j t^j: each product term integrates to k / (j + k).
    double sum = 0;
    for (int j = 0; j < 4; ++j)
        for (int k = 1; k < 4; ++k)
            sum += (x[j] * y[k] - y[j] * x[k]) * double(k) / double(j + k);
    return sum;
}

void flatten(const Cubic& c, double flatness, std::vector<Pt>& out)
{
    if (!(flatness >= kMinFlatness))
        flatness = kMinFlatness;
    if (out.empty())
        out.push_back(c.p0);
    flattenRec(c, flatness, 0, out);
}

Cubic segmentCubic(const std::vector<AIPathSegment>& segs, std::size_t i)
{
    const AIPathSegment& a = segs[i];
    const AIPathSegment& b = segs[(i + 1) % segs.size()];
    return {pt(a.p), pt(a.out), pt(b.in), pt(b.p)};
}

std::size_t bezierCount(std::size_t anchors, bool closed)
{
    if (anchors < 2)
        return 0;
    return closed ? anchors : anchors - 1;
}

double pathArea(const std::vector<AIPathSegment>& segs, bool closed)
{
    const std::size_t n = segs.size();
    if (n < 2)
        return 0;
    double sum = 0;
    for (std::size_t i = 0, m = bezierCount(n, closed); i < m; ++i)
        sum += crossIntegral(segmentCubic(segs, i));
    if (!closed)
        sum += cross(pt(segs[n - 1].p), pt(segs[0].p));
    return -0.5 * sum;
}

double pathLength(const std::vector<AIPathSegment>& segs, bool closed, double flatness)
{
    double sum = 0;
    for (std::size_t i = 0, m = bezierCount(segs.size(), closed); i < m; ++i)
        sum += length(segmentCubic(segs, i), flatness);
    return sum;
}

} // namespace khost::doc::geo
