// Transforms of whole art trees about a centre.
//
// A group or compound path is transformed child by child, stopping at the first failure, which
// is answered unchanged; any other art (a path, type on a path, plugin art, ...) by one host
// matrix (TransformArt with line scale 1). Each matrix moves the centre c to the origin, applies
// the operation and moves back.
#pragma once

#include "AIArtSuites.h"

// What the transforms carry along: objects and fill gradients; and also fill and stroke
// patterns.
constexpr ai::int32 kTransformObjectsAndGradients = kTransformObjects | kTransformFillGradients;
constexpr ai::int32 kTransformEverything =
    kTransformObjects | kTransformFillGradients | kTransformFillPatterns | kTransformStrokePatterns;

// The common body of the family, for a map none of them names (a glide, say): the tree
// transformed by one matrix with the given flags.
AIErr transformArtByMatrix(AIArtHandle art, const AIRealMatrix& matrix, ai::int32 flags);

// Rotation by `angle` when it is not 0, then scaling when either scale is not 1, about c
// (objects and fill gradients). With neither the host still gets the matrix: the identity.
AIErr transformArt(AIArtHandle art, const AIRealPoint& centre, AIReal angle, AIReal scaleX, AIReal scaleY);

// Scaling about c.
AIErr transformArt_scale(AIArtHandle art, const AIRealPoint& centre, AIReal scaleX, AIReal scaleY);

// Scaling about c, then a move by (dx, dy).
AIErr transformArt_scaleTranslate(AIArtHandle art, const AIRealPoint& centre, AIReal scaleX, AIReal scaleY,
                                  AIReal dx, AIReal dy);

// Reflection across the line through c at `angle`.
AIErr transformArt_A(AIArtHandle art, const AIRealPoint& centre, AIReal angle);

// Rotation by `angle` about c.
AIErr transformArt_B(AIArtHandle art, const AIRealPoint& centre, AIReal angle);

// A plain move by (dx, dy).
AIErr transformArt_C(AIArtHandle art, AIReal dx, AIReal dy);
