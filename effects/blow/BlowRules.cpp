// The Blowing rules over plain values.
#include "effects/blow/BlowRules.h"

#include "effects/smartround/SmartRoundRules.h"
#include "geometry/PointTests.h"

#include <algorithm>
#include <cmath>

namespace blow {

using smartRound::angleDifference;
using smartRound::angleFromTo;
using smartRound::kPi;
using smartRound::vectorAngle;

namespace {
// The short-handle tolerance in the build's reals, as the shared point test takes it (in the
// single-precision build a shade over 0.1).
constexpr AIReal kShortHandleReal = AIReal(kShortHandleTolerance);
} // namespace

// The turned-round angle stays in the half-open range: a value of 0 or less gains pi and a
// positive one loses it, so 90 degrees becomes -90 and 0 becomes 180.
double normalAngle(const AIRealPoint& normal, bool positiveOrientation)
{
    double a = vectorAngle(normal);
    if (!positiveOrientation)
        a += a <= 0.0 ? kPi : -kPi;
    return a;
}

double sampleCount(double length, double step)
{
    // A short segment still gets one sample: 20 points at a step of 72 gives 0.28, which rounds to
    // 0 and is raised to 1.
    const double n = std::round(length / step); // half away from zero
    return n == 0.0 ? 1.0 : n;
}

double sampleWindow(double samples)
{
    // Three samples give 30 degrees; from eight samples on the cap of 80 holds.
    return std::min(kSampleWindowPerSample * samples, kMaxSampleWindow);
}

bool sampleBecomesAnchor(bool headOn, bool tailOn, double facing, double window)
{
    if (headOn && tailOn)
        return true;
    // With a window of 30 degrees, tails alone take points facing more than 30 and heads alone
    // those below 150, so a wider window admits fewer points.
    return (tailOn && facing > window) || (headOn && facing < kPi - window);
}

Spike spikeFor(double facing, bool headOn, bool tailOn)
{
    // The limits are strict: a point at exactly 89 or 91 degrees gets no spike.
    if (facing < kHeadFacingLimit)
        return headOn ? Spike::Head : Spike::None;
    if (facing > kTailFacingLimit)
        return tailOn ? Spike::Tail : Spike::None;
    return Spike::None;
}

bool isStraightThrough(const AIRealPoint& anchor, const AIRealPoint& inPoint, const AIRealPoint& outPoint)
{
    // Both directions start at the anchor, so a perfectly straight path measures 180 degrees, not
    // 0.
    return angleDifference(angleFromTo(anchor, inPoint), angleFromTo(anchor, outPoint)) >= kStraightThroughAngle;
}

AIRealPoint inDirectionPoint(const AIPathSegment& segment, const AIPathSegment& previous)
{
    // If the neighbour's handle is retracted too, it sits on the neighbour's anchor, and the
    // direction is that of the straight side.
    return isNearRealPoints(segment.in, segment.p, kShortHandleReal) ? previous.out : segment.in;
}

AIRealPoint outDirectionPoint(const AIPathSegment& segment, const AIPathSegment& next)
{
    return isNearRealPoints(segment.out, segment.p, kShortHandleReal) ? next.in : segment.out;
}

void shapeSpikeTip(AIPathSegment& segment, double size, double direction, bool offsetNegative, bool spikeBefore,
                   bool spikeAfter)
{
    const double c = std::cos(direction), s = std::sin(direction);
    // The tip is kept in doubles, since both handles are measured from it after segment.p is
    // overwritten. Size 10 with direction 0 moves an anchor from (0,0) to (-10,0), and full-length
    // handles end about 0.09 either side of the old position.
    const double px = double(segment.p.h) - size * c;
    const double py = double(segment.p.v) - size * s;
    const double inLength = spikeBefore ? size / kNeighbourHandleFactor : size;
    const double outLength = spikeAfter ? size / kNeighbourHandleFactor : size;
    const double e = offsetNegative ? -kTipHandleOffset : kTipHandleOffset;
    segment.p = {AIReal(px), AIReal(py)};
    segment.in = {AIReal(px + inLength * std::cos(direction + e)), AIReal(py + inLength * std::sin(direction + e))};
    segment.out = {AIReal(px + outLength * std::cos(direction - e)), AIReal(py + outLength * std::sin(direction - e))};
    segment.corner = true;
}

} // namespace blow
