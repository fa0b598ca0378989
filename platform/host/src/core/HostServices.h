// What every suite implementation of the headless host shares: error logging, fault injection
// and the one-call-at-a-time checks. Suite files include this and SuiteRegistry.h only.
#pragma once

#include "AITypes.h"

#include <string>

namespace khost {

// Host errors (a slot the plug-in is not known to call, a leak, a bad free) are recorded for
// tests and printed by kelvara-host; fixtures expect none.
void logError(const std::string& text);
// Warnings are printed and kept, but do not fail a run.
void logWarning(const std::string& text);
// kelvara-host prints errors and warnings to stderr as they come; tests only keep them.
void echoLogs(bool echo);

// Fault injection: a test makes the n-th call of an operation (named "Suite.Operation", such as
// "AIArt.NewArt") answer a code, changing nothing. Every operation asks first:
//     if (AIErr e = khost::injectedFault("AIArt.NewArt")) return e;
AIErr injectedFault(const char* operation);

// The current document's ruler units, for the unit formatting and parsing of the user suite: the
// document model installs its source when a document opens; it answers 'DOC?' without one.
using RulerUnitsSource = AIErr (*)(ai::int16* units);
void setRulerUnitsSource(RulerUnitsSource source);
// The ruler units the source answers; 0 (points) without a source or a document.
ai::int16 currentRulerUnits();

} // namespace khost
