// Multi-Curve's step routine and mouse functions (see the header).
#include "tools/SerialCurve.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/LayerPaths.h"
#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"
#include "tools/MouseProtocol.h"
#include "tools/SerialPath.h"
#include "tools/ToolModules.h"

namespace {

using plane::Vec;

// Shapes a path one Bezier segment at a time, placing the segment's two handles by a pull point. A
// press appends an anchor at curPoint with the press point as the pull, or takes up an end of
// another path; a drag takes that step back and builds it again with the cursor as the pull; the
// release may close the path. These functions share curPoint, downPoint, toolHitData, the path in
// progress and its phase through g, so the drag and the release depend on what the press left
// there.
constexpr SerialResume kCurveResume{1, true};
// The auxiliary line: the last anchor, its out-handle, the new in-handle, the new anchor.
constexpr ai::int16 kAuxLinePoints = 4;

Vec unitOf(double radians) { return {std::cos(radians), std::sin(radians)}; }

} // namespace

AIErr makeCurveNextAncher(AIArtHandle path, const AIRealPoint& pull, bool tangent)
{
    if (!path)
        return kNoErr;
    if (AIErr err = requireSelected(path))
        return err;
    ai::int16 n = 0;
    if (AIErr err = anchorCount(path, &n))
        return err;
    if (n < 1)
        return kNoErr;
    AIPathSegment last{};
    if (AIErr err = readAnchor(path, ai::int16(n - 1), &last))
        return err;
    const Vec a = plane::vec(g->curPoint), l = plane::vec(last.p), m = plane::vec(pull);
    const double d = plane::length(a - l);
    const double theta = plane::angle(a - l);

    AIRealPoint newIn{};
    bool joined = false;
    // The out-handle goes where the line through the last anchor along its incoming direction
    // meets the line through the pull point parallel to the chord. With the last anchor at (0,0),
    // an incoming direction of 45 degrees, the new anchor at (80,0) and the pull at (20,30), x is
    // (30,30) and the new in-handle lies half a chord further, at (70,30).
    if (tangent && n > 1) {
        // An in-handle lying on its anchor gives no direction, so the previous anchor's out-handle
        // is used instead.
        const bool ownIn = !plane::samePoint(last.in, last.p);
        AIRealPoint reference = last.in;
        if (!ownIn) {
            AIPathSegment prev{};
            if (AIErr err = readAnchor(path, ai::int16(n - 2), &prev))
                return err;
            reference = prev.out;
        }
        last.corner = !ownIn;
        const double psi = plane::angle(l - plane::vec(reference));
        AIRealPoint x{};
        if (lineIntersect(last.p, plane::point(l + unitOf(psi) * kSerialCurveLineReach), pull,
                          plane::point(m + unitOf(theta) * kSerialCurveLineReach), x)) {
            last.out = x;
            newIn = plane::point(plane::vec(x) + unitOf(theta) * (d / 2));
            if (ownIn)
                smoothSegCorner(&last, false);
            joined = true;
        }
    }
    // Reached without the tangent option, on a path of one anchor, or when the two lines give no
    // intersection. The handles sit a quarter chord to either side of the pull point: from (0,0)
    // to (80,0) with the pull at (40,30) they are (20,30) and (60,30).
    if (!joined) {
        const Vec h = unitOf(theta) * (d / 4);
        last.out = plane::point(m - h);
        newIn = plane::point(m + h);
        last.corner = true;
    }

    AIPathSegment segs[2] = {last, cornerAnchor(g->curPoint)};
    segs[1].in = newIn;
    // The last anchor is rewritten along with the new one because its out-handle shapes the new
    // segment; its in-handle keeps the value read above unless smoothSegCorner changes it.
    if (AIErr err = sAIPath->SetPathSegments(path, ai::int16(n - 1), 2, segs))
        return err;
    if (AIErr err = sAIPath->SetPathSegmentCount(path, ai::int16(n + 1)))
        return err;
    if (!g->serialCurveParams.showAuxLine_f)
        return kNoErr;
    const AIRealPoint polygon[kAuxLinePoints] = {segs[0].p, segs[0].out, segs[1].in, segs[1].p};
    return makePreviewPath(&g->previewPath, polygon, kAuxLinePoints);
}

AIErr serialCurve_mDown(AIToolMessage* message)
{
    SerialPress press;
    if (AIErr err = serialPressStart(message, kCurveResume, &press))
        return err;
    const bool tangent = (toolModifiers(message) & aiEventModifiers_Shift) != 0;
    switch (press.kind) {
    case SerialPressKind::Ignored:
        return kNoErr;
    case SerialPressKind::Resumed: {
        // The pressed end becomes the path's last anchor at once; the next click extends it.
        ai::int16 n = 0;
        if (AIErr err = anchorCount(g->pathInProgress, &n))
            return err;
        // Steps append after the last index, so a pressed first anchor is brought there by turning
        // A, B, C into C, B, A.
        if (g->toolHitData.segment == 0 && n >= 2)
            return sAIPath->ReversePathSegments(g->pathInProgress);
        return kNoErr;
    }
    case SerialPressKind::Continue:
        g->curPoint = press.point;
        g->downPoint = press.point;
        if (AIErr err = makeCurveNextAncher(g->pathInProgress, press.point, tangent))
            return err;
        // Phase 2 is what lets the drag reshape the segment; a path with only its first anchor
        // stays at 1.
        if (g->pathInProgressState == 1)
            g->pathInProgressState = 2;
        return kNoErr;
    case SerialPressKind::Start:
        return startSerialPath(press.point);
    }
    return kNoErr;
}

AIErr serialCurve_mDrag(AIToolMessage* message)
{
    if (plane::samePoint(message->cursor, g->curPoint))
        return kNoErr;
    // serialPressStart clears toolHitData and fills it only for a resumed end, so a hit here means
    // that the press added no anchor to reshape.
    const bool resumed = g->toolHitData.hit && g->toolHitData.part == kAnchorPart;
    if (resumed || g->pathInProgressState < 2)
        return kNoErr;
    // The undo's own answer is not looked at: with nothing to take back it does nothing.
    sAIUndo->UndoChanges();
    const ai::uint16 modifiers = toolModifiers(message);
    if (modifiers & aiEventModifiers_Option) {
        // The new anchor follows the mouse.
        g->curPoint = plane::point(plane::vec(g->curPoint) + plane::vec(message->cursor) - plane::vec(g->downPoint));
    }
    // Updated with or without Option, so that the shift above covers only the movement since the
    // last event and the anchor does not jump when Option goes down in the middle of a drag.
    g->downPoint = message->cursor;
    const AIErr err =
        makeCurveNextAncher(g->pathInProgress, message->cursor, (modifiers & aiEventModifiers_Shift) != 0);
    if (err)
        g->pathInProgressState = 0; // the next click starts a new path
    return err;
}

AIErr serialCurveMouseUp(AIToolMessage*, bool* closed)
{
    return finishSerialPress(kSerialCurveCloseMinCount, true, closed);
}

AIErr serialCurve_mUp(AIToolMessage* message)
{
    bool closed = false;
    return serialCurveMouseUp(message, &closed);
}
