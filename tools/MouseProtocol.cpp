// The shared mouse protocol through the hit-test, art, path and undo suites (see the header).
#include "tools/MouseProtocol.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/Selection.h"

namespace {

// Stores the hit of a press in the globals block and reads it back for the steps that follow.
// mouseDownPrologue fills toolHitData only once its checks pass; segmentToolDragIdle,
// reselectKeptAnchor and segmentToolMouseUp test that kept hit before acting, so the prologue has
// to run first in a press. restartDragStep rolls the document back before a step rebuilds its
// edit. SegsBuffer is independent of this state: it copies a path's segments out, and writes a
// chosen number of them back.
constexpr ai::int16 kLastSegmentTool = 8;

// Numeric Edit keeps no mouse-down edit; tools 3-6 select only after anchor and segment presses.
constexpr ai::int16 kNumericEditTool = 2;
constexpr ai::int16 kFirstAnchorOrSegmentTool = 3;
constexpr ai::int16 kLastAnchorOrSegmentTool = 6;

// Relies on the part codes being ordered, with the handle parts lying between kAnchorPart and
// kSegmentPart.
bool keptPartIsEditable(const AIToolHitData& hit)
{
    return hit.hit && hit.part >= kAnchorPart && hit.part <= kSegmentPart;
}

} // namespace

ai::uint16 toolModifiers(const AIToolMessage* message)
{
    return message->event ? message->event->modifiers : 0;
}

bool isPickPress(ai::uint16 modifiers)
{
    constexpr ai::uint16 kPick = aiEventModifiers_Shift | aiEventModifiers_Option;
    // Comparing with the whole mask demands both bits; a plain nonzero test would accept Shift
    // alone. Other modifiers held as well do not matter.
    return (modifiers & kPick) == kPick;
}

bool isOptionAlone(ai::uint16 modifiers)
{
    return (modifiers & aiEventModifiers_Option) && !(modifiers & aiEventModifiers_Shift);
}

bool isShiftAlone(ai::uint16 modifiers)
{
    return (modifiers & aiEventModifiers_Shift) && !(modifiers & aiEventModifiers_Option);
}

bool isCommandHeld(ai::uint16 modifiers)
{
    return (modifiers & aiEventModifiers_Command) != 0;
}

bool isSegmentTool(ai::int16 toolIndex)
{
    return toolIndex >= 0 && toolIndex <= kLastSegmentTool;
}

bool editsAtMouseDown(ai::int16 toolIndex)
{
    switch (toolIndex) {
    case 0: // Segment Edit
    case 1: // Symmetric Edit
    case 3: // Arc Edit
    case 4: // Horizontal Straightener
    case 5: // Convert-to-Arc
    case 7: // Semi Ovalization
        return true;
    default:
        return false;
    }
}

AIErr hitTestAt(const AIRealPoint& point, ai::int32 request, AIToolHitData* hit)
{
    AIHitRef ref = nullptr;
    if (AIErr err = sAIHitTest->HitTest(nullptr, &point, request, &ref))
        return err;
    return sAIHitTest->GetHitData(ref, hit);
}

AIErr mouseDownPrologue(ai::int16 toolIndex, const AIToolMessage* message, bool* pressed)
{
    *pressed = false;
    const bool segmentTool = isSegmentTool(toolIndex);
    if (segmentTool) {
        // Cleared before the hit test, so a press that misses or fails cannot inherit the flags of
        // the press before it.
        g->textPathPartial_f = 0;
        if (editsAtMouseDown(toolIndex))
            g->mDownEdited_f = 0;
    }
    initHitData(&g->toolHitData);

    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    if (!hit.hit || !checkTargetObject(hit.object))
        return kNoErr;
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(hit.object, &type))
        return err;
    if (type != kPathArt)
        return kNoErr;
    if (segmentTool) {
        AIBoolean switched = false;
        if (AIErr err = switchPatrialSelectTextPath(hit.object, &switched))
            return err;
        g->textPathPartial_f = switched ? 1 : 0;
        if (hit.part > kSegmentPart)
            return kNoErr;
    } else if (AIErr err = alertFullySelectTextPath(hit.object)) {
        return err;
    }
    // Reached only after the checks above, so an early return leaves toolHitData reset and the
    // later steps find no hit. Both points start equal, which makes the drag distance zero until
    // the first step.
    g->toolHitData = hit;
    g->downPoint = hit.point;
    g->curPoint = hit.point;
    *pressed = true;
    return kNoErr;
}

