// The significant digits a number of this generation's AIReal holds, for the fixed number text.
#pragma once

#include "UnitText.h"

#include <type_traits>

namespace khost {

constexpr int kRealDigits = std::is_same_v<AIReal, float> ? units::kFloatDigits : units::kDoubleDigits;

} // namespace khost
