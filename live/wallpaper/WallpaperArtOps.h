// The art operations the wallpaper builders make through the host: moving a tile copy by its step,
// and making a closed polygon path.
//
// The steps go through the shared art-transform routines (Turn, Scale, Reflect and Move by their
// named transforms; a glide by its whole matrix), so a copy moves exactly as every other
// transform of the plug-in moves art: a group or compound path child by child, stopping at the
// first error, anything else by one host matrix with line scale 1, patterns and gradients along.
#pragma once

#include "AITypes.h"
#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/SymmetryTiles.h"

namespace wallpaper {

// One tile copy step (Turn, Scale, Reflect, Glide or Move) on the art.
AIErr applyCopyStep(AIArtHandle art, const CopyStep& step);

// A new closed path of corner points without handles at `order` relative to `prep`.
AIErr newPolygonPath(const Pt* points, int count, ai::int16 order, AIArtHandle prep, AIArtHandle* path);

} // namespace wallpaper
