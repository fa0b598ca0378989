// L-Chamfer (tool 15): the corner between two straight legs becomes a step of two straight lines
// from a point on each leg to the fourth corner of the parallelogram those points span with the
// corner, a rectangular step for a right-angled corner.
//
// Like Oval Fillet and Reverse Oval Fillet (OvalCorner.h), with which it shares the record type
// RectCornerParams, the controller RectCornerCtrlr and the course of a step below, it presses the
// corner anchor and drags (free, snapped or fixed legs; Shift for equal legs) or presses one leg
// segment and drags onto the other (the two fixed lengths). The mouse functions are those of
// ToolModules.h (rectCorner_mDown, _mDrag, _mUp).
#pragma once

#include "tools/RectCornerShape.h"

// The shape routine, with the shared corner rules' arguments (CornerRules.h): reads
// rectCornerParams and curPoint from the globals block and stores the step's measured lengths and
// equalLegs_f in the record before the path changes. Answers 0, also when the corner is left
// unchanged, or the first host error.
AIErr rectCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs);

// ---- The course the three RectCornerParams tools share

using CornerCutBuilder = CornerCutAnchors (*)(const CornerSite&, const CornerCut&);

// Gathers the corner, settles the leg points by the record, stores the measured lengths, puts
// the builder's anchors in place of the corner and, with `preview`, shows P1, D', P2.
AIErr shapeRectCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs,
                      RectCornerParams& params, CornerCutBuilder build, bool preview);

// Option at mouse-up after a free or snapped drag: the measured lengths become the fixed ones
// (with equal legs the fixed drag length, else the two segment-mode lengths, signs kept), within
// the panel's limits. Other styles keep their values.
void keepRectCornerLengths(RectCornerParams& params);
