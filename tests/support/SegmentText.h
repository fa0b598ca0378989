// Path segments as failure messages show them, and exact comparison of segment lists.
#pragma once

#include "AIArtSuites.h"

#include <string>
#include <vector>

namespace kvtest {

// "(h, v)" with ten significant digits.
std::string show(const AIRealPoint& p);
// One line a segment: "  p (..) in (..) out (..)", " corner" for a corner anchor.
std::string show(const std::vector<AIPathSegment>& segs);
// The same count, every point bit for bit and the same corner flags.
bool sameSegments(const std::vector<AIPathSegment>& a, const std::vector<AIPathSegment>& b);

} // namespace kvtest
