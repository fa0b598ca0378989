// Multi-Line's options (tool 18): free, snapped or fixed step length, an optional direction
// snap, and the step of the last click for the readout. Lengths in points, angles in radians.
// Reset at every start-up, never saved.
#pragma once

#include "AITypes.h"

#include "tools/params/ParamUnits.h"

struct SerialLineParams {
    ai::int16 opeLength;   // 0 free, 1 snapped to snapLength, 2 fixed fixedLength; others act as free
    double snapLength;     // length step
    double fixedLength;    // fixed step length
    ai::uint8 snapAngle_f; // direction snapped to multiples of snapAngle
    double snapAngle;      // direction step, radians
    double curLength;      // readout: length of the last step
    double curAngle;       // readout: direction of the last step, radians
};

constexpr ai::int16 kSerialLineFree = 0;
constexpr ai::int16 kSerialLineSnapped = 1;
constexpr ai::int16 kSerialLineFixed = 2;

constexpr ai::int16 kSerialLineDefaultOpeLength = kSerialLineFree;
constexpr double kSerialLineDefaultSnapLength = 50.0;
constexpr double kSerialLineDefaultFixedLength = 100.0;
constexpr ai::uint8 kSerialLineDefaultSnapAngleOn = 0;
constexpr double kSerialLineDefaultSnapAngleDegrees = 15.0;
// The start value goes through the host's degree-to-radian operation, which answers the host
// generation's AIReal: in the CS6 build the stored step is the single-precision value.
constexpr double kSerialLineDefaultSnapAngle =
    static_cast<AIReal>(toolparams::degreesToRadians(kSerialLineDefaultSnapAngleDegrees));

constexpr double kSerialLineMinSnapLength = 0.0;
constexpr double kSerialLineMaxSnapLength = 4000.0;
constexpr double kSerialLineMinFixedLength = 0.0;
constexpr double kSerialLineMaxFixedLength = 16383.0;
constexpr double kSerialLineMinSnapAngleDegrees = 0.0;
constexpr double kSerialLineMaxSnapAngleDegrees = 360.0;
