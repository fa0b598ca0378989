// The life of the open path a click-by-click drawing tool is extending.
//
// Multi-Line, Multi-Arc and Multi-Curve keep that path and a phase (0 none) in the globals block
// between presses; these routines decide whether it can still be extended and close it when its
// ends meet. They answer truth values, never show errors and treat a host failure as stated.
#pragma once

#include "AITypes.h"

// Refreshes the phase from the path and answers whether the path can still be extended:
// - no path: phase 0, false;
// - no longer a valid art object: the handle is cleared, phase 0, false;
// - the closed flag cannot be read: true, phase unchanged; closed: phase 0, false;
// - the selection cannot be read: true, phase unchanged; not selected: phase 0, false;
// - the anchor count cannot be read: phase 0, false; exactly one anchor: phase 1, false;
// - otherwise true with the phase unchanged.
bool checkEdittingState(AIArtHandle* path, ai::int64* state);

// Ends this close of each other in x and in y, the first and last anchors of a drawn path join.
constexpr double kJoinTolerance = 0.1;
// The joined anchor takes its new neighbour's coordinate when it lies this close to it.
constexpr double kJoinAlignTolerance = 0.001;
// The joined anchor stays smooth when its two handles are opposite within this (a tenth of a
// degree).
constexpr double kJoinSmoothTolerance = 0.0017453292519943296;

// Closes an open path of at least `minCount` anchors whose first and last anchors meet (within
// kJoinTolerance): the first anchor takes the last one's in-handle, the last anchor goes and the
// path is closed. With minCount of 3 or more and `align`, each coordinate in which the first
// anchor lies within kJoinAlignTolerance of the second-last anchor takes that anchor's value. The
// joined anchor is a corner unless its handles are opposite within kJoinSmoothTolerance. Answers
// true when it closed the path; false for no path, too few anchors, ends apart, a path closed
// already or any host failure. The path is closed before the last anchor goes, so no failure
// leaves it open and short of its end: when dropping the anchor fails, the path is reopened and
// its first anchor restored.
bool closePathIfJoin(AIArtHandle path, ai::int16 minCount, bool align);
