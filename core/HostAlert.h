// The host's one-text alert, as every message of the plug-in that is not a question uses it.
#pragma once

#include "AITypes.h"

#include <string>

namespace kv {

// Shows a UTF-8 text in the host's message alert; answers the host's code and never throws, so
// that a failing alert cannot end the handler that wanted to tell the user something.
AIErr showMessageAlert(const std::string& utf8);

} // namespace kv
