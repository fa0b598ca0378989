/*
 * Finds the art under a point, reports which part of it was hit, and keeps stored results behind
 * handles. hitTest turns the request into a mode and sends a HitWalk down the art tree front to
 * back; outside guide mode the first object with a hit ends the walk. Guide mode only gathers
 * guides on the way, so testGuides has to follow the whole walk. Paths are narrowed by cached
 * hull, then by segment control boxes, before exact distances are taken. Stored results share one
 * static queue.
 */
#include "doc/HitTest.h"

#include "doc/Bounds.h"
#include "doc/Geometry.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>

namespace khost::doc {
namespace {

constexpr ai::int32 kLockedOrHidden = kAttrLocked | kAttrHidden;
// Guides are flattened this finely, relative to the hit tolerance, to find their crossings.
constexpr double kGuideFlatnessOfTolerance = 0.05;

// Normal and AnchorsOnly take unlocked art, Locked takes only locked art, and all three skip
// guides; Guides takes guide paths whether locked or not.
enum class Mode { Normal, AnchorsOnly, Locked, Guides };

struct Candidate {
    const Art* art = nullptr;
    ai::int16 part = -1;
    ai::int16 segment = -1;
    double t = 0;
    geo::Pt point;
    double distance = std::numeric_limits<double>::infinity();
};

// The control-point bounds of a path, cached on the art; edits grow it (Art::growHull), so it
// always holds every control point even when it is looser than the tight hull.
geo::Box hull(const Art* path)
{
    if (path->segments.empty())
        return geo::Box{};
    if (!path->hullValid) {
        path->hullValid = true;
        path->hullEmpty = true;
        path->growHull(path->segments.data(), path->segments.size());
    }
    return geo::Box{path->hullLeft, path->hullBottom, path->hullRight, path->hullTop, path->hullEmpty};
}

std::size_t endAnchor(std::size_t bezier, std::size_t anchors)
{
    return (bezier + 1) % anchors;
}

double squaredDistance(const AIRealPoint& a, geo::Pt q)
{
    const double dx = double(a.h) - q.x, dy = double(a.v) - q.y;
    return dx * dx + dy * dy;
}

// Whether q lies within margin of the box of a segment's four control points.
bool nearSegmentHull(const AIPathSegment& from, const AIPathSegment& to, geo::Pt q, double margin)
{
    const double xs[] = {double(from.p.h), double(from.out.h), double(to.in.h), double(to.p.h)};
    const double ys[] = {double(from.p.v), double(from.out.v), double(to.in.v), double(to.p.v)};
    // All four on one side of the margin's band, in either coordinate: nothing of it is near.
    auto apart = [](const double (&v)[4], double lo, double hi) {
        // A cubic stays inside the box of its control points, so a segment rejected here is surely
        // out of reach. With q.x = 10 and margin 2 the band is 8 to 12: 1, 3, 5, 7 are apart, 1,
        // 3, 5, 20 are not.
        return (v[0] < lo && v[1] < lo && v[2] < lo && v[3] < lo) || (v[0] > hi && v[1] > hi && v[2] > hi && v[3] > hi);
    };
    return !apart(xs, q.x - margin, q.x + margin) && !apart(ys, q.y - margin, q.y + margin);
}

// The parts of a path that can lie within tolerance of the point, found in one cheap pass: the
// segments whose control box is near it, and the anchors of those segments (whose points and the
// handles towards the segment lie in that box) with an open path's two ends (whose outer handles
// lie in no segment's box). Only these get the exact tests; the rest of a long path costs a few
// comparisons a segment.
struct NearParts {
    std::vector<std::size_t> anchors;  // ascending, each once
    std::vector<std::size_t> segments; // ascending Bezier indexes
};

void gatherNear(const Art* path, geo::Pt q, double tol, NearParts& out)
{
    out.anchors.clear();
    out.segments.clear();
    const std::vector<AIPathSegment>& segs = path->segments;
    const std::size_t n = segs.size();
    if (n == 0)
        return;
    if (!path->closed)
        out.anchors.push_back(0);
    for (std::size_t j = 0, m = geo::bezierCount(n, path->closed); j < m; ++j)
        if (nearSegmentHull(segs[j], segs[endAnchor(j, n)], q, tol)) {
            out.segments.push_back(j);
            out.anchors.push_back(j);
            out.anchors.push_back(endAnchor(j, n));
        }
    if (!path->closed || out.segments.empty())
        out.anchors.push_back(n - 1); // an open end, or the only anchor of a one-point path
    // Neighbouring segments both push their shared anchor, and a closing segment pushes 0 last. On
    // a closed path of 4 anchors with segments 2 and 3 near, 2, 3, 3, 0 becomes 0, 2, 3.
    std::sort(out.anchors.begin(), out.anchors.end());
    out.anchors.erase(std::unique(out.anchors.begin(), out.anchors.end()), out.anchors.end());
}

// Squared distances pick the nearest: the square root is taken once, for the answer.
Candidate nearestAnchor(const Art* path, const NearParts& near, geo::Pt q, double tol)
{
    const double limit = tol * tol;
    double bestD = std::numeric_limits<double>::infinity();
    std::size_t best = path->segments.size();
    for (const std::size_t i : near.anchors) {
        const double d = squaredDistance(path->segments[i].p, q);
        if (d <= limit && d < bestD) {
            bestD = d;
            best = i;
        }
    }
    if (best == path->segments.size())
        return Candidate{};
    const geo::Pt p = geo::pt(path->segments[best].p);
    return {path, kAnchorPart, ai::int16(best), 0, p, std::sqrt(bestD)};
}

Candidate nearestHandle(const Art* path, const NearParts& near, geo::Pt q, double tol)
{
    const double limit = tol * tol;
    Candidate best;
    double bestD = std::numeric_limits<double>::infinity();
    for (const std::size_t i : near.anchors) {
        const AIPathSegment& s = path->segments[i];
        const std::pair<const AIRealPoint*, ai::int16> handles[] = {{&s.out, kOutPart}, {&s.in, kInPart}};
        for (const auto& [h, part] : handles) {
            if (h->h == s.p.h && h->v == s.p.v)
                continue;
            const double d = squaredDistance(*h, q);
            if (d <= limit && d < bestD) {
                bestD = d;
                best = {path, part, ai::int16(i), 0, q, 0};
            }
        }
    }
    if (best.art)
        best.distance = std::sqrt(bestD);
    return best;
}

Candidate nearestSegment(const Art* path, const NearParts& near, geo::Pt q, double tol)
{
    Candidate best;
    const std::size_t n = path->segments.size();
    for (const std::size_t j : near.segments) {
        const geo::Nearest found = geo::nearest(geo::segmentCubic(path->segments, j), q);
        // Segments are numbered by the anchor they end at, not by Bezier index: Bezier 0 is
        // reported as segment 1, and the closing Bezier of a 4-anchor path as segment 0.
        if (found.distance <= tol && found.distance < best.distance)
            best = {path, kSegmentPart, ai::int16(endAnchor(j, n)), found.t, found.point, found.distance};
    }
    return best;
}

// Bounds of a non-path leaf, for its fill hit.
geo::Box leafBox(const Document& doc, const Art* a);

class HitWalk {
public:
    HitWalk(const Document& doc, geo::Pt q, Mode mode) : doc_(doc), q_(q), mode_(mode), tol_(doc.hitTolerance()) {}

