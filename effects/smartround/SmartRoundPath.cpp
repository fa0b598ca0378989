// Rounding one path: classification, the two length passes, the cut points, the output and its
// arcs, and the write back.
//
// The path is read once into working blocks and written once at the end; until that write
// nothing of the path changes, so every failure or dead end on the way leaves it as it was.
#include "effects/smartround/SmartRoundGeometry.h"

#include "core/KelvaraSuites.h"
#include "effects/smartround/SmartRoundRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace smartRound {

namespace {

// Flatness of every Bezier length the engine measures.
constexpr AIReal kLengthFlatness = AIReal(0.001);
// An unset rounding length: the largest real divided by ten, as the host's huge value.
#if KV_HOST_GEN == KV_GEN_CS6
constexpr double kLengthUnset = 3.4028234663852886e37;
#else
constexpr double kLengthUnset = 1.7976931348623158e307;
#endif
// The point search accepts a cut point whose distance along the path is this close to the
// corner's length, or the best one seen after kMaxHalvings halvings.
constexpr double kSearchTolerance = 0.1;
constexpr int kMaxHalvings = 100;
// A cut this close to the start of its segment is no cut: that side makes no anchor.
constexpr double kMinSplitT = 0.0001;
// A result of fewer anchors than this is degenerate; the path is left as it was.
constexpr std::int64_t kMinOutputAnchors = 2;

// Roles of the output anchors.
constexpr ai::uint16 kRoleCopied = 0;
constexpr ai::uint16 kRoleBefore = 1;
constexpr ai::uint16 kRoleAfter = 2;

// One anchor of the working ring: a segment of "oldSegs" or "tmpSegs" with its neighbours along
// the path (none beyond the ends of an open path), its class and state bits, the index of its
// rounding length, and the length of the segment that leaves it forward (measured once by the
// forward pass and reused by the backward pass, which walks the same segments reversed).
struct SegData {
    AIPathSegment* seg;
    SegData* prev;
    SegData* next;
    ai::uint16 flags;
    ai::int16 lenIndex;
    double lengthAfter;
};

// One rounded corner's length and whether its cut points meet the neighbouring corner's.
struct LenData {
    double length;
    ai::uint8 meetsAfter;
    ai::uint8 meetsBefore;
};

enum class Side { Forward, Backward };

bool isStraight(const AIRealBezier& b)
{
    return samePoint(b.p1, b.p0) && samePoint(b.p2, b.p3);
}

double bezierLength(const AIRealBezier& b)
{
    return double(sAIRealBezier->AIRealBezierLength(&b, kLengthFlatness));
}

SegData* step(const SegData* from, Side side)
{
    return side == Side::Forward ? from->next : from->prev;
}

// The segment from one anchor to its neighbour on a side, as a Bezier starting at `from`.
AIRealBezier sideBezier(const SegData& from, const SegData& to, Side side)
{
    if (side == Side::Forward)
        return {from.seg->p, from.seg->out, to.seg->in, to.seg->p};
    return {from.seg->p, from.seg->in, to.seg->out, to.seg->p};
}

// The host's named working blocks of one path, all given back in one place.
class WorkBlocks {
public:
    WorkBlocks() = default;
    WorkBlocks(const WorkBlocks&) = delete;
    WorkBlocks& operator=(const WorkBlocks&) = delete;
    ~WorkBlocks()
    {
        for (int i = 0; i < used_; ++i)
            sSPBlocks->FreeBlock(blocks_[i]);
    }
    template <class T>
    AIErr allocate(std::size_t count, const char* name, T*& out)
    {
        out = nullptr;
        if (used_ == kMaxBlocks)
            return kCantHappenErr;
        void* block = nullptr;
        if (AIErr err = sSPBlocks->AllocateBlock(count * sizeof(T), name, &block))
            return err;
        blocks_[used_++] = block;
        out = static_cast<T*>(block);
        return kNoErr;
    }

private:
    static constexpr int kMaxBlocks = 8;
    void* blocks_[kMaxBlocks] = {};
    int used_ = 0;
};

// What one walk along a side found: the side's length up to the far anchor, the length the
// corner may reach (shorter where the curvature stop cut a segment), whether the walk reached
// its far anchor, and that anchor.
struct SideWalk {
    double length;
    double reachable;
    bool reached;
    const SegData* far;
};

enum class SearchResult { Done, Abandon };

class PathRounder {
public:
    PathRounder(const SmartRoundEffectParams& params, AIArtHandle path, const ai::uint16* marks, bool fromArea)
        : params_(params), path_(path), marks_(marks), fromArea_(fromArea)
    {
    }

