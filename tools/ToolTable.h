// The 28 tools: what the host is told about each (title, icons, place in the toolbox), the help
// topic of each, and which option-panel controller, parameter record and panel each gets.
//
// A tool is known by its tool index 0..30; indexes 9, 17 and 22 name no tool and separate the
// four toolsets (0-8, 10-16, 18-21, 23-30). All 28 tools share one tool group; each toolset is
// anchored at its first tool.
#pragma once

#include "AIMessages.h"

constexpr int kToolsetCount = 4;
constexpr int kToolIndexCount = 31;
// A tool icon for the dark interface has the id of the light one plus this.
constexpr ai::int32 kDarkIconIdOffset = 1000;
// The icon type every tool is registered with by the hosts that take one.
constexpr ai::int32 kToolIconType = 1;
constexpr ai::int32 kToolHelpID = 0;

// Titles per toolset, each list ended by an empty string. A title is also the tool's host name,
// its tooltip and the title of its option panel.
extern const char* const toolTitle1[];
extern const char* const toolTitle2[];
extern const char* const toolTitle3[];
extern const char* const toolTitle4[];
// Icon resource ids per toolset, light and dark interface.
extern const ai::int32 toolIconResID1[], toolIconResID2[], toolIconResID3[], toolIconResID4[];
extern const ai::int32 toolDarkIconResID1[], toolDarkIconResID2[], toolDarkIconResID3[], toolDarkIconResID4[];
// Help topic by tool index (its position in the help contents), -1 at the gaps.
extern const ai::int16 toolHelpIndex[kToolIndexCount];

struct ToolsetSpec {
    const char* const* titles;
    const ai::int32* lightIcons;
    const ai::int32* darkIcons;
    ai::int16 firstIndex;
    int count;
};
extern const ToolsetSpec kToolsets[kToolsetCount];

// True for the 28 indexes that name a tool.
bool isToolIndex(ai::int16 toolIndex);
// The title of a tool, or null for an index without one.
const char* toolTitle(ai::int16 toolIndex);
// The tool index of a host tool handle of the plug-in, or -1.
ai::int16 toolIndexOfHandle(AIToolHandle tool);

// The option panel of a tool: controller class, the globals block record it is given (null for
// the eight tools without parameters), its panel view controller class and nib.
struct ToolPanelSpec {
    const char* controller;
    const char* viewController;
    const char* nib;
};
// The panel of a tool index, or null for an index without a tool.
const ToolPanelSpec* toolPanelSpec(ai::int16 toolIndex);
// The tool's parameter record in the globals block, or null.
void* toolParamRecord(ai::int16 toolIndex);

// Registers the 28 tools with the host into the globals block's toolHandles; answers 0 or the
// first failing host code (the tools added before it stay registered).
AIErr addTool(SPInterfaceMessage* message);
