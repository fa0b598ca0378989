// Multi-Arc's arc constructions and mouse functions (see the header).
#include "tools/SerialArc.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/ArcRatioTables.h"
#include "geometry/PlaneMath.h"
#include "geometry/PointTests.h"
#include "tools/MouseProtocol.h"
#include "tools/SerialPath.h"
#include "tools/ToolDispatch.h"
#include "tools/ToolModules.h"

#include <algorithm>
#include <cmath>

namespace {

using plane::Vec;

// Draws a path as a chain of circular arcs and straight steps, one click or drag at a time.
// pathInProgressState carries the phase between presses: 1 after the first anchor, 2 after the
// second, 3 once tangent steps follow. In phase 2 a drag bends an arc through three points; later
// steps leave along the direction in which the path ends. Both arc routines find a centre, scale
// the figure to the permitted radius and let genArcSegsByTreePoints turn it into Bezier pieces and
// set the readout. A drag takes back its previous step before it builds the next.
constexpr SerialResume kArcResume{2, false};
constexpr double kQuarterTurn = plane::kPi / 2;
// A sweep this close above a whole number of quarter turns (in quarter turns: about 0.001
// degree) still takes that many pieces: the sweep of an exact quarter circle, computed from the
// angles of points stored as host reals, comes out a hair above it, most in single precision.
constexpr double kPieceTolerance = 1e-5;
// The last circleRatioT2 step that has a next entry to interpolate towards (180 degrees).
constexpr int kLastRatioStep = kCircleRatioT2Count - 3;

Vec unitOf(double radians) { return {std::cos(radians), std::sin(radians)}; }
// A quarter turn counterclockwise with y up: (1, 0) becomes (0, 1).
Vec perpendicular(Vec v) { return {-v.y, v.x}; }

// An angle brought into [0, 2π).
double wrapFullTurn(double radians)
{
    // fmod keeps the sign of its argument, so -90 degrees stays negative here and becomes 270 by
    // the added turn.
    double a = std::fmod(radians, plane::kTwoPi);
    if (a < 0)
        a += plane::kTwoPi;
    // A tiny negative angle plus a full turn can round to exactly 2π, which lies outside the
    // half-open range; it counts as 0.
    return a >= plane::kTwoPi ? 0 : a;
}

bool near(const AIRealPoint& a, const AIRealPoint& b)
{
    return isNearRealPoints(a, b, AIReal(kSerialArcNearTolerance));
}

// The radius the record's radius mode makes of r (mode 0 and an unconstrained step keep it).
double constrainedRadius(double r, bool unconstrained)
{
    // An r that is not constrained comes back unchanged, bit for bit, so callers can test `target
    // != r` to skip the scaling. A snap step below the minimum also keeps r; a mode that is
    // neither free nor snapped gives the fixed radius.
    const SerialArcParams& p = g->serialArcParams;
    if (unconstrained || p.opeRadius == kSerialArcFree)
        return r;
    if (p.opeRadius == kSerialArcSnapped)
        return p.snapRadius >= kMinLengthSnapStep ? snapToStep(r, p.snapRadius) : r;
    return p.fixedRadius;
}

// The handle length of one piece of φ radians of a circle of radius r.
double pieceHandle(double phi, double r)
{
    const double degrees = phi * 180.0 / plane::kPi;
    // The clamp keeps i + 1 inside the table. With steps of 5 degrees, a piece of 47 degrees gives
    // i = 9 and f = 0.4, so the ratio is 0.6 of entry 9 plus 0.4 of entry 10.
    const int i = std::clamp(int(degrees / kCircleRatioStepDegrees), 0, kLastRatioStep);
    const double f = (degrees - kCircleRatioStepDegrees * i) / kCircleRatioStepDegrees;
    const double ratio = (1 - f) * circleRatioT2[i] + f * circleRatioT2[i + 1];
    return ratio * r * kCircleRatioT2Scale;
}

// The result of buildPieces: n pieces take n + 1 anchors, count is that number of anchors, and
// sweep is in radians after snapping or fixing.
struct ArcPieces {
    AIPathSegment segs[kSerialArcMaxSegments];
    ai::int16 count = 0;
    double sweep = 0;
    Vec end; // C from the centre
};

// Steps 3 to 9 of the construction for one orientation and its free sweep.
void buildPieces(Vec o, Vec a, Vec c, double r, double alphaA, bool ccw, double freeSweep, ai::int16 mode,
                 ArcPieces& out)
{
    const SerialArcParams& p = g->serialArcParams;
    double s = freeSweep;
    // Stays false when the snap step is too small to use, and the arc then behaves as a free one.
    bool changed = false;
    if (mode == kSerialArcSnapped) {
        if (p.snapAngle >= kMinAngleSnapStep) {
            s = snapToStep(s, p.snapAngle);
            changed = true;
        }
    } else if (mode != kSerialArcFree) {
        s = p.fixedAngle;
        changed = true;
    }
    // An arc sweeps at most once round its circle.
    s = std::clamp(s, 0.0, plane::kTwoPi);
    const double sign = ccw ? 1.0 : -1.0;
    const double endAngle = alphaA + sign * s;
    // A free arc ends at c itself rather than at a point recomputed from its angle, so rounding
    // cannot shift it off the given end.
    out.end = changed ? unitOf(endAngle) * r : c;

    // A sweep of 200 degrees is 2.22 quarter turns, hence 3 pieces of 66.7 degrees. A sweep of 0
    // would give no piece; the lower bound of 1 keeps the division below valid.
    const int n = std::clamp(int(std::ceil(s / kQuarterTurn - kPieceTolerance)), 1, int(kSerialArcMaxPieces));
    const double phi = s / n;
    const double h = pieceHandle(phi, r);

    // The in-handle sits on the anchor. When the arc continues a path, serialArcByTangentAndPoint
    // puts the old in-handle back afterwards.
    AIPathSegment& first = out.segs[0];
    first.p = plane::point(o + a);
    first.in = first.p;
    first.out = plane::point(o + a + unitOf(alphaA + sign * kQuarterTurn) * h);
    first.corner = true;
    // Joints between pieces are smooth: the in-handle is the out-handle mirrored through the
    // anchor, which fits both sides because the pieces have equal sweeps.
    for (int j = 1; j < n; ++j) {
        const double at = alphaA + sign * j * phi;
        const Vec anchor = o + unitOf(at) * r;
        const Vec outHandle = anchor + unitOf(at + sign * kQuarterTurn) * h;
        AIPathSegment& seg = out.segs[j];
        seg.p = plane::point(anchor);
        seg.out = plane::point(outHandle);
        seg.in = plane::point(anchor * 2.0 - outHandle);
        seg.corner = false;
    }
    // This handle points back along the arc. For a counterclockwise arc ending at 90 degrees its
    // direction is 0 degrees, towards where the arc came from.
    AIPathSegment& last = out.segs[n];
    last.p = plane::point(o + out.end);
    last.in = plane::point(o + out.end + unitOf(endAngle - sign * kQuarterTurn) * h);
    last.out = last.p;
    last.corner = true;
    out.count = ai::int16(n + 1);
    out.sweep = s;
}

AIErr writeArcSegments(AIArtHandle path, ai::int16 from, const AIPathSegment* segs, ai::int16 count)
{
    return sAIPath->SetPathSegments(path, from, count, segs);
}

bool shiftHeld(ai::uint16 m) { return (m & aiEventModifiers_Shift) != 0; }
bool optionHeld(ai::uint16 m) { return (m & aiEventModifiers_Option) != 0; }

// The click or drag step after the second point: a straight step, or the tangent arc.
AIErr arcStep(const AIRealPoint& point, bool straight, bool reverse, bool unconstrained)
{
    // The straight step checks the selection itself, while the tangent arc leaves that check to
    // its caller, hence the call below. The reverse flag has no effect on a straight step.
    if (straight)
        return makeArcLineNextAncher(g->pathInProgress, point, unconstrained);
    if (AIErr err = requireSelected(g->pathInProgress))
        return err;
    return serialArcByTangentAndPoint(g->pathInProgress, point, reverse, unconstrained);
}

} // namespace

