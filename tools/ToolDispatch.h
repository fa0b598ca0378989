// The tool dispatcher: every event of one of the plug-in's tools, as the plug-in object hands it on.
//
// The tool is found by the message's tool handle in the globals block's toolHandles (tool-index
// order, the first equal slot wins); its own mouse functions (ToolModules.h) do the work. Around
// them the dispatcher keeps the cursor up to date and owns the temporary preview path of a drag:
// it forgets the handle at mouse-down (with the previous press's hit) and disposes of the path
// before every drag step and at mouse-up. A mouse-down that answers 0 has the document redrawn,
// also when it changed nothing. A preview that cannot be disposed of ends a drag step with the host's code, before
// the tool's drag, and is tried again at the next step; at mouse-up the tool's mouse-up runs all
// the same (a press must end) and its own failure is answered first. A handle that names none of
// our tools, the null handle included, makes the mouse functions answer 0 untouched.
//
// Every function answers a host result code, passed up unchanged; the dispatcher shows no alert.
// During a press a cursor that cannot be chosen or set keeps the previous one and does not change
// the press's answer, which is the tool's; only cursor tracking itself answers cursor failures.
#pragma once

#include "AIMessages.h"
#include "tools/ToolModules.h"

// True while the cursor is chosen from inside a mouse-down or a drag step: the pick cursors then
// show their dragging forms.
extern ai::uint8 gDragging_f;

// Chooses the cursor for what lies under the pointer and sets it; 0 or the first host error (the
// cursor is then left as it was).
AIErr toolTrackCursor(AIToolMessage* message);
// The press: the tool's mouse-down, each drag step and the mouse-up, with the cursor and preview
// work around them; each answers the tool's result.
AIErr toolMouseDown(AIToolMessage* message);
AIErr toolMouseDrag(AIToolMessage* message);
AIErr toolMouseUp(AIToolMessage* message);
// Forgets the drawing tools' path in progress (the art stays) and answers the tool index of the
// message's tool, or -1 when the handle is none of ours.
ai::int16 toolSelect(AIToolMessage* message);
// Nothing to do: 0.
AIErr toolDeselect(AIToolMessage* message);

// The internal notifier's data text, by which the plug-in tells a tool's refresh from others.
constexpr char kToolSendData[] = "Tool Send Data";
// Broadcasts the internal notifier with kToolSendData; the plug-in receives it at once and
// refreshes its shown panels. Answers the broadcast's result.
AIErr notifyForSendDataToUI();

// The three mouse functions of a tool; Unlock's drag is null (its drag steps answer 0).
struct ToolMouseRoute {
    ToolMouseFunction down;
    ToolMouseFunction drag;
    ToolMouseFunction up;
};
// The route of a tool index, or null for 9, 17, 22 and indexes outside 0..30.
const ToolMouseRoute* toolMouseRoute(ai::int16 toolIndex);

// Cursor ids; the images are bundle resources under these ids.
constexpr ai::int16 kPlainCursorID = 16020;
constexpr ai::int16 kAnchorCursorID = 16021;        // over an anchor
constexpr ai::int16 kSegmentCursorID = 16022;       // over a segment or a handle
constexpr ai::int16 kPickAnchorCursorID = 16501;    // picking over an anchor
constexpr ai::int16 kPickSegmentCursorID = 16502;   // picking over a segment or a handle
constexpr ai::int16 kPickAnchorDragCursorID = 16504;
constexpr ai::int16 kPickSegmentDragCursorID = 16505;
constexpr ai::int16 kAddAnchorCursorID = 16510;     // Option over a segment of a selected path
constexpr ai::int16 kDeleteAnchorCursorID = 16511;  // Option over an anchor of a selected path

// Which cursors a tool shows, fixed by tool index. Picking is Shift and Option held on a tool
// with pickCursors; Option alone is Option without Shift on a tool with addDeleteCursors.
enum class AnchorCursor : ai::uint8 { On, OnUnlessPicking };
struct ToolCursorSwitches {
    AnchorCursor anchor;
    bool pickCursors;
    bool handleCursor;
    bool addDeleteCursors;
};
// The switches of a tool index; any other index (a handle that is none of ours) gets Stretch's.
const ToolCursorSwitches& toolCursorSwitches(ai::int16 toolIndex);

// How a chosen cursor reaches the screen in the CS6 build, whose cursors the plug-in draws itself
// from its image resources: the resource cursor class installs its setter here. Until one is
// installed, and always in the other builds, the host's cursor resource manager sets the cursor.
using ToolCursorSetter = AIErr (*)(ai::int16 cursorID);
void setToolCursorSetter(ToolCursorSetter setter);