    AIErr run();

private:
    AIErr classify(bool positive);
    void forwardPass();
    void backwardPass();
    SearchResult cutPoints();
    SearchResult searchSide(SegData& corner, Side side);
    SegData* newAnchor();
    AIErr output();
    AIErr write(const AIPathSegment* segs, int count);

    SideWalk walkSide(SegData& corner, Side side);
    // The length a corner takes along a side its walk measured: its share, held to what the walk
    // could reach and to the corner's cap.
    SideLength sideLengthOf(const SegData& corner, const SideWalk& w) const
    {
        const double share = sideShare(corner.flags, w.far->flags, w.length, nL_, uL_);
        return decideSideLength(share, w.reachable, w.reached, capFor(corner.flags));
    }
    double segmentLength(SegData& from, SegData& to, Side side, const AIRealBezier& b);
    double capFor(ai::uint16 flags) const { return (flags & kConvexCorner) ? nL_ : uL_; }
    int previousLen(int k) const { return k == 0 ? lenCount_ - 1 : k - 1; }

    const SmartRoundEffectParams& params_;
    AIArtHandle path_;
    const ai::uint16* marks_;
    bool fromArea_;

    double nL_ = 0.0, uL_ = 0.0;
    int n_ = 0;
    bool closed_ = false;
    WorkBlocks blocks_;
    AIPathSegment* oldSegs_ = nullptr;
    SegData* data_ = nullptr;
    AIPathSegment* tmpSegs_ = nullptr;
    SegData* tmpData_ = nullptr;
    int newCount_ = 0;
    int newCapacity_ = 0;
    LenData* len_ = nullptr;
    int cornerCount_ = 0;
    int lenCount_ = 0; // corners on a closed path; corners + 2 spares on an open one
    const SegData* lastSearched_ = nullptr;
};

AIErr PathRounder::run()
{
    nL_ = std::fabs(double(params_.nLength));
    uL_ = std::fabs(double(params_.uLength));
    if (nL_ == 0.0 && uL_ == 0.0)
        return kNoErr;
    // Lengths or an angle that are not numbers cannot round anything sensibly.
    if (!std::isfinite(nL_) || !std::isfinite(uL_) || !std::isfinite(double(params_.effectiveAngle)))
        return kNoErr;

    ai::int16 count = 0;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathSegmentCount(path_, &count))
        return err;
    if (AIErr err = sAIPath->GetPathClosed(path_, &closed))
        return err;
    n_ = count;
    closed_ = closed != 0;
    if ((closed_ && n_ < kMinClosedAnchors) || (!closed_ && n_ < kMinOpenAnchors) || n_ > kMaxAnchors)
        return kNoErr;

    bool positive = true;
    if (fromArea_) {
        if (AIErr err = pathOrientation(path_, positive))
            return err;
    }

    const std::size_t n = std::size_t(n_);
    newCapacity_ = 2 * n_ + 1;
    if (AIErr err = blocks_.allocate(n, "oldSegs", oldSegs_))
        return err;
    if (AIErr err = blocks_.allocate(n, "segsData", data_))
        return err;
    if (AIErr err = blocks_.allocate(std::size_t(newCapacity_), "tmpSegs", tmpSegs_))
        return err;
    if (AIErr err = blocks_.allocate(std::size_t(newCapacity_), "tmpData", tmpData_))
        return err;
    if (AIErr err = sAIPath->GetPathSegments(path_, 0, count, oldSegs_))
        return err;

    if (AIErr err = classify(positive))
        return err;
    if (cornerCount_ == 0)
        return kNoErr; // nothing to round: the path stays exactly as it is

