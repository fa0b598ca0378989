// The mouse functions of the 28 tools, by the names the dispatcher routes to.
//
// Every tool module gives three free functions named after the tool, for the mouse-down, each
// drag step and the mouse-up of a press. Each takes the host's tool message and answers a host
// result code (0 success, else the first failure, passed up unchanged); the dispatcher answers
// that code to the host. Unlock has no drag function: its drag steps do nothing.
#pragma once

#include "AIMessages.h"

using ToolMouseFunction = AIErr (*)(AIToolMessage* message);

#define KV_TOOL_MOUSE_FUNCTIONS(name)            \
    AIErr name##_mDown(AIToolMessage* message); \
    AIErr name##_mDrag(AIToolMessage* message); \
    AIErr name##_mUp(AIToolMessage* message);

// Toolset 1
KV_TOOL_MOUSE_FUNCTIONS(editSegment2)   // 0 Segment Edit
KV_TOOL_MOUSE_FUNCTIONS(symmSeg)        // 1 Symmetric Edit
KV_TOOL_MOUSE_FUNCTIONS(fixDirLine)     // 2 Numeric Edit
KV_TOOL_MOUSE_FUNCTIONS(circularSegs)   // 3 Arc Edit
KV_TOOL_MOUSE_FUNCTIONS(horizontalSeg)  // 4 Horizontal Straightener
KV_TOOL_MOUSE_FUNCTIONS(ovalizeSeg1)    // 5 Convert-to-Arc
KV_TOOL_MOUSE_FUNCTIONS(ovalizeSeg2)    // 6 Parallelogram Ovalization
KV_TOOL_MOUSE_FUNCTIONS(ellipseSeg)     // 7 Semi Ovalization
KV_TOOL_MOUSE_FUNCTIONS(roughenSegment) // 8 Stretch
// Toolset 2
KV_TOOL_MOUSE_FUNCTIONS(roundCorner)    // 10 Round Fillet
KV_TOOL_MOUSE_FUNCTIONS(revRoundCorner) // 11 Reverse Round Fillet
KV_TOOL_MOUSE_FUNCTIONS(ovalCorner)     // 12 Oval Fillet
KV_TOOL_MOUSE_FUNCTIONS(reOvalCorner)   // 13 Reverse Oval Fillet
KV_TOOL_MOUSE_FUNCTIONS(bevelCorner)    // 14 Chamfer
KV_TOOL_MOUSE_FUNCTIONS(rectCorner)     // 15 L-Chamfer
KV_TOOL_MOUSE_FUNCTIONS(reduceSegs)     // 16 Intersection
// Toolset 3
KV_TOOL_MOUSE_FUNCTIONS(serialLine)     // 18 Multi-Line
KV_TOOL_MOUSE_FUNCTIONS(serialArc)      // 19 Multi-Arc
KV_TOOL_MOUSE_FUNCTIONS(serialCurve)    // 20 Multi-Curve
AIErr unlockEach_mDown(AIToolMessage* message); // 21 Unlock (no drag function)
AIErr unlockEach_mUp(AIToolMessage* message);
// Toolset 4
KV_TOOL_MOUSE_FUNCTIONS(duplicateSeg)   // 23 Segment Duplication
KV_TOOL_MOUSE_FUNCTIONS(parallelSeg)    // 24 Parallelization
KV_TOOL_MOUSE_FUNCTIONS(insertSeg)      // 25 Segment Insertion
KV_TOOL_MOUSE_FUNCTIONS(absRotateSeg)   // 26 Segment Angling
KV_TOOL_MOUSE_FUNCTIONS(absResizeSeg)   // 27 Segment Resizing
KV_TOOL_MOUSE_FUNCTIONS(insertPath)     // 28 Path Insertion
KV_TOOL_MOUSE_FUNCTIONS(absRotatePaths) // 29 Path Angling
KV_TOOL_MOUSE_FUNCTIONS(absResizePaths) // 30 Path Resizing

#undef KV_TOOL_MOUSE_FUNCTIONS
