// Edits of one anchor or one handle of a path, as the tools make them at every drag step.
//
// Each reads and writes the one segment it changes through the host's path suite and answers
// the host's result code: 0 on success, else the first failure, unchanged (a failed read leaves
// the path as it was). The target point of a move is the globals block's `curPoint`.
//
// A hit record that holds no hit (hit flag clear or no object, as initHitData leaves it and as
// delHitPoint leaves it after disposing of the path) stands for nothing to edit: the routines
// that take one answer 0 and make no host call.
#pragma once

#include "AITypes.h"

// No hit: hit flag clear, part and segment index -1, no object, point and t 0.
void initHitData(AIToolHitData* hit);

// Puts the anchor's x (with the flag) or its y (without) on curPoint's, and moves that
// coordinate of both handles by the same offset; a handle coordinate that equalled the anchor's
// before takes the new value exactly, so a handle on its anchor stays on it.
AIErr HVAlignAnchor(AIArtHandle path, ai::int16 anchorIndex, bool horizontal);

// Moves the anchor to curPoint; the handles follow coordinate by coordinate as in HVAlignAnchor.
AIErr moveAnchor(AIArtHandle path, ai::int16 anchorIndex);

// Moves what the hit names to curPoint:
// - a handle (part 1 out, 2 in): a handle already on curPoint is left alone (answer 0). Else it
//   goes there; with `keepSmooth` on a smooth anchor the opposite handle turns to point the
//   other way through the anchor, keeping its length (it stays as it is while the moved handle
//   lies on the anchor, where there is no way to point), otherwise the anchor becomes a corner.
// - the anchor (part 0): left alone when already on curPoint; else moved with its handles
//   following as in moveAnchor.
// - any other part: the segment is written back unchanged.
// When `preview` is given and a handle moved, a new path is made in *preview, on top inside the
// current layer, with two corner anchors without handles at the anchor and at the moved handle:
// the handle line the dispatcher shows until the next step.
AIErr moveControlPoints(const AIToolHitData* hit, bool keepSmooth, AIArtHandle* preview);

// Two handles count as one straight line through their anchor when their directions differ by
// less than this (half a degree).
constexpr double kSmoothAngleTolerance = 0.008726646259971648;

// Decides the segment's corner flag, stores it and answers true when the anchor is smooth. With
// `checkHandles` a handle on its anchor makes a corner. Otherwise the anchor is smooth when the
// direction from the anchor to its in-handle and the direction from its out-handle to the
// anchor agree within kSmoothAngleTolerance, measured round the circle (directions just above
// and just below the x axis agree).
bool smoothSegCorner(AIPathSegment* segment, bool checkHandles);