// Takes a, b and c as page points but gives them back as vectors from the centre o, with c moved
// to the end actually reached. `segments` must have room for kSerialArcMaxSegments entries. A
// negative referenceAngle switches off the check of the leaving direction.
void genArcSegsByTreePoints(AIRealPoint& a, AIRealPoint& b, AIRealPoint& c, const AIRealPoint& o,
                            AIPathSegment* segments, ai::int16* count, double referenceAngle, bool unconstrained)
{
    const ai::int16 mode = unconstrained ? kSerialArcFree : g->serialArcParams.opeAngle;
    const Vec centre = plane::vec(o);
    const Vec va = plane::vec(a) - centre, vb = plane::vec(b) - centre, vc = plane::vec(c) - centre;
    const double r = plane::length(va);
    const double alphaA = plane::angle(va);
    const double dB = wrapFullTurn(plane::angle(vb) - alphaA);
    const double dC = wrapFullTurn(plane::angle(vc) - alphaA);
    // The arc must pass B before C. With A at 0, C at 120 and B at 60 degrees it runs
    // counterclockwise through 120 degrees; with B at 300 it runs clockwise through 240.
    const bool ccw = dB <= dC;
    const double freeSweep = ccw ? dC : plane::kTwoPi - dC;

    ArcPieces arc;
    buildPieces(centre, va, vc, r, alphaA, ccw, freeSweep, mode, arc);
    // An arc that leaves A against the reference direction is built again the other way round,
    // with the rest of the full turn as its free sweep. Snapping or fixing is then applied to that
    // new sweep.
    if (referenceAngle >= 0) {
        const Vec leaving = plane::vec(arc.segs[0].out) - plane::vec(arc.segs[0].p);
        const double leaves = angleInFullTurn(plane::angle(leaving));
        if (checkNearAntiDir(AIReal(leaves), AIReal(referenceAngle)))
            buildPieces(centre, va, vc, r, alphaA, !ccw, plane::kTwoPi - freeSweep, mode, arc);
    }
    std::copy(arc.segs, arc.segs + arc.count, segments);
    *count = arc.count;
    a = plane::point(va);
    b = plane::point(vb);
    c = plane::point(arc.end);
    g->serialArcParams.curRadius = r;
    g->serialArcParams.curAngle = arc.sweep;
}

