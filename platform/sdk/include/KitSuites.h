// The suite pointers the kit itself calls (PluginMain, the Plugin base class, the wrappers).
//
// The plug-in defines them, together with its tables gBasicSuites and gImportSuites, and lists
// them in those tables so that the kit's loader fills them at start-up. The kit's own tests
// define them in a test file.
#pragma once

#include "AIServiceSuites.h"
#include "SPBasic.h"
#include "SPSuites.h"

extern SPBasicSuite* sSPBasic;
extern const SPAccessSuite* sSPAccess;
extern const SPPluginsSuite* sSPPlugins;
extern const SPBlocksSuite* sSPBlocks;
extern const AINotifierSuite* sAINotifier;
extern const AIAppContextSuite* sAIAppContext;
extern const AIUnicodeStringSuite* sAIUnicodeString;
extern const AIFilePathSuite* sAIFilePath;
extern const AIStringFormatUtilsSuite* sAIStringFormatUtils;
extern const AIRuntimeSuite* sAIRuntime;
