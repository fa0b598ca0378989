// The parameter record of the Blowing live effect.
//
// One instance lives in the globals block (`blowParams`); the effect controller's constructor
// names its preset file in it and loads "Last Setting" (or these defaults when that fails). The
// values are 64-bit reals in every build, as stored in presets and effect dictionaries.
#pragma once

#include "AITypes.h"

#include "effects/SmartRoundParams.h" // kEffectPresetFileNameBytes, kEffectPresetNameBytes, kEffectPi

constexpr const char kBlowPresetFileName[] = "Kelvara2_PST_BlowEffect.txt";

struct BlowEffectParams {
    char presetFileName[kEffectPresetFileNameBytes];
    char presetName[kEffectPresetNameBytes];
    double direction; // wind direction, radians
    double density;   // samples per 72 points
    ai::uint8 head_f; // head spikes
    double headSize;  // head spike length, points; negative swaps the convex/concave rounding rule
    ai::uint8 tail_f; // tail spikes
    double tailSize;  // tail spike length, points
    double headRound; // fraction: rounding length headSize x (1 - headRound); 1 keeps spikes sharp
    double tailRound; // the same for tail spikes
    double uneven;    // fraction: random variation of steps and spike sizes
    ai::int32 randSeed; // seed written into presets
};

// Value ranges the controller's setters clamp to.
constexpr double kBlowMinDirectionDegrees = -180.0;
constexpr double kBlowMaxDirectionDegrees = 180.0;
constexpr double kBlowMinDensity = 0.0;
constexpr double kBlowMaxDensity = 144.0; // two samples a point
constexpr double kBlowMinSize = -4000.0;  // points
constexpr double kBlowMaxSize = 4000.0;   // points
constexpr double kBlowMinFraction = 0.0;  // headRound, tailRound, uneven
constexpr double kBlowMaxFraction = 1.0;

// Defaults: the controller's start values and the dialog's Reset.
constexpr double kBlowDefaultDirectionDegrees = 180.0;
constexpr double kBlowDefaultDirection = kBlowDefaultDirectionDegrees * (kEffectPi / 180.0);
constexpr double kBlowDefaultDensity = 24.0;
constexpr ai::uint8 kBlowDefaultHead = 0;
constexpr double kBlowDefaultHeadSize = 25.0; // points
constexpr ai::uint8 kBlowDefaultTail = 1;
constexpr double kBlowDefaultTailSize = 25.0; // points
constexpr double kBlowDefaultHeadRound = 0.9;
constexpr double kBlowDefaultTailRound = 1.0;
constexpr double kBlowDefaultUneven = 0.0;

// Sets every value field but the seed to its default (the dialog's Reset leaves the seed alone;
// the controller's start-up fallback draws a time-based one and passes it here). The preset file
// name and preset name are left as they are.
void setBlowDefaults(BlowEffectParams& p);
void setBlowDefaults(BlowEffectParams& p, ai::int32 randSeed);
