// What the selection tool of a session picks: `select at X Y`.
//
// The real host's selection tool selects the object under the pointer. Here that is the topmost
// top-level object (a layer's direct child) that is visible and unlocked, in a visible and
// unlocked layer, and that a point lies within `tolerance` points of: of a path's outline, inside
// its fill (by its fill rule) when it is filled, inside the box of text, placed and raster art.
// Groups, clip groups and compound paths are picked through any visible member, plugin art
// through its result. Guides are not picked.
#pragma once

#include "doc/Document.h"

namespace khost::session {

// Points around an object that still pick it.
constexpr double kPickTolerance = 2;

doc::Art* pickTopLevel(const doc::Document& d, AIRealPoint point, double tolerance = kPickTolerance);

} // namespace khost::session
