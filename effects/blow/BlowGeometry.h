// The geometry of the Blowing live effect (module blow).
//
// Every path is resampled at the effect's density; sample points whose outward normal lies
// within 89 degrees of the wind direction (head) or more than 91 degrees from it (tail) become
// spike tips: moved against the wind by the spike size and given nearly parallel handles. The
// tips are then rounded by the Smart Rounding engine in its selected-corners mode. The random
// sequence (uneven steps and sizes) comes from the host's random suite, which the controller
// seeds before a run, so a seed gives the same result every time.
#pragma once

#include "AITypes.h"
#include "effects/BlowParams.h"

namespace blow {

// Blows every path of an art tree, walked as the Smart Rounding engine walks it ('SEGM' from a
// path is passed over; another failure ends the walk and is answered).
AIErr blowArtTree(const BlowEffectParams& params, AIArtHandle art);

// Blows one path. A path whose result would pass the anchor limits is left as it was with 0.
AIErr blow_path(const BlowEffectParams& params, AIArtHandle path);

// Turns one anchor into a spike tip (head or tail size, varied by `uneven` with a new random
// number), its handle offset to the negative side with signFlag; spikeBefore and spikeAfter
// tell whether its neighbours are spikes too.
AIErr pullHandle(const BlowEffectParams& params, AIPathSegment& segment, bool signFlag, bool head, bool spikeBefore,
                 bool spikeAfter);

// The output limits: samples stop being added at kMaxSampledAnchors, and a result of more
// than kMaxOutputAnchors (or fewer than kMinOutputAnchors) leaves the path as it was.
constexpr int kMaxSampledAnchors = 31997;
constexpr int kMaxOutputAnchors = 31998;
constexpr int kMinOutputAnchors = 3;

} // namespace blow
