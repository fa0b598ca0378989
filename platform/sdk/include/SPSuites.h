// The "SP" suites: plug-in access (the lock), plug-ins (name and file), named blocks.
#pragma once

#include "AITypes.h"

#define kSPAccessSuite "SP Access Suite"
#define kSPPluginsSuite "SP Plug-ins Suite"
#define kSPBlocksSuite "SP Blocks Suite"

struct SPAccessSuite {
    // The reference written to access is what ReleasePlugin later takes, so the caller must keep
    // it for as long as it holds the plug-in.
    SPErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access);
    SPErr (*ReleasePlugin)(SPAccessRef access);
};

struct SPPluginsSuite {
    SPErr (*SetPluginName)(SPPluginRef plugin, const char* name);
    SPErr (*GetPluginFileSpecification)(SPPluginRef plugin, SPPlatformFileSpec* file);
};

struct SPBlocksSuite {
    SPErr (*AllocateBlock)(std::size_t size, const char* debugName, void** block);
    SPErr (*FreeBlock)(void* block);
    // The result arrives through newBlock, so callers go on with that pointer, not with block.
    SPErr (*ReallocateBlock)(void* block, std::size_t newSize, const char* debugName, void** newBlock);
};
