// Stretch's cut-and-join (see the header).
#include "tools/RoughenSegmentShape.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/HostBlock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kSegmentBufferName = "segment buffer";
constexpr const char* kDelStatBufferName = "delStat buffer";
constexpr ai::int16 kStretchNewAnchors = 3; // C1, N, C2
// The halving search's first "best error": larger than any real error, yet far from overflow.
constexpr double kNoErrorYet = double(std::numeric_limits<AIReal>::max()) / 10;

struct Vec {
    double x = 0, y = 0;
};
Vec vec(const AIRealPoint& p) { return {double(p.h), double(p.v)}; }
AIRealPoint point(Vec v) { return {AIReal(v.x), AIReal(v.y)}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
double length(Vec v) { return std::hypot(v.x, v.y); }

bool samePoint(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }
bool isStraight(const AIRealBezier& b) { return samePoint(b.p1, b.p0) && samePoint(b.p2, b.p3); }
AIPathSegment cornerAt(const AIRealPoint& p) { return {p, p, p, true}; }

double measure(const AIRealBezier& b)
{
    if (isStraight(b))
        return length(vec(b.p3) - vec(b.p0));
    return double(sAIRealBezier->AIRealBezierLength(&b, kStretchFlatness));
}

// The path as the walks see it: the copy of its anchors and the cut-out marks.
struct Stretch {
    AIPathSegment* seg = nullptr;
    ai::uint8* cut = nullptr;
    ai::int16 n = 0;
    bool closed = false;
    const AIToolHitData* hit = nullptr;
    double half = 0; // the half width w

    ai::int16 step(ai::int16 j, int dir) const
    {
        const int i = j + dir;
        return ai::int16(i < 0 ? n - 1 : i >= n ? 0 : i);
    }
};

// Where one side's walk ended.
struct WalkEnd {
    AIPathSegment cut{};        // C1 or C2, its handle facing away from the cut-out part set
    bool reachedEnd = false;    // an open path's start or end was reached
    ai::int16 far = -1;         // the kept anchor whose facing handle the cut shortened, or -1
    AIRealPoint farHandle{};    // that handle's new place
    ai::int16 beyond = -1;      // the kept anchor next to the cut on the far side
    AIRealPoint beyondHandle{}; // its handle facing the cut, as the walk leaves it
    // The cut's place on the path in path order: on the segment starting at anchor `segFrom`, at
    // parameter `param` (a cut on an anchor lies at 0 of the segment it starts or 1 of the one it
    // ends). Read only when the whole rest of a closed path lies inside one segment.
    ai::int16 segFrom = -1;
    double param = 0;
};

enum class Walk { Done, GaveUp };

// One side's walk from the pressed point: dir -1 towards the path's start (C1), +1 towards its
// end (C2). A Bezier always runs from anchor j towards the far anchor, in the walk's direction.
AIErr walkSide(Stretch& s, int dir, WalkEnd& end, Walk& outcome)
{
    outcome = Walk::GaveUp;
    const AIToolHitData& hit = *s.hit;
    const bool segmentPress = hit.part == kSegmentPart;
    ai::int16 j = (dir > 0 && segmentPress) ? s.step(hit.segment, -1) : hit.segment;
    bool first = true;
    double used = 0;
    // A closed path's walk never passes all of its anchors (the half width is a quarter of its
    // length); the bound keeps a path whose lengths disagree from walking round for ever.
    for (int beziers = 0; beziers <= s.n; ++beziers) {
        if (!s.closed && ((dir < 0 && j == 0) || (dir > 0 && j == s.n - 1))) {
            s.cut[j] = 1;
            end.cut = cornerAt(s.seg[j].p);
            end.reachedEnd = true;
            outcome = Walk::Done;
            return kNoErr;
        }
        const ai::int16 far = s.step(j, dir);
        const AIPathSegment& a = s.seg[j];
        const AIPathSegment& b = s.seg[far];
        AIRealBezier bez = dir < 0 ? AIRealBezier{a.p, a.in, b.out, b.p} : AIRealBezier{a.p, a.out, b.in, b.p};
        // The pressed segment's first Bezier starts at the pressed point.
        double trimmedFrom = 0;
        if (first && segmentPress) {
            trimmedFrom = dir < 0 ? 1 - double(hit.t) : double(hit.t);
            AIRealBezier before{}, after{};
            sAIRealBezier->AIRealBezierDivide(&bez, AIReal(trimmedFrom), &before, &after);
            bez = after;
        }
        first = false;

        const double target = s.half - used;
        double lo = 0, hi = 1, best = kNoErrorYet;
        AIReal t = 1, bestT = 1;
        AIRealBezier part = bez, rest{bez.p3, bez.p3, bez.p3, bez.p3};
        double total = 0;
        for (int count = 0;;) {
            part = bez;
            rest = {bez.p3, bez.p3, bez.p3, bez.p3};
            if (t != 1)
                divideBezier(bez, t, part, rest, AIReal(target));
            total = used + measure(part);
            const double error = std::fabs(total - s.half);
            if (error < best) {
                best = error;
                bestT = t;
            }
            if (count >= kStretchMaxHalvings || error < kStretchLengthTolerance)
                break;
            if (t == 1 && total < s.half)
                break; // used up
            (total < s.half ? lo : hi) = double(t);
            AIReal next = AIReal((lo + hi) / 2);
            if (s.half == 0)
                next = 0; // the cut falls on the Bezier's start
            else if (double(next) < kStretchMinSearchT)
                return kNoErr; // gave up: the caller leaves the path as it was
            ++count;
            t = count >= kStretchMaxHalvings ? bestT : next;
        }
        const double error = std::fabs(total - s.half);
        if (t == 1 && total < s.half && error >= kStretchLengthTolerance) {
            s.cut[far] = 1;
            used = total;
            j = far;
            continue;
        }

        // The cut, as a point on the original segment in path order (for a closed path whose
        // rest lies inside one segment).
        const double u = trimmedFrom + double(t) * (1 - trimmedFrom);
        if (t == 1) {
            // On the far anchor: it goes, and the cut takes its place and its outer handle.
            s.cut[far] = 1;
            end.cut = cornerAt(b.p);
            if (!s.closed && ((dir < 0 && far == 0) || (dir > 0 && far == s.n - 1))) {
                // Exactly on an open path's end: as if the walk had run off it.
                end.reachedEnd = true;
                outcome = Walk::Done;
                return kNoErr;
            }
            const ai::int16 beyond = s.step(far, dir);
            if (dir < 0) {
                end.cut.in = b.in;
                end.beyondHandle = s.seg[beyond].out;
                end.segFrom = beyond;
                end.param = 1;
            } else {
                end.cut.out = b.out;
                end.beyondHandle = s.seg[beyond].in;
                end.segFrom = far;
                end.param = 0;
            }
            end.beyond = beyond;
        } else {
            end.cut = cornerAt(part.p3);
            (dir < 0 ? end.cut.in : end.cut.out) = rest.p1;
            end.far = far;
            end.farHandle = rest.p2;
            end.beyond = far;
            end.beyondHandle = rest.p2;
            end.segFrom = dir < 0 ? far : j;
            end.param = dir < 0 ? 1 - u : u;
        }
        outcome = Walk::Done;
        return kNoErr;
    }
    return kNoErr;
}

Vec unitOr(Vec v, Vec fallback)
{
    const double l = length(v);
    if (l > 0)
        return v * (1 / l);
    const double f = length(fallback);
    return f > 0 ? fallback * (1 / f) : Vec{};
}

// The smooth joint: handles of a sixth of the cut points' distance, C1's and C2's along the path
// they continue, N's parallel to C1-C2.
void smoothJoint(AIPathSegment (&anchors)[kStretchNewAnchors], const WalkEnd& back, const WalkEnd& fwd, double d)
{
    AIPathSegment& c1 = anchors[0];
    AIPathSegment& nn = anchors[1];
    AIPathSegment& c2 = anchors[2];
    const Vec p1 = vec(c1.p), p2 = vec(c2.p), across = p2 - p1;
    const double h = d * kStretchHandleFraction;

    Vec dir1 = p1 - vec(c1.in);
    if (samePoint(c1.in, c1.p))
        dir1 = back.reachedEnd ? across : p1 - vec(back.beyondHandle);
    Vec dir2 = p2 - vec(c2.out);
    if (samePoint(c2.out, c2.p))
        dir2 = fwd.reachedEnd ? across * -1 : p2 - vec(fwd.beyondHandle);
    // A neighbour's handle on the cut point gives no direction: the joint then leaves along the gap.
    c1.out = point(p1 + unitOr(dir1, across) * h);
    c2.in = point(p2 + unitOr(dir2, across * -1) * h);
    const Vec v = unitOr(across, {}) * h;
    nn.in = point(vec(nn.p) - v);
    nn.out = point(vec(nn.p) + v);
    c1.corner = nn.corner = c2.corner = false;
}

// The whole rest of a closed path lies inside one segment: the walks' far anchors are cut out
// themselves, so the handles between the two cut points come from that segment's own piece
// between them. False when the walks do not agree on such a piece.
bool joinInsideOneSegment(const Stretch& s, WalkEnd& back, WalkEnd& fwd)
{
    if (back.segFrom < 0 || back.segFrom != fwd.segFrom || fwd.param > back.param)
        return false;
    const AIPathSegment& a = s.seg[back.segFrom];
    const AIPathSegment& b = s.seg[s.step(back.segFrom, 1)];
    const AIRealBezier whole{a.p, a.out, b.in, b.p};
    if (isStraight(whole)) {
        fwd.cut.out = fwd.cut.p;
        back.cut.in = back.cut.p;
    } else {
        AIRealBezier head{}, tail{}, piece{}, lead{};
        sAIRealBezier->AIRealBezierDivide(&whole, AIReal(back.param), &head, &tail);
        const double from = back.param > 0 ? fwd.param / back.param : 0;
        sAIRealBezier->AIRealBezierDivide(&head, AIReal(from), &lead, &piece);
        fwd.cut.out = piece.p1;
        back.cut.in = piece.p2;
    }
    fwd.beyondHandle = back.cut.in;
    back.beyondHandle = fwd.cut.out;
    fwd.far = back.far = -1;
    return true;
}

// Deletes the one run of cut-out anchors (a closed path's may wrap past the last index) and
// answers where the new anchors go: where the run began in path order.
AIErr deleteCutRun(const Stretch& s, const WalkEnd& back, ai::int16& at)
{
    ai::int16 tail = s.n; // the run at the end of the array, never below index 1
    while (tail - 1 >= 1 && s.cut[tail - 1])
        --tail;
    ai::int16 head = 0, headCount = 0; // the first run among the anchors left
    while (head < tail && !s.cut[head])
        ++head;
    while (head + headCount < tail && s.cut[head + headCount])
        ++headCount;

    if (tail == s.n && headCount == 0) {
        // Nothing cut out: between the two far anchors of the pressed segment.
        at = back.far >= 0 ? ai::int16(back.far + 1) : 0;
        if (at >= s.n)
            at = s.n;
    } else if (tail < s.n && headCount > 0 && head == 0 && tail > headCount) {
        at = ai::int16(tail - headCount); // a run that wraps: after the last anchor kept
    } else {
        at = headCount > 0 ? head : tail;
    }
    if (tail < s.n) {
        if (AIErr err = sAIPath->DeletePathSegments(s.hit->object, tail, ai::int16(s.n - tail)))
            return err;
    }
    if (headCount > 0) {
        if (AIErr err = sAIPath->DeletePathSegments(s.hit->object, head, headCount))
            return err;
    }
    return kNoErr;
}

} // namespace

