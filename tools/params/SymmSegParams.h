// Symmetric Edit's options (tool 1): optional fixed handle length (as a share of the chord) and
// fixed handle angle, the selection after an edit, and the readout of the last step. Reset at
// every start-up, never saved.
#pragma once

#include "AITypes.h"

#include "tools/params/EditSegParams.h" // the selection pop-up's choices
#include "tools/params/ParamUnits.h"

struct SymmSegParams {
    ai::uint8 len_f;         // handle length fixed to lenRatio x chord
    double lenRatio;         // handle length / chord (fraction)
    ai::uint8 angle_f;       // handle angle fixed to `angle`
    double angle;            // radians between chord and handle
    ai::int16 dirPtsState;   // selection after an edit (pop-up 0..2)
    ai::uint8 showAuxLine_f; // draw the handle polygon while dragging
    double curLenRatio;      // readout: handle length / chord of the last step
    double curAngle;         // readout: signed handle angle of the last step, radians
};

constexpr ai::uint8 kSymmSegDefaultLen = 0;
constexpr double kSymmSegDefaultLenRatio = 0.33333;
constexpr ai::uint8 kSymmSegDefaultAngleFixed = 0;
constexpr double kSymmSegDefaultAngleDegrees = 45.0;
constexpr double kSymmSegDefaultAngle = toolparams::degreesToRadians(kSymmSegDefaultAngleDegrees);
constexpr ai::int16 kSymmSegDefaultDirPtsState = kDirPtsEditedPoint;
constexpr ai::uint8 kSymmSegDefaultShowAuxLine = 1;

// Panel limits: the ratio is typed as a percentage, the angle in degrees.
constexpr double kSymmSegMinLenRatioPercent = 0.0;
constexpr double kSymmSegMaxLenRatioPercent = 4000.0; // forty chords
constexpr double kSymmSegMinAngleDegrees = 0.0;
constexpr double kSymmSegMaxAngleDegrees = 180.0;
