// The strings of the Unicode string suite (AIUStr), as the rest of the host reads and writes them.
//
// The real host keeps UTF-16 strings; this one keeps valid UTF-8 and counts UTF-16 units when
// asked. A string is an id never reused in a run, looked up on every call: an unknown or
// disposed id answers 'HND?'. Strings are counted, so shut-down can report what was not disposed.
#pragma once

#include "AITypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace khost {

// The text of a string, null for an unknown handle.
const std::string* unicodeText(AIUStr s);
// Replaces a string's text (invalid UTF-8 becomes "?"); 'HND?' for an unknown handle.
AIErr setUnicodeText(AIUStr s, std::string_view utf8);
// A string the host makes, counted like the plug-in's; give it back with disposeUnicodeString.
AIUStr newUnicodeString(std::string_view utf8 = {});
AIErr disposeUnicodeString(AIUStr s);
std::size_t liveUnicodeStrings();

} // namespace khost
