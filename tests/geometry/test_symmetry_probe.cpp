/*
 * Turns a tile's copy maps and lattice steps into the name of a plane symmetry group, and supplies
 * polygon helpers for coverage checks. patternOf gathers the maps, and read first proves that they
 * are distinct isometries closed under composition modulo the lattice. It then combines the maps
 * with nearby translations to find mirrors, glide axes and turn centres, and picks the name from
 * those. A fault ends the reading early, leaving the group name empty. The functions share no
 * state beyond constants, so the order of calls is free.
 */
#include "geometry/test_symmetry_probe.h"

#include <algorithm>
#include <cmath>

#include "live/wallpaper/LatticePlan.h"

namespace probe {

using wallpaper::Affine;
using wallpaper::Pt;

namespace {

constexpr double kPi = 3.141592653589793;
// How many lattice steps either way the search for mirrors, glides and turn centres looks.
constexpr int kReach = 4;
// Turn centres are judged within this many lattice steps of the working origin.
constexpr double kCentreRadiusSteps = 1.5;

double dot(Pt p, Pt q) { return p.x * q.x + p.y * q.y; }
double length(Pt p) { return std::sqrt(dot(p, p)); }
Pt add(Pt p, Pt q) { return {p.x + q.x, p.y + q.y}; }
Pt scaled(Pt p, double k) { return {p.x * k, p.y * k}; }

// Compares only the turning or mirroring part; callers judge the translations separately, since
// those may differ by whole lattice steps.
bool sameLinear(const Affine& m, const Affine& n, double tol) {
    return std::fabs(m.a - n.a) < tol && std::fabs(m.b - n.b) < tol && std::fabs(m.c - n.c) < tol &&
           std::fabs(m.d - n.d) < tol;
}

// Lattice coordinates of v in the basis (s1, s2).
void coordinates(Pt v, Pt s1, Pt s2, double* u, double* w) {
    // Cramer's rule: det is the signed area of the lattice cell, so s1 and s2 must not be
    // parallel.
    const double det = s1.x * s2.y - s1.y * s2.x;
    *u = (v.x * s2.y - v.y * s2.x) / det;
    *w = (s1.x * v.y - s1.y * v.x) / det;
}
// std::round makes this work just below an integer as well as just above: 2.9999999 is as near to
// 3 as 3.0000001.
bool nearInteger(double v, double tol) { return std::fabs(v - std::round(v)) < tol; }
// The tolerance is a fraction of a step, not a length. With steps (10, 0) and (5, -10), the vector
// (15, -10) has coordinates 1 and 1 and so belongs to the lattice.
bool inLattice(Pt v, Pt s1, Pt s2, double tol) {
    double u, w;
    coordinates(v, s1, s2, &u, &w);
    return nearInteger(u, tol) && nearInteger(w, tol);
}

// Index of the copy equal to m modulo the lattice, or -1.
int copyIndexOf(const Pattern& p, const Affine& m) {
    // The lowest matching index wins, which read relies on to notice duplicates.
    for (std::size_t k = 0; k < p.copies.size(); ++k) {
        const Affine& c = p.copies[k];
        if (sameLinear(c, m, p.tolerance) && inLattice({m.tx - c.tx, m.ty - c.ty}, p.step1, p.step2, p.tolerance))
            return static_cast<int>(k);
    }
    return -1;
}

// The pattern's maps moved so that `origin` is the working origin.
std::vector<Affine> centred(const Pattern& p) {
    // Conjugates each map, giving p -> m(p + origin) - origin. Linear parts stay as they are; only
    // the translations of turns and mirrored maps change. This keeps the axes and centres to be
    // examined close to (0, 0).
    std::vector<Affine> out;
    for (const Affine& m : p.copies)
        out.push_back(wallpaper::compose(wallpaper::compose(wallpaper::translation(p.origin.x, p.origin.y), m),
                                         wallpaper::translation(-p.origin.x, -p.origin.y)));
    return out;
}

// Finds the smallest n for which n turns come back to the start: 120 degrees gives 3, because 3 *
// 120 = 360. The identity gives 1. Only meaningful for maps with positive determinant.
int rotationOrderOf(const Affine& m, double tol) {
    const double angle = std::atan2(m.b, m.a);
    for (int n = 1; n <= 6; ++n)
        if (std::fabs(std::remainder(n * angle, 2.0 * kPi)) < tol)
            return n;
    return 0; // not a crystallographic turn
}

struct Axis {
    double angle;  // direction modulo pi
    double offset; // signed distance of the axis from the origin
    bool mirror;
};

} // namespace

Pattern patternOf(const wallpaper::GroupGeometry& g) {
    Pattern p;
    // The unit itself goes in as the identity; without it the closure check and the copy count in
    // coverageRatio would both be one short.
    p.copies.push_back(Affine{});
    for (int i = 0; i < g.tile.count; ++i)
        p.copies.push_back(wallpaper::copyMap(g.tile, i));
    wallpaper::LatticeRequest request;
    request.frame = g.frame;
    wallpaper::LatticeSteps s;
    wallpaper::latticeSteps(request, &s);
    p.step1 = {s.columnStep, 0.0};
    p.step2 = {s.rowShift, -s.rowStep};
    p.origin = g.region.corner[0];
    return p;
}

Affine mapFromPoints(const Pt* from, const Pt* to) {
    // Solve for (a, c, tx) and (b, d, ty) from the three correspondences.
    const double x0 = from[0].x, y0 = from[0].y;
    const double x1 = from[1].x - x0, y1 = from[1].y - y0;
    const double x2 = from[2].x - x0, y2 = from[2].y - y0;
    // Taking differences from the first point removes the translation, leaving a 2x2 system for
    // each output coordinate. det is twice the signed area of the source triangle, hence zero for
    // collinear points.
    const double det = x1 * y2 - x2 * y1;
    const double u1 = to[1].x - to[0].x, u2 = to[2].x - to[0].x;
    const double v1 = to[1].y - to[0].y, v2 = to[2].y - to[0].y;
    Affine m;
    m.a = (u1 * y2 - u2 * y1) / det;
    m.c = (x1 * u2 - x2 * u1) / det;
    m.b = (v1 * y2 - v2 * y1) / det;
    m.d = (x1 * v2 - x2 * v1) / det;
    m.tx = to[0].x - (m.a * x0 + m.c * y0);
    m.ty = to[0].y - (m.b * x0 + m.d * y0);
    return m;
}

// Both columns of the linear part must have length 1 and be perpendicular. Turns and mirrored maps
// both pass, and the translation plays no part.
bool isIsometry(const Affine& m, double tolerance) {
    return std::fabs(m.a * m.a + m.b * m.b - 1.0) < tolerance && std::fabs(m.c * m.c + m.d * m.d - 1.0) < tolerance &&
           std::fabs(m.a * m.c + m.b * m.d) < tolerance;
}

Reading read(const Pattern& pattern) {
    Reading r;
    const double kTol = pattern.tolerance;
    for (std::size_t i = 0; i < pattern.copies.size(); ++i) {
        if (!isIsometry(pattern.copies[i], kTol)) {
            r.fault = "copy " + std::to_string(i) + " is not congruent to the unit";
            return r;
        }
        for (std::size_t j = 0; j < pattern.copies.size(); ++j) {
            // copyIndexOf returns the first match, so a copy j that repeats an earlier copy i is
            // reported as i instead of j.
            if (j != i && copyIndexOf(pattern, pattern.copies[j]) == static_cast<int>(i)) {
                r.fault = "copies " + std::to_string(i) + " and " + std::to_string(j) + " coincide";
                return r;
            }
            if (copyIndexOf(pattern, wallpaper::compose(pattern.copies[j], pattern.copies[i])) < 0) {
                r.fault = "copy " + std::to_string(i) + " after copy " + std::to_string(j) + " is no copy";
                return r;
            }
        }
    }

    const std::vector<Affine> maps = centred(pattern);
    // The translations: the lattice and any copy that is a plain move.
    std::vector<Pt> moves = {pattern.step1, pattern.step2};
    for (const Affine& m : maps)
        if (sameLinear(m, Affine{}, kTol) && (std::fabs(m.tx) > kTol || std::fabs(m.ty) > kTol))
            moves.push_back({m.tx, m.ty});
    std::vector<Pt> shifts;
    // The first two moves are the lattice steps themselves; whatever follows came from copies that
    // are plain moves, as in a centred cell.
    const int extra = static_cast<int>(moves.size()) - 2;
    // Yields 9 * 9 = 81 translations, or 243 when there are extra moves.
    for (int a = -kReach; a <= kReach; ++a)
        for (int b = -kReach; b <= kReach; ++b)
            for (int c = extra > 0 ? -1 : 0; c <= (extra > 0 ? 1 : 0); ++c) {
                Pt t = add(scaled(moves[0], a), scaled(moves[1], b));
                for (int k = 2; k < static_cast<int>(moves.size()); ++k)
                    t = add(t, scaled(moves[k], c));
                shifts.push_back(t);
            }

    for (const Affine& m : maps) {
        if (wallpaper::determinant(m) > 0.0)
            r.rotationOrder = std::max(r.rotationOrder, rotationOrderOf(m, kTol));
        else
            r.reflections = true;
    }

    // Mirrors and glide axes: every mirrored copy composed with every translation in reach.
    std::vector<Axis> axes;
    for (const Affine& m : maps) {
        if (wallpaper::determinant(m) > 0.0)
            continue;
        // A reflection across an axis at angle phi has a = cos(2 phi) and b = sin(2 phi), hence
        // the half.
        const double phi = std::atan2(m.b, m.a) / 2.0;
        const Pt u = {std::cos(phi), std::sin(phi)};
        const Pt n = {-u.y, u.x};
        double period = 0.0; // shortest translation along the axis
        for (const Pt& t : shifts)
            if (std::fabs(dot(t, n)) < kTol && dot(t, u) > kTol && (period == 0.0 || dot(t, u) < period))
                period = dot(t, u);
        // The part of b across the axis is twice the axis offset, and the part along it is the
        // glide. For y -> 6 - y, b is (0, 6), so the offset is 3 and the glide 0, a mirror.
        for (const Pt& t : shifts) {
            const Pt b = {m.tx + t.x, m.ty + t.y};
            const double glide = dot(b, u);
            // A glide by whole periods is a mirror combined with a translation. With period 10, a
            // glide of 20 reduces to 0 and counts as a mirror, while 15 leaves a remainder of size
            // 5 and stays a glide.
            const double reduced = period > 0.0 ? glide - std::round(glide / period) * period : glide;
            const double angle = std::remainder(phi, kPi);
            axes.push_back({angle, dot(b, n) / 2.0, std::fabs(reduced) < kTol});
        }
    }
    std::vector<double> mirrorAngles;
    for (const Axis& a : axes) {
        if (!a.mirror) {
            r.glideAxes = true;
            continue;
        }
        r.mirrors = true;
        bool known = false;
        // Directions are compared modulo pi, so -90 and 90 degrees count as one.
        for (double seen : mirrorAngles)
            known = known || std::fabs(std::remainder(seen - a.angle, kPi)) < kTol;
        if (!known)
            mirrorAngles.push_back(a.angle);
    }
    r.mirrorDirections = static_cast<int>(mirrorAngles.size());

    // Centres of the highest three- or four-fold turn near the origin, and whether each lies on a
    // mirror.
    if (r.rotationOrder == 3 || r.rotationOrder == 4) {
        // Only a limited set of axes was generated, so a centre far out could lie on a mirror that
        // is absent from the list and be misjudged.
        const double radius = kCentreRadiusSteps * std::max(length(pattern.step1), length(pattern.step2));
        bool all = true, any = false;
        for (const Affine& m : maps) {
            if (wallpaper::determinant(m) < 0.0 || rotationOrderOf(m, kTol) != r.rotationOrder)
                continue;
            for (const Pt& t : shifts) {
                // Centre c of p -> R p + b: (I - R) c = b.
                const double bx = m.tx + t.x, by = m.ty + t.y;
                // For a turn by angle t, det is 2 - 2 cos t: 3 for three-fold and 2 for four-fold,
                // never near zero. A quarter turn with b = (2, 0) gives the centre (1, 1).
                const double a11 = 1.0 - m.a, a12 = -m.c, a21 = -m.b, a22 = 1.0 - m.d;
                const double det = a11 * a22 - a12 * a21;
                const Pt c = {(bx * a22 - a12 * by) / det, (a11 * by - a21 * bx) / det};
                if (length(c) > radius)
                    continue;
                any = true;
                bool onMirror = false;
                for (const Axis& a : axes) {
                    if (!a.mirror)
                        continue;
                    // Must be the same normal the offset was measured along; the opposite one
                    // would flip the offset's sign.
                    const Pt n = {-std::sin(a.angle), std::cos(a.angle)};
                    onMirror = onMirror || std::fabs(dot(c, n) - a.offset) < kTol * radius;
                }
                all = all && onMirror;
            }
        }
        // Requiring any keeps an empty search from passing as true.
        r.turnCentresOnMirrors = any && all;
    }

    const int n = r.rotationOrder;
    if (!r.reflections) {
        static const char* const kTurnOnly[] = {"?", "p1", "p2", "p3", "p4", "?", "p6"};
        r.group = n >= 1 && n <= 6 ? kTurnOnly[n] : "?";
    } else if (n == 1) {
        r.group = !r.mirrors ? "pg" : r.glideAxes ? "cm" : "pm";
    } else if (n == 2) {
        r.group = !r.mirrors ? "pgg" : r.mirrorDirections == 1 ? "pmg" : r.glideAxes ? "cmm" : "pmm";
    } else if (n == 3) {
        r.group = !r.mirrors ? "?" : r.turnCentresOnMirrors ? "p3m1" : "p31m";
    } else if (n == 4) {
        r.group = !r.mirrors ? "?" : r.turnCentresOnMirrors ? "p4m" : "p4g";
    } else if (n == 6) {
        r.group = r.mirrors ? "p6m" : "?";
    } else {
        r.group = "?";
    }
    return r;
}

double coverageRatio(const Pattern& pattern, double unitArea) {
    const double cell = std::fabs(pattern.step1.x * pattern.step2.y - pattern.step1.y * pattern.step2.x);
    // Only areas are summed, so an overlap can hide a hole of equal size. A pg tile cut from four
    // copies to two, unit included, gives 0.5.
    return pattern.copies.size() * unitArea / cell;
}

// Shoelace sum; the absolute value makes the winding direction irrelevant. The corners (0, 0), (4,
// 0), (0, 3) sum to 12, giving area 6.
double polygonArea(const std::vector<Pt>& polygon) {
    double sum = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Pt& p = polygon[i];
        const Pt& q = polygon[(i + 1) % polygon.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(sum) / 2.0;
}

// Counts edges crossed by a ray towards +x; an odd count means inside. The strict comparison at
// both ends counts a shared vertex consistently and skips horizontal edges, which avoids dividing
// by zero. Points exactly on an edge may fall either way, so callers pair this with
// distanceToBoundary.
bool containsPoint(const std::vector<Pt>& polygon, Pt p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Pt& a = polygon[i];
        const Pt& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double distanceToBoundary(const std::vector<Pt>& polygon, Pt p) {
    double best = 1e300;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Pt& a = polygon[i];
        const Pt& b = polygon[(i + 1) % polygon.size()];
        const Pt ab = {b.x - a.x, b.y - a.y};
        const double len2 = dot(ab, ab);
        // t is the foot of the perpendicular along the edge; clamping it to 0..1 measures to the
        // segment, not its endless line. An edge of zero length is treated as a point.
        double t = len2 > 0.0 ? dot({p.x - a.x, p.y - a.y}, ab) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, length({p.x - (a.x + t * ab.x), p.y - (a.y + t * ab.y)}));
    }
    return best;
}

} // namespace probe
