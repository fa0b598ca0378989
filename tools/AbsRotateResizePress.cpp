// The angling and resizing tools' reference and press (see the header).
#include "tools/AbsRotateResizePress.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/ArtTransforms.h"
#include "geometry/Selection.h"
#include "tools/DuplicateSegSource.h"
#include "tools/MouseProtocol.h"

namespace {

// The click's nearer half: below this parameter the start anchor is the base.
constexpr AIReal kNearStartT = AIReal(0.5);
// get_selection examines the first selected object only; the tools transform every one.
constexpr bool kExamineFirstOnly = true;

// The answer is set to false before the host is asked, so it is also defined when the call fails.
AIErr isPathArt(AIArtHandle art, bool* isPath)
{
    ai::int16 type = kUnknownArt;
    *isPath = false;
    if (AIErr err = sAIArt->GetArtType(art, &type))
        return err;
    *isPath = type == kPathArt;
    return kNoErr;
}

// Keeps the press for the later drag and mouse-up calls, which decide from toolHitData whether
// there is anything to do. Both points start at the hit's point rather than at the raw cursor
// position.
void keepPress(const AIToolHitData& hit)
{
    g->toolHitData = hit;
    g->downPoint = hit.point;
    g->curPoint = hit.point;
}

// Tells whether two anchor hits are the same anchor of the same art. Drag and mouse-up use it to
// wait for a second anchor, as one anchor alone gives no line to measure.
bool sameAnchor(const AIToolHitData& a, const AIToolHitData& b)
{
    return a.object == b.object && a.segment == b.segment;
}

// The list from get_selection, given back however the edit ends.
struct SelectionList {
    AIArtHandle** list = nullptr;
    // Runs on each return from transformSelection, including the early ones after an error; the
    // list stays null if none was handed out.
    ~SelectionList()
    {
        if (list)
            sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(list));
    }
};

} // namespace

AIErr segmentReference(const AIToolHitData& hit, AbsReference* ref, BasedSegment* segment, bool* found)
{
    if (AIErr err = readSegmentPair(hit.object, hit.segment, &segment->pair, found))
        return err;
    if (!*found)
        return kNoErr;
    // A hit at exactly 0.5 takes the end anchor as the base.
    segment->baseIsStart = hit.t < kNearStartT;
    const plane::Vec a = plane::vec(segment->pair.a.p), b = plane::vec(segment->pair.b.p);
    ref->base = segment->baseIsStart ? a : b;
    // Always points away from the base, so the same segment has opposite directions from its two
    // ends. With a at (0,0), b at (30,40) and t = 0.7 the base is b, the vector is (-30,-40) and
    // the length 50.
    const plane::Vec toOther = (segment->baseIsStart ? b : a) - ref->base;
    ref->direction = plane::angle(toOther);
    ref->length = plane::length(toOther);
    return kNoErr;
}

AIErr transformSegment(AIArtHandle path, BasedSegment& segment, const plane::Affine& m)
{
    SegmentPair& pair = segment.pair;
    AIPathSegment& other = segment.baseIsStart ? pair.b : pair.a;
    // The handle on the segment's side is the outgoing one of the start anchor but the incoming
    // one of the end anchor. It has to move along with the far anchor or the curve would change
    // its shape.
    AIRealPoint& baseHandle = segment.baseIsStart ? pair.a.out : pair.b.in;
    baseHandle = plane::apply(m, baseHandle);
    other.p = plane::apply(m, other.p);
    other.in = plane::apply(m, other.in);
    other.out = plane::apply(m, other.out);
    // The pair was changed in place, so the caller's segment holds the new geometry even if this
    // write fails.
    return writeSegmentPair(path, pair);
}

plane::Affine aboutBase(const plane::Vec& base, double rotation, double scale)
{
    // The base is moved to the origin first and back last, which keeps it fixed under the rotation
    // and scaling between. With base (10,0), no rotation and scale 2, the point (15,0) goes to
    // (5,0), then (10,0), and ends at (20,0).
    plane::Affine m = plane::translation(-base.x, -base.y);
    m = plane::then(m, plane::rotation(rotation));
    m = plane::then(m, plane::scaling(scale, scale));
    return plane::then(m, plane::translation(base.x, base.y));
}

bool twoAnchorReference(const AIRealPoint& first, const AIRealPoint& second, AbsReference* ref)
{
    // Coinciding points have no direction, and their zero length could not serve as a divisor for
    // a scale.
    if (plane::samePoint(first, second))
        return false;
    ref->base = plane::vec(first);
    const plane::Vec toSecond = plane::vec(second) - ref->base;
    ref->direction = plane::angle(toSecond);
    ref->length = plane::length(toSecond);
    return true;
}

