// Collecting the paths of an art tree into a list.
//
// The lists are blocks of the host's block suite named "AIArtHandle" (grown under the name
// "+AIArtHandle"), one art handle an entry, in the tree's order (first child first). A list
// handed out on success is the caller's to free with the block suite's FreeBlock; on every
// failure the routine that made it frees it itself and clears the caller's handle, so a caller
// frees exactly when it was answered 0.
//
// The list doubles when it is full, so collecting n paths costs time in proportion to n. A list
// given to the two collectors must therefore keep their rule: it has room for the smallest power
// of two that is at least max(count, 1) entries (getTargetPaths starts one with room for one and
// count 0).
#pragma once

#include "AITypes.h"

// The name of a collected-paths block, and the name it is grown under.
constexpr const char* kArtListBlockName = "AIArtHandle";
constexpr const char* kArtListGrowBlockName = "+AIArtHandle";

// Appends every path under `art` to the list: the art itself when it is a path; otherwise its
// children, going down through groups and compound paths; other kinds are passed over. The list
// and count grow as paths are found; on a failure they keep what was collected so far.
AIErr getAllEachPath(AIArtHandle art, AIArtHandle** list, ai::int32* count);

// Appends the paths and compound paths under `art`: the art itself when it is one; otherwise the
// paths and compound paths among its children (a compound path is not opened), going down
// through groups only.
AIErr getAllPathAndCompoundPath(AIArtHandle art, AIArtHandle** list, ai::int32* count);

// Collects the paths under `art` into a new list (every path with `eachPath`, else paths and
// compound paths), with the anchor total of the paths and their united bounds
// (GetArtTransformBounds with the identity matrix and `boundsFlags`; the first path's replace what
// *bounds held). Compound paths in the list add neither anchors nor bounds, and neither do paths
// that show nothing (hidden, guides, no anchors), so without a visible path *bounds is left as it
// was. Nothing collected answers '!sel'.
AIErr getTargetPaths(AIArtHandle art, AIArtHandle** list, ai::int32* count, ai::int32* anchorTotal,
                     ai::int32 boundsFlags, AIRealRect* bounds, bool eachPath);
