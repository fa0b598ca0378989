// The plug-in's three host panels (tool options, live object, help): their identifiers, which are
// also the preference prefixes of their saved "Location", and the selection lookup behind the
// menu command "Show Panel". The panel members and the handlers that show, swap, refresh and
// shut the panels are KelvaraPlugin's (core/KelvaraPlugin.h); their bodies live in
// core/PanelManagement.cpp and core/Notifications.cpp.
#pragma once

#include "AITypes.h"

constexpr char kPGPanelID[] = "__Zelk_KelvaraPG_v2_PrefsPrefix__";
constexpr char kHelpPanelID[] = "__Zelk_Kelvara2Help_v20_PrefsPrefix__";
// (The tool panel's identifier, kToolPanelID, is in tools/ToolCtrlr.h.)
constexpr char kPanelLocationPref[] = "Location";
// Every panel is created with this title (a tool panel is then titled after its tool).
constexpr char kPanelTitle[] = "Kelvara2";

// The refresh reasons the panels' sendParamsToUI is given.
constexpr ai::int32 kRefreshForRulerUnits = 0x10; // ruler units or document changed
constexpr ai::int32 kRefreshForToolData = 0x40;   // a tool's internal notifier

// The plugin group of the selected live object, or null: the last plugin art among the selected
// art from the second entry on (the first is a layer group); none in a list of fewer than two.
AIPluginGroupHandle getPGEntry();