bool divideBezier(const AIRealBezier& bezier, AIReal t, AIRealBezier& first, AIRealBezier& second, AIReal length)
{
    if (!isStraight(bezier)) {
        sAIRealBezier->AIRealBezierDivide(&bezier, t, &first, &second);
        return true;
    }
    const Vec p0 = vec(bezier.p0), p3 = vec(bezier.p3);
    const double chord = ::length(p3 - p0);
    if (chord <= double(length))
        return false;
    const AIRealPoint split = point(p0 + (p3 - p0) * (double(length) / chord));
    first = {bezier.p0, bezier.p1, split, split};
    second = {split, split, bezier.p2, bezier.p3};
    return true;
}

AIErr roughenSegment(const AIToolHitData& hit)
{
    if (!hit.hit || !hit.object || (hit.part != kAnchorPart && hit.part != kSegmentPart))
        return kNoErr;
    AIArtHandle path = hit.object;
    Stretch s;
    s.hit = &hit;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &s.n))
        return err;
    if (s.n < 2)
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    s.closed = closed;
    // An index off the path, or an open path's missing closing segment, names nothing to stretch.
    if (hit.segment < 0 || hit.segment >= s.n || (hit.part == kSegmentPart && !s.closed && hit.segment == 0))
        return kNoErr;

    HostBlock<AIPathSegment> segs;
    HostBlock<ai::uint8> marks;
    if (AIErr err = segs.allocate(std::size_t(s.n), kSegmentBufferName))
        return err;
    if (AIErr err = marks.allocate(std::size_t(s.n), kDelStatBufferName))
        return err;
    if (AIErr err = sAIPath->GetPathSegments(path, 0, s.n, segs.get()))
        return err;
    s.seg = segs.get();
    s.cut = marks.get();
    std::fill(s.cut, s.cut + s.n, ai::uint8(0));
    if (hit.part == kAnchorPart)
        s.cut[hit.segment] = 1;

    s.half = std::max(0.0, double(g->roughenSegParams.curWidth)) / 2;
    if (s.closed) {
        AIReal total = 0;
        if (AIErr err = sAIPath->GetPathLength(path, &total, kStretchFlatness))
            return err;
        if (double(total) < kStretchMinClosedLength)
            return kNoErr;
        s.half = std::min(s.half, double(total) / 4);
    }

    WalkEnd back, fwd;
    Walk outcome = Walk::GaveUp;
    if (AIErr err = walkSide(s, -1, back, outcome))
        return err;
    if (outcome != Walk::Done)
        return kNoErr;
    if (AIErr err = walkSide(s, +1, fwd, outcome))
        return err;
    if (outcome != Walk::Done)
        return kNoErr;

    const bool allCut = std::all_of(s.cut, s.cut + s.n, [](ai::uint8 m) { return m != 0; });
    if (s.closed && allCut) {
        if (!joinInsideOneSegment(s, back, fwd))
            return kNoErr;
    } else if ((back.far >= 0 && s.cut[back.far]) || (fwd.far >= 0 && s.cut[fwd.far])) {
        return kNoErr; // the walks overlap: no consistent cut to make
    }

    // Both sides are known: only now does the path change. The far anchors' shortened handles go
    // into the copy first, so that one anchor shortened from both sides keeps both.
    if (back.far >= 0)
        s.seg[back.far].out = back.farHandle;
    if (fwd.far >= 0)
        s.seg[fwd.far].in = fwd.farHandle;
    for (ai::int16 far : {back.far, fwd.far}) {
        if (far < 0)
            continue;
        if (AIErr err = sAIPath->SetPathSegments(path, far, 1, &s.seg[far]))
            return err;
    }

    ai::int16 at = 0;
    if (AIErr err = deleteCutRun(s, back, at))
        return err;

    AIPathSegment anchors[kStretchNewAnchors] = {back.cut, cornerAt(g->curPoint), fwd.cut};
    const double d = length(vec(fwd.cut.p) - vec(back.cut.p));
    if (g->roughenSegParams.opeStyle == 0 && d > kStretchLengthTolerance) {
        smoothJoint(anchors, back, fwd, d);
    } else {
        for (AIPathSegment& a : anchors)
            a = cornerAt(a.p);
    }
    if (AIErr err = sAIPath->InsertPathSegments(path, at, kStretchNewAnchors, anchors))
        return err;
    return sAIArt->SetArtUserAttr(path, kArtSelected, kArtSelected);
}
