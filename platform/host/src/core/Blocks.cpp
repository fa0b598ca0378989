// "SP Blocks Suite": named blocks of memory, counted by name.
//
// The real suite hands out raw memory. Ours keeps every live block with its name and size so a
// test can ask how many of a name are alive and shut-down can report each one left. New and grown
// bytes are 0xA5 (a field the plug-in forgot to set shows); a size of 0 still gives a unique
// block; a request above 1 GiB is refused with '!MEM'; freeing null is 0, freeing a pointer the
// suite never gave (or gave and took back) is 'PARM', logged.
#include "HostServices.h"
#include "HostState.h"
#include "SPSuites.h"
#include "SuiteRegistry.h"

#include <cstdlib>
#include <cstring>

namespace khost {

namespace {

// Larger requests are refused: no plug-in block comes near it, a corrupt size does.
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 30;
// Unset bytes read as this, so a field the plug-in never wrote shows.
constexpr unsigned char kFreshByte = 0xA5;

std::string nameOf(const char* debugName)
{
    return debugName ? debugName : "";
}

SPErr AllocateBlock(std::size_t size, const char* debugName, void** block)
{
    if (AIErr e = injectedFault("SPBlocks.AllocateBlock"))
        return e;
    if (block == nullptr)
        return kBadParameterErr;
    if (size > kMaxBlockBytes)
        return kOutOfMemoryErr;
    void* p = std::malloc(size ? size : 1);
    if (p == nullptr)
        return kOutOfMemoryErr;
    std::memset(p, kFreshByte, size ? size : 1);
    state().blocks[p] = {nameOf(debugName), size};
    *block = p;
    return kNoErr;
}

SPErr FreeBlock(void* block)
{
    if (AIErr e = injectedFault("SPBlocks.FreeBlock"))
        return e;
    if (block == nullptr)
        return kNoErr;
    auto& blocks = state().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) {
        logError("FreeBlock of a pointer that is not a live block");
        return kBadParameterErr;
    }
    blocks.erase(it);
    std::free(block);
    return kNoErr;
}

SPErr ReallocateBlock(void* block, std::size_t newSize, const char* debugName, void** newBlock)
{
    if (AIErr e = injectedFault("SPBlocks.ReallocateBlock"))
        return e;
    if (newBlock == nullptr)
        return kBadParameterErr;
    if (block == nullptr)
        return AllocateBlock(newSize, debugName, newBlock);
    auto& blocks = state().blocks;
    auto it = blocks.find(block);
    if (it == blocks.end()) {
        logError("ReallocateBlock of a pointer that is not a live block");
        return kBadParameterErr;
    }
    if (newSize > kMaxBlockBytes)
        return kOutOfMemoryErr; // the old block stays as it was
    Block info = it->second;
    void* p = std::realloc(block, newSize ? newSize : 1);
    if (p == nullptr)
        return kOutOfMemoryErr;
    if (newSize > info.size)
        std::memset(static_cast<unsigned char*>(p) + info.size, kFreshByte, newSize - info.size);
    blocks.erase(block);
    info.size = newSize;
    blocks[p] = info; // counted under the name it was made with
    *newBlock = p;
    return kNoErr;
}

const SPBlocksSuite kBlocksSuite = {&AllocateBlock, &FreeBlock, &ReallocateBlock};

KH_SUITE(kSPBlocksSuite, (SuiteVersions{2, 2, 2, 2}), &kBlocksSuite);

void countBlocks(Counts& c)
{
    for (const auto& [p, b] : state().blocks)
        ++c["blocks:" + b.name];
}
KH_COUNT_SOURCE(&countBlocks);

void reportBlocks()
{
    for (const auto& [p, b] : state().blocks)
        logError("block \"" + b.name + "\" of " + std::to_string(b.size) + " bytes was not freed");
}
KH_HOOK(HostEvent::ShutdownCheck, 100, &reportBlocks);

// Blocks die with their run: a test that failed half-way must not leak into the next one.
void freeLeftovers()
{
    for (const auto& [p, b] : state().blocks)
        std::free(const_cast<void*>(p));
    state().blocks.clear();
}
KH_HOOK(HostEvent::ShutdownCheck, 900, &freeLeftovers);

} // namespace

} // namespace khost
