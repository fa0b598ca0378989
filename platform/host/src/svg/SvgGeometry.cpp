/*
 * Composes and applies affine transforms, parses SVG transform lists into one matrix, and converts
 * points between a drawing's user space and artwork coordinates. parseTransform reads its text
 * with the scanners of SvgNumbers and folds the functions together with then(). The code takes
 * care to keep coordinates bit for bit where no change is needed, so the identity matrix and a
 * frame with zero offsets skip the arithmetic that could lose the sign of a zero.
 */
#include "svg/SvgGeometry.h"

#include "svg/SvgNumbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace khost::svg {
namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

} // namespace

// The matrix product s · f, so apply(then(f, s), p) equals apply(s, apply(f, p)) up to rounding.
// The order matters: swapping the arguments gives another transform.
Matrix then(const Matrix& f, const Matrix& s)
{
    return Matrix{s.a * f.a + s.c * f.b,       s.b * f.a + s.d * f.b,       s.a * f.c + s.c * f.d,
                  s.b * f.c + s.d * f.d,       s.a * f.e + s.c * f.f + s.e, s.b * f.e + s.d * f.f + s.f};
}

Pt apply(const Matrix& m, Pt p)
{
    if (m.identity())
        return p; // keeps -0 and every bit of the coordinate
    return Pt{m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f};
}

// The absolute value lets mirrored matrices give a positive scale. An uneven one gives the
// geometric mean: scale(2 8) has determinant 16 and returns 4.
double lengthScale(const Matrix& m)
{
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// Reads one function per turn of the loop until the text ends. Blank text gives the identity, and
// out is written on success alone.
bool parseTransform(std::string_view text, Matrix& out, std::string& why)
{
    Matrix m;
    std::size_t pos = 0;
    for (;;) {
        skipSeparators(text, pos, true);
        if (pos >= text.size())
            break;
        std::size_t nameEnd = pos;
        while (nameEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[nameEnd])))
            ++nameEnd;
        const std::string_view name = text.substr(pos, nameEnd - pos);
        pos = nameEnd;
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        if (name.empty() || pos >= text.size() || text[pos] != '(') {
            why = "expected a transform such as translate(x y), found " + snippet(text, nameEnd - name.size());
            return false;
        }
        ++pos;
        std::vector<double> args;
        double v = 0;
        // A comma may stand between arguments but not before the first one. The loop ends at
        // whatever is not a number, which must then be ')'.
        while (scanNumber(text, pos, v, !args.empty()))
            args.push_back(v);
        skipSeparators(text, pos, false);
        if (pos >= text.size() || text[pos] != ')') {
            why = "expected a number or ')' in " + std::string(name) + "(), found " + snippet(text, pos);
            return false;
        }
        ++pos;
        const std::size_t n = args.size();
        Matrix t;
        bool ok = true;
        if (name == "matrix") {
            ok = n == 6;
            if (ok)
                t = Matrix{args[0], args[1], args[2], args[3], args[4], args[5]};
        } else if (name == "translate") {
            ok = n == 1 || n == 2;
            if (ok)
                t = Matrix{1, 0, 0, 1, args[0], n == 2 ? args[1] : 0};
        } else if (name == "scale") {
            ok = n == 1 || n == 2;
            if (ok)
                t = Matrix{args[0], 0, 0, n == 2 ? args[1] : args[0], 0, 0};
        } else if (name == "rotate") {
            ok = n == 1 || n == 3;
            if (ok) {
                const double a = radians(args[0]), c = std::cos(a), s = std::sin(a);
                t = Matrix{c, s, -s, c, 0, 0};
                if (n == 3) {
                    const double cx = args[1], cy = args[2];
                    // Rotation about a centre: move the centre to the origin, turn, move back.
                    // With rotate(90 10 0) the point (10, 0) stays where it is.
                    t = then(then(Matrix{1, 0, 0, 1, -cx, -cy}, t), Matrix{1, 0, 0, 1, cx, cy});
                }
            }
        } else if (name == "skewX") {
            ok = n == 1;
            if (ok)
                t = Matrix{1, 0, std::tan(radians(args[0])), 1, 0, 0};
        } else if (name == "skewY") {
            ok = n == 1;
            if (ok)
                t = Matrix{1, std::tan(radians(args[0])), 0, 1, 0, 0};
        } else {
            why = "expected matrix, translate, scale, rotate, skewX or skewY, found \"" + std::string(name) + "\"";
            return false;
        }
        if (!ok) {
            why = "expected the arguments of " + std::string(name) + "(), found " + std::to_string(n) + " numbers";
            return false;
        }
        // "A B" maps a point through B first, then A.
        m = then(t, m);
    }
    out = m;
    return true;
}

// Flips y about k = minY + height: in the default frame, user (10, 20) becomes artwork (10, 772).
// With k = 0 plain negation is used, since 0 - y would turn both zeros into +0 and the sign would
// not survive the trip back through toUser.
Pt Frame::toArtwork(Pt p) const
{
    const double k = minY + height;
    return Pt{minX == 0 ? p.x : p.x - minX, k == 0 ? -p.y : k - p.y};
}

Pt Frame::toUser(Pt a) const
{
    // The same flip undoes itself. Adding a minX of 0 would turn an x of -0 into +0, hence the
    // test.
    const double k = minY + height;
    return Pt{minX == 0 ? a.x : a.x + minX, k == 0 ? -a.y : k - a.y};
}

} // namespace khost::svg