AIErr makeArcThirdAnchor(AIArtHandle path, const AIRealPoint& start, const AIRealPoint& middle,
                         const AIRealPoint& end, bool unconstrained)
{
    if (!path)
        return kNoErr;
    if (AIErr err = requireSelected(path))
        return err;
    // With the cursor still at the middle point there is no third point for a circle, so the path
    // becomes a straight line of two anchors. The readout keeps its values.
    if (near(middle, end)) {
        const AIPathSegment straight = cornerAnchor(end);
        if (AIErr err = sAIPath->SetPathSegments(path, 1, 1, &straight))
            return err;
        return sAIPath->SetPathSegmentCount(path, 2);
    }
    if (near(start, middle) || near(start, end))
        return kNoErr;
    const Vec s = plane::vec(start), m = plane::vec(middle), e = plane::vec(end);
    // The centre is where the perpendicular bisectors of the two chords meet. For (0, 0), (1, 1)
    // and (2, 0) they cross at (1, 0), giving a radius of 1.
    const Vec mid1 = (s + m) * 0.5, mid2 = (m + e) * 0.5;
    AIRealPoint centre{};
    if (!lineIntersect(plane::point(mid1), plane::point(mid1 + perpendicular(m - s)), plane::point(mid2),
                       plane::point(mid2 + perpendicular(e - m)), centre))
        return kNoErr; // collinear points
    Vec o = plane::vec(centre), vm = m, ve = e;
    const double r = plane::length(o - s);
    const double target = constrainedRadius(r, unconstrained);
    // The figure is scaled about the start, which therefore stays in place while the end leaves
    // the cursor. From radius 40 to 50 the factor is 1.25, and an end 60 away from the start moves
    // to 75.
    if (target != r) {
        // Guards the division: a radius near zero has no usable scale factor.
        if (!(r > kSerialArcMinRadius))
            return kNoErr;
        const double k = target / r;
        o = s + (o - s) * k;
        vm = s + (vm - s) * k;
        ve = s + (ve - s) * k;
    }
    if (!(target > kSerialArcMinRadius))
        return kNoErr;
    AIRealPoint a = start, b = plane::point(vm), c = plane::point(ve);
    AIPathSegment segs[kSerialArcMaxSegments];
    ai::int16 count = 0;
    genArcSegsByTreePoints(a, b, c, plane::point(o), segs, &count, -plane::kTwoPi, unconstrained);
    return writeArcSegments(path, 0, segs, count);
}

