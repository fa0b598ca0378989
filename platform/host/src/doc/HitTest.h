// Hit testing of the document, and the hit references the hit-test suite hands out.
//
// Visible art is tested front to back (topmost layer first, first child first) with a tolerance of
// 3 view pixels; the first object with a hit answers. Within a path an anchor beats a handle,
// which beats a segment. Requests:
// - 0 (cursor) and 8 (edit): unlocked, visible, non-guide art; handles only on selected paths and
//   only where they differ from their anchor. Plugin art is hit through its result group.
// - 4: anchors only, of the same art.
// - 3: guides only (locked or not): anchors (part 0), then crossings of two guides (part 6, point =
//   the crossing), then segments (part 3), then the inside of a closed guide (part 4).
// - 7: locked art only (its own bit or a locked container, layers included), also inside plugin
//   art's edit group; parts as for 8.
// Other leaves (text frames, placed, raster, mystery art) are hit inside their bounds as part 4.
// The hit point is the exact anchor for anchors, the tested point for handles and fills, the
// nearest curve point (with its t) for segments; segment = the anchor's index, or for a segment
// its end anchor's (0 = the closing segment). A miss has hit false, no object, part and segment
// −1 and the tested point. Clipping is not taken into account.
#pragma once

#include "AIArtSuites.h"
#include "doc/Document.h"

namespace khost::doc {

// 'PARM' for an unknown request; otherwise 0 with the hit (or the miss) in `out`.
AIErr hitTest(const Document& doc, const Art* scope, const AIRealPoint& point, ai::int32 request,
              AIToolHitData& out);

// Hit references live until the end of the message that made them (releaseHitRefs); at most
// kMaxHitRefs are kept, the oldest going first, so a caller outside any message cannot grow them.
constexpr std::size_t kMaxHitRefs = 4096;
AIHitRef storeHitRef(const AIToolHitData& data);
const AIToolHitData* hitRefData(AIHitRef ref);
void releaseHitRefs();

} // namespace khost::doc
