// Multi-Line's step routine and mouse functions (see the header).
#include "tools/SerialLine.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/PlaneMath.h"
#include "tools/MouseProtocol.h"
#include "tools/SerialPath.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"

#include <cmath>

namespace {

// Builds a polyline by computing one step from a base anchor and writing the base and the new
// anchor together. A press starts a path, takes up an existing end or adds a step; a drag undoes
// the last step and computes it again from the cursor; the release may close the path and
// refreshes the panel. makeLineNextAncher does the geometry for both press and drag and leaves the
// step's length and direction in the record. The phase in g tells the drag whether there is a step
// to move.
constexpr SerialResume kLineResume{1, false};

bool shiftHeld(ai::uint16 modifiers) { return (modifiers & aiEventModifiers_Shift) != 0; }

} // namespace

AIErr makeLineNextAncher(AIArtHandle path, const AIRealPoint& point, bool replaceLast, bool unconstrained)
{
    if (!path)
        return kNoErr;
    if (AIErr err = requireSelected(path))
        return err;
    ai::int16 n = 0;
    if (AIErr err = anchorCount(path, &n))
        return err;
    // An empty path has no anchor to step from.
    if (n < 1)
        return kNoErr;
    // With four anchors, appending measures from index 3 and replacing from index 2. A lone anchor
    // is its own base, so replacing it shifts it from where it stands.
    const ai::int16 baseIndex = replaceLast && n > 1 ? ai::int16(n - 2) : ai::int16(n - 1);
    AIPathSegment base{};
    if (AIErr err = readAnchor(path, baseIndex, &base))
        return err;

    SerialLineParams& params = g->serialLineParams;
    plane::Vec v = plane::vec(point) - plane::vec(base.p);
    double a = plane::angle(v);
    double d = plane::length(v);
    if (!unconstrained) {
        bool constrained = false;
        // With a snap length of 25, a distance of 60 becomes 50, and 10 becomes 25 rather than 0.
        // A snap length below the minimum step leaves the distance free.
        if (params.opeLength == kSerialLineSnapped && params.snapLength >= kMinLengthSnapStep) {
            d = snapToStep(d, params.snapLength);
            constrained = true;
        } else if (params.opeLength == kSerialLineFixed) {
            d = params.fixedLength;
            constrained = true;
        }
        if (params.snapAngle_f && std::fabs(params.snapAngle) >= kMinAngleSnapStep) {
            a = roundToStep(a, params.snapAngle);
            constrained = true;
        }
        // Without a constraint the plain difference is kept, so the anchor lands on the given
        // point with no detour through length and angle.
        if (constrained)
            v = plane::polar({0, 0}, d, a);
    }
    const AIRealPoint next = plane::point(plane::vec(base.p) + v);
    // The readout takes the constrained values, and it is stored before the path is written, so it
    // changes even if the host then refuses the write.
    params.curLength = d;
    params.curAngle = a;

    if (replaceLast && n == 1) {
        const AIPathSegment moved = cornerAnchor(next);
        return sAIPath->SetPathSegments(path, 0, 1, &moved);
    }

    // The index the new anchor gets. With four anchors, appending writes indexes 3 and 4 and sets
    // the count to 5; replacing writes 2 and 3 and keeps the count at 4.
    const ai::int16 m = replaceLast ? ai::int16(n - 1) : n;
    AIPathSegment segs[2] = {base, cornerAnchor(next)};
    // Pulling the base's out-handle onto the anchor makes the new segment straight. Its in-handle
    // is left alone, so a curve that ends in this anchor keeps its shape.
    segs[0].out = segs[0].p;
    segs[0].corner = true;
    if (AIErr err = sAIPath->SetPathSegments(path, ai::int16(m - 1), 2, segs))
        return err;
    return sAIPath->SetPathSegmentCount(path, ai::int16(m + 1));
}

AIErr serialLine_mDown(AIToolMessage* message)
{
    SerialPress press;
    if (AIErr err = serialPressStart(message, kLineResume, &press))
        return err;
    const ai::uint16 modifiers = toolModifiers(message);
    switch (press.kind) {
    case SerialPressKind::Ignored:
        return kNoErr;
    // Pressing an end adds nothing by itself; the first step comes with the drag.
    case SerialPressKind::Resumed:
        g->annotation_f = 1;
        return kNoErr;
    case SerialPressKind::Continue:
        g->curPoint = press.point;
        if (AIErr err = makeLineNextAncher(g->pathInProgress, g->curPoint, shiftHeld(modifiers),
                                           isCommandHeld(modifiers)))
            return err;
        g->pathInProgressState += 1;
        break;
    case SerialPressKind::Start:
        // A first anchor has no step, so the readout of the previous path is cleared.
        g->serialLineParams.curLength = 0;
        g->serialLineParams.curAngle = 0;
        if (AIErr err = startSerialPath(press.point))
            return err;
        break;
    }
    g->annotation_f = 1;
    return kNoErr;
}

AIErr serialLine_mDrag(AIToolMessage* message)
{
    const ai::uint16 modifiers = toolModifiers(message);
    const SerialLineParams& params = g->serialLineParams;
    const bool command = isCommandHeld(modifiers);
    // An anchor under the cursor attracts only when the step can reach it exactly; a snapped or
    // fixed step would be moved off it again.
    const bool attraction = command || (params.opeLength == kSerialLineFree && !params.snapAngle_f);
    if (plane::samePoint(message->cursor, g->curPoint))
        return kNoErr;

    const bool resumed = g->toolHitData.hit && g->toolHitData.part == kAnchorPart;
    if (!resumed && g->pathInProgressState < 2)
        return kNoErr; // a new path's first anchor is not dragged
    // The undo's own answer is not looked at: with nothing to take back it does nothing.
    sAIUndo->UndoChanges();
    AIRealPoint point{};
    if (AIErr err = attractedPoint(message, attraction, &point))
        return err;
    // The undo above is expected to take back the reversal made by the previous drag event too, so
    // the end is prepared again for each one. With Shift the pressed anchor itself moves instead
    // of gaining a neighbour.
    if (resumed) {
        bool ready = false;
        if (AIErr err = prepareResumedEnd(&ready))
            return err;
        if (!ready)
            return kNoErr;
        return makeLineNextAncher(g->pathInProgress, point, shiftHeld(modifiers), command);
    }
    const AIErr err = makeLineNextAncher(g->pathInProgress, point, shiftHeld(modifiers), command);
    if (err)
        g->pathInProgressState = 0; // the next click starts a new path
    return err;
}

AIErr serialLineMouseUp(AIToolMessage*, bool* closed)
{
    if (AIErr err = finishSerialPress(kSerialLineCloseMinCount, true, closed))
        return err;
    // The panel shows the readout of the last step.
    notifyForSendDataToUI();
    return kNoErr;
}

AIErr serialLine_mUp(AIToolMessage* message)
{
    bool closed = false;
    return serialLineMouseUp(message, &closed);
}
