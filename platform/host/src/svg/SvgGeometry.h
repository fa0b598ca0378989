// The geometry of drawings: points, transforms and the artwork frame.
//
// Everything is in double in the drawing's user space until `Frame` and the element's current
// transform map it to artwork coordinates (points, y up).
#pragma once

#include "AITypes.h"

#include <string>
#include <string_view>

namespace khost::svg {

struct Pt {
    double x = 0, y = 0;
};
inline bool operator==(Pt a, Pt b)
{
    return a.x == b.x && a.y == b.y;
}

// (a, b, c, d, e, f): p' = (a·x + c·y + e, b·x + d·y + f), as SVG's matrix() writes it.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    bool identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
};
// `first` then `second`.
Matrix then(const Matrix& first, const Matrix& second);
Pt apply(const Matrix& m, Pt p);
// √|det|, the scale a length (stroke width, font size) takes through the matrix.
double lengthScale(const Matrix& m);

// Parses a transform list ("translate(10 20) rotate(45)"); false with `why` on malformed text.
bool parseTransform(std::string_view text, Matrix& out, std::string& why);

// User space to artwork: artwork (x, y) = (x − minX, minY + height − y), exactly when minX and
// minY + height are 0 (as drawings this host writes have them).
struct Frame {
    double minX = 0, minY = 0, width = 612, height = 792;
    Pt toArtwork(Pt p) const;
    Pt toUser(Pt artwork) const;
};

} // namespace khost::svg