AIErr restartDragStep(const AIToolMessage* message, ai::int32 request, AIToolHitData* hit)
{
    // The undo comes first because the hit test must see the art as mouse-down left it, not as the
    // previous step reshaped it.
    if (AIErr err = sAIUndo->UndoChanges())
        return err;
    if (AIErr err = hitTestAt(message->cursor, request, hit))
        return err;
    g->curPoint = hit->point;
    return kNoErr;
}

bool segmentToolDragIdle()
{
    return g->mDownEdited_f || !keptPartIsEditable(g->toolHitData);
}

AIErr reselectKeptAnchor()
{
    // The flag alone is not enough: the prologue can set it and then return on a part above a
    // segment, with no hit kept.
    if (!g->textPathPartial_f || !g->toolHitData.hit)
        return kNoErr;
    return sAIPath->SetPathSegmentSelected(g->toolHitData.object, g->toolHitData.segment, kSegmentPointSelected);
}

AIErr segmentToolMouseUp(ai::int16 toolIndex, ai::int16 state)
{
    // Cleared ahead of the returns below, so the flag also goes when the press kept nothing.
    if (toolIndex != kNumericEditTool)
        g->mDownEdited_f = 0;
    const AIToolHitData& kept = g->toolHitData;
    if (!keptPartIsEditable(kept))
        return kNoErr;
    // For example, a kept handle passes the test above; tool 5 then stops here, while tool 1 goes
    // on to set the selection.
    const bool anchorOrSegmentOnly = toolIndex >= kFirstAnchorOrSegmentTool && toolIndex <= kLastAnchorOrSegmentTool;
    if (anchorOrSegmentOnly && kept.part != kAnchorPart && kept.part != kSegmentPart)
        return kNoErr;
    return selectPathControlPoints(&kept, state);
}

AIErr SegsBuffer::read(AIArtHandle path, ai::int32 extra)
{
    // Emptied before anything can fail. The count and room are set again only at the end, so a
    // failed read reports 0 for both.
    fCount = 0;
    fRoom = 0;
    fBlock.reset();
    if (extra < 0 || extra > kMaxPathSegments)
        return kBadParameterErr;
    ai::int16 n = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &n))
        return err;
    const ai::int32 room = ai::int32(n) + extra;
    if (AIErr err = fBlock.allocate(std::size_t(room), kSegsBufferName))
        return err;
    if (n > 0) {
        if (AIErr err = sAIPath->GetPathSegments(path, 0, n, fBlock.get())) {
            fBlock.reset();
            return err;
        }
    }
    fCount = n;
    fRoom = room;
    return kNoErr;
}

AIErr SegsBuffer::write(AIArtHandle path, ai::int32 count) const
{
    // Checked against the room, not the count read, so that added anchors can be written. A path
    // of 4 read with extra 2 has room 6: counts up to 6 pass, but the caller must fill entries 4
    // and 5 first.
    if (count < 0 || count > fRoom)
        return kBadParameterErr;
    // Refused here, before a 16-bit count could cut it short.
    if (count > kMaxPathSegments)
        return kTooManySegmentsErr;
    ai::int16 current = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &current))
        return err;
    // The path is brought to its new length before the segments are set, so the last call covers
    // exactly the whole path, whether it grew or shrank.
    if (current != count) {
        if (AIErr err = sAIPath->SetPathSegmentCount(path, ai::int16(count)))
            return err;
    }
    if (count == 0)
        return kNoErr;
    return sAIPath->SetPathSegments(path, 0, ai::int16(count), fBlock.get());
}
