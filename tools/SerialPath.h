// What the three click-by-click drawing tools share (Multi-Line 18, Multi-Arc 19, Multi-Curve 20):
// the press that starts, resumes or continues the path in progress, the snapping of lengths and
// angles to steps, the anchor attraction of a drag, the resumed drag's check of its end, and the
// closing of the path at mouse-up.
//
// The path in progress and its phase live in the globals block (pathInProgress,
// pathInProgressState) between presses. A press with one of the tools first looks at what lies
// under the cursor: the end anchor of a selected open path resumes that path, anything else
// leaves the phase to say whether the path in progress is continued (non-zero) or a new one is
// started (0). Every routine answers the host's result code (0 success, else the first failure,
// unchanged) and shows nothing.
#pragma once

#include "AIMessages.h"

// The step routines' answer for a path in progress that is no longer selected.
constexpr AIErr kPathNotSelectedErr = -1;

// What the start of a press found.
enum class SerialPressKind {
    Ignored,  // a selected object that is not a path was pressed: nothing happens
    Resumed,  // an end anchor of a selected open path was pressed: toolHitData, downPoint,
              // curPoint and pathInProgress hold it, the phase is the one asked for
    Continue, // the phase is non-zero: the path in progress goes on at `point`
    Start,    // the phase is 0: a new path is to begin at `point`
};

struct SerialPress {
    SerialPressKind kind = SerialPressKind::Ignored;
    AIRealPoint point{}; // the cursor, or the hit point when something was hit
};

// How a tool takes a pressed end anchor.
struct SerialResume {
    ai::int64 phase;          // the phase a resumption sets
    bool notPathInProgress;   // only a path other than the path in progress resumes (Multi-Curve)
};

// Steps 1 to 5 of every press: startDirArc_f and toolHitData are cleared, the cursor is hit-tested
// with request 8; a hit moves the point onto the hit. A selected object that is not a path is
// Ignored; the path of a fully selected type-on-a-path object answers 'fLtP'; an end anchor of a
// selected open path is Resumed (see SerialResume). Otherwise the phase is refreshed from the path
// in progress (checkEdittingState) and the answer is Continue or Start.
AIErr serialPressStart(const AIToolMessage* message, const SerialResume& resume, SerialPress* press);

// Starts a new path in progress at `point`: deselects all art, makes an empty path on top inside
// the current layer, gives it one corner anchor at the point and selects it; curPoint and downPoint
// take the point and the phase grows by one. On a failure after the path was made, the path stays
// the path in progress so that nothing of it is lost.
AIErr startSerialPath(const AIRealPoint& point);

// `value` as k·step, k the quotient rounded half away from zero to a 16-bit integer (directions).
double roundToStep(double value, double step);
// The snapping rule of lengths, radii and sweeps: roundToStep, and the step itself when that
// gives 0 (a snapped step is never empty).
double snapToStep(double value, double step);
// Steps below these leave a length or an angle free (a snap step under one point, or under 0.999
// degree, would snap to nothing the eye can tell from free).
constexpr double kMinLengthSnapStep = 1.0;
constexpr double kMinAngleSnapStep = 0.017435839227423353;

// An angle in [0, 2π), with angles within kAngleZeroTolerance of 0 taken as 0 (so that a direction
// a hair below 0 does not read as a full turn).
double angleInFullTurn(double radians);
constexpr double kAngleZeroTolerance = 0.00017453292519943296;

// Anchor attraction of a drag step: the cursor, or the anchor (request 4) under it.
AIErr attractedPoint(const AIToolMessage* message, bool attraction, AIRealPoint* point);

// The resumed drag's check that the pressed end is still the path's end: a path in progress that
// is open and whose last index is the pressed one, or, for anchor 0 of a path of two or more
// anchors, the path reversed so that it is. *ready is false (and nothing changed) otherwise.
AIErr prepareResumedEnd(bool* ready);

// Mouse-up of the drawing tools: with a path in progress, closes it when its ends meet
// (closePathIfJoin with `minCount` and `align`; *closed tells) and selects it again.
AIErr finishSerialPress(ai::int16 minCount, bool align, bool* closed);

// One anchor of a path, and several written from an index (the host extends the path as needed).
AIErr readAnchor(AIArtHandle path, ai::int16 index, AIPathSegment* segment);
// A corner anchor with both handles on it.
AIPathSegment cornerAnchor(const AIRealPoint& p);
// The path's anchor count.
AIErr anchorCount(AIArtHandle path, ai::int16* count);
// The selected attribute of the path: `kPathNotSelectedErr` when clear, else 0.
AIErr requireSelected(AIArtHandle path);
