// The transfer tools' segment access, source pick and mouse functions (see the header).
#include "tools/DuplicateSegSource.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/Selection.h"
#include "tools/MouseProtocol.h"

namespace {

// pathInProgressState as these tools read it.
constexpr ai::int64 kNoSource = 0;
constexpr ai::int64 kSourceKept = 1;

// The dispatcher starts every press with toolHitData reset, as the other tools need; the pick is
// kept here as well and put back at the mouse-down while the source flag says there is one.
AIToolHitData gPickedSource{};

AIErr pathTypeOf(AIArtHandle art, bool* isPath)
{
    ai::int16 type = kUnknownArt;
    *isPath = false;
    if (AIErr err = sAIArt->GetArtType(art, &type))
        return err;
    *isPath = type == kPathArt;
    return kNoErr;
}

// The pick: a segment (or, where the tool allows, an anchor) of any path becomes the source. Hits
// on other art are ignored; the path of a fully selected type-on-a-path object is refused.
AIErr pickSource(const AIToolHitData& hit, bool allowAnchor)
{
    bool isPath = false;
    if (AIErr err = pathTypeOf(hit.object, &isPath))
        return err;
    if (!isPath)
        return kNoErr;
    if (AIErr err = alertFullySelectTextPath(hit.object))
        return err;
    if (hit.part != kSegmentPart && !(allowAnchor && hit.part == kAnchorPart))
        return kNoErr;
    g->toolHitData = hit;
    g->pathInProgressState = kSourceKept;
    gPickedSource = hit;
    return kNoErr;
}

AIErr transferOnto(const TransferTool& tool, const AIToolHitData& target, bool shift)
{
    if (!transferSourceValid()) {
        g->pathInProgressState = kNoSource;
        return kNoErr;
    }
    return tool.transfer(g->toolHitData, target, shift);
}

bool shiftHeld(ai::uint16 modifiers)
{
    return (modifiers & aiEventModifiers_Shift) != 0;
}

} // namespace

bool segmentAnchors(ai::int16 count, bool closed, ai::int16 index, ai::int16* start, ai::int16* end)
{
    if (count < 2 || index < 0 || index >= count)
        return false;
    if (index == 0) {
        if (!closed)
            return false;
        *start = ai::int16(count - 1);
        *end = 0;
        return true;
    }
    *start = ai::int16(index - 1);
    *end = index;
    return true;
}

AIErr readSegmentPair(AIArtHandle path, ai::int16 index, SegmentPair* pair, bool* found)
{
    *found = false;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &pair->count))
        return err;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    pair->closed = closed != 0;
    if (!segmentAnchors(pair->count, pair->closed, index, &pair->start, &pair->end))
        return kNoErr;
    if (AIErr err = sAIPath->GetPathSegments(path, pair->start, 1, &pair->a))
        return err;
    if (AIErr err = sAIPath->GetPathSegments(path, pair->end, 1, &pair->b))
        return err;
    *found = true;
    return kNoErr;
}

AIErr writeSegmentPair(AIArtHandle path, SegmentPair& pair)
{
    pair.a.corner = true;
    pair.b.corner = true;
    if (AIErr err = sAIPath->SetPathSegments(path, pair.start, 1, &pair.a))
        return err;
    return sAIPath->SetPathSegments(path, pair.end, 1, &pair.b);
}

bool transferSourceValid()
{
    const AIToolHitData& source = g->toolHitData;
    if (g->pathInProgressState == kNoSource || !source.hit || !source.object)
        return false;
    if (!sAIArt->ValidArt(source.object, true))
        return false;
    bool isPath = false;
    return pathTypeOf(source.object, &isPath) == kNoErr && isPath;
}

AIErr transferMouseDown(const TransferTool& tool, AIToolMessage* message)
{
    if (g->pathInProgressState == kNoSource)
        initHitData(&g->toolHitData);
    else
        g->toolHitData = gPickedSource;
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    if (!hit.hit || !hit.object)
        return kNoErr;
    const ai::uint16 modifiers = toolModifiers(message);
    if (isPickPress(modifiers))
        return pickSource(hit, tool.pickAnchorAtDown);
    if (!checkTargetObject(hit.object))
        return kNoErr;
    bool isPath = false;
    if (AIErr err = pathTypeOf(hit.object, &isPath))
        return err;
    if (!isPath)
        return kNoErr;
    if (AIErr err = alertFullySelectTextPath(hit.object))
        return err;
    g->downPoint = hit.point;
    g->curPoint = hit.point;
    if (hit.part != kSegmentPart)
        return kNoErr;
    return transferOnto(tool, hit, shiftHeld(modifiers));
}

AIErr transferMouseDrag(const TransferTool& tool, AIToolMessage* message)
{
    AIToolHitData hit{};
    if (AIErr err = restartDragStep(message, kAllNoGuidesHitRequest, &hit))
        return err;
    const ai::uint16 modifiers = toolModifiers(message);
    if (isPickPress(modifiers))
        return kNoErr;
    if (!hit.hit || hit.part != kSegmentPart || !checkTargetObject(hit.object))
        return kNoErr;
    // The drag may wander onto the path of a fully selected type-on-a-path object: that path is
    // passed over quietly, as the mouse-down would have refused it, rather than alerting at
    // every step.
    if (alertFullySelectTextPath(hit.object) != kNoErr)
        return kNoErr;
    return transferOnto(tool, hit, shiftHeld(modifiers));
}

AIErr transferMouseUp(const TransferTool&, AIToolMessage* message)
{
    if (!isPickPress(toolModifiers(message)))
        return kNoErr;
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    if (!hit.hit || !hit.object || hit.part != kSegmentPart)
        return kNoErr;
    // The release position wins: a segment under it replaces what the mouse-down picked.
    return pickSource(hit, false);
}