    forwardPass();
    backwardPass();
    if (cutPoints() == SearchResult::Abandon)
        return kNoErr;
    return output();
}

AIErr PathRounder::classify(bool positive)
{
    const bool selectedOnly = params_.selectedCorners_f != 0;
    const double angle = double(params_.effectiveAngle);
    for (int i = 0; i < n_; ++i) {
        SegData& d = data_[i];
        d.seg = &oldSegs_[i];
        d.prev = i > 0 ? &data_[i - 1] : (closed_ ? &data_[n_ - 1] : nullptr);
        d.next = i + 1 < n_ ? &data_[i + 1] : (closed_ ? &data_[0] : nullptr);
        d.flags = 0;
        d.lenIndex = -1;
        d.lengthAfter = -1.0;
    }
    for (int i = 0; i < n_; ++i) {
        SegData& d = data_[i];
        if (!d.prev || !d.next) {
            d.flags = kFixedAnchor; // the ends of an open path
            continue;
        }
        bool orientation = positive;
        if (marks_) {
            const bool invert = ((marks_[i] & kMarkInvertWithConvexSign) && params_.nLength < 0) ||
                                ((marks_[i] & kMarkInvertWithConcaveSign) && params_.uLength < 0);
            if (invert)
                orientation = !orientation;
        }
        d.flags = checkCorner(path_, ai::int16(i), *d.prev->seg, *d.seg, *d.next->seg, nL_, uL_, angle, orientation,
                              selectedOnly);
        if (d.flags & kCornerClasses)
            ++cornerCount_;
    }
    if (cornerCount_ == 0)
        return kNoErr;
    // Room for every corner, plus on an open path the two spare entries that take the first
    // corner's missing predecessor; the block always holds two more than the corners, so no
    // index the passes compute can reach past its end.
    lenCount_ = closed_ ? cornerCount_ : cornerCount_ + 2;
    if (AIErr err = blocks_.allocate(std::size_t(cornerCount_) + 2, "lenData", len_))
        return err;
    for (int k = 0; k < cornerCount_ + 2; ++k)
        len_[k] = {kLengthUnset, 0, 0};
    return kNoErr;
}

double PathRounder::segmentLength(SegData& from, SegData& to, Side side, const AIRealBezier& b)
{
    SegData& owner = side == Side::Forward ? from : to;
    if (owner.lengthAfter < 0.0)
        owner.lengthAfter = bezierLength(b);
    return owner.lengthAfter;
}

SideWalk PathRounder::walkSide(SegData& corner, Side side)
{
    const bool curvature = params_.curvatureConstraint_f != 0;
    double length = 0.0;
    SegData* cur = &corner;
    for (;;) {
        SegData* far = step(cur, side);
        if (!far)
            return {length, length, true, cur};
        const AIRealBezier b = sideBezier(*cur, *far, side);
        const double segLength = segmentLength(*cur, *far, side, b);
        if (curvature) {
            AIRealBezier cut = b;
            if (checkBezier(cut))
                return {length + segLength, length + bezierLength(cut), false, far};
        }
        length += segLength;
        if (!(far->flags & kPassingAnchor))
            return {length, length, true, far};
        cur = far;
    }
}

void PathRounder::forwardPass()
{
    const int end = closed_ ? n_ : n_ - 1;
    int k = 0;
    for (int i = 0; i < end; ++i) {
        SegData& c = data_[i];
        if (!isRoundableCorner(c.flags))
            continue;
        const SideWalk w = walkSide(c, Side::Forward);
        const SideLength s = sideLengthOf(c, w);
        LenData& ld = len_[k];
        bool meet = s.meets;
        if (ld.length == kLengthUnset) {
            ld.length = s.length;
        } else if (s.length < ld.length) {
            ld.length = s.length;
            ld.meetsBefore = 0;
        } else {
            meet = false;
        }
        ld.meetsAfter = meet;
        c.lenIndex = ai::int16(k);
        ++k;
    }
}

