// Segment Angling (tool 26) and Path Angling (tool 29): the clicked segment, or with Path Angling
// all selected art, turns about the anchor nearer the click until the segment (or the line
// between two pressed anchors) runs in the panel's direction. Shift+Option measures that
// direction into the panel instead. The press is AbsRotateResizePress.h's; the mouse functions
// are absRotateSeg_* and absRotatePaths_*.
#pragma once

#include "AITypes.h"

// Each: (first anchor's point or none, hit, measure flag), as AbsRoutine describes. Segment
// Angling edits from a segment hit only (with a point it only measures). A segment its path no
// longer has, a path of fewer than two anchors or two coinciding anchors change nothing and
// answer 0. Measuring stores the direction in radians in the tool's own record and sends the
// internal notifier.
AIErr absRotateSeg(const AIRealPoint* first, const AIToolHitData& hit, bool measure);
AIErr absRotatePaths(const AIRealPoint* first, const AIToolHitData& hit, bool measure);
