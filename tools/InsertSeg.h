// Segment Insertion (tool 25): the clicked target segment takes the picked source segment's
// handles, scaled and turned onto the target's chord; the target's anchors stay where they are.
//
// The press, the Shift+Option source pick and the live drag are the transfer tools' own
// (DuplicateSegSource.h); the mouse functions are insertSeg_mDown/_mDrag/_mUp. The chord map
// below is shared with Path Insertion.
#pragma once

#include "AITypes.h"
#include "geometry/PlaneMath.h"

// The host's real division answers this for a division by zero (and its sign for a negative
// dividend); a scale that large means the source chord had no length.
#if KV_HOST_GEN == KV_GEN_CS6
constexpr double kHostHugeReal = 3.4028234663852886e37;
#else
constexpr double kHostHugeReal = 1.7976931348623158e307;
#endif

// The map that lays the chord from `first` to `last` onto the chord from `a` to `b`: `first`
// moved to the origin, scaled by the chords' length ratio (the host's real division), turned by
// the difference of their angles (within -π..π), moved to `a`. False, with *m untouched, when the
// division answers the huge value or a scale that is no finite number: a source chord without
// length cannot be laid onto anything.
bool chordMap(const AIRealPoint& first, const AIRealPoint& last, const AIRealPoint& a, const AIRealPoint& b,
              plane::Affine* m);

// Gives the target segment the source segment's handles through the chord map. Clicks on the
// same half of their segments keep the source's direction (Shift reverses it); clicks on opposite
// halves reverse and mirror it across its chord (Shift only mirrors). Both anchors become
// corners and the target path is selected. 0 without a change for a path of fewer than two
// anchors, a segment its path no longer has or a source chord without length; else 0 or the
// first host error.
AIErr insertSeg(const AIToolHitData& source, const AIToolHitData& target, bool shift);
