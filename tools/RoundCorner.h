// Round Fillet (tool 10) and Reverse Round Fillet (tool 11): the corner between two straight legs
// becomes a circular arc tangent to both legs, or a round notch centred on the corner point, whose
// radius follows the drag, snaps to the snap size or is fixed (RoundCornerShape.h).
//
// Both tools press a corner anchor and work live: every drag step undoes the previous one and
// rebuilds the corner from the mouse-down state (CornerRules.h). The mouse functions are those of
// ToolModules.h (roundCorner_mDown ... revRoundCorner_mUp); Option at mouse-up, in the free and
// snapped styles, makes the last radius the fixed one.
#pragma once

#include "AITypes.h"

// The shape routines, with the shared corner rules' arguments; the tools call them in anchor mode
// only (firstIndex kAnchorModeIndex, secondIndex the pressed anchor). They read the tool's record,
// downPoint and curPoint from the globals block and, when the corner is reshaped, store the radius
// in the record's curRadius; Round Fillet also leaves its construction preview. Answer 0, also
// when the corner is left unchanged, or the first host error.
AIErr roundCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex);
AIErr revRoundCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex);
