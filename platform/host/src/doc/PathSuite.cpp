// "AI Path Suite": segments, their selection states, closing, guides and measures.
#include "AIArtSuites.h"
#include "doc/Geometry.h"
#include "doc/Selection.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace khost::doc {
namespace {

// Infinities fail as well as NaN, and one bad coordinate is enough to refuse the point.
bool finite(const AIRealPoint& p)
{
    return std::isfinite(double(p.h)) && std::isfinite(double(p.v));
}

// Segments from the plug-in must be finite: a NaN anchor would poison every later measure.
bool finite(const AIPathSegment* segs, std::size_t count)
{
    // An empty range passes, so calls with a count of 0 are not refused here.
    return std::all_of(segs, segs + count,
                       [](const AIPathSegment& s) { return finite(s.p) && finite(s.in) && finite(s.out); });
}

// Makes one state for each added segment, so that a splice can be given segments and states of
// equal length.
std::vector<ai::int16> newStates(const Art* path, std::size_t count)
{
    return std::vector<ai::int16>(count, newAnchorState(path));
}

AIErr GetPathSegmentCount(AIArtHandle handle, ai::int16* count)
{
    KH_FAULT("AIPath.GetPathSegmentCount");
    Document* doc;
    Art* path;
    // resolvePath either sets doc and path or gives the error to return. It runs before the other
    // arguments are checked, here and in the functions below, so a bad handle is reported ahead of
    // a bad argument.
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    if (!count)
        return kBadParameterErr;
    *count = ai::int16(path->segments.size());
    return kNoErr;
}

AIErr SetPathSegmentCount(AIArtHandle handle, ai::int16 count)
{
    KH_FAULT("AIPath.SetPathSegmentCount");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    if (count < 0)
        return kBadParameterErr;
    if (count > kMaxPathSegments)
        return kTooManySegmentsErr;
    const std::size_t n = path->segments.size(), want = std::size_t(count);
    // Shrinking cuts the tail: going from 10 segments to 7 removes 3 at index 7. An equal count
    // makes no splice at all.
    if (want < n) {
        doc->spliceSegments(path, want, n - want, nullptr, nullptr, 0);
    } else if (want > n) {
        // Growing repeats the last anchor (the origin on an empty path).
        AIPathSegment tail{{0, 0}, {0, 0}, {0, 0}, true};
        // The whole last segment is copied, handles included. The test on n matters because back()
        // is not allowed on an empty vector.
        if (n)
            tail = path->segments.back();
        const std::vector<AIPathSegment> added(want - n, tail);
        const std::vector<ai::int16> states = newStates(path, want - n);
        doc->spliceSegments(path, n, 0, added.data(), states.data(), added.size());
    }
    return kNoErr;
}

AIErr GetPathSegments(AIArtHandle handle, ai::int16 start, ai::int16 count, AIPathSegment* segments)
{
    KH_FAULT("AIPath.GetPathSegments");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    const std::size_t n = path->segments.size();
    // The sum is formed as std::size_t after the sign checks, so it cannot wrap. With 5 segments,
    // start 3 and count 2 pass, while count 3 is refused whole rather than cut short.
    if (!segments || start < 0 || count < 0 || std::size_t(start) + std::size_t(count) > n)
        return kBadParameterErr;
    std::copy_n(path->segments.begin() + start, count, segments);
    return kNoErr;
}

AIErr SetPathSegments(AIArtHandle handle, ai::int16 start, ai::int16 count, const AIPathSegment* segments)
{
    KH_FAULT("AIPath.SetPathSegments");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    const std::size_t n = path->segments.size();
    // start may equal n, which makes the call a pure append. A larger start would leave a gap of
    // undefined segments.
    if (!segments || start < 0 || count < 0 || std::size_t(start) > n)
        return kBadParameterErr;
    // The final length is the larger of n and start + count, so testing the end of the range is
    // enough to limit growth.
    if (int(start) + int(count) > kMaxPathSegments)
        return kTooManySegmentsErr;
    // Every point is checked before the splice, so one bad point leaves the whole path as it was.
    if (!finite(segments, std::size_t(count)))
        return kBadParameterErr;
    // Rewritten indexes keep their states; a range past the end extends the path.
    const std::size_t at = std::size_t(start), overlap = std::min(std::size_t(count), n - at);
    // With 5 segments, start 3 and count 4, overlap is 2: the states of segments 3 and 4 are kept,
    // resize appends two new ones, and the splice puts 4 segments in place of 2, giving 7.
    std::vector<ai::int16> states(path->states.begin() + std::ptrdiff_t(at),
                                  path->states.begin() + std::ptrdiff_t(at + overlap));
    states.resize(std::size_t(count), newAnchorState(path));
    doc->spliceSegments(path, at, overlap, segments, states.data(), std::size_t(count));
    return kNoErr;
}

AIErr InsertPathSegments(AIArtHandle handle, ai::int16 at, ai::int16 count, const AIPathSegment* segments)
{
    KH_FAULT("AIPath.InsertPathSegments");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    const std::size_t n = path->segments.size();
    // at may equal n, which inserts after the last segment.
    if (!segments || at < 0 || count < 0 || std::size_t(at) > n)
        return kBadParameterErr;
    // Nothing is overwritten here, so the full count adds to the length, unlike in SetPathSegments
    // where the overlap does not.
    if (n + std::size_t(count) > std::size_t(kMaxPathSegments))
        return kTooManySegmentsErr;
    if (!finite(segments, std::size_t(count)))
        return kBadParameterErr;
    const std::vector<ai::int16> states = newStates(path, std::size_t(count));
    doc->spliceSegments(path, std::size_t(at), 0, segments, states.data(), std::size_t(count));
    return kNoErr;
}

AIErr DeletePathSegments(AIArtHandle handle, ai::int16 at, ai::int16 count)
{
    KH_FAULT("AIPath.DeletePathSegments");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    // A range that runs past the end is refused whole, not clipped. A count of 0 is accepted and
    // removes nothing.
    if (at < 0 || count < 0 || std::size_t(at) + std::size_t(count) > path->segments.size())
        return kBadParameterErr;
    doc->spliceSegments(path, std::size_t(at), std::size_t(count), nullptr, nullptr, 0);
    return kNoErr;
}

AIErr ReversePathSegments(AIArtHandle handle)
{
    KH_FAULT("AIPath.ReversePathSegments");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    const std::size_t n = path->segments.size();
    // Reversed copies of segments and states are built first and then put back with a single
    // splice over the whole path.
    std::vector<AIPathSegment> segs(path->segments.rbegin(), path->segments.rend());
    std::vector<ai::int16> states(path->states.rbegin(), path->states.rend());
    // Walked the other way, a segment's incoming handle becomes its outgoing one. Without the swap
    // the curves would change shape.
    for (AIPathSegment& s : segs)
        std::swap(s.in, s.out);
    // A state that names one handle must follow that handle through the swap; the other states
    // carry over unchanged.
    for (ai::int16& s : states)
        if (s == kSegmentInSelected || s == kSegmentOutSelected)
            s = s == kSegmentInSelected ? kSegmentOutSelected : kSegmentInSelected;
    doc->spliceSegments(path, 0, n, segs.data(), states.data(), n);
    return kNoErr;
}

AIErr GetPathClosed(AIArtHandle handle, AIBoolean* closed)
{
    KH_FAULT("AIPath.GetPathClosed");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    if (!closed)
        return kBadParameterErr;
    *closed = path->closed;
    return kNoErr;
}

AIErr SetPathClosed(AIArtHandle handle, AIBoolean closed)
{
    KH_FAULT("AIPath.SetPathClosed");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    // Changes go through the Document setter rather than into path->closed, because the setters
    // record the old value for undo. Any nonzero value counts as closed.
    doc->setClosed(path, closed != 0);
    return kNoErr;
}

AIErr GetPathSegmentSelected(AIArtHandle handle, ai::int16 index, ai::int16* state)
{
    KH_FAULT("AIPath.GetPathSegmentSelected");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    if (!state || index < 0 || std::size_t(index) >= path->states.size())
        return kBadParameterErr;
    *state = path->states[std::size_t(index)];
    return kNoErr;
}

AIErr SetPathSegmentSelected(AIArtHandle handle, ai::int16 index, ai::int16 state)
{
    KH_FAULT("AIPath.SetPathSegmentSelected");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    // Only the sign is checked here, since the cast below would turn −1 into a huge index. The
    // index and state then go to setSegmentState, whose result is the answer.
    if (index < 0)
        return kBadParameterErr;
    return setSegmentState(*doc, path, std::size_t(index), state);
}

AIErr GetPathBezier(AIArtHandle handle, ai::int16 index, AIRealBezier* bezier)
{
    KH_FAULT("AIPath.GetPathBezier");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    // The limit is the number of curves that bezierCount gives for this size and closed flag, not
    // the number of anchors.
    if (!bezier || index < 0 || std::size_t(index) >= geo::bezierCount(path->segments.size(), path->closed))
        return kBadParameterErr;
    const geo::Cubic c = geo::segmentCubic(path->segments, std::size_t(index));
    *bezier = {geo::real(c.p0), geo::real(c.p1), geo::real(c.p2), geo::real(c.p3)};
    return kNoErr;
}

AIErr GetPathLength(AIArtHandle handle, AIReal* length, AIReal flatness)
{
    KH_FAULT("AIPath.GetPathLength");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    // Only the output pointer is checked. The flatness is widened to double for the measure, and
    // the result is narrowed to AIReal at the end.
    if (!length)
        return kBadParameterErr;
    *length = AIReal(geo::pathLength(path->segments, path->closed, double(flatness)));
    return kNoErr;
}

AIErr GetPathArea(AIArtHandle handle, AIReal* area)
{
    KH_FAULT("AIPath.GetPathArea");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    if (!area)
        return kBadParameterErr;
    *area = AIReal(geo::pathArea(path->segments, path->closed));
    return kNoErr;
}

AIErr SetPathGuide(AIArtHandle handle, AIBoolean isGuide)
{
    KH_FAULT("AIPath.SetPathGuide");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    // As with closing, the setter is used so that the old flag can be restored by undo.
    doc->setGuide(path, isGuide != 0);
    return kNoErr;
}

AIErr GetPathGuide(AIArtHandle handle, AIBoolean* isGuide)
{
    KH_FAULT("AIPath.GetPathGuide");
    Document* doc;
    Art* path;
    if (AIErr e = resolvePath(handle, doc, path))
        return e;
    if (!isGuide)
        return kBadParameterErr;
    *isGuide = path->guide;
    return kNoErr;
}

// The entries are matched to the members of AIPathSuite by position, so a new or moved function
// must keep that order or callers reach the wrong one.
const AIPathSuite kPathSuite = {
    GetPathSegmentCount, SetPathSegmentCount, GetPathSegments, SetPathSegments, InsertPathSegments,
    DeletePathSegments, ReversePathSegments, GetPathClosed, SetPathClosed, GetPathSegmentSelected,
    SetPathSegmentSelected, GetPathBezier, GetPathLength, GetPathArea, SetPathGuide, GetPathGuide,
};

} // namespace

const AIPathSuite* pathSuite()
{
    return &kPathSuite;
}

KH_SUITE(kAIPathSuite, (khost::SuiteVersions{1010, 1011, 1011, 1011}), &kPathSuite);

} // namespace khost::doc
