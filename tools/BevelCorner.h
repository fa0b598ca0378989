// Chamfer (tool 14): the corner between two straight legs is cut by a straight line between a
// point on each leg. The legs follow the drag on the corner anchor (free), snap to the snap size,
// are both one fixed length, or are sized so that the cut itself has a fixed length; Shift makes
// them equal. Pressing one leg segment and dragging onto the other takes two fixed lengths, the
// first along the pressed segment's leg. The construction P1, D', P2 shows while the mouse rests.
// The mouse functions are those of ToolModules.h (bevelCorner_mDown, _mDrag, _mUp); Option at
// mouse-up after a free or snapped drag keeps the measured lengths as the fixed ones.
#pragma once

#include "AITypes.h"

struct BevelCornerParams;

// The shape routine, with the shared corner rules' arguments (CornerRules.h): reads
// bevelCornerParams and curPoint from the globals block, stores the corner angle as soon as the
// leg points are known and the measured lengths (with Shift the second one the cut's length) and
// equalLegs_f before the path changes. Answers 0, also when the corner is left unchanged, or the
// first host error.
AIErr bevelCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs);

// Option at mouse-up after a free or snapped drag: with equal legs the leg and the cut become the
// fixed sides and the fixed face, else the two measured legs the segment-mode lengths, signs
// kept; each within the panel's limits.
void keepBevelCornerLengths(BevelCornerParams& params);
