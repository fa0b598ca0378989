// Arc Edit (tool 3): drags an anchor of a selected path and rebuilds the two segments that meet
// there as circular arcs (CircularSegsShape.h). Shift switches the pressed anchor between smooth
// and corner, at the press and live while dragging; Option adds an anchor on a segment or deletes
// the pressed one. Every drag step undoes the previous one and rebuilds from the mouse-down
// state. The mouse functions are those of ToolModules.h (circularSegs_mDown, circularSegs_mDrag,
// circularSegs_mUp); the tool has no readout.
#pragma once

#include "AITypes.h"

// Moves the hit anchor to curPoint and rebuilds its two segments as arcs, `toggle` switching the
// anchor's corner state first. The anchors concerned are read and written one at a time, only
// those that changed, each once. A path of one anchor, a neighbour closer than kArcEditMinChord to
// curPoint, or a hit that is not an anchor leaves the path as it was and answers 0; an index
// outside the path answers 'PARM'. Host errors are answered unchanged.
AIErr circularSegments(const AIToolHitData* hit, bool toggle);
