// The host's preferences file: <root>/Preferences/kelvara-host.json.
//
// The real host keeps preferences in its own store. Ours is one JSON object of
// {"prefix/suffix": {"type": "boolean"|"point"|"real", "value": ...}} (a point's value is [h, v]),
// read when a run starts and written at shut-down, so a run sees what the last one stored. A key
// without a prefix is the suffix alone ("UIPreferences/appScaleFactor"). A file that cannot be
// read as that shape is kept aside as kelvara-host.json.bad (logged) and the run starts empty, so
// shut-down's write never destroys what was there; a single malformed entry is skipped (logged).
#pragma once

#include "khost/Testing.h"

#include <filesystem>
#include <map>
#include <string>

namespace khost {

std::filesystem::path preferencesFile(const std::filesystem::path& root);
std::string preferenceKey(const char* prefix, const char* suffix);

std::map<std::string, PrefValue> readPreferences(const std::filesystem::path& root);
// Answers false (logged) when the file could not be written; the old file then stays whole.
bool writePreferences(const std::filesystem::path& root, const std::map<std::string, PrefValue>& prefs);

} // namespace khost
