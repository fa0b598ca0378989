// Path Insertion (tool 28): the clicked target segment is replaced by the whole picked source
// path, scaled and turned so that its first and last anchors land on the target's anchors.
//
// The press, the Shift+Option source pick (at mouse-down also on an anchor of the source) and
// the live drag are the transfer tools' own (DuplicateSegSource.h); the mouse functions are
// insertPath_mDown/_mDrag/_mUp.
#pragma once

#include "AITypes.h"

// Lays the source path (read whole into the "segs buffer"; the source hit's segment and whether
// the source is closed are not read) onto the target segment through the chord map of
// InsertSeg.h. A click on the target's first half keeps the source's direction (Shift reverses
// it), on its second half reverses and mirrors it across its chord (Shift only mirrors). A's
// out-handle and B's in-handle come from the source's ends, A and B become corners, the source's
// inner anchors go in between with their corner flags, and the target path is selected. 0
// without a change for a path of fewer than two anchors, a segment its path no longer has or a
// source whose first and last anchors coincide; 'SEGM' with nothing changed when the target
// would pass the host's anchor limit; else 0 or the first host error.
AIErr insertPath(const AIToolHitData& source, const AIToolHitData& target, bool shift);
