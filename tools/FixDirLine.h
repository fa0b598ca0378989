// Numeric Edit (tool 2): a click sets one direction handle of a selected path to the length and
// the direction typed in the panel, each only while its checkbox is on.
//
// A click on a handle names that handle; a click on a segment names the segment's handle at the
// nearer end (the start anchor's out handle below t = 0.5, else the end anchor's in handle); a
// click on an anchor names nothing. The edit is made at mouse-down; drags edit nothing. Shift and
// Option held together make the press a pick instead: at mouse-up the handle under the cursor
// gives its length and direction to the panel. The mouse functions are those of ToolModules.h
// (fixDirLine_mDown, fixDirLine_mDrag, fixDirLine_mUp); the tool has no readout.
#pragma once

#include "AITypes.h"

// Which handle of which anchor a hit names.
struct FixDirHandle {
    ai::int16 anchor = -1;
    bool out = false; // the out handle, else the in handle
};

// The handle a hit names on a path of `count` anchors: false for an anchor or another part, and
// for an index that names no anchor (parts 1 and 2) or no segment (part 3) of the path.
bool fixDirHandleOf(const AIToolHitData& hit, ai::int16 count, bool closed, FixDirHandle* handle);

// Without `pick`: puts the named handle at the anchor plus the panel's length in the panel's
// direction (the handle's own length or direction where a flag is off; nothing when both are
// off) and marks the anchor a corner. With `pick`: copies the handle's length and direction (0
// and 0 for a handle on its anchor) into the panel's record and sends the internal notifier.
// A hit that names no handle changes nothing and answers 0; an index outside the path answers
// 'PARM'. Host errors are answered unchanged.
AIErr fixDirLine(const AIToolHitData* hit, bool pick);
