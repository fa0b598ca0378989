// The drawing tools' shared press, snapping, attraction and closing (see the header).
#include "tools/SerialPath.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "geometry/LayerPaths.h"
#include "geometry/PathInProgress.h"
#include "geometry/PlaneMath.h"
#include "geometry/Selection.h"
#include "tools/MouseProtocol.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An end anchor of a selected open path.
AIErr isEndAnchorOfOpenPath(const AIToolHitData& hit, bool* end)
{
    *end = false;
    if (hit.part != kAnchorPart)
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(hit.object, &closed))
        return err;
    if (closed)
        return kNoErr;
    // The count is needed to recognise the last anchor: in a path of five, only indexes 0 and 4
    // pass.
    ai::int16 n = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(hit.object, &n))
        return err;
    *end = n > 0 && (hit.segment == 0 || hit.segment == n - 1);
    return kNoErr;
}

} // namespace

AIErr readAnchor(AIArtHandle path, ai::int16 index, AIPathSegment* segment)
{
    return sAIPath->GetPathSegments(path, index, 1, segment);
}

AIPathSegment cornerAnchor(const AIRealPoint& p)
{
    AIPathSegment s{};
    s.p = p;
    s.in = p;
    s.out = p;
    s.corner = true;
    return s;
}

AIErr anchorCount(AIArtHandle path, ai::int16* count)
{
    *count = 0;
    return sAIPath->GetPathSegmentCount(path, count);
}

// The step routines ask this before they write, so a path the user has deselected is not extended.
AIErr requireSelected(AIArtHandle path)
{
    return checkTargetObject(path) ? kNoErr : kPathNotSelectedErr;
}

AIErr serialPressStart(const AIToolMessage* message, const SerialResume& resume, SerialPress* press)
{
    *press = SerialPress{};
    g->startDirArc_f = 0;
    // Cleared on each press, because the drag functions read a hit left here as the sign of a
    // resumed end.
    initHitData(&g->toolHitData);
    press->point = message->cursor;

    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoGuidesHitRequest, &hit))
        return err;
    if (hit.hit) {
        press->point = hit.point;
        // Unselected art only lends its hit point; it is neither ignored nor resumed, and the
        // press goes on to the phase check below.
        if (checkTargetObject(hit.object)) {
            ai::int16 type = kUnknownArt;
            if (AIErr err = sAIArt->GetArtType(hit.object, &type))
                return err;
            if (type != kPathArt)
                return kNoErr; // Ignored
            if (AIErr err = alertFullySelectTextPath(hit.object))
                return err;
            bool end = false;
            if (AIErr err = isEndAnchorOfOpenPath(hit, &end))
                return err;
            // For a tool that excludes its own path, pressing that path's first anchor falls
            // through to Continue at the hit point. The new anchor then lands on the first one,
            // and the mouse-up can close the path.
            const bool allowed = !resume.notPathInProgress || hit.object != g->pathInProgress;
            if (end && allowed) {
                g->toolHitData = hit;
                g->curPoint = hit.point;
                g->downPoint = hit.point;
                g->pathInProgress = hit.object;
                g->pathInProgressState = resume.phase;
                press->kind = SerialPressKind::Resumed;
                return kNoErr;
            }
        }
    }

    // A phase without a path would lead to Continue with nothing to extend.
    if (!g->pathInProgress)
        g->pathInProgressState = 0;
    checkEdittingState(&g->pathInProgress, &g->pathInProgressState);
    press->kind = g->pathInProgressState != 0 ? SerialPressKind::Continue : SerialPressKind::Start;
    return kNoErr;
}

