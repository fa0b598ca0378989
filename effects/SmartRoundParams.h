// The parameter record of the Smart Rounding effect, its two filters and its action.
//
// One instance lives in the globals block (`smartRoundParams`); the effect controller's constructor
// names its preset file in it and loads "Last Setting" (or these defaults when that fails). The
// lengths and the angle are 64-bit reals in every build, so the values stored in presets and
// effect dictionaries do not change with the host generation's AIReal.
#pragma once

#include "AITypes.h"

constexpr double kEffectPi = 3.14159265358979323846;

constexpr int kEffectPresetFileNameBytes = 256; // preset file name of an effect record, NUL-terminated
constexpr int kEffectPresetNameBytes = 256;     // current preset name of an effect record, NUL-terminated

constexpr const char kSmartRoundPresetFileName[] = "Kelvara2_PST_SmartRoundEffect.txt";

struct SmartRoundEffectParams {
    char presetFileName[kEffectPresetFileNameBytes];
    char presetName[kEffectPresetNameBytes];
    ai::uint8 selectedCorners_f;     // only corners whose anchor is selected
    ai::uint8 constantRatio_f;       // Maintain Ratio: the convex length drags the concave one along
    ai::uint8 curvatureConstraint_f; // stop at the curvature limit of the rounding engine
    double nLength;                  // maximum rounding length at convex corners, points
    double uLength;                  // maximum rounding length at concave corners, points
    double effectiveAngle;           // radians; corners with a larger angle stay sharp
    ai::int32 spinDelta;             // index into kSpinDeltaValues: increment of both length steppers
};

// Value ranges the controller's setters clamp to.
constexpr double kSmartRoundMinLength = 0.0;    // points
constexpr double kSmartRoundMaxLength = 7200.0; // points (100 inches)
constexpr double kSmartRoundMinAngleDegrees = 1.0;
constexpr double kSmartRoundMaxAngleDegrees = 180.0;

// Stepper increments of the length fields, chosen by `spinDelta`.
constexpr int kSpinDeltaCount = 3;
constexpr double kSpinDeltaValues[kSpinDeltaCount] = {1.0, 0.1, 0.01};

// Defaults: the controller's start values and the dialog's Reset.
constexpr double kSmartRoundDefaultNLength = 7.2; // points (a tenth of an inch)
constexpr double kSmartRoundDefaultULength = 3.6; // points
constexpr double kSmartRoundDefaultAngleDegrees = 170.0;
constexpr double kSmartRoundDefaultAngle = kSmartRoundDefaultAngleDegrees * (kEffectPi / 180.0);

// Sets every value field to its default (selected corners and Maintain Ratio off, curvature stop
// on, 7.2 / 3.6 points, 170 degrees, spinDelta 0). The preset file name and preset name are left
// as they are: they belong to the controller and the preset store.
void setSmartRoundDefaults(SmartRoundEffectParams& p);
