// The lattice fill: repeats a built tile over the extent rectangle that gExtBoundsPtr points at,
// with the steps its frame gives (LatticePlan.h), placing host duplicates of the tile inside the
// container with the stacking the record asks for.
//
// Stacking: the first copy of every row goes inside the container on top when `paintOrderV` is
// 1, else on bottom; every further copy of the row directly above the previous one when
// `paintOrderH` is 1, else directly below it. The tile itself stays where it is; the caller
// disposes of it. The whole plan is worked out before the first copy is made, so a fill that
// would exceed kMaxLatticeCopies makes none and answers 'TsUW'. Without an extent (null
// gExtBoundsPtr) nothing is placed and 0 is answered.
#pragma once

#include "AITypes.h"
#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/WallpaperParams.h"

// Frame points: top left, bottom left, bottom right, top right.
AIErr arrrangeExtent_rectangle(const wallpaper::Pt* frame, AIArtHandle container, AIArtHandle tile,
                               const WallpaperPGParams& record);
// Frame points: left, bottom, right and top vertex.
AIErr arrrangeExtent_diamond(const wallpaper::Pt* frame, AIArtHandle container, AIArtHandle tile,
                             const WallpaperPGParams& record);
// Frame points: top, lower-left, bottom and lower-right vertex.
AIErr arrrangeExtent_hexagon(const wallpaper::Pt* frame, AIArtHandle container, AIArtHandle tile,
                             const WallpaperPGParams& record);
