// Numeric Edit's options (tool 2): a handle length and a handle direction, each applied only when
// its flag is on. Reset at every start-up, never saved.
#pragma once

#include "AITypes.h"

struct FixDirLineParams {
    ai::uint8 len_f;  // apply `length`
    double length;    // handle length, points
    ai::uint8 dir_f;  // apply `direction`
    double direction; // radians: the host's angle of the vector from the anchor to the handle
};

constexpr ai::uint8 kFixDirLineDefaultLen = 1;
constexpr double kFixDirLineDefaultLength = 0.0;
constexpr ai::uint8 kFixDirLineDefaultDir = 1;
constexpr double kFixDirLineDefaultDirection = 0.0;

constexpr double kFixDirLineMinLength = 0.0;    // points
constexpr double kFixDirLineMaxLength = 4000.0; // points
constexpr double kFixDirLineMinDirectionDegrees = -180.0;
constexpr double kFixDirLineMaxDirectionDegrees = 180.0;
