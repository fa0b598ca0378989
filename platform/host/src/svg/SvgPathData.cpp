/*
 * Converts between SVG path data, knots and the document's path segments. parsePathData reads
 * commands one by one, keeps the current point and last control point, and feeds PathBuilder,
 * which collects subpaths; arcs and quadratics become cubics on the way, so a knot with an in and
 * an out handle is all that later code sees. polyPath, rectPath and ellipsePath make the same kind
 * of subpath for basic shapes. In the other direction appendPathData writes segments as M, L, C
 * and Z. Reader and writer depend on each other at closed paths: the builder folds a last anchor
 * that repeats the first, and the writer allows for it.
 */
#include "svg/SvgPathData.h"

#include "svg/SvgNumbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

namespace khost::svg {
namespace {

constexpr double kPi = std::numbers::pi;
// An arc of 90° plus rounding must stay one piece, not become a 90° piece and a sliver.
constexpr double kArcSplitSlack = 1e-9;
// Arcs are cut into pieces of at most a quarter turn.
constexpr double kQuarterTurn = kPi / 2;

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Builds subpaths knot by knot.
class PathBuilder {
public:
    explicit PathBuilder(std::vector<Subpath>& out) : out_(out) {}

    // Ends the subpath in progress, leaving it open, and starts one with a single knot. start_
    // outlives the subpath, because a later Z or a command after a close goes back to it.
    void moveTo(Pt p)
    {
        finish();
        current_ = Subpath{};
        current_.knots.push_back(Knot{p, p, p});
        open_ = true;
        start_ = p;
    }
    void lineTo(Pt p)
    {
        ensureOpen();
        current_.knots.push_back(Knot{p, p, p});
    }
    // A cubic is shared between two knots: c1 is the out handle of the knot before, c2 the in
    // handle of the new one. The new knot's out handle lies on its anchor until the next curve
    // sets it.
    void curveTo(Pt c1, Pt c2, Pt p)
    {
        ensureOpen();
        current_.knots.back().out = c1;
        current_.knots.push_back(Knot{c2, p, p});
    }
    // Does nothing without an open subpath, so a second Z in a row adds nothing.
    void close()
    {
        if (!open_)
            return;
        current_.closed = true;
        auto& k = current_.knots;
        // The piece back onto the start point is the closing segment itself.
        if (k.size() > 1 && k.back().p == k.front().p) {
            // The dropped knot's in handle belongs to the closing curve, so it moves to the first
            // knot. "M0 0 L10 0 L10 10 L0 0 Z" thus gives three knots, not four.
            k.front().in = k.back().in;
            k.pop_back();
        }
        finish();
    }
    // Hands over the current subpath, if there is one, and resets current_, which is in a
    // moved-from state after the push.
    void finish()
    {
        if (open_)
            out_.push_back(std::move(current_));
        current_ = Subpath{};
        open_ = false;
    }
    Pt start() const { return start_; }
    bool open() const { return open_; }

private:
    // A drawing command right after a close starts a new subpath at the closed one's start.
    void ensureOpen()
    {
        if (!open_)
            moveTo(start_);
    }