AIErr serialArcByTangentAndPoint(AIArtHandle path, const AIRealPoint& end, bool reverse, bool unconstrained)
{
    if (!path)
        return kNoErr;
    ai::int16 n = 0;
    if (AIErr err = anchorCount(path, &n))
        return err;
    AIPathSegment prev{}, last{};
    // The first arc from a preset direction has just one anchor to work from. A made-up previous
    // anchor, placed behind it against startDir, supplies the tangent that a real one would give.
    if (g->startDirArc_f) {
        if (n != 1)
            return kNoErr;
        if (AIErr err = readAnchor(path, 0, &last))
            return err;
        const Vec virtualPrev =
            plane::vec(last.p) - unitOf(g->serialArcParams.startDir) * kSerialArcVirtualReach;
        prev = cornerAnchor(plane::point(virtualPrev));
    } else {
        if (n < 2)
            return kNoErr;
        if (AIErr err = readAnchor(path, ai::int16(n - 2), &prev))
            return err;
        if (AIErr err = readAnchor(path, ai::int16(n - 1), &last))
            return err;
    }
    // The incoming direction comes from the last anchor's own in-handle or, after a straight side,
    // from the out-handle of the anchor before it.
    const bool hasIn = !plane::samePoint(last.in, last.p);
    const AIRealPoint tangentRef = hasIn ? last.in : prev.out;
    // No incoming direction to leave along.
    if (plane::samePoint(tangentRef, last.p))
        return kNoErr;
    const Vec l = plane::vec(last.p);
    const Vec back = plane::vec(tangentRef) - l;
    const Vec leaving = reverse ? back : back * -1.0;
    // Brought into a full turn so that it is not negative, since a negative value would disable
    // the direction check in genArcSegsByTreePoints.
    const double reference = angleInFullTurn(plane::angle(leaving));
    if (near(end, last.p))
        return kNoErr;

    Vec p = plane::vec(end);
    Vec mc = (l + p) * 0.5;
    AIRealPoint centre{};
    // The centre lies on the normal to the path at its last anchor and on the chord's
    // perpendicular bisector. For a path arriving at (0, 0) along +x and an end at (1, 1), these
    // meet at (0, 1), and the radius is 1.
    if (!lineIntersect(last.p, plane::point(l + perpendicular(back)), plane::point(mc),
                       plane::point(mc + perpendicular(p - l)), centre))
        return kNoErr; // the end lies on the tangent's line
    Vec o = plane::vec(centre);
    const double r = plane::length(o - l);
    const double target = constrainedRadius(r, unconstrained);
    // Scaling about the last anchor keeps the tangent there. The chord's midpoint has to be taken
    // again, because the end has moved.
    if (target != r) {
        if (!(r > kSerialArcMinRadius))
            return kNoErr;
        const double k = target / r;
        o = l + (o - l) * k;
        p = l + (p - l) * k;
        mc = (l + p) * 0.5;
    }
    if (!(target > kSerialArcMinRadius))
        return kNoErr;

    // The middle point: on the chord's side of the centre for an end ahead, on the far side for
    // an end behind (the long way round); the reverse flag swaps the two.
    const Vec q = hasIn ? plane::vec(last.in) : plane::vec(prev.p);
    // The angle between the way back and the way to the end, folded into 0 to 180 degrees. For a
    // path arriving along +x and an end at 45 degrees it is 135, which counts as ahead.
    double delta = std::fabs(plane::angle(q - l) - plane::angle(p - l));
    if (delta > plane::kPi)
        delta = plane::kTwoPi - delta;
    const Vec toChord = mc - o;
    Vec middle;
    // When the centre falls on the chord's midpoint this vector has no usable direction, and
    // dividing by its length would fail.
    if (plane::length(toChord) > kSerialArcMinRadius) {
        middle = o + toChord * (target / plane::length(toChord));
        const bool farSide = (delta < kQuarterTurn && !reverse) || (delta >= kQuarterTurn && reverse);
        if (farSide)
            middle = o * 2.0 - middle;
    } else {
        // A half circle: its middle lies one radius ahead of the centre, the way the arc leaves.
        middle = o + leaving * (target / plane::length(leaving));
    }

    AIRealPoint a = last.p, b = plane::point(middle), c = plane::point(p);
    AIPathSegment segs[kSerialArcMaxSegments];
    ai::int16 count = 0;
    genArcSegsByTreePoints(a, b, c, plane::point(o), segs, &count, reference, unconstrained);
    // The last anchor is rewritten as the first of the arc. Its in-handle is restored so that the
    // curve before it keeps its shape, and the joint is smooth if that handle exists.
    segs[0].in = last.in;
    segs[0].corner = !hasIn;
    const ai::int16 from = ai::int16(n - 1);
    if (AIErr err = writeArcSegments(path, from, segs, count))
        return err;
    // The old last anchor is counted within the arc: with n = 3 and one piece, from is 2 and count
    // is 2, which makes 4 anchors.
    return sAIPath->SetPathSegmentCount(path, ai::int16(from + count));
}

