// The state one Live Wallpaper build shares between its builders: plain globals, rewritten by
// every build before they are read (builds never overlap: they run inside the host's update
// message on its main thread).
#pragma once

#include "AITypes.h"
#include "live/wallpaper/PlaneGeometry.h"

constexpr int kGeneratorPtCount = 6;
// The corners of the generator region last built, in its builder's order (corner 0 first); the
// tile, frame and outline builders read them.
extern wallpaper::Pt gGeneratorPt[kGeneratorPtCount];
// The rectangle the lattice must cover, or null for a single unit.
extern const AIRealRect* gExtBoundsPtr;
