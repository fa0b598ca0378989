// The session script's panel verbs, for the script runner:
//   field NAME TEXT [return|tab|none]   typeIntoField(NAME, TEXT, then)  (default "return")
//   button NAME [MODS]                  scriptButton(NAME, mods)
//   flyout TEXT                         chooseFlyoutItem("", TEXT): the most recently shown panel
//                                       with an enabled item of that text
//   tool-options                        Host::toolMessage(kSelectorAIEditToolOptions)
// NAME is "[window:]outlet" as for AppKit steps. Each answers "" or why the step could not run
// (the script then stops with exit code 3).
#pragma once

#include "khost/TestingPanels.h"

#include <string>
#include <vector>

namespace khost {

// MODS are the script's words "shift", "option", "command", "control"; an unknown word fails.
std::string scriptButton(const std::string& name, const std::vector<std::string>& mods);
std::string scriptField(const std::string& name, const std::string& text, const std::string& then);
std::string scriptFlyout(const std::string& text);

} // namespace khost
