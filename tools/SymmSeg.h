// Symmetric Edit (tool 1): makes the two inner handles of a curve segment mirror images of each
// other about the perpendicular bisector of its chord (SymmSegShape.h).
//
// A plain press on a segment or one of its inner handles makes the segment symmetric at once and
// the drag reshapes it symmetrically, live: every step takes the path back to the mouse-down
// state and rebuilds from the pressed point. A press on an anchor moves it with its handles.
// Option alone adds or deletes an anchor and Shift alone smooths one, as the whole edit of the
// press. Shift+Option makes the press a pick: nothing changes while it lasts, and its mouse-up
// copies the ratio and angle of the segment or handle under the cursor into the panel record.
// The readout beside the cursor and in the panel shows the leading handle's length as a share of
// the chord and its signed angle. The mouse functions are those of ToolModules.h (symmSeg_mDown,
// _mDrag, _mUp).
#pragma once

#include "AITypes.h"

// The segment form, for a segment hit: without `pick`, makes the segment symmetric from the drag
// between downPoint and curPoint, marks both anchors corners, stores the readout values and
// leaves the handle polygon as the preview when the record asks for it. With `pick`, copies the
// leading handle's ratio (within the panel's limits) and unsigned angle into the record and
// sends the internal notifier. A hit of another part, a path of fewer than two anchors or a
// chord of no length change nothing (0); an index that names no segment answers 'PARM'.
AIErr symmSeg(const AIToolHitData* hit, bool pick);

// The handle form, for an out-handle (1) or in-handle (2) hit: the same for the segment the handle
// reaches into, the pressed handle leading and put on curPoint. The out handle of an open path's
// last anchor and the in handle of its first reach into no segment: 0, nothing changed.
AIErr symmInOut(const AIToolHitData* hit, bool pick);
