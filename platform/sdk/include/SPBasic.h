// The basic suite handed to the plug-in in every message, and the common head of every message.
#pragma once

#include "AITypes.h"

struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, ai::int32 version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, ai::int32 version);
};

constexpr ai::int32 kSPValidSPMessageData = 'SPCk';

// Common part of every message record.
struct SPMessageData {
    ai::int32 SPCheck; // kSPValidSPMessageData
    SPPluginRef self;
    void* globals;
    SPBasicSuite* basic;
};
