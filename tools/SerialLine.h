// Multi-Line (tool 18): an open polyline drawn click by click. The first click starts a path,
// every further click appends one corner anchor (its step free, snapped or fixed in length and
// optionally snapped in direction), a drag moves the anchor just appended, and pressing an end
// anchor of a selected open path continues that path. The path closes at mouse-up when its last
// anchor lands on its first. The mouse functions are serialLine_mDown/_mDrag/_mUp (ToolModules.h).
#pragma once

#include "AIMessages.h"

// Appends one step from the path's last anchor towards `point`, constrained by the tool's record
// unless `unconstrained` (Command); with `replaceLast` (Shift) the last anchor moves instead,
// measured from the anchor before it (a one-anchor path moves its only anchor). The step's
// length and direction go to the record's readout. A null path answers 0, an unselected one
// kPathNotSelectedErr (SerialPath.h); otherwise 0 or the first host error.
AIErr makeLineNextAncher(AIArtHandle path, const AIRealPoint& point, bool replaceLast, bool unconstrained);

// The mouse-up with its out flag: whether the path in progress was closed.
AIErr serialLineMouseUp(AIToolMessage* message, bool* closed);

// Multi-Line closes a path of at least this many anchors whose ends meet.
constexpr ai::int16 kSerialLineCloseMinCount = 4;
