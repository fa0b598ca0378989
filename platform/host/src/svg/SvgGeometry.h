// The geometry of drawings: transforms, path data, basic shapes, and the artwork frame.
//
// Everything here is in double in the drawing's user space until `Frame` and the element's
// current transform map it to artwork coordinates (points, y up). Curves are what the document
// stores, cubic Beziers: quadratic pieces become the equal cubic, elliptical arcs become cubics of
// at most 90° each (a quarter circle's handles are k = 0.5522847498 of the radius, as the host's
// own circles have them).
#pragma once

#include "AITypes.h"

#include <string>
#include <string_view>
#include <vector>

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

// One anchor of a subpath in user space: in handle, anchor, out handle.
struct Knot {
    Pt in, p, out;
};
struct Subpath {
    std::vector<Knot> knots;
    bool closed = false;
};

// Path data to subpaths; on malformed data false with the offset in `d` where it went wrong and
// what was expected there. A subpath closed back onto its start point drops the repeated anchor.
struct PathDataError {
    std::size_t offset = 0;
    std::string expected, found;
};
bool parsePathData(std::string_view d, std::vector<Subpath>& out, PathDataError& error);

// The host's quarter-circle handle length, as a fraction of the radius.
constexpr double kQuarterArcHandle = 0.5522847498;

Subpath rectPath(double x, double y, double w, double h, double rx, double ry);
Subpath ellipsePath(double cx, double cy, double rx, double ry);
Subpath polyPath(const std::vector<Pt>& points, bool closed);

// The corner flag a drawing implies: a corner unless both handles stand off the anchor exactly on
// one line through it.
bool cornerFromHandles(const AIPathSegment& s);

// One stored path (artwork coordinates) appended to path data in the frame's user space:
// absolute commands, L for straight pieces, C for curves, each number the shortest text that
// reads back equal. A closed path whose closing piece is curved, or whose last anchor repeats the
// first, ends with an explicit piece back to the start, which the reader folds into the first
// anchor again, so every handle and anchor comes back.
void appendPathData(std::string& d, const std::vector<AIPathSegment>& segments, bool closed, const Frame& frame);

} // namespace khost::svg
