/*
 * Puts the value fields of a caller's rounding record back to their start values.
 */
#include "effects/SmartRoundParams.h"

void setSmartRoundDefaults(SmartRoundEffectParams& p)
{
    p.selectedCorners_f = 0;
    p.constantRatio_f = 0;
    p.curvatureConstraint_f = 1;
    p.nLength = kSmartRoundDefaultNLength;
    p.uLength = kSmartRoundDefaultULength;
    p.effectiveAngle = kSmartRoundDefaultAngle;
    // Index 0 selects the 1.0 increment in kSpinDeltaValues.
    p.spinDelta = 0;
}
