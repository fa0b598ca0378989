// The plug-in folder and the bundle loader.
//
// The real host finds plug-ins in its Plug-ins folder. Ours keeps one per build under the run's
// root: <root>/Plug-ins/Kelvara2-<BUILD>/, holding the bundle folder and, beside it, the shipped
// "Kelvara2_Default_Settings_US" and "Kelvara2_Help_US" folders. installBundle() copies each of
// the three from beside the built bundle when it is missing there or older than the built one
// (by the newest modification time inside it), so a per-user root keeps what the user left in it
// until a newer build arrives. loadBundle() opens Contents/MacOS/<CFBundleExecutable of
// Contents/Info.plist> and resolves PluginMain; every failure is logged and answers false.
#pragma once

#include "khost/Testing.h"

#include <filesystem>
#include <string>

namespace khost {

std::filesystem::path pluginFolder(const std::filesystem::path& root);

// Answers the installed bundle folder, or an empty path (logged) when it cannot be copied.
std::filesystem::path installBundle(const std::filesystem::path& builtBundle, const std::filesystem::path& folder);

struct LoadedBundle {
    void* module = nullptr;
    PluginEntry pluginMain = nullptr;
};
bool loadBundle(const std::filesystem::path& bundle, LoadedBundle& out);
void unloadBundle(LoadedBundle& bundle);

// CFBundleExecutable of an Info.plist text; empty when absent.
std::string bundleExecutable(const std::string& infoPlist);

} // namespace khost
