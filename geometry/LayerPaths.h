// New paths on top of the current layer, and their disposal.
//
// The drawing tools' path in progress and the tools' preview paths are made the same way: a new,
// empty path art placed inside the current layer's group, on top of its art. Each routine answers
// the host's result code (0 on success, else the first failure, unchanged).
#pragma once

#include "AITypes.h"

// When *path is empty, makes a new empty path in it, on top inside the current layer; otherwise
// does nothing and answers 0.
AIErr newPathOnCurrentLayer(AIArtHandle* path);

// A preview is a guide line or a construction of a few points; more is a caller's mistake.
constexpr ai::int16 kMaxPreviewPoints = 8;

// Makes a new path in *preview (whatever it held before), on top inside the current layer, whose
// anchors are `count` corner points without handles (at most kMaxPreviewPoints, else 'PARM' and
// nothing made). When writing the anchors fails the new
// path stays in *preview, so that whoever disposes of the preview disposes of it too.
AIErr makePreviewPath(AIArtHandle* preview, const AIRealPoint* points, ai::int16 count);

// When *path is set, disposes of the art and clears the handle; on a host error the code is
// answered and the handle kept.
AIErr disposePath(AIArtHandle* path);
