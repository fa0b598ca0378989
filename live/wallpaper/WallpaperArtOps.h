// The few art operations the wallpaper builders make through the host suites: moving a copy by
// one of the tile transforms, and making a closed polygon path.
//
// Until the shared art-transform and path-style routines exist, the helpers here stand in for
// them, with the same behaviour: `transformArtTree` for the common body of the `transformArt_*`
// family (a group or compound path is transformed child by child, stopping at the first error;
// any other art by one host matrix with line scale 1 and flags 15), `moveArt` for
// `transformArt_C` and `blankPathStyle` for `initAIPathStyle`. The matrices come from
// PlaneGeometry.h, the same products the host's real-math functions give. Once the shared
// routines land these helpers should call them instead.
#pragma once

#include "AITypes.h"
#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/SymmetryTiles.h"

namespace wallpaper {

// Applies the map to every leaf of the art's tree.
AIErr transformArtTree(AIArtHandle art, const Affine& map);
// One tile copy step (Turn, Scale, Reflect, Glide or Move) on the art.
AIErr applyCopyStep(AIArtHandle art, const CopyStep& step);
// A plain move by (dx, dy) (stands for transformArt_C).
AIErr moveArt(AIArtHandle art, double dx, double dy);

// Fill and stroke off, colours none, width, dash, cap, join and miter limit 0, clip, lock-clip and
// even-odd off, resolution 800 (stands for initAIPathStyle).
void blankPathStyle(AIPathStyle* style);

// A new closed path of corner points without handles at `order` relative to `prep`.
AIErr newPolygonPath(const Pt* points, int count, ai::int16 order, AIArtHandle prep, AIArtHandle* path);

} // namespace wallpaper
