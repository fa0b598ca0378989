// Chamfer's leg rule (see the header).
#include "tools/BevelCornerShape.h"

#include "geometry/PlaneMath.h"

#include <cmath>

// Turns a corner's angle and the panel record into the leg rule of one step. The fixed face runs
// bevelCutLength's formula backwards, from the wanted cut to the leg that gives it.
double bevelCornerAngle(const CornerLegs& legs)
{
    // Directions of 3 and -3 radians differ by 6, more than π, so the angle is 2π - 6, about
    // 0.283.
    const double a = std::fabs(legs.b1 - legs.b2);
    return a > plane::kPi ? plane::kTwoPi - a : a;
}

double bevelCutLength(double leg, double cornerAngle)
{
    return std::fabs(2 * leg * std::sin(cornerAngle / 2));
}

bool bevelCornerRule(const BevelCornerParams& params, double cornerAngle, bool equalLegs, LegRule& rule)
{
    rule = LegRule{};
    rule.snapSize = double(params.snapSize);
    rule.fixedLen1 = double(params.fixedLen1);
    rule.fixedLen2 = double(params.fixedLen2);
    rule.equalLegs = equalLegs;
    switch (params.dragStyle) {
    case kBevelCornerFree: rule.sizing = LegSizing::Free; return true;
    case kBevelCornerSnapped: rule.sizing = LegSizing::Snapped; return true;
    case kBevelCornerFixedSides:
        rule.sizing = LegSizing::Fixed;
        rule.fixedLength = double(params.fixedSidesDrag);
        return true;
    case kBevelCornerFixedFace: {
        const double q = std::fabs(std::sin(cornerAngle / 2));
        if (q == 0)
            return false;
        // At a right angle a face of 10 gives 10 / (2 × 0.7071), legs of about 7.07.
        const double leg = double(params.fixedFaceDrag) / (2 * q);
        // Written as a negation so that a NaN leg is refused too.
        if (!(leg <= kBevelCornerMaxFaceLeg))
            return false;
        rule.sizing = LegSizing::Fixed;
        rule.fixedLength = leg;
        return true;
    }
    default: return false;
    }
}
