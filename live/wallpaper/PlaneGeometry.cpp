/*
 * Builds and combines affine maps as plain values, with no shared state. Moves about a centre are
 * chained through compose from a shift to the origin, the operation and a shift back, so the order
 * of multiplication is settled in one place.
 */
#include "live/wallpaper/PlaneGeometry.h"

#include <cmath>

namespace wallpaper {

Pt apply(const Affine& m, Pt p) {
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

Affine compose(const Affine& first, const Affine& second) {
    const Affine& f = first;
    const Affine& s = second;
    // Order matters, since the second map also acts on the first one's shift: moving by 1 and then
    // doubling sends 0 to 2, the reverse sends it to 1.
    return {s.a * f.a + s.c * f.b,           s.b * f.a + s.d * f.b,
            s.a * f.c + s.c * f.d,           s.b * f.c + s.d * f.d,
            s.a * f.tx + s.c * f.ty + s.tx,  s.b * f.tx + s.d * f.ty + s.ty};
}

double determinant(const Affine& m) { return m.a * m.d - m.b * m.c; }

Affine inverse(const Affine& m) {
    // Only ever asked of isometries and non-degenerate scalings, whose determinant is far from 0.
    const double det = determinant(m);
    Affine r{m.d / det, -m.b / det, -m.c / det, m.a / det, 0.0, 0.0};
    // Needs the inverted linear part from above: doubling plus a shift of 6 inverts to halving
    // plus a shift of -3.
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    return r;
}

Affine translation(double dx, double dy) { return {1.0, 0.0, 0.0, 1.0, dx, dy}; }

namespace {
Affine rotation(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {c, s, -s, c, 0.0, 0.0};
}
Affine scaling(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
Affine aboutCentre(const Affine& op, Pt c) {
    return compose(compose(translation(-c.x, -c.y), op), translation(c.x, c.y));
}
} // namespace

Affine turnAbout(double angle, Pt c) { return aboutCentre(rotation(angle), c); }

Affine scaleAbout(double sx, double sy, Pt c) { return aboutCentre(scaling(sx, sy), c); }

// Turns the line onto the x axis, flips y and turns back; the angle is in radians.
Affine reflectAcross(double angle, Pt c) {
    return aboutCentre(compose(compose(rotation(-angle), scaling(1.0, -1.0)), rotation(angle)), c);
}

// The extra move is added after scaling and so is not scaled: with c.x = 10, sx = -1 and dx = 5, x
// = 12 goes to 13.
Affine scaleAboutThenMove(double sx, double sy, Pt c, double dx, double dy) {
    return compose(compose(translation(-c.x, -c.y), scaling(sx, sy)), translation(c.x + dx, c.y + dy));
}

Pt midpoint(Pt p, Pt q) { return {(p.x + q.x) / 2.0, (p.y + q.y) / 2.0}; }

bool isFinite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool isFinite(const Rect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

} // namespace wallpaper
