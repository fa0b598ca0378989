// The mouse functions of the tools whose modules are not built yet.
//
// Such a tool is registered, can be chosen and shows its cursors like any other, but a press
// with it must not touch the document: each of its mouse functions answers
// kToolNotAvailableErr at once, which the plug-in object reports at mouse-down. When a tool's
// module lands, its line below goes (a duplicate definition would stop the link), and so does its
// index in the dispatcher tests' list of tools not built yet.
#include "tools/ToolModules.h"

#define KV_TOOL_NOT_AVAILABLE(name)                                      \
    AIErr name##_mDown(AIToolMessage*) { return kToolNotAvailableErr; } \
    AIErr name##_mDrag(AIToolMessage*) { return kToolNotAvailableErr; } \
    AIErr name##_mUp(AIToolMessage*) { return kToolNotAvailableErr; }

KV_TOOL_NOT_AVAILABLE(editSegment2)
KV_TOOL_NOT_AVAILABLE(symmSeg)
KV_TOOL_NOT_AVAILABLE(fixDirLine)
KV_TOOL_NOT_AVAILABLE(circularSegs)
KV_TOOL_NOT_AVAILABLE(horizontalSeg)
KV_TOOL_NOT_AVAILABLE(ovalizeSeg1)
KV_TOOL_NOT_AVAILABLE(ovalizeSeg2)
KV_TOOL_NOT_AVAILABLE(ellipseSeg)
KV_TOOL_NOT_AVAILABLE(roughenSegment)

KV_TOOL_NOT_AVAILABLE(ovalCorner)
KV_TOOL_NOT_AVAILABLE(reOvalCorner)
KV_TOOL_NOT_AVAILABLE(bevelCorner)
KV_TOOL_NOT_AVAILABLE(rectCorner)
KV_TOOL_NOT_AVAILABLE(reduceSegs)

KV_TOOL_NOT_AVAILABLE(serialLine)
KV_TOOL_NOT_AVAILABLE(serialArc)
KV_TOOL_NOT_AVAILABLE(serialCurve)
AIErr unlockEach_mDown(AIToolMessage*) { return kToolNotAvailableErr; }
AIErr unlockEach_mUp(AIToolMessage*) { return kToolNotAvailableErr; }

KV_TOOL_NOT_AVAILABLE(duplicateSeg)
KV_TOOL_NOT_AVAILABLE(parallelSeg)
KV_TOOL_NOT_AVAILABLE(insertSeg)
KV_TOOL_NOT_AVAILABLE(absRotateSeg)
KV_TOOL_NOT_AVAILABLE(absResizeSeg)
KV_TOOL_NOT_AVAILABLE(insertPath)
KV_TOOL_NOT_AVAILABLE(absRotatePaths)
KV_TOOL_NOT_AVAILABLE(absResizePaths)

#undef KV_TOOL_NOT_AVAILABLE
