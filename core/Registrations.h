// What the plug-in announces to the host at start-up: the three plugin groups of the live
// objects, its menu, the two Smart Rounding filters and the two live effects. Each routine
// takes the start-up message (for the plug-in reference), keeps the handles the host gives back
// in the globals block and answers 0 or the first failing host code (a failure of the host's
// string wrapper is thrown as ai::Error, which start-up catches like any failure). The annotator and the
// notifiers are registered by the plug-in object itself (their handles are its members).
#pragma once

#include "AIMessages.h"

// Plugin-group names are also stored in documents: they must never change.
extern const char* const KelvaraPGNameStr[];
extern const char* const KelvaraMenuItemStr[];

struct FilterMenuRow {
    const char* category;
    const char* title;
};
extern const FilterMenuRow filterMenuStr[];
extern const FilterMenuRow filterNameStr[];

struct EffectMenuRow {
    const char* category;
    const char* name;
    const char* menuTitle;
    const char* effectTitle;
};
extern const EffectMenuRow effectMenuStr[];
extern const ai::int16 KV5_StyleFilterFlags[];

// The menu group the plug-in's item lives in, placed by the host group "Window Utilities".
constexpr char kKelvaraMenuGroupName[] = "VorlundToolworks_Plugins_Gr_Name";
constexpr char kKelvaraSubMenuGroupName[] = "Kelvara2_Gr";
// The owner name of every notifier of the plug-in, and the plug-in's own notifier type.
constexpr char kKelvaraNotifierOwner[] = "Zelk_Kelvara2_Plugin";
constexpr char kKelvaraInternalNotifier[] = "Zelk Kelvara Internal Notifier";
constexpr char kKelvaraAnnotatorName[] = "Kelvara Annotator";

AIErr initPluginGroups(SPInterfaceMessage* message);
AIErr addMenu(SPInterfaceMessage* message);
AIErr addFilters(SPInterfaceMessage* message);
AIErr addLiveEffects(SPInterfaceMessage* message);
