// The decisions of the Blowing engine, over plain values.
//
// Which sample points become anchors, which anchors face into the wind (head) or away from it
// (tail), which are straight enough to carry a spike, and the shape of a spike tip. Angles are
// radians (counter-clockwise positive, y up); the wind direction D is the direction the spikes'
// handles point along, and tips move against it.
#pragma once

#include "AITypes.h"

namespace blow {

// Marks of the output anchors ("buffer for flags" and "buffer for flags2").
constexpr ai::uint16 kMarkInputAnchor = 0x0001;
constexpr ai::uint16 kMarkCandidate = 0x000C;
constexpr ai::uint16 kMarkRoundTail = 0x0004;
constexpr ai::uint16 kMarkRoundHead = 0x0008;

// Samples per this many points at a density of 1.
constexpr double kDensityUnit = 72.0;
// No two samples closer than this, whatever the density.
constexpr double kMinSampleStep = 0.5;
// The sampling window widens by this much per sample of a segment, up to kMaxSampleWindow.
constexpr double kSampleWindowPerSample = 0.17453292519943295; // 10 degrees
constexpr double kMaxSampleWindow = 1.3962634015954636;       // 80 degrees
// A point faces the wind (head) below this facing difference, away from it (tail) above the
// next; between them it stays a plain anchor.
constexpr double kHeadFacingLimit = 1.5533430342749535; // 89 degrees
constexpr double kTailFacingLimit = 1.5882496193148399; // 91 degrees
// An anchor carries a spike only when the path runs almost straight through it.
constexpr double kStraightThroughAngle = 2.9670597283903604; // 170 degrees
// A handle this close to its anchor (in x and in y) gives no direction; the neighbour's does.
constexpr double kShortHandleTolerance = 0.1;
// A tip next to another spike gets longer handles (size / 0.75), so neighbouring spikes
// join smoothly.
constexpr double kNeighbourHandleFactor = 0.75;
// The two handles of a tip open by half a degree each way, so the Smart Rounding engine sees
// a definite turn whose sign the size's sign sets.
constexpr double kTipHandleOffset = 0.008726646259971648;

// The angle of the outward normal: the host's normal turns outward on a positive path and is
// turned round on a negative one.
double normalAngle(const AIRealPoint& normal, bool positiveOrientation);

// Number of samples of a segment of length `length` at `step` points: rounded half away from
// zero, at least 1.
double sampleCount(double length, double step);
// The angular window of a segment with that many samples.
double sampleWindow(double samples);

// Whether a sample point becomes a new anchor: always with both spike kinds on, else when its
// facing difference lies outside the window of the kinds that are on.
bool sampleBecomesAnchor(bool headOn, bool tailOn, double facing, double window);

enum class Spike { None, Head, Tail };
// Which spike, if any, an anchor with this facing difference gets.
Spike spikeFor(double facing, bool headOn, bool tailOn);

// True when the directions from the anchor to its in-direction point and to its out-direction
// point are at least kStraightThroughAngle apart.
bool isStraightThrough(const AIRealPoint& anchor, const AIRealPoint& inPoint, const AIRealPoint& outPoint);
// The in-direction point of an anchor: its in-handle, or the previous anchor's out-handle when
// the in-handle lies on it (within kShortHandleTolerance). The out-direction point likewise.
AIRealPoint inDirectionPoint(const AIPathSegment& segment, const AIPathSegment& previous);
AIRealPoint outDirectionPoint(const AIPathSegment& segment, const AIPathSegment& next);

// Turns an anchor into a spike tip of `size` points: the anchor moves against the direction by
// the size, and both handles point along the direction, opened by kTipHandleOffset (towards
// one side with offsetNegative, the other without), longer beside a neighbouring spike.
void shapeSpikeTip(AIPathSegment& segment, double size, double direction, bool offsetNegative, bool spikeBefore,
                   bool spikeAfter);

} // namespace blow