    std::vector<Subpath>& out_;
    Subpath current_;
    bool open_ = false;
    Pt start_;
};

// The point at angle t of an ellipse around c: taken on the unrotated ellipse first, then turned
// by phi and moved to the centre.
Pt ellipsePoint(Pt c, double rx, double ry, double cosPhi, double sinPhi, double t)
{
    const double x = rx * std::cos(t), y = ry * std::sin(t);
    return Pt{c.x + cosPhi * x - sinPhi * y, c.y + sinPhi * x + cosPhi * y};
}

// Derivative of ellipsePoint by t. Its length counts too: arcTo multiplies it by k to get the
// handles.
Pt ellipseTangent(double rx, double ry, double cosPhi, double sinPhi, double t)
{
    const double x = -rx * std::sin(t), y = ry * std::cos(t);
    return Pt{cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y};
}

// Signed angle from u to v, between -π and π. Using atan2 of cross and dot product avoids acos,
// which loses accuracy for nearly parallel vectors.
double vectorAngle(double ux, double uy, double vx, double vy)
{
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// The SVG arc from p0 to p1 as cubics of at most 90° each.
void arcTo(PathBuilder& b, Pt p0, double rx, double ry, double phiDegrees, bool large, bool sweep, Pt p1)
{
    if (p0 == p1)
        return; // the arc is omitted, as SVG says
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // An ellipse with a zero radius has no area to arc around, and the divisions below would fail,
    // so it becomes a straight line.
    if (rx == 0 || ry == 0) {
        b.lineTo(p1);
        return;
    }
    const double phi = radians(std::fmod(phiDegrees, 360.0));
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (p0.x - p1.x) / 2, dy = (p0.y - p1.y) / 2;
    // Half the chord in the ellipse's own unrotated axes. The midpoint of the chord is the origin
    // here, so p0 sits at (x1, y1) and p1 at (-x1, -y1).
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the radii are too short to span the chord, so both grow by the same factor until
    // they just reach. From (0, 0) to (10, 0) with radii 1, x1 is -5 and lambda 25, so the radii
    // become 5 and the arc a half circle.
    if (lambda > 1) {
        const double s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double num = rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1;
    const double den = rx2 * y1 * y1 + ry2 * x1 * x1;
    // After the scaling above, num should be 0 but rounding can make it slightly negative; the max
    // keeps sqrt from returning NaN.
    double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    // Two ellipses of this size pass through both points, one on each side of the chord. The sign
    // picks the centre that fits the two flags.
    if (large == sweep)
        coef = -coef;
    const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
    // Turns the centre back by phi and adds the chord's midpoint, undoing the shift made for x1
    // and y1.
    const Pt c{cosPhi * cx1 - sinPhi * cy1 + (p0.x + p1.x) / 2, sinPhi * cx1 + cosPhi * cy1 + (p0.y + p1.y) / 2};
    // Dividing by the radii turns the ellipse into a unit circle: u points from the centre to the
    // start, v to the end, so plain angles between them work.
    const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
    const double theta1 = vectorAngle(1, 0, ux, uy);
    double delta = vectorAngle(ux, uy, vx, vy);
    // vectorAngle gives the short way round; the sweep flag fixes the direction. With sweep off, a
    // delta of +90° becomes -270°.
    if (!sweep && delta > 0)
        delta -= 2 * kPi;
    else if (sweep && delta < 0)
        delta += 2 * kPi;
    // A half circle gives 2 pieces, 270° gives 3. The lower limit of 1 covers a tiny angle, where
    // the slack would bring the count to 0 and step would divide by it.
    const int pieces = std::max(1, int(std::ceil(std::fabs(delta) / kQuarterTurn - kArcSplitSlack)));
    const double step = delta / pieces;
    // Handle length for a cubic that follows step radians of a unit circle, about 0.5523 for a
    // quarter turn. A negative step makes k negative, which points the handles along the backward
    // sweep without a special case.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double t = theta1;
    Pt from = p0;
    for (int i = 0; i < pieces; ++i) {
        const double t2 = t + step;
        // The last piece ends on p1 itself and not on a computed point, so rounding does not leave
        // a gap and close() can still see the anchor equal the start.
        const Pt to = i + 1 == pieces ? p1 : ellipsePoint(c, rx, ry, cosPhi, sinPhi, t2);
        const Pt d1 = ellipseTangent(rx, ry, cosPhi, sinPhi, t);
        const Pt d2 = ellipseTangent(rx, ry, cosPhi, sinPhi, t2);
        b.curveTo(Pt{from.x + k * d1.x, from.y + k * d1.y}, Pt{to.x - k * d2.x, to.y - k * d2.y}, to);
        from = to;
        t = t2;
    }
}

bool isCommand(char c)
{
    switch (c) {
    case 'M': case 'm': case 'L': case 'l': case 'H': case 'h': case 'V': case 'v': case 'C': case 'c':
    case 'S': case 's': case 'Q': case 'q': case 'T': case 't': case 'A': case 'a': case 'Z': case 'z':
        return true;
    default:
        return false;
    }
}

// Takes a single character, because arc flags may be written without separators: in "a5 5 0 0110
// 10" the flags are 0 and 1 and the end point is 10 10. scanNumber would swallow "0110" as one
// number.
bool scanFlag(std::string_view d, std::size_t& pos, bool& out)
{
    skipSeparators(d, pos, true);
    if (pos < d.size() && (d[pos] == '0' || d[pos] == '1')) {
        out = d[pos] == '1';
        ++pos;
        return true;
    }
    return false;
}

} // namespace

// Results gather in a local list and reach out on success alone; on failure error holds the
// offset, what was expected and a snippet of what was there.
bool parsePathData(std::string_view d, std::vector<Subpath>& out, PathDataError& error)
{
    std::vector<Subpath> result;
    PathBuilder b(result);
    std::size_t pos = 0;
    // cur starts at (0, 0), so a relative m at the beginning acts as an absolute one. lastControl
    // means something only while lastCommand is 'C' or 'Q'.
    Pt cur, lastControl;
    char lastCommand = 0; // for S and T: the previous command's kind
    char command = 0;
    auto fail = [&](const std::string& expected) {
        error.offset = pos;
        error.expected = expected;
        error.found = snippet(d, pos);
        return false;
    };
    for (;;) {
        skipSeparators(d, pos, false);
        if (pos >= d.size())
            break;
        // Without a new letter the previous command repeats with more arguments. Z takes none, so
        // numbers straight after it are an error.
        if (isCommand(d[pos])) {
            command = d[pos++];
        } else if (command == 0) {
            return fail("a moveto command (M or m)");
        } else if (command == 'Z' || command == 'z') {
            return fail("a command after Z");
        }
        // Catches data that opens with a letter other than M. After a Z the result is no longer
        // empty, and drawing on from the closed subpath's start is allowed.
        if (b.open() == false && result.empty() && command != 'M' && command != 'm')
            return fail("a moveto command (M or m)");
        const bool rel = std::islower(static_cast<unsigned char>(command)) != 0;
        const char kind = char(std::toupper(static_cast<unsigned char>(command)));
        // Absolute coordinates are taken as written (adding 0 would turn a -0 into +0).
        const Pt origin = cur;
        // Works from the copy in origin, so all points of one relative command are measured from
        // where that command began.
        auto at = [&](double x, double y) { return rel ? Pt{origin.x + x, origin.y + y} : Pt{x, y}; };
        double v[7];
        auto numbers = [&](int n) {
            for (int i = 0; i < n; ++i)
                if (!scanNumber(d, pos, v[i]))
                    return false;
            return true;
        };
        switch (kind) {
        case 'Z':
            b.close();
            // The current point returns to the start of the subpath, which is where a following
            // relative command measures from.
            cur = b.start();
            lastCommand = 'Z';
            // Skips the comma handling after the switch: a comma is not allowed after Z.
            continue;
        case 'M':
            if (!numbers(2))
                return fail("two numbers after M");
            cur = at(v[0], v[1]);
            b.moveTo(cur);
            // Further pairs after a moveto are lines: "M0 0 10 10" draws a line to (10, 10), and
            // after m the pairs are relative.
            command = rel ? 'l' : 'L';
            lastCommand = 'M';
            break;
        case 'L':
            if (!numbers(2))
                return fail("two numbers after L");
            cur = at(v[0], v[1]);
            b.lineTo(cur);
            lastCommand = 'L';
            break;
        case 'H':
            if (!numbers(1))
                return fail("a number after H");
            cur = Pt{rel ? cur.x + v[0] : v[0], cur.y};
            b.lineTo(cur);
            // Stored as 'L', as for V: all S and T need to know is that no curve came before.
            lastCommand = 'L';
            break;
        case 'V':
            if (!numbers(1))
                return fail("a number after V");
            cur = Pt{cur.x, rel ? cur.y + v[0] : v[0]};
            b.lineTo(cur);
            lastCommand = 'L';
            break;
        case 'C': {
            if (!numbers(6))
                return fail("six numbers after C");
            const Pt c1 = at(v[0], v[1]), c2 = at(v[2], v[3]);
            cur = at(v[4], v[5]);
            b.curveTo(c1, c2, cur);
            lastControl = c2;
            lastCommand = 'C';
            break;
        }
        case 'S': {
            if (!numbers(4))
                return fail("four numbers after S");
            // Mirrors the last control point in the current point for a smooth join: with cur (10,
            // 0) and lastControl (8, 5) the handle is (12, -5). Without a cubic just before, the
            // handle lies on cur.
            const Pt c1 = lastCommand == 'C' ? Pt{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y} : cur;
            const Pt c2 = at(v[0], v[1]);
            cur = at(v[2], v[3]);
            b.curveTo(c1, c2, cur);
            lastControl = c2;
            lastCommand = 'C';
            break;
        }
        case 'Q':
        case 'T': {
            Pt q;
            if (kind == 'Q') {
                if (!numbers(4))
                    return fail("four numbers after Q");
                q = at(v[0], v[1]);
                // Moves the end point to where T has it, so both commands share the code below.
                v[0] = v[2];
                v[1] = v[3];
            } else {
                if (!numbers(2))
                    return fail("two numbers after T");
                // T mirrors the control point of a preceding Q or T alone. The mirrored point is
                // stored in turn, so a chain of T commands keeps bending smoothly.
                q = lastCommand == 'Q' ? Pt{2 * cur.x - lastControl.x, 2 * cur.y - lastControl.y} : cur;
            }
            const Pt p0 = cur;
            cur = at(v[0], v[1]);
            // The cubic equal to the quadratic: handles two thirds of the way to its control point.
            b.curveTo(Pt{p0.x + 2.0 / 3 * (q.x - p0.x), p0.y + 2.0 / 3 * (q.y - p0.y)},
                      Pt{cur.x + 2.0 / 3 * (q.x - cur.x), cur.y + 2.0 / 3 * (q.y - cur.y)}, cur);
            // Keeps the quadratic's own control point and not one of the cubic handles, since that
            // is what a following T has to mirror.
            lastControl = q;
            lastCommand = 'Q';
            break;
        }
        case 'A': {
            bool large = false, sweep = false;
            if (!numbers(3))
                return fail("the radii and rotation after A");
            if (!scanFlag(d, pos, large) || !scanFlag(d, pos, sweep))
                return fail("an arc flag (0 or 1)");
            // The end point gets variables of its own, as v still holds the radii and the rotation
            // for arcTo.
            double x = 0, y = 0;
            if (!scanNumber(d, pos, x) || !scanNumber(d, pos, y))
                return fail("the end point of the arc");
            const Pt p0 = cur;
            cur = at(x, y);
            arcTo(b, p0, v[0], v[1], v[2], large, sweep, cur);
            lastCommand = 'A';
            break;
        }
        default:
            return fail("a path command");
        }
        // The separator between repeated argument groups may be one comma.
        skipSeparators(d, pos, true);
    }
    // The last subpath is handed over here if no Z ended it. A path with a lone moveto yields a
    // subpath of one knot.
    b.finish();
    out = std::move(result);
    return true;
}

Subpath polyPath(const std::vector<Pt>& points, bool closed)
{
    Subpath s;
    for (Pt p : points)
        s.knots.push_back(Knot{p, p, p});
    s.closed = closed;
    return s;
}

// Starts at the top left after the corner and runs along the top edge, then down the right side. A
// radius of zero or less on either axis gives four sharp corners. Radii are used as given, so rx
// and ry must already be at most half of w and h.
Subpath rectPath(double x, double y, double w, double h, double rx, double ry)
{
    if (rx <= 0 || ry <= 0)
        return polyPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
    const double kx = kQuarterArcHandle * rx, ky = kQuarterArcHandle * ry;
    const double r = x + w, btm = y + h;
    Subpath s;
    s.closed = true;
    // Two knots for each rounded corner, with handles on the corner side alone, which leaves the
    // four edges straight.
    s.knots = {
        Knot{{x + rx, y}, {x + rx, y}, {x + rx, y}},
        Knot{{r - rx, y}, {r - rx, y}, {r - rx + kx, y}},
        Knot{{r, y + ry - ky}, {r, y + ry}, {r, y + ry}},
        Knot{{r, btm - ry}, {r, btm - ry}, {r, btm - ry + ky}},
        Knot{{r - rx + kx, btm}, {r - rx, btm}, {r - rx, btm}},
        Knot{{x + rx, btm}, {x + rx, btm}, {x + rx - kx, btm}},
        Knot{{x, btm - ry + ky}, {x, btm - ry}, {x, btm - ry}},
        Knot{{x, y + ry}, {x, y + ry}, {x, y + ry - ky}},
    };
    // The first knot also ends the last corner, the curve coming from (x, y + ry), so its in
    // handle points back towards that corner.
    s.knots.front().in = Pt{x + rx - kx, y};
    return s;
}

// Four knots, starting at the largest x and going next to the largest y. The handles are parallel
// to the axes, so the joins are smooth.
Subpath ellipsePath(double cx, double cy, double rx, double ry)
{
    const double kx = kQuarterArcHandle * rx, ky = kQuarterArcHandle * ry;
    Subpath s;
    s.closed = true;
    s.knots = {
        Knot{{cx + rx, cy - ky}, {cx + rx, cy}, {cx + rx, cy + ky}},
        Knot{{cx + kx, cy + ry}, {cx, cy + ry}, {cx - kx, cy + ry}},
        Knot{{cx - rx, cy + ky}, {cx - rx, cy}, {cx - rx, cy - ky}},
        Knot{{cx - kx, cy - ry}, {cx, cy - ry}, {cx + kx, cy - ry}},
    };
    return s;
}

namespace {

// Converts in double and narrows to AIReal just before writing, so the text is the shortest one
// for the value the document type can hold.
void appendPoint(std::string& d, const AIRealPoint& artwork, const Frame& frame)
{
    const Pt u = frame.toUser(Pt{double(artwork.h), double(artwork.v)});
    d += formatReal(AIReal(u.x));
    d += ' ';
    d += formatReal(AIReal(u.y));
}

bool same(const AIRealPoint& a, const AIRealPoint& b)
{
    // Bit-for-bit, so a -0 handle on a +0 anchor still counts as a curve and is written.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Tells a corner from a smooth point by its handles. A handle lying on the anchor makes a corner.
// Smooth means the two are exactly in line (cross product 0) and point opposite ways (dot product
// below 0): in (-1, 0) and out (2, 0) around (0, 0) give 0 and -2, so false. There is no
// tolerance.
bool cornerFromHandles(const AIPathSegment& s)
{
    const double ix = double(s.in.h) - s.p.h, iy = double(s.in.v) - s.p.v;
    const double ox = double(s.out.h) - s.p.h, oy = double(s.out.v) - s.p.v;
    if ((ix == 0 && iy == 0) || (ox == 0 && oy == 0))
        return true;
    return !(ix * oy - iy * ox == 0 && ix * ox + iy * oy < 0);
}

// Appends one subpath to d, after a space if d already holds others, so the members of a compound
// path can share one string. For an open path the first in handle and the last out handle belong
// to no curve and are not written.
void appendPathData(std::string& d, const std::vector<AIPathSegment>& segs, bool closed, const Frame& frame)
{
    if (segs.empty())
        return;
    if (!d.empty())
        d += ' ';
    d += 'M';
    appendPoint(d, segs[0].p, frame);
    // A line is written when both handles between the two anchors lie on them; if either is pulled
    // out, a C carries both.
    auto piece = [&](const AIPathSegment& from, const AIPathSegment& to) {
        if (same(from.out, from.p) && same(to.in, to.p)) {
            d += " L";
        } else {
            d += " C";
            appendPoint(d, from.out, frame);
            d += ' ';
            appendPoint(d, to.in, frame);
            d += ' ';
        }
        appendPoint(d, to.p, frame);
    };
    for (std::size_t i = 1; i < segs.size(); ++i)
        piece(segs[i - 1], segs[i]);
    if (closed) {
        const AIPathSegment& last = segs.back();
        const bool curved = !(same(last.out, last.p) && same(segs[0].in, segs[0].p));
        // The reader folds a last anchor equal to the first (by value) into it, so a real repeat
        // of the first anchor needs a piece of its own after it.
        const bool repeatsFirst = segs.size() > 1 && last.p.h == segs[0].p.h && last.p.v == segs[0].p.v;
        // A straight closing edge is left to Z. For anchors (0, 0), (5, 0), (0, 0) an extra L back
        // to the start is written; the reader then builds four knots, folds the last and is left
        // with the right three.
        if (curved || repeatsFirst)
            piece(last, segs[0]);
        d += " Z";
    }
}

} // namespace khost::svg
