// Transform bounds of art (GetArtTransformBounds, GetArtBounds).
//
// The tight bounds of the transformed outlines of the visible members: curve extrema, not
// handles, and never the stroke width. Hidden art and guides are left out; a clip group gives its
// masks' bounds (the union of its clip-marked children, marks read now); plugin art gives its
// result group's; a text frame the boxes of its characters (0.6 × 1 size each, blanks too);
// placed and raster art their placed rectangle. Nothing visible gives (0, 0, 0, 0).
#pragma once

#include "doc/Document.h"
#include "doc/Geometry.h"

namespace khost::doc {

geo::Box transformBounds(const Document& doc, const Art* art, const AIRealMatrix& matrix);

} // namespace khost::doc