AIErr startSerialPath(const AIRealPoint& point)
{
    if (AIErr err = deselectArt())
        return err;
    // The old path is dropped before the new one is made, so a failure in between cannot leave
    // later steps writing to it.
    g->pathInProgress = nullptr;
    g->pathInProgressState = 0;
    g->curPoint = point;
    g->downPoint = point;
    if (AIErr err = newPathOnCurrentLayer(&g->pathInProgress))
        return err;
    const AIPathSegment first = cornerAnchor(point);
    if (AIErr err = sAIPath->SetPathSegments(g->pathInProgress, 0, 1, &first))
        return err;
    if (AIErr err = sAIPath->SetPathSegmentCount(g->pathInProgress, 1))
        return err;
    if (AIErr err = sAIArt->SetArtUserAttr(g->pathInProgress, kArtSelected, kArtSelected))
        return err;
    // Raised from 0 to 1 only after the host calls above succeeded; a failure leaves the phase at
    // 0.
    g->pathInProgressState += 1;
    return kNoErr;
}

double roundToStep(double value, double step)
{
    // With a step of 15, 37.5 gives the quotient 2.5, which rounds to 3 and yields 45; -37.5
    // yields -45. A step of 0 with a value of 0 gives a quotient that is no number, and this has
    // to be caught before the clamp, whose comparisons would let it through.
    double k = std::round(value / step);
    if (!(k == k)) // a quotient that is no number takes no step
        k = 0;
    k = std::clamp(k, double(std::numeric_limits<ai::int16>::min()), double(std::numeric_limits<ai::int16>::max()));
    return k * step;
}

// With a step of 10, 26 becomes 30, while 4 would round to 0 and becomes 10.
double snapToStep(double value, double step)
{
    const double snapped = roundToStep(value, step);
    return snapped == 0 ? step : snapped;
}

double angleInFullTurn(double radians)
{
    if (std::fabs(radians) < kAngleZeroTolerance)
        return 0;
    // fmod keeps the sign of its input, so -0.5 stays -0.5 and one turn is added, giving about
    // 5.783.
    double a = std::fmod(radians, plane::kTwoPi);
    if (a < 0)
        a += plane::kTwoPi;
    // Adding a full turn to a tiny negative remainder can round to exactly 2π, which lies outside
    // the range.
    return a >= plane::kTwoPi ? 0 : a;
}

AIErr attractedPoint(const AIToolMessage* message, bool attraction, AIRealPoint* point)
{
    *point = message->cursor;
    if (!attraction)
        return kNoErr;
    AIToolHitData hit{};
    if (AIErr err = hitTestAt(message->cursor, kAllNoFillHitRequest, &hit))
        return err;
    // Hits on other parts, such as a segment between anchors, leave the point at the cursor.
    if (hit.hit && hit.part == kAnchorPart)
        *point = hit.point;
    return kNoErr;
}

AIErr prepareResumedEnd(bool* ready)
{
    *ready = false;
    AIArtHandle path = g->pathInProgress;
    if (!path || !sAIArt->ValidArt(path, true))
        return kNoErr;
    AIBoolean closed = false;
    if (AIErr err = sAIPath->GetPathClosed(path, &closed))
        return err;
    if (closed)
        return kNoErr;
    ai::int16 n = 0;
    if (AIErr err = anchorCount(path, &n))
        return err;
    const ai::int16 pressed = g->toolHitData.segment;
    // The index dates from the press, so it is compared with the present count: pressed index 2 is
    // still the end of three anchors but not of four.
    if (pressed != 0) {
        *ready = n - 1 == pressed;
        return kNoErr;
    }
    // The stored index stays 0 after the reversal, so a second call without an undo in between
    // would turn the path back again.
    if (n >= 2) {
        if (AIErr err = sAIPath->ReversePathSegments(path))
            return err;
    }
    *ready = true;
    return kNoErr;
}

AIErr finishSerialPress(ai::int16 minCount, bool align, bool* closed)
{
    *closed = false;
    AIArtHandle path = g->pathInProgress;
    // A path in progress that an undo took away (or the user deleted) has nothing to close.
    if (!path || !sAIArt->ValidArt(path, true))
        return kNoErr;
    *closed = closePathIfJoin(path, minCount, align);
    // The path is selected again after closing because requireSelected would otherwise refuse the
    // next step on it.
    return sAIArt->SetArtUserAttr(path, kArtSelected, kArtSelected);
}