void PathRounder::backwardPass()
{
    const int end = closed_ ? n_ : n_ - 1;
    int k = 0;
    for (int i = 0; i < end; ++i) {
        SegData& c = data_[i];
        if (!isRoundableCorner(c.flags))
            continue;
        const SideWalk w = walkSide(c, Side::Backward);
        const SideLength s = sideLengthOf(c, w);
        const int pk = previousLen(k);
        double length = s.length;
        bool meet = false;
        if (s.capped) {
            meet = false;
        } else if (isRoundableCorner(w.far->flags)) {
            // Between two corners the side is shared: this corner may take what the previous
            // corner left of it, and where it takes all of that the two cut points meet.
            meet = true;
            if (len_[k].length != kLengthUnset && len_[pk].length != kLengthUnset) {
                const double leftover = w.length - len_[pk].length;
                meet = length > leftover;
                length = std::min(length, leftover);
            }
        } else {
            meet = w.reached || length == w.length;
        }
        length = std::max(length, 0.0);
        LenData& ld = len_[k];
        if (ld.length == kLengthUnset) {
            ld.length = length;
        } else if (ld.length > length) {
            ld.length = length;
            ld.meetsAfter = 0;
        } else {
            meet = false;
        }
        ld.meetsBefore = meet;
        len_[pk].meetsAfter = meet;
        ++k;
    }
}

SearchResult PathRounder::cutPoints()
{
    const int first = closed_ ? 0 : 1;
    const int end = closed_ ? n_ : n_ - 1;
    for (int i = first; i < end; ++i) {
        SegData& c = data_[i];
        if (!isRoundableCorner(c.flags) || c.lenIndex < 0)
            continue;
        if (!(len_[c.lenIndex].length > 0.0)) {
            c.flags |= kFixedAnchor; // keeps its class bit
            continue;
        }
        lastSearched_ = &c;
        if (searchSide(c, Side::Forward) == SearchResult::Abandon)
            return SearchResult::Abandon;
        if (searchSide(c, Side::Backward) == SearchResult::Abandon)
            return SearchResult::Abandon;
    }
    return SearchResult::Done;
}

SegData* PathRounder::newAnchor()
{
    if (newCount_ >= newCapacity_)
        return nullptr;
    SegData* x = &tmpData_[newCount_];
    x->seg = &tmpSegs_[newCount_];
    x->prev = x->next = nullptr;
    x->flags = 0;
    x->lenIndex = -1;
    x->lengthAfter = -1.0;
    x->seg->corner = false;
    ++newCount_;
    return x;
}

// Links x between a and b along the side (a nearer the corner).
void linkBetween(SegData* a, SegData* x, SegData* b, Side side)
{
    if (side == Side::Forward) {
        a->next = x;
        x->prev = a;
        x->next = b;
        if (b)
            b->prev = x;
    } else {
        a->prev = x;
        x->next = a;
        x->prev = b;
        if (b)
            b->next = x;
    }
}