    // Tests art front to back below `art`; `locked` says a container above is locked.
    bool visit(const Art* art, bool locked)
    {
        if (art->attr & kAttrHidden)
            return false;
        locked = locked || (art->attr & kAttrLocked);
        if (art->plugin) {
            // The edit group is searched only in Locked mode, ahead of the result group; its art
            // must still be locked, itself or from above, to be hit.
            if (mode_ == Mode::Locked)
                if (const Art* e = doc_.editGroup(art); e && visit(e, locked))
                    return true;
            const Art* r = doc_.resultGroup(art);
            return r && visit(r, locked);
        }
        if (art->isContainer()) {
            for (const Art* c = art->firstChild; c; c = c->next)
                if (visit(c, locked))
                    return true;
            return false;
        }
        // Returning false keeps the walk going past each guide, so they are all compared later.
        // This comes before the lock check, so locked guides count.
        if (mode_ == Mode::Guides) {
            if (art->isPath() && art->guide)
                guides_.push_back(art);
            return false;
        }
        if (art->isPath() && art->guide)
            return false;
        if ((mode_ == Mode::Locked) != locked)
            return false;
        return art->isPath() ? testPath(art) : testLeaf(art);
    }

    std::optional<Candidate> found;

    // Request 3, once the walk has gathered the visible guides in front-to-back order.
    void testGuides()
    {
        // Each kind of part gets its own pass over the guides, so an anchor on a rear guide beats
        // a segment on a front one. Within a pass the frontmost guide with a match wins, even if
        // another lies nearer.
        for (const Art* g : guides_)
            if (hull(g).contains(q_, tol_)) {
                gatherNear(g, q_, tol_, near_);
                if (Candidate c = nearestAnchor(g, near_, q_, tol_); c.art)
                    return set(c);
            }
        if (testCrossings())
            return;
        for (const Art* g : guides_)
            if (hull(g).contains(q_, tol_)) {
                gatherNear(g, q_, tol_, near_);
                if (Candidate c = nearestSegment(g, near_, q_, tol_); c.art)
                    return set(c);
            }
        for (const Art* g : guides_)
            if (g->closed && inside(g))
                return set(Candidate{g, kFillPart, -1, 0, q_, 0});
    }

private:
    void set(const Candidate& c) { found = c; }

