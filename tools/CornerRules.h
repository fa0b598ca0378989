// What the six corner tools share: Round Fillet and Reverse Round Fillet, Oval Fillet, Reverse
// Oval Fillet, Chamfer and L-Chamfer each reshape one corner of a selected path between two
// straight legs, and find that corner, read the cursor and replace the corner alike.
//
// - The corner: a path of at least three anchors, an anchor that is not an end of an open path,
//   and straight legs (the four handles that face the legs sit on their anchors). Pressed either
//   on the anchor itself (anchor mode) or, by the segment-mode tools, on one leg and dragged onto
//   the other (segment mode), which also tells which of the two segments was pressed first.
// - The cursor: the drag point D splits into two leg points, P1 on leg 1's line and P2 on leg 2's
//   line, as the sides of a parallelogram with the corner; so the sector of the four that the two
//   lines make in which D lies picks the side of the corner each leg point falls on.
// - The replacement: the corner anchor gives way to the tool's new anchors, in path order from the
//   leg-1 side; the neighbours stay, so the legs end at the new anchors. Some tools then show a
//   construction preview of three points.
// - The press: mouse-down keeps the pressed anchor (or, segment mode, segment) and runs the shape
//   once, which leaves the corner as it is; each drag step undoes the last one and reshapes from
//   the mouse-down state; mouse-up may keep the measured values as the tool's fixed ones and
//   refreshes the panel.
//
// Every routine answers a host result code (0 success, else the first failure, unchanged). A
// corner that the rules reject is no failure: the path is left unchanged and 0 answered, with
// `found` (or the routine's truth value) saying so.
#pragma once

#include "AIMessages.h"

// firstIndex of a shape routine in anchor mode; secondIndex then names the anchor.
constexpr ai::int16 kAnchorModeIndex = -1;

// A corner needs an anchor before it and one after it.
constexpr ai::int16 kMinCornerAnchors = 3;

// The segment-mode tools refuse a corner whose previous anchor lies this close, in both
// coordinates, to the corner or to the next anchor: their two fixed leg lengths would have no
// room.
constexpr AIReal kCornerNearTolerance = AIReal(0.1);

// D within this angle (0.01 degree) of either leg's line, as seen from the corner, gives no
// leg point on that line that could be told from the corner.
constexpr double kLegLineAngleTolerance = 0.00017453292519943296;

// The second point of the line through D parallel to a leg lies this far from D.
constexpr double kParallelLineReach = 100.0;

// The largest step count of a snapped length: a signed 16-bit count. A snap size so small
// against the length that it needs more steps stops at this many.
constexpr ai::int32 kMaxSnapSteps = 32767;

// Which rules of the gathering apply: the round fillets press only anchors and make no closeness
// test; the segment-mode tools (oval fillets, chamfers) make it in both modes.
enum class CornerToolKind : ai::uint8 { RoundFillet, SegmentMode };

// A corner as the gathering found it: copies of the three anchors with their handles.
struct CornerSite {
    AIArtHandle path = nullptr;
    ai::int16 count = 0;   // anchors of the path
    bool closed = false;
    ai::int16 index = -1;  // the corner anchor
    bool reversed = false; // segment mode: the pressed segment follows the one dragged onto
    AIPathSegment prev{};  // leg 1 runs from the corner towards prev
    AIPathSegment corner{};
    AIPathSegment next{}; // leg 2 runs from the corner towards next
};

// The corner that a shape routine's indexes name on the path. With firstIndex kAnchorModeIndex,
// secondIndex is the corner anchor; otherwise they are the pressed and the dragged-onto segment
// (segment k ends at anchor k; 0 is a closed path's closing segment) and must share an anchor.
// *found is false, with 0 answered, when the rules leave the path unchanged: too few anchors,
// indexes that name no corner (an end of an open path, an index off the path, segments apart),
// a curved leg, or (segment-mode tools) anchors too close together.
AIErr gatherCorner(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex, CornerToolKind kind,
                   CornerSite& site, bool* found);

// The drag point and the two leg points of a corner.
struct CornerLegs {
    AIRealPoint drag{}; // D
    AIRealPoint p1{};   // on leg 1's line
    AIRealPoint p2{};   // on leg 2's line
    double b1 = 0;      // angle of P1 - corner, in (−π, π]
    double b2 = 0;      // angle of P2 - corner
};

// The leg points for a drag point: `curPoint` in anchor mode, the midpoint of prev and next in
// segment mode. False when the corner cannot be reshaped from it: D on the corner, on either
// leg's line (within kLegLineAngleTolerance), or a parallel that meets no leg line.
bool findCornerLegs(const CornerSite& site, bool anchorMode, const AIRealPoint& curPoint, CornerLegs& legs);

// A non-negative length snapped to the next multiple of `snapSize` above it: a length on a
// multiple goes to the next one and 0 to snapSize itself. A snap size of 0 (or below) snaps
// every length to 0.
double snapLength(double length, double snapSize);

// Replaces the corner anchor by `count` new anchors in path order (from the leg-1 side) and marks
// the path selected; prev and next are not touched.
AIErr replaceCorner(const CornerSite& site, const AIPathSegment* anchors, ai::int16 count);

// The construction preview: a new path on top of the current layer, kept in the globals block's
// previewPath, of three corner anchors without handles. The dispatcher disposes of it before the
// next drag step and at mouse-up.
constexpr ai::int16 kCornerPreviewPoints = 3;
AIErr makeCornerPreview(const AIRealPoint (&points)[kCornerPreviewPoints]);

// ---- The press

// A tool's shape routine with the segment-mode tools' arguments (the round fillets ignore
// equalLegs).
using CornerShapeRoutine = AIErr (*)(AIArtHandle path, ai::int16 firstIndex, ai::int16 secondIndex,
                                     ai::uint8 equalLegs);

struct CornerPress {
    ai::int16 toolIndex;
    CornerShapeRoutine shape;
    bool segmentMode; // also presses segments; Shift asks for equal legs
    // Option held at mouse-up: the tool stores the values its last step measured as its fixed
    // values, when its style is free or snapped (each tool's own rule and limits).
    void (*keepMeasuredValues)();
};

// Mouse-down: keeps an anchor hit of a selected path and shapes once with the cursor on the
// anchor, which leaves the corner unchanged; that step answering 0 switches the readout on
// (annotation_f). Segment-mode tools keep a segment hit without an edit. 'fLtP' for the path of
// a fully selected type-on-a-path object.
AIErr cornerMouseDown(const CornerPress& tool, AIToolMessage* message);
// A drag step: undoes the previous one and reshapes from the kept hit with the new cursor point.
AIErr cornerMouseDrag(const CornerPress& tool, AIToolMessage* message);
// Mouse-up after an anchor press: Option keeps the measured values (keepMeasuredValues), then the
// internal notifier refreshes the panel. After any other press nothing happens.
AIErr cornerMouseUp(const CornerPress& tool, AIToolMessage* message);
