// Unlock (tool 21): makes one clicked object editable without unlocking anything else. Acts at
// mouse-up; no parameters, no readout, no drag.
//
// - A click on a guide turns it back into an ordinary path, unlocked and selected; a guide inside
//   a group does so for every path of the group's topmost container below the layer.
// - A click on locked art unlocks only the chain of locked containers that holds the clicked
//   object, unlocks and selects the object, and locks every other member of those containers
//   one by one, so that they stay protected.
// - A clicked object inside a live object's source unlocks that live object and selects its
//   visible result.
//
// The host's codes 'ELIO' and 'NESS' of the attribute and child-enumeration calls (art selected
// under a locked container or in a locked layer) are harmless outcomes here: the bits the call
// could write are written.
#pragma once

#include "AITypes.h"

// Unlocks along the locked art that holds `clicked` (see above); 0 or the first host error.
AIErr unlockEach(AIArtHandle clicked);

// The recursive steps. Each answers 0 or the first host error.
// Container C: locked when it does not hold `clicked`; else unlocked, and each member handled:
// containers by this rule, live objects unlocked (result selected, *found set) when their source
// holds `clicked` and locked otherwise, other members unlocked and selected when they are
// `clicked` (or C itself is) and locked otherwise.
AIErr unlockObjectsBelow(AIArtHandle container, AIArtHandle clicked, bool* found);
// *inside is set when `container` is `object` or holds it among its descendants (groups, compound
// paths and live objects' source art searched).
AIErr checkClickedObjectIn(AIArtHandle container, AIArtHandle object, bool* inside);
// Selects (fully) every unlocked, visible leaf below `container`.
AIErr selectUnlockedObjectsBelow(AIArtHandle container);
// Every path below `container` becomes an ordinary path, unlocked and selected.
AIErr groupGuideToPath(AIArtHandle container);
