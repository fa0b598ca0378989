// Multi-Arc's options (tool 19): an optional start direction, free, snapped or fixed radius and
// sweep, and the arc or straight step of the last click for the readout. Lengths in points,
// angles in radians. Reset at every start-up, never saved.
#pragma once

#include "AITypes.h"

#include "tools/params/ParamUnits.h"

struct SerialArcParams {
    ai::uint8 startDir_f; // the first arc or step from a one-anchor path leaves in startDir
    ai::int16 opeRadius;  // 0 free, 1 snapped to snapRadius, any other fixed fixedRadius
    ai::int16 opeAngle;   // 0 free, 1 snapped to snapAngle, any other fixed fixedAngle
    double startDir;      // start direction, radians
    double snapRadius;    // radius step; also the length step of straight steps
    double fixedRadius;   // fixed radius; also the fixed length of straight steps
    double snapAngle;     // sweep step, radians
    double fixedAngle;    // fixed sweep, radians
    double curRadius;     // readout: radius of the last arc or length of the last straight step
    double curAngle;      // readout: sweep of the last arc or direction of the last straight step
};

constexpr ai::int16 kSerialArcFree = 0;
constexpr ai::int16 kSerialArcSnapped = 1;
constexpr ai::int16 kSerialArcFixed = 2;

constexpr ai::uint8 kSerialArcDefaultStartDirOn = 0;
constexpr ai::int16 kSerialArcDefaultOpeRadius = kSerialArcFree;
constexpr ai::int16 kSerialArcDefaultOpeAngle = kSerialArcFree;
constexpr double kSerialArcDefaultStartDir = 0.0;
constexpr double kSerialArcDefaultSnapRadius = 50.0;
constexpr double kSerialArcDefaultFixedRadius = 50.0;
constexpr double kSerialArcDefaultSnapAngleDegrees = 45.0;
constexpr double kSerialArcDefaultSnapAngle = toolparams::degreesToRadians(kSerialArcDefaultSnapAngleDegrees);
constexpr double kSerialArcDefaultFixedAngleDegrees = 90.0;
constexpr double kSerialArcDefaultFixedAngle = toolparams::degreesToRadians(kSerialArcDefaultFixedAngleDegrees);

constexpr double kSerialArcMinStartDirDegrees = -180.0;
constexpr double kSerialArcMaxStartDirDegrees = 180.0;
constexpr double kSerialArcMinSnapRadius = 0.0;
constexpr double kSerialArcMaxSnapRadius = 4000.0;
constexpr double kSerialArcMinFixedRadius = 0.0;
constexpr double kSerialArcMaxFixedRadius = 16383.0;
constexpr double kSerialArcMinAngleDegrees = 0.0; // snapAngle and fixedAngle
constexpr double kSerialArcMaxAngleDegrees = 360.0;
