// Oval Fillet (tool 12) and Reverse Oval Fillet (tool 13): the corner between two straight legs
// becomes a quarter ellipse from a point on each leg, tangent to both legs (its centre at the
// fourth corner of the parallelogram the two leg points span with the corner) or centred on the
// corner point, which cuts an oval notch.
//
// They press like L-Chamfer (RectCorner.h), with which they share the record type, the controller
// and the course of a step: the corner anchor with a free, snapped or fixed drag (Shift for equal
// legs), or one leg segment dragged onto the other for the two fixed lengths. Both show the
// construction P1, D', P2 while the mouse rests. The mouse functions are those of ToolModules.h
// (ovalCorner_mDown ... reOvalCorner_mUp).
#pragma once

#include "AITypes.h"

// The shape routines, with the shared corner rules' arguments (CornerRules.h), on
// ovalCornerParams and revOvalCornerParams. Answer 0, also when the corner is left unchanged, or
// the first host error.
AIErr ovalCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs);
AIErr revOvalCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, ai::uint8 equalLegs);