// The new anchor is placed along the path's own direction at the cursor's distance, not at the
// cursor. For a path running along +x and a cursor 10 right and 10 up, it lands 14.14 to the
// right.
AIErr makeArcLineNextAncher(AIArtHandle path, const AIRealPoint& point, bool unconstrained)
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
    const SerialArcParams& params = g->serialArcParams;
    const Vec l = plane::vec(last.p), p = plane::vec(point);
    double phi = 0;
    if (n == 1) {
        // A single anchor has no direction of its own: the preset one is used if there is one,
        // otherwise the line points straight at the cursor.
        phi = params.startDir_f ? params.startDir : plane::angle(p - l);
    } else {
        AIRealPoint from = last.in;
        if (plane::samePoint(last.in, last.p)) {
            AIPathSegment prev{};
            if (AIErr err = readAnchor(path, ai::int16(n - 2), &prev))
                return err;
            from = prev.out;
        }
        phi = plane::angle(l - plane::vec(from));
    }
    const double theta = plane::angle(p - l);
    // For a cursor on the opposite side the step goes backwards along the same line.
    if (checkNearAntiDir(AIReal(phi), AIReal(theta)))
        phi += plane::kPi;
    // Adding π can take phi out of the range plane::angle answers in; going through the unit
    // vector brings it back without changing the direction.
    phi = plane::angle(unitOf(phi));

    double d = plane::length(p - l);
    if (!unconstrained) {
        if (params.opeRadius == kSerialArcSnapped && params.snapRadius >= kMinLengthSnapStep)
            d = snapToStep(d, params.snapRadius);
        else if (params.opeRadius == kSerialArcFixed)
            d = params.fixedRadius;
    }
    const AIRealPoint next = plane::point(l + unitOf(phi) * d);
    // After a straight step the readout means something else: curRadius holds the step's length
    // and curAngle its direction, not a sweep.
    g->serialArcParams.curRadius = d;
    g->serialArcParams.curAngle = phi;

    AIPathSegment segs[2] = {last, cornerAnchor(next)};
    // The out-handle is drawn onto the anchor so that the new side is straight; the in-handle
    // stays, and with it the side before.
    segs[0].out = segs[0].p;
    segs[0].corner = true;
    if (AIErr err = writeArcSegments(path, ai::int16(n - 1), segs, 2))
        return err;
    return sAIPath->SetPathSegmentCount(path, ai::int16(n + 1));
}

