// Routing of tool events, the cursor rules and the preview path (see the header).
#include "tools/ToolDispatch.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "core/Registrations.h"
#include "geometry/AnchorEdits.h"
#include "geometry/LayerPaths.h"
#include "geometry/Selection.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolTable.h"

ai::uint8 gDragging_f = 0;

namespace {

#define KV_ROUTE(name) {name##_mDown, name##_mDrag, name##_mUp}
constexpr ToolMouseRoute kNoRoute = {nullptr, nullptr, nullptr};

// By tool index; the gaps between the toolsets route nowhere.
const ToolMouseRoute kRoutes[kToolIndexCount] = {
    KV_ROUTE(editSegment2),
    KV_ROUTE(symmSeg),
    KV_ROUTE(fixDirLine),
    KV_ROUTE(circularSegs),
    KV_ROUTE(horizontalSeg),
    KV_ROUTE(ovalizeSeg1),
    KV_ROUTE(ovalizeSeg2),
    KV_ROUTE(ellipseSeg),
    KV_ROUTE(roughenSegment),
    kNoRoute, // 9
    KV_ROUTE(roundCorner),
    KV_ROUTE(revRoundCorner),
    KV_ROUTE(ovalCorner),
    KV_ROUTE(reOvalCorner),
    KV_ROUTE(bevelCorner),
    KV_ROUTE(rectCorner),
    KV_ROUTE(reduceSegs),
    kNoRoute, // 17
    KV_ROUTE(serialLine),
    KV_ROUTE(serialArc),
    KV_ROUTE(serialCurve),
    {unlockEach_mDown, nullptr, unlockEach_mUp},
    kNoRoute, // 22
    KV_ROUTE(duplicateSeg),
    KV_ROUTE(parallelSeg),
    KV_ROUTE(insertSeg),
    KV_ROUTE(absRotateSeg),
    KV_ROUTE(absResizeSeg),
    KV_ROUTE(insertPath),
    KV_ROUTE(absRotatePaths),
    KV_ROUTE(absResizePaths),
};
#undef KV_ROUTE

// The rows of the cursor switches: anchor cursor, pick cursors, handle cursor, add/delete cursors.
constexpr ToolCursorSwitches kEditSwitches = {AnchorCursor::On, false, true, true};             // 0
constexpr ToolCursorSwitches kSymmetricSwitches = {AnchorCursor::OnUnlessPicking, true, true, true}; // 1
constexpr ToolCursorSwitches kNumericSwitches = {AnchorCursor::OnUnlessPicking, true, true, false};  // 2
constexpr ToolCursorSwitches kAddDeleteSwitches = {AnchorCursor::On, false, false, true};      // 3, 4, 5, 7
constexpr ToolCursorSwitches kAnchorSwitches = {AnchorCursor::On, false, false, false};        // 6, 8, 10-16, 18-21
constexpr ToolCursorSwitches kSegmentPickSwitches = {AnchorCursor::OnUnlessPicking, true, false, false}; // 23-25
constexpr ToolCursorSwitches kPickSwitches = {AnchorCursor::On, true, false, false};           // 26-30

const ToolCursorSwitches* const kCursorSwitches[kToolIndexCount] = {
    &kEditSwitches,      &kSymmetricSwitches, &kNumericSwitches,                    // 0-2
    &kAddDeleteSwitches, &kAddDeleteSwitches, &kAddDeleteSwitches,                  // 3-5
    &kAnchorSwitches,    &kAddDeleteSwitches, &kAnchorSwitches,                     // 6-8
    nullptr,                                                                        // 9
    &kAnchorSwitches,    &kAnchorSwitches,    &kAnchorSwitches,    &kAnchorSwitches, // 10-13
    &kAnchorSwitches,    &kAnchorSwitches,    &kAnchorSwitches,                     // 14-16
    nullptr,                                                                        // 17
    &kAnchorSwitches,    &kAnchorSwitches,    &kAnchorSwitches,    &kAnchorSwitches, // 18-21
    nullptr,                                                                        // 22
    &kSegmentPickSwitches, &kSegmentPickSwitches, &kSegmentPickSwitches,            // 23-25
    &kPickSwitches,      &kPickSwitches,      &kPickSwitches,      &kPickSwitches,  // 26-29
    &kPickSwitches,                                                                 // 30
};
// A handle that is none of ours behaves like Stretch.
constexpr ai::int16 kFallbackCursorTool = 8;

ToolCursorSetter gCursorSetter = nullptr;

// What the pointer is over, as the cursor rules read it.
struct CursorQuery {
    ToolCursorSwitches switches;
    bool picking;
    bool optionAlone;
    bool dragging;
};

ai::int16 pickCursor(bool overAnchor, bool dragging)
{
    if (overAnchor)
        return dragging ? kPickAnchorDragCursorID : kPickAnchorCursorID;
    return dragging ? kPickSegmentDragCursorID : kPickSegmentCursorID;
}

// The cursor over a hit on a path (request 0).
ai::int16 cursorOverPath(const AIToolHitData& hit, const CursorQuery& q)
{
    switch (hit.part) {
    case kOutPart:
    case kInPart:
        if (!q.switches.handleCursor)
            return kPlainCursorID;
        return q.picking ? pickCursor(false, q.dragging) : kSegmentCursorID;
    case kAnchorPart:
        if (q.picking && q.switches.anchor == AnchorCursor::OnUnlessPicking)
            return kPlainCursorID;
        if (q.picking)
            return pickCursor(true, q.dragging);
        if (q.optionAlone && checkTargetObject(hit.object))
            return kDeleteAnchorCursorID;
        return kAnchorCursorID;
    case kSegmentPart:
        if (q.picking)
            return pickCursor(false, q.dragging);
        if (q.optionAlone && checkTargetObject(hit.object))
            return kAddAnchorCursorID;
        return kSegmentCursorID;
    default:
        return kPlainCursorID;
    }
}

// The cursor over a guide (request 3), by part: anchor, out and in handle, segment, inside,
// (never reported), crossing of two guides.
ai::int16 cursorOverGuide(ai::int16 part)
{
    constexpr ai::int16 kGuideCursors[] = {kAnchorCursorID, kPlainCursorID, kPlainCursorID, kSegmentCursorID,
                                           kPlainCursorID,  kPlainCursorID, kAnchorCursorID};
    constexpr ai::int16 kGuideParts = ai::int16(sizeof kGuideCursors / sizeof kGuideCursors[0]);
    return part >= 0 && part < kGuideParts ? kGuideCursors[part] : kPlainCursorID;
}

AIErr chooseCursor(const AIToolMessage* message, ai::int16* id)
{
    const ai::uint16 modifiers = toolModifiers(message);
    CursorQuery q{toolCursorSwitches(toolIndexOfHandle(message->tool)), false, false, gDragging_f != 0};
    q.picking = q.switches.pickCursors && isPickPress(modifiers);
    q.optionAlone = q.switches.addDeleteCursors && isOptionAlone(modifiers);

    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllHitRequest, &hit))
        return err;
    if (hit.hit) {
        ai::int16 type = kUnknownArt;
        if (AIErr err = sAIArt->GetArtType(hit.object, &type))
            return err;
        *id = type == kPathArt ? cursorOverPath(hit, q) : kPlainCursorID;
        return kNoErr;
    }
    if (AIErr err = hitTestAt(message->cursor, kGuidesHitRequest, &hit))
        return err;
    *id = hit.hit ? cursorOverGuide(hit.part) : kPlainCursorID;
    return kNoErr;
}