    // Anchors go first: an anchor is also the end of a segment, so testing segments earlier would
    // report the segment instead.
    bool testPath(const Art* path)
    {
        // The hull includes the handles, so a handle far out from the curve is not lost here.
        if (!hull(path).contains(q_, tol_))
            return false;
        gatherNear(path, q_, tol_, near_);
        if (Candidate c = nearestAnchor(path, near_, q_, tol_); c.art) {
            set(c);
            return true;
        }
        if (mode_ == Mode::AnchorsOnly)
            return false;
        // Handles are tried only on selected paths, and before segments, because a handle lying
        // close to the curve would otherwise be taken as a segment hit.
        if (path->attr & kAttrSelected)
            if (Candidate c = nearestHandle(path, near_, q_, tol_); c.art) {
                set(c);
                return true;
            }
        if (Candidate c = nearestSegment(path, near_, q_, tol_); c.art) {
            set(c);
            return true;
        }
        return false;
    }

    bool testLeaf(const Art* leaf)
    {
        if (mode_ == Mode::AnchorsOnly || !leafBox(doc_, leaf).contains(q_, tol_))
            return false;
        set(Candidate{leaf, kFillPart, -1, 0, q_, 0});
        return true;
    }

    const std::vector<geo::Pt>& flat(std::size_t guide)
    {
        // All slots are made at once: testCrossings holds references to two polylines together,
        // and a resize on the second call would leave the first one dangling.
        if (flats_.size() < guides_.size())
            flats_.resize(guides_.size());
        std::vector<geo::Pt>& f = flats_[guide];
        const Art* g = guides_[guide];
        if (f.empty() && !g->segments.empty()) {
            const double flatness = tol_ * kGuideFlatnessOfTolerance;
            const std::size_t n = g->segments.size();
            // geo::flatten adds a start point only when f is empty, so joints appear once; on a
            // closed guide the last point repeats the first.
            for (std::size_t j = 0, m = geo::bezierCount(n, g->closed); j < m; ++j)
                geo::flatten(geo::segmentCubic(g->segments, j), flatness, f);
        }
        return f;
    }

    bool testCrossings()
    {
        std::vector<std::size_t> near;
        for (std::size_t i = 0; i < guides_.size(); ++i)
            if (hull(guides_[i]).contains(q_, tol_))
                near.push_back(i);
        // Each pair is tried once, front guides first: near guides 0, 1, 2 give 0-1, 0-2, 1-2. The
        // first pair that crosses within tolerance ends the search, and the pair's front guide is
        // reported.
        for (std::size_t a = 0; a < near.size(); ++a)
            for (std::size_t b = a + 1; b < near.size(); ++b)
                if (std::optional<geo::Pt> x = crossing(flat(near[a]), flat(near[b]))) {
                    const Art* g = guides_[near[a]];
                    // The crossing was found on flattened curves, so the real curve is searched
                    // around it for the segment and t. If none is within tolerance, segment -1 and
                    // t 0 go out with the crossing.
                    gatherNear(g, *x, tol_, near_);
                    Candidate c = nearestSegment(g, near_, *x, tol_);
                    set(Candidate{g, kGuideCrossPart, c.art ? c.segment : ai::int16(-1), c.art ? c.t : 0, *x, 0});
                    return true;
                }
        return false;
    }

    // The crossing of two polylines nearest the tested point, if within tolerance.
    std::optional<geo::Pt> crossing(const std::vector<geo::Pt>& p, const std::vector<geo::Pt>& r) const
    {
        std::optional<geo::Pt> best;
        double bestD = tol_;
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            for (std::size_t j = 0; j + 1 < r.size(); ++j) {
                const geo::Pt d1 = p[i + 1] - p[i], d2 = r[j + 1] - r[j];
                const double den = geo::cross(d1, d2);
                if (den == 0)
                    continue;
                // Solves p[i] + s·d1 = r[j] + u·d2; both must be in 0 to 1 to lie on the pieces.
                // From (0, 0) with d1 = (4, 0) and (1, -1) with d2 = (0, 4), den is 16, s and u
                // are 4 / 16 = 0.25, and x is (1, 0).
                const double s = geo::cross(r[j] - p[i], d2) / den;
                const double u = geo::cross(r[j] - p[i], d1) / den;
                if (s < 0 || s > 1 || u < 0 || u > 1)
                    continue;
                const geo::Pt x = p[i] + s * d1;
                const double d = geo::dist(x, q_);
                if (d <= bestD) {
                    bestD = d;
                    best = x;
                }
            }
        return best;
    }