AIErr serialArc_mDown(AIToolMessage* message)
{
    SerialPress press;
    if (AIErr err = serialPressStart(message, kArcResume, &press))
        return err;
    const ai::uint16 modifiers = toolModifiers(message);
    const bool command = isCommandHeld(modifiers);
    if (press.kind == SerialPressKind::Ignored)
        return kNoErr;
    if (press.kind == SerialPressKind::Resumed) {
        // Resuming changes no anchor at the press itself; the drag does the shaping.
        g->annotation_f = 1;
        return kNoErr;
    }
    if (press.kind == SerialPressKind::Continue) {
        const ai::int64 phase = g->pathInProgressState;
        g->curPoint = press.point;
        AIErr err = kNoErr;
        if (phase == 1 && !g->serialArcParams.startDir_f) {
            // The second point: one more corner anchor, the middle of the arc a drag shapes.
            ai::int16 n = 0;
            err = requireSelected(g->pathInProgress);
            if (!err)
                err = anchorCount(g->pathInProgress, &n);
            if (!err) {
                const AIPathSegment second = cornerAnchor(g->curPoint);
                err = sAIPath->SetPathSegments(g->pathInProgress, n, 1, &second);
            }
            if (!err)
                err = sAIPath->SetPathSegmentCount(g->pathInProgress, ai::int16(n + 1));
            // The phase advances after the host calls have succeeded, because the next drag takes
            // phase 2 to mean that a middle point was set.
            if (!err)
                g->pathInProgressState = 2;
        } else {
            // Phase 1 gets here when a start direction is preset. The second click then makes a
            // tangent arc at once, and startDirArc_f tells the arc routine to expect a single
            // anchor.
            if (phase == 1) {
                g->startDirArc_f = 1;
                g->pathInProgressState = 3;
            } else if (phase == 2) {
                g->pathInProgressState = 3;
            }
            err = arcStep(press.point, shiftHeld(modifiers), optionHeld(modifiers), command);
        }
        if (!err) {
            g->annotation_f = 1;
            return kNoErr;
        }
        // A step that fails ends the path in progress: the click starts a new one.
        g->pathInProgressState = 0;
    }
    // A new path starts with an empty readout, whether the press began it directly or a failed
    // step fell through to here.
    g->serialArcParams.curRadius = 0;
    g->serialArcParams.curAngle = 0;
    if (AIErr err = startSerialPath(press.point))
        return err;
    g->annotation_f = 1;
    return kNoErr;
}

AIErr serialArc_mDrag(AIToolMessage* message)
{
    const ai::uint16 modifiers = toolModifiers(message);
    const bool command = isCommandHeld(modifiers), option = optionHeld(modifiers), shift = shiftHeld(modifiers);
    const SerialArcParams& params = g->serialArcParams;
    // Attraction is used where the end can stay on the attracted point; a snapped or fixed radius
    // or angle could move it away again. Command lifts those constraints, and so allows
    // attraction.
    const bool attraction =
        !option && ((params.opeRadius == kSerialArcFree && params.opeAngle == kSerialArcFree) || command);
    // Tested before the undo, so a cursor resting on the pressed point leaves the present shape
    // alone.
    if (plane::samePoint(message->cursor, g->curPoint))
        return kNoErr;
    const bool resumed = g->toolHitData.hit && g->toolHitData.part == kAnchorPart;
    // Below phase 2 the press has placed a first anchor at most, and there is no arc to shape yet.
    if (!resumed && g->pathInProgressState < 2)
        return kNoErr;
    // The undo's own answer is not looked at: with nothing to take back it does nothing.
    sAIUndo->UndoChanges();
    // From here on the path is read as the undo left it. The steps count its anchors and append to
    // them, so without the undo successive drag steps would pile up arcs.
    AIRealPoint point{};
    if (AIErr err = attractedPoint(message, attraction, &point))
        return err;
    if (resumed) {
        bool ready = false;
        if (AIErr err = prepareResumedEnd(&ready))
            return err;
        if (!ready)
            return kNoErr;
        return arcStep(point, option, shift, command);
    }
    AIErr err = kNoErr;
    // In phase 2 the second click, still in curPoint, is the middle of the arc and the cursor its
    // end. With Option held, or in a later phase, the step goes on from the path's end instead.
    if (!option && g->pathInProgressState == 2) {
        // The arc starts at the path's own first anchor, which is where the first click put it
        // (downPoint) for a path this tool started.
        AIPathSegment start{};
        err = requireSelected(g->pathInProgress);
        if (!err)
            err = readAnchor(g->pathInProgress, 0, &start);
        if (!err)
            err = makeArcThirdAnchor(g->pathInProgress, start.p, g->curPoint, point, command);
    } else {
        err = arcStep(point, option, shift, command);
    }
    if (err)
        g->pathInProgressState = 0; // the next click starts a new path
    return err;
}

AIErr serialArcMouseUp(AIToolMessage*, bool* closed)
{
    if (AIErr err = finishSerialPress(kSerialArcCloseMinCount, false, closed))
        return err;
    // The panel shows the readout of the last arc or step.
    notifyForSendDataToUI();
    return kNoErr;
}

// Drops the answer whether the path was closed; a caller that needs it uses serialArcMouseUp.
AIErr serialArc_mUp(AIToolMessage* message)
{
    bool closed = false;
    return serialArcMouseUp(message, &closed);
}
