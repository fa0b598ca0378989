// Chamfer's leg rule: the corner angle between the two leg points' directions, and the leg
// lengths of its four drag styles, among them the fixed face, where both legs are sized so that
// the straight cut between their points has a given length. The leg points themselves are
// settled by the shared leg rule (RectCornerShape.h). Pure functions: no host calls.
#pragma once

#include "tools/RectCornerShape.h"
#include "tools/params/BevelCornerParams.h"

// The longest leg the fixed face may ask for, the host's largest coordinate span: at a very
// sharp corner a short cut needs legs that reach far beyond any artboard.
constexpr double kBevelCornerMaxFaceLeg = 16383.0;

// The angle at the corner between the directions to the two leg points, 0..π.
double bevelCornerAngle(const CornerLegs& legs);

// The length of the cut between two leg points `leg` from a corner of `cornerAngle`.
double bevelCutLength(double leg, double cornerAngle);

// The rule of a step, every field filled; false for what leaves an anchor-mode corner unchanged:
// a drag style other than free, snapped, fixed sides and fixed face, or a fixed face at a corner
// of no angle or needing legs longer than kBevelCornerMaxFaceLeg.
bool bevelCornerRule(const BevelCornerParams& params, double cornerAngle, bool equalLegs, LegRule& rule);
