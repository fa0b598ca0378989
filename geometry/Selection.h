// Gathering the selected art, and changing what is selected.
//
// The routines answer host result codes (0 success, else the first failure, passed up
// unchanged) and the selection's own codes below; they never show an error themselves. Art lists
// come from the host's matching-art suite as memory handles: a list handed out on success is the
// caller's to free with MdMemoryDisposeHandle; on every failure the routine frees it itself and
// clears the caller's handle, so a caller frees exactly when it was answered 0.
#pragma once

#include "AITypes.h"

// Nothing suitable is selected.
constexpr AIErr kNothingSelectedErr = '!sel';
// The selection holds a locked or hidden object.
constexpr AIErr kLockedOrHiddenSelectedErr = 'iUnT';
// A type-on-a-path object is fully selected, where only its path may be.
constexpr AIErr kFullySelectedTextPathErr = 'fLtP';

// The selected paths, placed, raster and mystery-path art in the host's document order, their
// count, and the anchor total of the paths among them (other kinds add nothing). Art without a
// parent is passed over; with `firstOnly` only the first object that has one is examined. An
// examined object that is locked or hidden answers kLockedOrHiddenSelectedErr; nothing selected
// kNothingSelectedErr.
AIErr get_selection(AIArtHandle*** list, ai::int32* count, ai::int32* anchorTotal, bool firstOnly);

// The selected paths and mystery paths, their count and the anchor total of the paths among them
// (of the first object alone with `firstOnly`; a mystery path has no anchors to count), without
// the parent, lock and hide tests. Nothing selected answers kNothingSelectedErr.
AIErr get_selection2(AIArtHandle*** list, ai::int32* count, ai::int32* anchorTotal, bool firstOnly);

// True when the handle is set and the art's selected bit is set; a host failure counts as false.
bool checkTargetObject(AIArtHandle art);

// Clears the selected bit of every selected art object of the document.
AIErr deselectArt();

// Sets the selected and fully-selected bits on the art and on everything inside it, going down
// through groups and compound paths. No art: 0.
AIErr selectTree(AIArtHandle art);

// Segment selection states the tools leave after a press.
constexpr ai::int16 kSelectAnchorsState = 0;   // every anchor selected alone
constexpr ai::int16 kSelectHitState = 1;       // only the hit anchor with its handles, or the hit segment
constexpr ai::int16 kSelectAllHandlesState = 2; // every anchor with both handles

// Selects the control points of the hit's path by `state`: kSelectAllHandlesState every anchor
// with both handles; kSelectHitState first deselects every anchor, then selects the hit anchor
// with both handles (anchor and handle hits) or, for a segment hit, the in-handle of its end
// anchor and the out-handle of its start anchor, so that only that segment shows; any other
// value as kSelectAnchorsState, every anchor selected alone. A record without a hit: 0.
AIErr selectPathControlPoints(const AIToolHitData* hit, ai::int16 state);

// When the art's parent is a fully selected type-on-a-path object, clears the fully-selected
// mark of the parent and of the art and sets *switched; otherwise *switched stays cleared.
AIErr switchPatrialSelectTextPath(AIArtHandle art, AIBoolean* switched);

// kFullySelectedTextPathErr when the art's parent is a fully selected type-on-a-path object;
// otherwise 0.
AIErr alertFullySelectTextPath(AIArtHandle art);
