// The path in progress: its phase and its closing.
#include "geometry/PathInProgress.h"

#include "core/KelvaraSuites.h"
#include "geometry/PlaneMath.h"

#include <cmath>

bool checkEdittingState(AIArtHandle* path, ai::int64* state)
{
    if (!*path) {
        *state = 0;
        return false;
    }
    // Comes before the other queries, which all need a handle that still names art.
    if (!sAIArt->ValidArt(*path, true)) {
        *path = nullptr;
        *state = 0;
        return false;
    }
    AIBoolean closed = false;
    if (sAIPath->GetPathClosed(*path, &closed))
        return true;
    if (closed) {
        *state = 0;
        return false;
    }
    ai::int32 selected = 0;
    if (sAIArt->GetArtUserAttr(*path, kArtSelected, &selected))
        return true;
    if (!(selected & kArtSelected)) {
        *state = 0;
        return false;
    }
    ai::int16 count = 0;
    if (sAIPath->GetPathSegmentCount(*path, &count)) {
        *state = 0;
        return false;
    }
    // A lone anchor answers false like the ended cases; only phase 1 tells it apart from them, so
    // callers need both results.
    if (count == 1) {
        *state = 1;
        return false;
    }
    return true;
}

bool closePathIfJoin(AIArtHandle path, ai::int16 minCount, bool align)
{
    // Joining needs two anchors at least: the one that stays and the one that goes.
    constexpr ai::int16 kJoinMinimum = 2;
    constexpr ai::int16 kAlignMinimum = 3;
    if (!path)
        return false;
    ai::int16 n = 0;
    // The count is compared only once it has been read. The fixed minimum holds even for a
    // minCount of 0 or 1: a single anchor would be its own first and last and always seem to meet.
    if (sAIPath->GetPathSegmentCount(path, &n) || n < minCount || n < kJoinMinimum)
        return false;
    AIPathSegment first, last;
    if (sAIPath->GetPathSegments(path, 0, 1, &first) || sAIPath->GetPathSegments(path, ai::int16(n - 1), 1, &last))
        return false;
    // Each axis is tested alone, so ends 0.09 apart in both x and y join although their distance
    // is about 0.127.
    if (std::fabs(double(first.p.h) - double(last.p.h)) > kJoinTolerance ||
        std::fabs(double(first.p.v) - double(last.p.v)) > kJoinTolerance)
        return false;
    // Copied before the alignment and the handle change, so the undo steps below restore the
    // anchor exactly as it was read.
    const AIPathSegment before = first;
    // At least three anchors are needed here: with two, index n - 2 would be the first anchor
    // itself.
    if (minCount >= kAlignMinimum && align && n >= kAlignMinimum) {
        AIPathSegment neighbour;
        if (sAIPath->GetPathSegments(path, ai::int16(n - 2), 1, &neighbour))
            return false;
        if (std::fabs(double(first.p.h) - double(neighbour.p.h)) <= kJoinAlignTolerance)
            first.p.h = neighbour.p.h;
        if (std::fabs(double(first.p.v) - double(neighbour.p.v)) <= kJoinAlignTolerance)
            first.p.v = neighbour.p.v;
    }
    AIBoolean closed = false;
    if (sAIPath->GetPathClosed(path, &closed) || closed)
        return false;

    // The segment that ended at the last anchor will now end at the first, so it needs that
    // anchor's in-handle to keep its curve.
    first.in = last.in;
    const plane::Vec p = plane::vec(first.p);
    // Opposite handles differ by half a turn, whichever angle is larger: 30 and -150 degrees give
    // 180. A difference of 179.95 degrees stays smooth, 179.8 makes a corner.
    const double turn = std::fabs(plane::angle(plane::vec(first.out) - p) - plane::angle(plane::vec(first.in) - p));
    first.corner = std::fabs(turn - plane::kPi) > kJoinSmoothTolerance;

    // The first write to the path; a failure up to here has nothing to undo.
    if (sAIPath->SetPathSegments(path, 0, 1, &first))
        return false;
    if (sAIPath->SetPathClosed(path, true)) {
        sAIPath->SetPathSegments(path, 0, 1, &before);
        return false;
    }
    // Shortening the count drops the last anchor, now doubled by the first. On failure the two
    // earlier writes are undone in reverse order, and the answer is false whatever the undo calls
    // return.
    if (sAIPath->SetPathSegmentCount(path, ai::int16(n - 1))) {
        sAIPath->SetPathClosed(path, false);
        sAIPath->SetPathSegments(path, 0, 1, &before);
        return false;
    }
    return true;
}
