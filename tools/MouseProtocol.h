// The mouse protocol the tools share: what a press keeps in the globals block, how modifiers are
// read, the mouse-down prologue, the undo-and-recompute drag step, the common mouse-up of the
// segment-editing tools and the "segs buffer" working copy of a path.
//
// A press runs mouse-down, any number of drag steps and mouse-up on one tool. The mouse-down keeps
// the pressed hit in toolHitData and its point in downPoint and curPoint; every drag step first
// takes the document back to the state of the mouse-down (the host's undo suite) and rebuilds
// the edit from toolHitData with the new curPoint, so the art always shows one computation from
// the mouse-down state, however many steps came between. The plug-in names no undo step of its
// own. Each routine answers the host's result code (0 success, else the first failure, passed up
// unchanged) and shows nothing.
#pragma once

#include "AIMessages.h"
#include "geometry/HostBlock.h"

// ---- Modifiers (the event's 16-bit modifier word)

ai::uint16 toolModifiers(const AIToolMessage* message); // 0 without an event
// Shift and Option both held: on a tool with a pick, the press picks values instead of editing.
bool isPickPress(ai::uint16 modifiers);
// Option held without Shift: the add and delete anchor gestures.
bool isOptionAlone(ai::uint16 modifiers);
// Shift held without Option: the smoothing gesture of Segment Edit and Symmetric Edit.
bool isShiftAlone(ai::uint16 modifiers);
// Command: read by the click-by-click drawing tools only.
bool isCommandHeld(ai::uint16 modifiers);

// ---- Tool families of the protocol, by tool index

// The segment tools 0-8, which switch a fully selected type-on-a-path object to partial selection
// instead of refusing it, keep only anchor, handle and segment hits, and re-mark the kept anchor
// selected at every drag step.
bool isSegmentTool(ai::int16 toolIndex);
// The tools that may make their edit at mouse-down already (Segment Edit, Symmetric Edit, Arc
// Edit, Horizontal Straightener, Convert-to-Arc, Semi Ovalization); mDownEdited_f is theirs.
bool editsAtMouseDown(ai::int16 toolIndex);

// ---- Press steps

// The host's hit test at a point with a request code (0 cursor, 3 guides, 4 anchors only, 7
// locked art, 8 edit), read into `hit`. A miss answers 0 with hit false and the tested point.
AIErr hitTestAt(const AIRealPoint& point, ai::int32 request, AIToolHitData* hit);

// The mouse-down prologue of every tool but Unlock. The segment tools clear textPathPartial_f
// (and, where theirs, mDownEdited_f); toolHitData is reset to no hit; the cursor is hit-tested
// with request 8. *pressed stays false, with 0 answered, when nothing is hit, the object is not
// selected or not a path, or (segment tools) the part is above a segment. A fully selected
// type-on-a-path object is switched to partial selection by the segment tools (textPathPartial_f
// set) and refused by the others with 'fLtP'. On *pressed the hit is kept in toolHitData and its
// point in downPoint and curPoint.
AIErr mouseDownPrologue(ai::int16 toolIndex, const AIToolMessage* message, bool* pressed);

// The start of a drag step that rebuilds its edit: the previous step is undone, the cursor is
// hit-tested with `request` into `hit` and the hit point (the cursor itself on a miss) becomes
// curPoint.
AIErr restartDragStep(const AIToolMessage* message, ai::int32 request, AIToolHitData* hit);

// A segment tool's drag step does nothing while the mouse-down made its edit already, or when
// the press kept no anchor, handle or segment.
bool segmentToolDragIdle();

// After a segment tool's drag step: while the press switched a type-on-a-path object to partial
// selection, the kept anchor is marked selected again (the rebuild cleared it). 0 otherwise.
AIErr reselectKeptAnchor();

// The common mouse-up of tools 0-6: clears mDownEdited_f (not Numeric Edit's, which has none) and
// leaves the selection `state` (selectPathControlPoints) on the kept hit's path when the kept part
// is an anchor, a handle or a segment (Arc Edit and tools 4-6: an anchor or a segment only).
AIErr segmentToolMouseUp(ai::int16 toolIndex, ai::int16 state);

// ---- The "segs buffer"

// A working copy of one path's segments in the host block "segs buffer", one AIPathSegment a
// segment, given back when the object goes, on every path out of the routine that holds it.
class SegsBuffer {
public:
    // Copies the path's segments, with room for `extra` more (0..kMaxPathSegments) for edits that
    // add anchors. A path that cannot be read leaves the copy empty.
    AIErr read(AIArtHandle path, ai::int32 extra = 0);
    // Makes the path consist of the first `count` segments of the copy ('PARM' for a count beyond
    // the room, 'SEGM' beyond kMaxPathSegments, nothing changed either way); the whole copy
    // without a count.
    AIErr write(AIArtHandle path, ai::int32 count) const;
    AIErr write(AIArtHandle path) const { return write(path, fCount); }

    ai::int32 count() const { return fCount; }   // segments read
    ai::int32 room() const { return fRoom; }     // segments the block holds
    AIPathSegment* data() const { return fBlock.get(); }
    AIPathSegment& operator[](ai::int32 i) const { return fBlock[std::size_t(i)]; }

private:
    HostBlock<AIPathSegment> fBlock;
    ai::int32 fCount = 0;
    ai::int32 fRoom = 0;
};