AIErr pressReference(const AIRealPoint* first, const AIToolHitData& hit, AbsReference* ref, BasedSegment* segment,
                     bool* found)
{
    if (first) {
        *found = twoAnchorReference(*first, hit.point, ref);
        // Coinciding anchors are no error: the code is 0 and only *found tells the caller to stop.
        return kNoErr;
    }
    return segmentReference(hit, ref, segment, found);
}

AIErr transformSelection(const plane::Vec& base, double rotation, double scale)
{
    SelectionList selection;
    ai::int32 count = 0, anchors = 0;
    if (AIErr err = get_selection(&selection.list, &count, &anchors, kExamineFirstOnly))
        return err;
    const AIRealPoint centre = plane::point(base);
    for (ai::int32 i = 0; i < count; ++i) {
        // One base serves every object, so the selected art moves as a whole instead of each
        // object turning about its own centre. An error ends the loop with the objects before it
        // already transformed.
        if (AIErr err = transformArt((*selection.list)[i], centre, AIReal(rotation), AIReal(scale), AIReal(scale)))
            return err;
    }
    return kNoErr;
}

AIErr absMouseDown(const AbsTool& tool, AIToolMessage* message)
{
    // Resets the kept press before any return, so a press that hits nothing usable does not leave
    // the drag working from an earlier one.
    initHitData(&g->toolHitData);
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    if (!hit.hit || !hit.object)
        return kNoErr;
    const bool measuring = isPickPress(toolModifiers(message));
    // Measuring only reads the path, so the target check applies to editing presses alone.
    if (!measuring && !checkTargetObject(hit.object))
        return kNoErr;
    bool isPath = false;
    if (AIErr err = isPathArt(hit.object, &isPath))
        return err;
    if (!isPath)
        return kNoErr;
    if (AIErr err = alertFullySelectTextPath(hit.object))
        return err;
    if (hit.part == kSegmentPart) {
        // Kept before the routine runs, so that a following drag can go on from this press.
        keepPress(hit);
        // A measuring press measures at mouse-up, where the release point decides.
        return measuring ? kNoErr : tool.routine(nullptr, hit, false);
    }
    // Nothing is edited yet, because an anchor needs a second one for its reference line.
    if (hit.part == kAnchorPart && (measuring || tool.wholeSelection))
        keepPress(hit);
    return kNoErr;
}

AIErr absMouseDrag(const AbsTool& tool, AIToolMessage* message)
{
    // A copy, so the press stays the same for the whole step; the address of its point is handed
    // to the routine below.
    const AIToolHitData kept = g->toolHitData;
    if (!kept.hit || (kept.part != kSegmentPart && kept.part != kAnchorPart))
        return kNoErr;
    AIToolHitData hit{};
    // Comes before the tests below because it also takes back the previous step. When the cursor
    // has left the art, or Shift+Option is now held, the step ends without a new edit.
    if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &hit))
        return err;
    if (isPickPress(toolModifiers(message)))
        return kNoErr;
    if (!hit.hit || !checkTargetObject(hit.object))
        return kNoErr;
    // The path of a fully selected type-on-a-path object is passed over quietly on the way, as
    // the mouse-down would have refused it, rather than alerting at every step.
    if (alertFullySelectTextPath(hit.object) != kNoErr)
        return kNoErr;
    // The segment under the cursor is edited, which need not be the one pressed; the kept press
    // only says which kind of drag this is.
    if (kept.part == kSegmentPart)
        return hit.part == kSegmentPart ? tool.routine(nullptr, hit, false) : kNoErr;
    if (tool.wholeSelection && hit.part == kAnchorPart && !sameAnchor(kept, hit))
        return tool.routine(&kept.point, hit, false);
    return kNoErr;
}

AIErr absMouseUp(const AbsTool& tool, AIToolMessage* message)
{
    // The modifiers held at release decide, whatever they were at the press.
    if (!isPickPress(toolModifiers(message)))
        return kNoErr;
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    if (!hit.hit || !hit.object)
        return kNoErr;
    bool isPath = false;
    if (AIErr err = isPathArt(hit.object, &isPath))
        return err;
    if (!isPath)
        return kNoErr;
    if (AIErr err = alertFullySelectTextPath(hit.object))
        return err;
    const AIToolHitData& kept = g->toolHitData;
    // Two different anchors are tried first. A release on a segment measures that segment even if
    // the press was on an anchor, and a release on the pressed anchor itself measures nothing.
    if (kept.hit && kept.part == kAnchorPart && hit.part == kAnchorPart && !sameAnchor(kept, hit))
        return tool.routine(&kept.point, hit, true);
    if (hit.part == kSegmentPart)
        return tool.routine(nullptr, hit, true);
    return kNoErr;
}
