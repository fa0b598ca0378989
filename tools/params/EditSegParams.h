// Segment Edit's options (tool 0): which points stay selected after an edit and whether guide
// lines are drawn while dragging. Reset at every start-up, never saved.
#pragma once

#include "AITypes.h"

struct EditSegParams {
    ai::int16 dirPtsState;   // selection after an edit: 0 all anchors, 1 the edited point, 2 all with handles
    ai::uint8 showAuxLine_f; // draw the handle line / handle polygon while dragging
};

// The three choices of the selection pop-up (shared by Segment Edit, Symmetric Edit and Arc Edit).
constexpr ai::int16 kDirPtsAllAnchors = 0;
constexpr ai::int16 kDirPtsEditedPoint = 1;
constexpr ai::int16 kDirPtsAllWithHandles = 2;

constexpr ai::int16 kEditSegDefaultDirPtsState = kDirPtsEditedPoint;
constexpr ai::uint8 kEditSegDefaultShowAuxLine = 0;
