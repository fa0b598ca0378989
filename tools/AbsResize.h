// Segment Resizing (tool 27) and Path Resizing (tool 30): the clicked segment, or with Path
// Resizing all selected art, is scaled uniformly about the anchor nearer the click until the
// segment's chord (or the distance between two pressed anchors) has the panel's length; a
// negative length flips it through that anchor. Shift+Option measures the length into the panel
// instead. The press is AbsRotateResizePress.h's; the mouse functions are absResizeSeg_* and
// absResizePaths_*.
#pragma once

#include "AITypes.h"

// Each: (first anchor's point or none, hit, measure flag), as AbsRoutine describes. Segment
// Resizing edits from a segment hit only (with a point it only measures). A reference without
// length (a segment whose anchors coincide), a segment its path no longer has or a path of fewer
// than two anchors change nothing and answer 0. Measuring stores the length in points in the
// tool's own record and sends the internal notifier.
AIErr absResizeSeg(const AIRealPoint* first, const AIToolHitData& hit, bool measure);
AIErr absResizePaths(const AIRealPoint* first, const AIToolHitData& hit, bool measure);
