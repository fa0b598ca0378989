// The host core's reads and writes of the plug-in's strings and paths.
//
// Unicode strings and file paths belong to their own suites (services/); the core reaches them
// through those suites' tables, as any other caller would, so it needs nothing of their insides.
#pragma once

#include "AITypes.h"

#include <string>

namespace khost {

// The UTF-8 text of a host string; empty (and logged) when the string suite cannot read it.
std::string ustrToUtf8(AIUStr text);
// Replaces a host string's text.
AIErr ustrSetUtf8(AIUStr text, const std::string& utf8);
// Points a host file path at a POSIX path.
AIErr filePathSetUtf8(AIFilePathRef path, const std::string& posixPath);
// A length-prefixed (Pascal) string as text; null gives "".
std::string pascalToString(const unsigned char* text);

} // namespace khost
