// Suites that are acquired at start-up but never called (fixed math, placed, raster, text engine,
// ...). The host serves each as a table of slots that all answer 'UNIM'; the plug-in holds only
// a pointer to it.
#pragma once

#include "AITypes.h"

constexpr int kUnimplementedSuiteSlots = 16;

struct AIUnimplementedSuite {
    AIErr (*slot[kUnimplementedSuiteSlots])();
};
