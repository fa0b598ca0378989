/*
 * Defines the build's shared globals; the bounds pointer starts out null.
 */
#include "live/wallpaper/WallpaperBuildState.h"

wallpaper::Pt gGeneratorPt[kGeneratorPtCount];
const AIRealRect* gExtBoundsPtr = nullptr;
