// Corner classification, the curvature stop, Bezier division and path orientation: the
// per-anchor and per-segment steps of the rounding engine that call the host.
#include "effects/smartround/SmartRoundGeometry.h"

#include "core/KelvaraSuites.h"
#include "effects/smartround/SmartRoundRules.h"

#include <cmath>

namespace smartRound {

namespace {

// The curvature stop's bisection ends when the part turns within half a degree of the limit,
// or after this many parts (the turn need not be monotonic on odd curves).
constexpr double kCurvatureTurnTolerance = 0.008726646259971648;
constexpr int kMaxCurvatureParts = 100;

} // namespace

ai::uint16 checkCorner(AIArtHandle path, ai::int16 index, const AIPathSegment& previous, const AIPathSegment& segment,
                       const AIPathSegment& next, double convexLength, double concaveLength, double effectiveAngle,
                       bool positiveOrientation, bool selectedOnly)
{
    // A handle lying on its anchor gives no direction; the neighbour's facing handle does.
    const AIRealPoint backward = samePoint(segment.in, segment.p) ? minus(previous.out, segment.p)
                                                                   : minus(segment.in, segment.p);
    const AIRealPoint forward = samePoint(segment.out, segment.p) ? minus(next.in, segment.p)
                                                                   : minus(segment.out, segment.p);
    const double turn = signedTurn(backward, forward);
    ai::uint16 cls = classifyTurn(turn, effectiveAngle, positiveOrientation, convexLength, concaveLength);
    if (selectedOnly && (cls & kCornerClasses)) {
        // Only a point-selected anchor counts; a selected handle alone does not. When the host
        // cannot tell, the corner is left as it is rather than risk rounding one the user did
        // not select.
        ai::int16 state = kSegmentNotSelected;
        const AIErr err = sAIPath->GetPathSegmentSelected(path, index, &state);
        if (err || state != kSegmentPointSelected)
            cls = kFixedAnchor;
    }
    return cls;
}

bool checkBezier(AIRealBezier& bezier)
{
    double turn = 0.0;
    if (!bezierTurn(bezier, turn) || turn <= kCurvatureTurnLimit)
        return false;
    double lo = 0.0, hi = 1.0, t = 1.0;
    AIRealBezier part = bezier, rest{};
    for (int parts = 0; parts < kMaxCurvatureParts; ++parts) {
        if (turn > kCurvatureTurnLimit)
            hi = t;
        else
            lo = t;
        t = (lo + hi) / 2.0;
        sAIRealBezier->AIRealBezierDivide(&bezier, AIReal(t), &part, &rest);
        if (!bezierTurn(part, turn))
            return false;
        if (std::fabs(turn - kCurvatureTurnLimit) < kCurvatureTurnTolerance)
            break;
    }
    bezier = part;
    return true;
}

void divideBezier(const AIRealBezier& bezier, AIReal t, AIRealBezier& first, AIRealBezier& second, double length)
{
    const bool straight = samePoint(bezier.p1, bezier.p0) && samePoint(bezier.p2, bezier.p3);
    if (straight) {
        const double dx = double(bezier.p3.h) - double(bezier.p0.h);
        const double dy = double(bezier.p3.v) - double(bezier.p0.v);
        const double chord = std::hypot(dx, dy);
        if (length > 0.0 && chord > length) {
            // On a straight segment the point at a distance is exact; no parameter search needed.
            const double f = length / chord;
            const AIRealPoint m = {AIReal(double(bezier.p0.h) + dx * f), AIReal(double(bezier.p0.v) + dy * f)};
            first = {bezier.p0, bezier.p1, m, m};
            second = {m, m, bezier.p2, bezier.p3};
            return;
        }
    }
    // Otherwise (and for a straight segment no longer than the distance, where the chord rule
    // has no point to give) the split is at t, so both parts are always set.
    sAIRealBezier->AIRealBezierDivide(&bezier, t, &first, &second);
}

AIErr pathOrientation(AIArtHandle path, bool& positive)
{
    AIReal area = 0;
    AIErr err = sAIPath->GetPathArea(path, &area);
    if (err)
        return err;
    AIArtHandle parent = nullptr;
    err = sAIArt->GetArtParent(path, &parent);
    if (err)
        return err;
    ai::int16 parentType = kUnknownArt;
    if (parent && (err = sAIArt->GetArtType(parent, &parentType)))
        return err;
    if (parent && parentType == kCompoundPathArt) {
        // A compound path's holes run against its outline; the largest member tells which way
        // the whole shape runs.
        AIArtHandle child = nullptr;
        if ((err = sAIArt->GetArtFirstChild(parent, &child)))
            return err;
        while (child) {
            ai::int16 type = kUnknownArt;
            if ((err = sAIArt->GetArtType(child, &type)))
                return err;
            if (type == kPathArt) {
                AIReal childArea = 0;
                if ((err = sAIPath->GetPathArea(child, &childArea)))
                    return err;
                if (std::fabs(double(childArea)) > std::fabs(double(area)))
                    area = childArea;
            }
            if ((err = sAIArt->GetArtSibling(child, &child)))
                return err;
        }
    }
    positive = area >= 0;
    return kNoErr;
}

} // namespace smartRound
