/*
 * Finds the object under a point by geometry alone, without changing the document. pickTopLevel
 * goes through the layers and hands each unlocked direct child to hits, which chooses a test by
 * art type and recurses into groups and plug-in results. Paths are tested by distance to the
 * outline and then, when filled, by winding number over flattened rings; text and images share one
 * test on a four-cornered box. The first hit ends the search, so the stored order of layers and
 * siblings decides between overlapping objects.
 */
#include "session/Pick.h"

#include "doc/Geometry.h"

#include <algorithm>
#include <cmath>

namespace khost::session {
namespace {

using doc::Art;
namespace geo = doc::geo;

// Curves are flattened this finely (points) for the inside test: far below the tolerance.
constexpr double kFlatness = 0.05;
// Text outlines as the host's converter makes them: 0.6 × 1 size a character.
constexpr double kCharWidth = 0.6;

double segmentDistance(geo::Pt p, geo::Pt a, geo::Pt b)
{
    const geo::Pt ab = b - a;
    const double len2 = geo::dot(ab, ab);
    // Clamping keeps the nearest point on the segment, so past an end the distance is to that end.
    // A zero-length segment takes t = 0, which avoids a division by zero.
    const double t = len2 > 0 ? std::clamp(geo::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return geo::dist(p, a + t * ab);
}

// Winding of closed polygons around p.
int winding(const std::vector<std::vector<geo::Pt>>& rings, geo::Pt p)
{
    // An edge includes its lower end and excludes its upper one, so a shared vertex is not counted
    // twice and horizontal edges do not count. For the square (0,0) (2,0) (2,2) (0,2) and p =
    // (1,1), only the right edge passes the cross test, giving w = 1.
    int w = 0;
    for (const auto& r : rings)
        for (std::size_t i = 0, n = r.size(); i < n; ++i) {
            const geo::Pt a = r[i], b = r[(i + 1) % n];
            if (a.y <= p.y) {
                if (b.y > p.y && geo::cross(b - a, p - a) > 0)
                    ++w;
            } else if (b.y <= p.y && geo::cross(b - a, p - a) < 0) {
                --w;
            }
        }
    return w;
}

bool nearOutline(const Art* path, geo::Pt p, double tol)
{
    const auto& segs = path->segments;
    // A single anchor has no curve to measure, so the point itself is the outline.
    if (segs.size() == 1)
        return geo::dist(geo::pt(segs[0].p), p) <= tol;
    for (std::size_t i = 0, m = geo::bezierCount(segs.size(), path->closed); i < m; ++i)
        if (geo::nearest(geo::segmentCubic(segs, i), p).distance <= tol)
            return true;
    return false;
}

// Every path drawn as a closed ring, for the inside test (an open path is closed by a line).
void rings(const Art* path, std::vector<std::vector<geo::Pt>>& out)
{
    const auto& segs = path->segments;
    if (segs.size() < 2)
        return;
    std::vector<geo::Pt> ring;
    for (std::size_t i = 0, m = geo::bezierCount(segs.size(), path->closed); i < m; ++i)
        geo::flatten(geo::segmentCubic(segs, i), kFlatness, ring);
    out.push_back(std::move(ring));
}

bool insideFill(const std::vector<const Art*>& paths, bool evenOdd, geo::Pt p)
{
    std::vector<std::vector<geo::Pt>> all;
    for (const Art* a : paths)
        rings(a, all);
    const int w = winding(all, p);
    // Comparing with 0 also handles negative odd windings, where w % 2 is -1. Two nested rings in
    // the same direction give w = 2 in the middle: inside by the nonzero rule, a hole by even-odd.
    return evenOdd ? (w % 2) != 0 : w != 0;
}

bool nearQuad(const geo::Pt (&q)[4], geo::Pt p, double tol)
{
    std::vector<std::vector<geo::Pt>> r{{q[0], q[1], q[2], q[3]}};
    if (winding(r, p) != 0)
        return true;
    for (int i = 0; i < 4; ++i)
        if (segmentDistance(p, q[i], q[(i + 1) % 4]) <= tol)
            return true;
    return false;
}

bool hits(const doc::Document& d, const Art* a, geo::Pt p, double tol)
{
    if (a->attr & doc::kAttrHidden)
        return false;
    switch (a->type) {
    case kPathArt:
    case kMysteryPathArt:
        if (a->guide || a->segments.empty())
            return false;
        return nearOutline(a, p, tol) || (a->style.fillPaint && insideFill({a}, a->style.evenodd, p));
    case kCompoundPathArt: {
        std::vector<const Art*> members;
        doc::forEachChild(a, [&](const Art* m) {
            if (!m->guide && !(m->attr & doc::kAttrHidden))
                members.push_back(m);
        });
        for (const Art* m : members)
            if (nearOutline(m, p, tol))
                return true;
        // The first visible member's style decides the fill for the whole compound, and its
        // members are wound together so that holes stay holes.
        const Art* first = members.empty() ? a : members.front();
        return first->style.fillPaint && insideFill(members, first->style.evenodd, p);
    }
    case kTextFrameArt: {
        const doc::TextData& t = *a->text;
        const double w = kCharWidth * double(t.size) * double(t.text.size());
        const geo::Pt b = geo::pt(t.baseline);
        const geo::Pt q[4] = {b, {b.x + w, b.y}, {b.x + w, b.y + t.size}, {b.x, b.y + t.size}};
        return nearQuad(q, p, tol);
    }
    case kPlacedArt:
    case kRasterArt: {
        const AIRealMatrix& m = a->placement;
        // The placement matrix carries the unit square to the image's corners, so rotated and
        // skewed images are tested by their real shape.
        auto map = [&](double u, double v) { return geo::Pt{m.a * u + m.c * v + m.tx, m.b * u + m.d * v + m.ty}; };
        const geo::Pt q[4] = {map(0, 0), map(1, 0), map(1, 1), map(0, 1)};
        return nearQuad(q, p, tol);
    }
    case kPluginArt:
        if (const Art* r = d.resultGroup(a))
            return hits(d, r, p, tol);
        return false;
    default: // groups and type on a path: through their members
        for (const Art* c = a->firstChild; c; c = c->next)
            if (hits(d, c, p, tol))
                return true;
        return false;
    }
}

} // namespace

doc::Art* pickTopLevel(const doc::Document& d, AIRealPoint point, double tolerance)
{
    const geo::Pt p = geo::pt(point);
    for (const auto& layer : d.layers()) {
        const Art* g = layer->group;
        if (g->attr & (doc::kAttrLocked | doc::kAttrHidden))
            continue;
        for (Art* c = g->firstChild; c; c = c->next)
            if (!(c->attr & doc::kAttrLocked) && hits(d, c, p, tolerance))
                return c;
    }
    return nullptr;
}

} // namespace khost::session
