// Unit conversions the tool parameter records' defaults and limits are written in.
//
// Records keep angles in radians and percentages as fractions; their Parts state defaults and
// panel limits in degrees and percent, so the constants are derived here, exactly, at compile time.
#pragma once

namespace toolparams {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kFractionPerPercent = 0.01;

constexpr double degreesToRadians(double degrees) { return degrees * kRadiansPerDegree; }
constexpr double percentToFraction(double percent) { return percent * kFractionPerPercent; }

} // namespace toolparams
