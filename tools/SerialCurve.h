// Multi-Curve (tool 20): a smooth open path drawn click by click. Every click places an anchor;
// dragging after it bends the new segment towards the cursor, a pull point between the previous
// anchor and the new one. Shift joins the new segment tangentially to the previous one, Option
// moves the new anchor with the mouse, and an optional auxiliary line shows the segment's control
// polygon. No readout. The mouse functions are serialCurve_mDown/_mDrag/_mUp (ToolModules.h).
#pragma once

#include "AIMessages.h"

// Multi-Curve closes a path of at least this many anchors whose ends meet.
constexpr ai::int16 kSerialCurveCloseMinCount = 3;
// The construction lines of the tangent join reach this far from their points.
constexpr double kSerialCurveLineReach = 100.0;

// Appends the anchor at curPoint with the segment from the last anchor pulled towards `pull`;
// with `tangent` (and a previous segment) the segment leaves the last anchor along its incoming
// direction. Builds the auxiliary line as the preview path when the record asks for it. A null
// path answers 0, an unselected one kPathNotSelectedErr; otherwise 0 or the first host error.
AIErr makeCurveNextAncher(AIArtHandle path, const AIRealPoint& pull, bool tangent);

// The mouse-up with its out flag: whether the path in progress was closed.
AIErr serialCurveMouseUp(AIToolMessage* message, bool* closed);
