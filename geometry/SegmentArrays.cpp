// Reversal and reflection of segment arrays.
#include "geometry/SegmentArrays.h"

#include "geometry/PlaneMath.h"

#include <algorithm>
#include <utility>

// Reversing the order alone is not enough: the handle that led into an anchor now leads out of it,
// so every pair has to change places too.
void reverseSegments(AIPathSegment* segments, ai::int32 count)
{
    if (count <= 0)
        return;
    std::reverse(segments, segments + count);
    for (ai::int32 i = 0; i < count; ++i)
        std::swap(segments[i].in, segments[i].out);
}

void reflectSegments(AIPathSegment* segments, ai::int32 count)
{
    if (count <= 0)
        return;
    const plane::Vec first = plane::vec(segments[0].p);
    const double chord = plane::angle(plane::vec(segments[count - 1].p) - first);
    // The map is built once, before the loop overwrites the end anchors it depends on. With ends
    // (0, 0) and (10, 0), a handle at (3, 4) goes to (3, −4) and both ends stay put.
    const plane::Affine m = plane::reflectionAcross(first, chord);
    for (ai::int32 i = 0; i < count; ++i) {
        AIPathSegment& s = segments[i];
        s.p = plane::apply(m, s.p);
        s.in = plane::apply(m, s.in);
        s.out = plane::apply(m, s.out);
    }
}
