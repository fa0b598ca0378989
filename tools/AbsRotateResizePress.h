// What Segment Angling, Segment Resizing, Path Angling and Path Resizing (tools 26, 27, 29, 30)
// share: the reference they measure (a segment, or the line between two anchors) and their
// press.
//
// A plain press on a segment of a selected path edits at once (the segment, or all selected art
// about the segment's base anchor); dragging re-applies the edit to the segment under the cursor,
// each step undoing the last. The path tools also take a press on an anchor and edit when the
// drag reaches another anchor, with the line between the two as the reference. With Shift+Option
// the press measures instead: at mouse-up the segment under the release point, or the line from
// the pressed anchor to the released one, gives its direction or length to the panel record.
#pragma once

#include "AIMessages.h"
#include "geometry/PlaneMath.h"
#include "tools/DuplicateSegSource.h"

// What an edit measures from: its base point and the direction and length it has now.
struct AbsReference {
    plane::Vec base;
    double direction = 0; // radians, from the base to the other point
    double length = 0;    // points
};

// A segment as the segment tools edit it: its anchors and which of them is the base.
struct BasedSegment {
    SegmentPair pair;
    bool baseIsStart = true;
};

// A segment hit's reference: the base is the anchor nearer the hit (the start anchor for t below
// 0.5), the direction that from the base to the other anchor, the length the chord's. *found
// stays false, with 0 answered, for a path of fewer than two anchors or a segment it does not
// have.
AIErr segmentReference(const AIToolHitData& hit, AbsReference* ref, BasedSegment* segment, bool* found);

// The segment edit: `m` moves the base's handle on the segment's side and the other anchor with
// both its handles (the base and its other handle stay); both anchors become corners and are
// written back. The selection is not changed.
AIErr transformSegment(AIArtHandle path, BasedSegment& segment, const plane::Affine& m);

// A map about the base: rotation by `rotation` and uniform scaling by `scale`.
plane::Affine aboutBase(const plane::Vec& base, double rotation, double scale);

// The reference of two anchors: based on `first`, towards `second`. False when they coincide.
bool twoAnchorReference(const AIRealPoint& first, const AIRealPoint& second, AbsReference* ref);

// The reference a routine measures from: the two anchors when `first` is given (the hit's point
// the second), else the hit's segment. *found false when there is none.
AIErr pressReference(const AIRealPoint* first, const AIToolHitData& hit, AbsReference* ref, BasedSegment* segment,
                     bool* found);

// One tool's routine (first-anchor point or none, hit, measure flag): with a point the hit is
// the second anchor; with the measure flag the measured value goes into the tool's record and the
// internal notifier is sent, without it the edit is made. Answers 0 or the first host error.
using AbsRoutine = AIErr (*)(const AIRealPoint* first, const AIToolHitData& hit, bool measure);

struct AbsTool {
    AbsRoutine routine;
    // The path tools edit all selected art, and keep anchor presses without Shift+Option too.
    bool wholeSelection;
};

AIErr absMouseDown(const AbsTool& tool, AIToolMessage* message);
AIErr absMouseDrag(const AbsTool& tool, AIToolMessage* message);
AIErr absMouseUp(const AbsTool& tool, AIToolMessage* message);

// Edits all selected art (get_selection, first object examined) by `transform` about the base;
// the list is given back on every path. Answers the selection's or the first transform's code.
AIErr transformSelection(const plane::Vec& base, double rotation, double scale);
