// Segment Duplication (tool 23): the clicked target segment becomes an exact copy of the picked
// source segment, the same size and shape, attached at the target's anchor nearer the click and
// optionally mirrored (the record's two reflection flags; Shift ignores them).
//
// The press, the Shift+Option source pick and the live drag are the transfer tools' own
// (DuplicateSegSource.h); the mouse functions are duplicateSeg_mDown/_mDrag/_mUp.
#pragma once

#include "AITypes.h"

// Copies the source segment onto the target segment: the anchor nearer the click (t below 0.5:
// the start) stays, the other end moves with its handles. Both anchors become corners and the
// target path is selected. 0 without a change for a source or target path of fewer than two
// anchors or a segment its path no longer has; else 0 or the first host error.
AIErr duplicateSeg(const AIToolHitData& source, const AIToolHitData& target, bool shift);
