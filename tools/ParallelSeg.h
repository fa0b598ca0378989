// Parallelization (tool 24): the clicked target segment turns about its anchor nearer the click
// until its chord is parallel to the picked source segment's; the other end slides along the
// neighbouring segment's line, so that segment keeps its direction.
//
// The press, the Shift+Option source pick and the live drag are the transfer tools' own
// (DuplicateSegSource.h); the mouse functions are parallelSeg_mDown/_mDrag/_mUp.
#pragma once

#include "AITypes.h"

// Turns the target segment parallel to the source segment (Shift is not read). Both anchors
// become corners; the selection is not touched. 0 without a change for a source or target of
// fewer than two anchors, a closed target of fewer than three, a segment its path no longer has
// or a source whose anchors coincide (it has no direction to copy); else 0 or the first host
// error.
AIErr parallelSegs(const AIToolHitData& source, const AIToolHitData& target, bool shift);