    bool inside(const Art* g)
    {
        const auto it = std::find(guides_.begin(), guides_.end(), g);
        const std::vector<geo::Pt>& f = flat(std::size_t(it - guides_.begin()));
        int winding = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            const geo::Pt a = f[i], b = f[(i + 1) % f.size()];
            // An edge counts its lower end but not its upper, so a vertex level with the point is
            // not counted twice. For (1, 1) in the square (0, 0), (2, 0), (2, 2), (0, 2), only the
            // right edge counts: its cross product is 2, so winding is 1.
            if (a.y <= q_.y) {
                if (b.y > q_.y && geo::cross(b - a, q_ - a) > 0)
                    ++winding;
            } else if (b.y <= q_.y && geo::cross(b - a, q_ - a) < 0) {
                --winding;
            }
        }
        return winding != 0;
    }

    const Document& doc_;
    geo::Pt q_;
    Mode mode_;
    double tol_;
    std::vector<const Art*> guides_;
    std::vector<std::vector<geo::Pt>> flats_;
    NearParts near_; // reused from path to path
};

geo::Box leafBox(const Document& doc, const Art* a)
{
    constexpr AIRealMatrix identity{1, 0, 0, 1, 0, 0};
    return transformBounds(doc, a, identity);
}

// Serials in data run without gaps: data[i] has serial base + 1 + i. With base 10 and three
// entries, serials 11 to 13 are live and 12 is data[1]. This needs storeHitRef to be the only
// taker of Hit serials.
struct HitRefs {
    std::deque<AIToolHitData> data;
    std::uint64_t base = 0; // serial of data.front() minus 1
};
HitRefs& hitRefs()
{
    static HitRefs refs;
    return refs;
}

} // namespace

AIErr hitTest(const Document& doc, const Art* scope, const AIRealPoint& point, ai::int32 request, AIToolHitData& out)
{
    Mode mode;
    switch (request) {
    case kAllHitRequest:
    case kAllNoGuidesHitRequest:
        mode = Mode::Normal;
        break;
    case kAllNoFillHitRequest:
        mode = Mode::AnchorsOnly;
        break;
    case kNoGuidesRequest:
        mode = Mode::Locked;
        break;
    case kGuidesHitRequest:
        mode = Mode::Guides;
        break;
    default:
        return kBadParameterErr;
    }
    const geo::Pt q = geo::pt(point);
    HitWalk walk(doc, q, mode);
    if (scope) {
        // What lies above the scope decides whether it shows and whether it counts as locked.
        const bool hidden = Document::lockedOrHidden(scope, kAttrHidden, false);
        const bool locked = Document::lockedOrHidden(scope, kAttrLocked, false);
        if (!hidden)
            walk.visit(scope, locked);
    } else {
        for (const auto& l : doc.layers())
            if (walk.visit(l->group, false))
                break;
    }
    if (mode == Mode::Guides)
        walk.testGuides();
    out = AIToolHitData{};
    out.point = point;
    out.part = -1;
    out.segment = -1;
    if (walk.found) {
        const Candidate& c = *walk.found;
        out.hit = true;
        out.object = Document::handleOf(c.art);
        out.part = c.part;
        out.segment = c.segment;
        out.t = AIReal(c.t);
        if (c.part == kAnchorPart) {
            out.point = c.art->segments[std::size_t(c.segment)].p;
        } else if (c.part == kSegmentPart || c.part == kGuideCrossPart) {
            out.point = geo::real(c.point);
        }
    }
    return kNoErr;
}

AIHitRef storeHitRef(const AIToolHitData& data)
{
    HitRefs& refs = hitRefs();
    refs.data.push_back(data);
    const std::uint64_t serial = nextSerial(HandleKind::Hit);
    // The base is set again whenever the queue starts from empty, since serials run on after a
    // release: if the last was 5, the next is 6 and base becomes 5.
    if (refs.data.size() == 1)
        refs.base = serial - 1;
    // Dropping the oldest entry raises base with it, so that entry's handle falls at or below base
    // and is refused.
    while (refs.data.size() > kMaxHitRefs) {
        refs.data.pop_front();
        ++refs.base;
    }
    return makeHandle<AIHitRef>(HandleKind::Hit, serial);
}

const AIToolHitData* hitRefData(AIHitRef ref)
{
    HitRefs& refs = hitRefs();
    const std::uint64_t serial = serialOf(ref, HandleKind::Hit);
    // Testing against base first keeps the subtraction from wrapping, and refuses the 0 that
    // serialOf gives for a null or foreign handle. After a release the size is 0, so old serials
    // fail the second test.
    if (serial <= refs.base || serial - refs.base > refs.data.size())
        return nullptr;
    // A deque keeps its other elements in place at push_back and pop_front, so the pointer lasts
    // until its own entry is dropped or released.
    return &refs.data[serial - refs.base - 1];
}

void releaseHitRefs()
{
    hitRefs().data.clear();
}

} // namespace khost::doc
