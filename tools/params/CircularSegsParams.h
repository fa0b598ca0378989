// Arc Edit's option (tool 3): the selection left after an edit. Reset at every start-up.
#pragma once

#include "AITypes.h"

#include "tools/params/EditSegParams.h" // the selection pop-up's choices

struct CircularSegsParams {
    ai::int16 dirPtsState; // selection after an edit (pop-up 0..2)
};

constexpr ai::int16 kCircularSegsDefaultDirPtsState = kDirPtsEditedPoint;
