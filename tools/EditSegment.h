// Segment Edit (tool 0): reshapes a curve segment of a selected path by dragging any point of it,
// moves anchors and direction handles, adds and deletes anchors with Option and smooths anchors
// with Shift.
//
// A press keeps what it hit. Option alone adds an anchor at a pressed segment point or deletes a
// pressed anchor; Shift alone smooths the pressed handle's anchor or the pressed segment's anchor
// nearer to the click; either makes the whole edit of the press, at mouse-down. Otherwise the
// drag works live: every step takes the path back to the mouse-down state and moves the pressed
// handle (its smooth partner turning with it unless Option is held), the pressed anchor with its
// handles, or reshapes the pressed segment (EditSegmentShape.h). The mouse-up leaves the
// selection the panel asks for. The mouse functions are those of ToolModules.h
// (editSegment2_mDown, _mDrag, _mUp).
#pragma once

#include "AITypes.h"

// Reshapes the hit segment (a segment hit of a path) by the drag from downPoint to curPoint,
// writes the path and, when the record asks for guide lines, leaves the segment's handle polygon
// as the preview path. A path of fewer than two anchors is left alone (0); an index that names no
// segment answers 'PARM' with nothing changed; else 0 or the first host error.
AIErr editSegment2(const AIToolHitData* hit);
