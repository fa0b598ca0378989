// Start-up and shut-down helpers of the plug-in object: the globals block and the tool set.
#pragma once

#include "AIMessages.h"

struct KelvaraGlobals;

// The preference that keeps whether tips are shown, and its prefix.
constexpr char kQuorvelPrefsPrefix[] = "__ZLK_Quorvel_V1";
constexpr char kShowTipsPref[] = "ShowTips";

// Allocates the globals block (zeroed, then its start values) and the "Buffer" block, finds the
// shipped settings folder (its absence clears supportFiles_f and is no failure), makes and fills
// the user settings folder and takes the host folder. Stores the block in `*slot` as soon as it
// exists, so that releaseGlobals can give back whatever a failure left.
AIErr initGlobals(SPInterfaceMessage* message, KelvaraGlobals** slot);
// Writes the start values of a zeroed block (no live-object kind, no tool, no help topic, the
// support files taken as found, Blowing keeps its seed).
void setGlobalsStartValues(KelvaraGlobals* globals);
// Gives back the "Buffer" block, the host paths and the globals block; clears `g` on success.
AIErr releaseGlobals(SPInterfaceMessage* message);

// Resets every tool parameter record, clears the Multi tools' path in progress and reads the
// "ShowTips" preference (default on).
AIErr initQuorvel(SPInterfaceMessage* message);
// Writes "ShowTips" back.
AIErr finishQuorvel(SPInterfaceMessage* message);
