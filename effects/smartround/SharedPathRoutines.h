// The rounding engine's older names for the shared path routines, kept so that code written
// against them (the engine's tests) still builds. They are the shared routines themselves, not
// copies: new code includes the geometry headers and calls the routines by their own names.
#pragma once

#include "geometry/ArcRatioTables.h"
#include "geometry/PathStyles.h"
#include "geometry/PointTests.h"
#include "geometry/Selection.h"

namespace smartRound::shared {

using ::circleRatioT2;
using ::get_selection2;
using ::GetPathStyle_zlk;
using ::isNearRealPoints;
using ::lineIntersect;
using ::rotatePoint90;

// The handle-length scale of circleRatioT2 entries, under its older name.
constexpr double kCircleRatioScale = kCircleRatioT2Scale;
// The selection's "nothing selected" code, under its older name.
constexpr AIErr kNoSelectionErr = kNothingSelectedErr;

} // namespace smartRound::shared
