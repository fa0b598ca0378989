// Horizontal Straightener (tool 4): the pressed segment becomes a straight horizontal line at the
// cursor's height, with Shift a vertical one at the cursor's x; a pressed anchor follows the drag
// only vertically (Shift: only horizontally). Option alone adds an anchor on a segment or deletes
// the pressed anchor, and the press edits nothing more.
//
// Also here: what the Straightener, Convert-to-Arc and Parallelogram Ovalization share, the
// naming of a pressed segment's two end anchors and the start of their drag step, which snaps the
// cursor to a guide under it. The mouse functions are those of ToolModules.h.
#pragma once

#include "AIMessages.h"

// The two end anchors of the segment a hit record names by its index k (the anchor it ends at):
// A is anchor k-1 and B anchor k; on a closed path k = 0 names the closing segment, from the last
// anchor to anchor 0.
struct SegmentAnchors {
    ai::int32 a = 0, b = 0;
};
// False when the index names no segment of a path of `count` anchors: out of range, or 0 on an
// open path.
bool segmentAnchors(ai::int32 count, bool closed, ai::int32 index, SegmentAnchors& ends);

// The start of the three tools' drag step: the previous step is undone, the cursor is hit-tested
// for editing into curPoint, and a guide under the cursor, when one is hit, gives curPoint its
// hit point instead, so the edit snaps to it.
AIErr snappedDragStep(const AIToolMessage* message);

// Straightens the segment at curPoint: without `vertical` both end anchors take curPoint's y
// (A's in-handle and B's out-handle moving with them), with it curPoint's x; the segment's own
// handles go onto their anchors and both anchors become corners. A path of fewer than two
// anchors, and a segment already vertical (horizontal with the flag) whose ends would meet, are
// left unchanged. Answers 0 (also then), 'PARM' for an index that names no segment, or the first
// host error, with the path unchanged.
AIErr HVlinierizeSegment(AIArtHandle path, ai::int16 segmentIndex, bool vertical);
