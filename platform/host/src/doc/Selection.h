// The selection rules of user attributes and segment states, and the lists built from them.
//
// - SetArtUserAttr writes (old & ~mask) | (value & mask) in one step. Locking or hiding deselects
//   the art and everything inside it (plugin art's groups too). Selecting is judged after the
//   write: in a locked or hidden layer 'NESS', on art that is, or lies in a container that is,
//   locked or hidden 'ELIO'; the other masked bits still apply, the selection bits do not.
// - Paths keep bits 1 and 8 beside their segment states: setting 1 on a path whose states are all
//   0 selects every anchor and sets 8; setting 8 selects every anchor and sets 1; clearing 1
//   clears the states and 8; clearing 8 alone clears only the mark. With both in the mask, bit 1's
//   rule runs first. SetPathSegmentSelected keeps 1 = (some state ≠ 0), 8 = (every state is 1),
//   and selecting a point obeys 'NESS' and 'ELIO' as above.
// - Plugin art, text frames, placed, raster and mystery art keep 1 and 8 as one flag (bit 1
//   decides when in the mask, else bit 8).
// - Groups, layer groups, compound paths and type on a path derive 1 (a leaf inside selected) and
//   8 (they hold a leaf and every leaf is fully selected). Setting 1 or 8 on them fully selects
//   every leaf that is not locked or hidden (itself or on the way down); clearing 1 deselects every
//   leaf; clearing 8 clears the leaves' marks (a one-flag leaf, whose mark is its selection, is
//   deselected).
// - Lists are pre-order walks (layers topmost first, first child first, containers before their
//   members) that never enter plugin art.
#pragma once

#include "AIArtSuites.h"
#include "doc/Document.h"

#include <vector>

namespace khost::doc {

// Own bits, with a container's bits 1 and 8 derived from its leaves.
ai::int32 userAttr(const Art* art);
AIErr setUserAttr(Document& doc, Art* art, ai::int32 mask, ai::int32 value);
// 0 when the art may be selected, else 'NESS' or 'ELIO'.
AIErr selectable(const Document& doc, const Art* art);
AIErr setSegmentState(Document& doc, Art* path, std::size_t index, ai::int16 state);
// The state of anchors a segment write adds: 1 on a fully selected path, else 0.
inline ai::int16 newAnchorState(const Art* path)
{
    return (path->attr & kAttrFullySelected) ? kSegmentPointSelected : kSegmentNotSelected;
}
// Clears bits 1 and 8 and every segment state in the art and everything inside it.
void deselectSubtree(Document& doc, Art* art);
void deselectAll(Document& doc);

// GetSelectedArt: each layer group ahead of its layer's entries, containers whose derived bit 8 is
// set, selected leaves, plugin art whose own bit is set.
std::vector<Art*> selectedArt(const Document& doc);
// GetMatchingArt: every art but layer groups for which some spec has a matching type (−1 any) and
// (bits & whichAttr) == attr.
std::vector<Art*> matchingArt(const Document& doc, const AIMatchingArtSpec* specs, int count);

} // namespace khost::doc
