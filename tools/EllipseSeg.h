// Semi Ovalization (tool 7): the pressed segment becomes half an ellipse standing on its chord.
// Both end anchors stay; a new smooth anchor goes in at the apex. The half ellipse's height, as a
// ratio of half the chord, follows the drag across the chord (free), snaps to whole multiples of
// the record's step (snapped) or is the record's fixed ratio (fixed), whose sign picks the side
// relative to the path's winding. The ratio of the last step is the readout (EllipseSegCtrlr.h).
//
// Option alone adds an anchor on a segment or deletes the pressed anchor, and the press edits
// nothing more. The mouse functions are those of ToolModules.h.
#pragma once

#include "AITypes.h"

// Below this half chord (points) there is no segment to stand on.
constexpr double kEllipseSegMinHalfChord = 0.001;
// Below this snap step (points) the snapped style has no steps to count.
constexpr double kEllipseSegMinSnapStep = 0.001;
// The snapped style counts its steps in a signed 16-bit number; a drag of more steps is held at
// the last one.
constexpr double kEllipseSegMaxSteps = 32767;
// A drag within this fraction of a step short of a whole step counts as reaching it: a ratio
// step kept in single precision misses its typed value by up to 1e-7 of itself, which would
// otherwise cost a drag of exactly three steps its third.
constexpr double kEllipseSegStepTolerance = 1e-6;

// Reshapes the segment from downPoint and curPoint (globals block) by ellipseSegParams, storing
// the ratio in its curHRaitio; `flipFixed` turns the fixed ratio to the other side. Answers 0,
// also when the segment is left unchanged (fewer than two anchors, a chord too short, a snap step
// too small), 'PARM' for an index that names no segment, 'SEGM' for a path that has no room for
// one more anchor, or the first host error, with the path unchanged.
AIErr ellipseSeg(AIArtHandle path, ai::int16 segmentIndex, ai::uint8 flipFixed);
