// Plain points, rectangles and affine maps of the wallpaper builders, in 64-bit reals.
//
// Artwork coordinates: y grows upward, a rectangle's top is above its bottom, positive angles turn
// counter-clockwise. A map sends (x, y) to (a·x + c·y + tx, b·x + d·y + ty), as the host's matrices
// do, so a map built here can be handed to the host unchanged.
#pragma once

namespace wallpaper {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

struct Rect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;
};

Pt apply(const Affine& m, Pt p);
// `first`, then `second`.
Affine compose(const Affine& first, const Affine& second);
Affine inverse(const Affine& m);
double determinant(const Affine& m);

Affine translation(double dx, double dy);
// The five moves the tile builders make, each about a centre c (move c to the origin, the
// operation, move back), as the shared art-transform routines build them.
Affine turnAbout(double angle, Pt c);                                  // rotation
Affine scaleAbout(double sx, double sy, Pt c);                         // (1, -1) mirrors across the horizontal through c
Affine reflectAcross(double angle, Pt c);                              // mirror across the line through c at the angle
Affine scaleAboutThenMove(double sx, double sy, Pt c, double dx, double dy); // scaling, then back to c plus (dx, dy)

Pt midpoint(Pt p, Pt q);
bool isFinite(Pt p);
bool isFinite(const Rect& r);

} // namespace wallpaper