AIErr setCursor(ai::int16 id)
{
    g->cursorId = id;
#if KV_HOST_GEN == KV_GEN_CS6
    if (gCursorSetter)
        return gCursorSetter(id);
#endif
    return sAIUser->SetCursor(id, g->cursorResourceMgr);
}

// Inside a press the cursor follows the pointer as well as it can: a failure keeps the last one.
void updatePressCursor(AIToolMessage* message, bool dragging)
{
    gDragging_f = dragging ? 1 : 0;
    toolTrackCursor(message);
    gDragging_f = 0;
}

// Disposes of the preview path of the last drag step. A handle whose art is gone already (taken
// back with an undo) is only forgotten.
AIErr discardPreview()
{
    if (!g->previewPath)
        return kNoErr;
    if (!sAIArt->ValidArt(g->previewPath, true)) {
        g->previewPath = nullptr;
        return kNoErr;
    }
    return disposePath(&g->previewPath);
}

const ToolMouseRoute* routeOf(const AIToolMessage* message)
{
    return toolMouseRoute(toolIndexOfHandle(message->tool));
}

} // namespace

const ToolMouseRoute* toolMouseRoute(ai::int16 toolIndex)
{
    if (!isToolIndex(toolIndex))
        return nullptr;
    return &kRoutes[toolIndex];
}

const ToolCursorSwitches& toolCursorSwitches(ai::int16 toolIndex)
{
    return *kCursorSwitches[isToolIndex(toolIndex) ? toolIndex : kFallbackCursorTool];
}

void setToolCursorSetter(ToolCursorSetter setter)
{
    gCursorSetter = setter;
}

AIErr toolTrackCursor(AIToolMessage* message)
{
    ai::int16 id = kPlainCursorID;
    if (AIErr err = chooseCursor(message, &id))
        return err;
    return setCursor(id);
}

AIErr toolMouseDown(AIToolMessage* message)
{
    const ToolMouseRoute* route = routeOf(message);
    if (!route)
        return kNoErr;
    // A press starts without a preview and without the last press's hit.
    g->previewPath = nullptr;
    initHitData(&g->toolHitData);
    if (AIErr err = route->down(message))
        return err;
    // The mouse-down changed art outside the host's own redraw cycle.
    sAIDocument->RedrawDocument();
    updatePressCursor(message, true);
    return kNoErr;
}

AIErr toolMouseDrag(AIToolMessage* message)
{
    const ToolMouseRoute* route = routeOf(message);
    if (!route)
        return kNoErr;
    if (AIErr err = discardPreview())
        return err;
    updatePressCursor(message, true);
    return route->drag ? route->drag(message) : kNoErr;
}

AIErr toolMouseUp(AIToolMessage* message)
{
    const ToolMouseRoute* route = routeOf(message);
    if (!route)
        return kNoErr;
    // The press must end whatever happens to the preview: the tool's mouse-up runs regardless,
    // and its failure is the one answered first.
    const AIErr previewErr = discardPreview();
    updatePressCursor(message, false);
    const AIErr err = route->up(message);
    updatePressCursor(message, false);
    return err ? err : previewErr;
}

ai::int16 toolSelect(AIToolMessage* message)
{
    g->pathInProgress = nullptr;
    g->pathInProgressState = 0;
    return toolIndexOfHandle(message->tool);
}

AIErr toolDeselect(AIToolMessage*)
{
    return kNoErr;
}

AIErr notifyForSendDataToUI()
{
    return sAINotifier->Notify(kKelvaraInternalNotifier, const_cast<char*>(kToolSendData));
}
