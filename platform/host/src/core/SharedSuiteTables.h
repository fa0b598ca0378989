// Suite tables that the host core starts and other parts of the host complete.
//
// The core serves the registration operations of these suites; their document operations (live-
// effect re-runs, the CS6 stroke action) belong to the document model, whose files assign the
// remaining slots from their own static initialisers. The tables are constant-initialised, so
// those assignments always land after the core's values, whatever the link order. A slot nobody
// filled answers a logged 'UNIM'. The plugin-art slots of the plugin group suite point at the
// document model's functions directly (PluginGroupSuite.cpp).
#pragma once

#include "AIRegistrationSuites.h"

namespace khost {

extern AILiveEffectSuite gLiveEffectSuite;
extern AIPluginGroupSuite gPluginGroupSuite;
extern AIActionManagerSuite gActionManagerSuite;

} // namespace khost