SearchResult PathRounder::searchSide(SegData& corner, Side side)
{
    const LenData& ld = len_[corner.lenIndex];
    const double target = ld.length;
    const bool forward = side == Side::Forward;
    const bool meets = forward ? ld.meetsAfter : ld.meetsBefore;
    const ai::uint16 otherNew = forward ? kNewAnchorBefore : kNewAnchorAfter;
    double used = 0.0;
    SegData* cur = &corner;
    for (;;) {
        SegData* far = step(cur, side);
        if (!far)
            return SearchResult::Done; // an open path ran out: no anchor on this side
        if (meets && (far->flags & otherNew))
            return SearchResult::Done; // the neighbour's cut point is this side's too
        const AIRealBezier bez = sideBezier(*cur, *far, side);
        const bool farIsCorner = isRoundableCorner(far->flags);

        double t = 1.0, lo = 0.0, hi = 1.0;
        double bestErr = std::numeric_limits<double>::infinity();
        double bestT = 1.0;
        AIRealBezier part = bez;
        AIRealBezier rest = {bez.p3, bez.p3, bez.p3, bez.p3};
        AIRealBezier bestPart = part, bestRest = rest;
        int halvings = 0;
        bool usedUp = false;
        for (;;) {
            if (!(t > 0.0 && t <= 1.0))
                return SearchResult::Abandon;
            const double partLength = isStraight(part) ? distance(part.p0, part.p3) : bezierLength(part);
            const double total = used + partLength;
            const double err = std::fabs(total - target);
            // A new anchor is never made on a corner: its end of the segment does not count.
            const bool onCorner = t == 1.0 && farIsCorner;
            if (!onCorner && err < bestErr) {
                bestErr = err;
                bestT = t;
                bestPart = part;
                bestRest = rest;
            }
            if (halvings >= kMaxHalvings) {
                t = bestT;
                part = bestPart;
                rest = bestRest;
                break;
            }
            if (err < kSearchTolerance && !onCorner)
                break;
            if (t == 1.0 && total < target && !(onCorner && err < kSearchTolerance)) {
                if (far->flags & kPassingAnchor) {
                    far->flags |= kAbsorbedAnchor;
                    used += partLength;
                    usedUp = true;
                    break;
                }
                if (far->flags & otherNew)
                    return SearchResult::Done;
                return SearchResult::Abandon; // a corner or fixed anchor closer than the length
            }
            if (total < target && !onCorner)
                lo = t;
            else
                hi = t;
            t = (lo + hi) / 2.0;
            ++halvings;
            if (t < kMinSplitT)
                return SearchResult::Done;
            divideBezier(bez, AIReal(t), part, rest, target - used);
        }
        if (usedUp) {
            cur = far;
            continue;
        }

        if (t < 1.0) {
            SegData* x = newAnchor();
            if (!x)
                return SearchResult::Abandon;
            AIPathSegment& xs = *x->seg;
            xs.p = rest.p0;
            // A handle towards the corner on the point itself gives no tangent; mirror the
            // outer handle instead so the arc still starts along the path.
            AIRealPoint towardCorner = part.p2;
            if (samePoint(towardCorner, xs.p))
                towardCorner = {AIReal(2.0 * double(xs.p.h) - double(rest.p2.h)),
                                AIReal(2.0 * double(xs.p.v) - double(rest.p2.v))};
            if (forward) {
                xs.in = towardCorner;
                xs.out = rest.p1;
                far->seg->in = rest.p2;
                x->flags = kNewAnchorAfter;
                corner.flags |= kHasAnchorAfter;
            } else {
                xs.out = towardCorner;
                xs.in = rest.p1;
                far->seg->out = rest.p2;
                x->flags = kNewAnchorBefore;
                corner.flags |= kHasAnchorBefore;
            }
            linkBetween(&corner, x, far, side);
            return SearchResult::Done;
        }

        // The cut falls on the far anchor itself.
        if (far->flags & otherNew)
            return SearchResult::Done;
        const bool passing = (far->flags & kPassingAnchor) != 0;
        const bool fixed = (far->flags & kFixedAnchor) != 0;
        if (!passing && !fixed)
            return SearchResult::Abandon; // nothing else can stand at the end of a side
        SegData* x = newAnchor();
        if (!x)
            return SearchResult::Abandon;
        AIPathSegment& xs = *x->seg;
        xs.p = far->seg->p;
        const AIRealPoint towardCorner = samePoint(part.p2, xs.p) ? part.p1 : part.p2;
        AIRealPoint outer = xs.p;
        SegData* beyond = far;
        if (passing) {
            // The new anchor takes the passing anchor's place and its outer handle.
            far->flags |= kAbsorbedAnchor;
            outer = forward ? far->seg->out : far->seg->in;
            beyond = step(far, side);
        } else {
            // Both stay: the fixed anchor keeps its outer side, the new one starts the arc.
            if (forward)
                far->seg->in = far->seg->p;
            else
                far->seg->out = far->seg->p;
        }
        if (forward) {
            xs.in = towardCorner;
            xs.out = outer;
            x->flags = kNewAnchorAfter;
            corner.flags |= kHasAnchorAfter;
        } else {
            xs.out = towardCorner;
            xs.in = outer;
            x->flags = kNewAnchorBefore;
            corner.flags |= kHasAnchorBefore;
        }
        linkBetween(&corner, x, beyond, side);
        return SearchResult::Done;
    }
}

