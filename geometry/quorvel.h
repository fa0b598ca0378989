// The shared path geometry and selection routines (module quorvel), in one include.
//
// Tools, live objects and effects call these rather than deriving their own: point and line
// tests, one-anchor and one-handle edits, anchor deletion, insertion and smoothing at a hit,
// the drawing tools' path in progress, segment-array transforms, the arc handle-ratio tables,
// selection gathering and changes, path collection, art-tree transforms and path styles. Each
// header below says what its routines answer; all of them reach the host only through the
// plug-in's suites and never show an error themselves.
#pragma once

#include "geometry/AnchorEdits.h"
#include "geometry/ArtCollection.h"
#include "geometry/ArtTransforms.h"
#include "geometry/HitPointEdits.h"
#include "geometry/LayerPaths.h"
#include "geometry/PathInProgress.h"
#include "geometry/PathStyles.h"
#include "geometry/PointTests.h"
#include "geometry/SegmentArrays.h"
#include "geometry/Selection.h"
#include "geometry/bezierUtils.h"
