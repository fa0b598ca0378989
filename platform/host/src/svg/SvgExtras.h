// What the drawing layer keeps beside the document for one run of the host.
//
// - The frame of the drawing last opened: a session's X Y are that drawing's user units.
// - Live effects as the drawing had them (kv:effects and the styled group), by art serial, until
//   effect instances are document content.
// - Plugin groups a drawing named that the plug-in did not register: each gets a stand-in handle
//   for the run, so its art keeps its group and is saved under the same name.
#pragma once

#include "AIRegistrationSuites.h"
#include "svg/SvgGeometry.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace khost::svg {

struct OpaqueEffects {
    std::string json;
    std::string styledXml;
    Matrix styledToArtwork; // the styled group's own coordinates are its drawing's
};

struct RunState {
    bool opened = false;
    Frame frame;
    std::map<std::uint64_t, OpaqueEffects> effects;
    std::vector<std::string> unregisteredGroups;
};
RunState& runState();

// The plugin group a drawing names: the registered one, else the run's stand-in (registered =
// false).
AIPluginGroupHandle pluginGroupNamed(const std::string& name, bool& registered);
// The name to save plugin art's group under; empty for a handle neither registered nor a stand-in.
std::string pluginGroupName(AIPluginGroupHandle group);

} // namespace khost::svg