AIErr PathRounder::output()
{
    // Counted wide: with two new anchors per corner the total can pass what 16 bits hold, and
    // the limit must see the true count.
    std::int64_t total = 0;
    for (int i = 0; i < n_; ++i) {
        const ai::uint16 f = data_[i].flags;
        if (f & kAbsorbedAnchor)
            continue;
        if (isRoundableCorner(f))
            total += ((f & kHasAnchorBefore) ? 1 : 0) + ((f & kHasAnchorAfter) ? 1 : 0);
        else
            total += 1;
    }
    // Fewer than two anchors would no longer be the shape that went in.
    if (total > kMaxAnchors || total < kMinOutputAnchors)
        return kNoErr;
    const int m = int(total);

    AIPathSegment* out = nullptr;
    ai::uint16* roles = nullptr;
    if (AIErr err = blocks_.allocate(std::size_t(m), "newSegs", out))
        return err;
    if (AIErr err = blocks_.allocate(std::size_t(m), "newSegFlags", roles))
        return err;
    int e = 0;
    for (int i = 0; i < n_; ++i) {
        const SegData& d = data_[i];
        if (d.flags & kAbsorbedAnchor)
            continue;
        if (!isRoundableCorner(d.flags)) {
            out[e] = *d.seg;
            roles[e++] = kRoleCopied;
            continue;
        }
        if (d.flags & kHasAnchorBefore) {
            out[e] = *d.prev->seg;
            roles[e++] = kRoleBefore;
        }
        if (d.flags & kHasAnchorAfter) {
            out[e] = *d.next->seg;
            roles[e++] = kRoleAfter;
        }
    }

    for (int j = 0; j < m; ++j) {
        if (roles[j] == kRoleAfter) {
            const int s = j == 0 ? m - 1 : j - 1;
            if (s != j)
                proximateCircularSeg(out[s], out[j]);
        } else if (roles[j] == kRoleBefore) {
            const int x = j + 1 == m ? 0 : j + 1;
            if (x != j)
                proximateCircularSeg(out[j], out[x]);
            ++j;
        }
    }
    if (closed_ && m >= 2) {
        // A corner whose two sides both met its neighbours' cut points made no anchor of its
        // own; its arc is the closing segment. A corner that was never searched (only fixed
        // ones are left) has no arc, and its closing segment stays as it was.
        const SegData& lc = lastSearched_ ? *lastSearched_ : data_[0];
        const bool roundable = ((lc.flags & kConvexCorner) && nL_ != 0.0) || ((lc.flags & kConcaveCorner) && uL_ != 0.0);
        if (roundable && !(lc.flags & kFixedAnchor) && !(lc.flags & (kHasAnchorAfter | kHasAnchorBefore)))
            proximateCircularSeg(out[m - 1], out[0]);
    }
    return write(out, m);
}

AIErr PathRounder::write(const AIPathSegment* segs, int count)
{
    if (count >= n_) {
        // One call writes the whole result: a range past the end extends the path.
        return sAIPath->SetPathSegments(path_, 0, ai::int16(count), segs);
    }
    // Shrinking takes two calls. Keep the path as it was so that a failure of the second never
    // leaves the first written over the old tail.
    AIPathSegment* saved = nullptr;
    if (AIErr err = blocks_.allocate(std::size_t(n_), "savedSegs", saved))
        return err;
    if (AIErr err = sAIPath->GetPathSegments(path_, 0, ai::int16(n_), saved))
        return err;
    AIErr err = sAIPath->SetPathSegments(path_, 0, ai::int16(count), segs);
    if (!err) {
        err = sAIPath->SetPathSegmentCount(path_, ai::int16(count));
        if (err)
            sAIPath->SetPathSegments(path_, 0, ai::int16(n_), saved);
    }
    return err;
}

} // namespace

AIErr smartRound_path(const SmartRoundEffectParams& params, AIArtHandle path, const ai::uint16* cornerMarks,
                      bool orientationFromArea)
{
    PathRounder rounder(params, path, cornerMarks, orientationFromArea);
    return rounder.run();
}

} // namespace smartRound
