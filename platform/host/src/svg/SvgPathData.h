// Path data and basic shapes as subpaths of cubic Beziers, the curves the document stores.
//
// Quadratic pieces become the equal cubic; elliptical arcs become cubics of at most 90° each; a
// quarter circle's handles are k = 0.5522847498 of the radius, as the host's own circles have them.
// Coordinates are the drawing's user space (SvgGeometry.h maps them to artwork).
#pragma once

#include "AITypes.h"
#include "svg/SvgGeometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace khost::svg {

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
