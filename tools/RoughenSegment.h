// Stretch (tool 8): press a point on a segment, or an anchor, of a selected path and drag; the
// stretch of path around the pressed point is cut out and joined through the cursor
// (RoughenSegmentShape.h). Shift held widens and Option narrows the width by the record's
// increment at every drag event; with tempWidth_f those changes end with the press.
//
// The mouse functions are those of ToolModules.h (roughenSegment_mDown ... _mUp). The mouse-down
// makes no edit: it keeps an anchor or segment hit and turns the width readout on; every drag
// step undoes the previous one and rebuilds the stretch from the kept hit.
#pragma once

#include "AITypes.h"

// The tool's index, also its family in the shared mouse protocol (a segment tool).
constexpr ai::int16 kStretchTool = 8;
