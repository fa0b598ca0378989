// "AI MdMemory Suite": relocatable-looking handles that never relocate.
#include "services/Memory.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

#include <cstring>
#include <string>
#include <memory>
#include <new>
#include <unordered_map>

namespace khost {
namespace {

struct MemoryBlock {
    void* master = nullptr; // *handle: the plug-in's pointer to the bytes
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
};

// Keyed by the handle (the address of the block's master pointer); blocks sit on the heap, so
// the master pointer keeps its address while the table grows. Handles die with their run.
struct MemoryStore {
    std::unordered_map<AIMdMemoryHandle, std::unique_ptr<MemoryBlock>> blocks;
};

std::unordered_map<AIMdMemoryHandle, std::unique_ptr<MemoryBlock>>& blocks() { return state().ext<MemoryStore>().blocks; }

AIErr MdMemoryNewHandle(std::size_t size, AIMdMemoryHandle* handle)
{
    if (AIErr e = injectedFault("AIMdMemory.MdMemoryNewHandle"))
        return e;
    return newMemoryHandle(size, handle);
}

AIErr MdMemoryDisposeHandle(AIMdMemoryHandle handle)
{
    if (AIErr e = injectedFault("AIMdMemory.MdMemoryDisposeHandle"))
        return e;
    const AIErr e = disposeMemoryHandle(handle);
    if (e == kBadHandleErr)
        logError("MdMemoryDisposeHandle: not a live memory handle");
    return e;
}

const AIMdMemorySuite kSuite = {MdMemoryNewHandle, MdMemoryDisposeHandle};

KH_SUITE(kAIMdMemorySuite, (SuiteVersions{1002, 1003, 1003, 1003}), &kSuite);

void countHandles(Counts& c) { c["memoryHandles"] += static_cast<long long>(blocks().size()); }
KH_COUNT_SOURCE(&countHandles);

void reportHandles()
{
    for (const auto& [h, b] : blocks())
        logError("a memory handle of " + std::to_string(b->size) + " bytes was not disposed");
}
KH_HOOK(HostEvent::ShutdownCheck, 150, &reportHandles);

} // namespace

AIErr newMemoryHandle(std::size_t size, AIMdMemoryHandle* handle)
{
    if (!handle)
        return kBadParameterErr;
    if (size > kMaxMemoryHandleBytes)
        return kOutOfMemoryErr;
    try {
        auto block = std::make_unique<MemoryBlock>();
        // One byte at least, so that an empty handle still has its own address.
        block->bytes.reset(new unsigned char[size > 0 ? size : 1]);
        std::memset(block->bytes.get(), kFreshMemoryByte, size > 0 ? size : 1);
        block->size = size;
        block->master = block->bytes.get();
        const AIMdMemoryHandle h = &block->master;
        blocks().emplace(h, std::move(block));
        *handle = h;
        return kNoErr;
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryErr;
    }
}

AIErr disposeMemoryHandle(AIMdMemoryHandle handle)
{
    if (!handle)
        return kBadParameterErr;
    return blocks().erase(handle) ? kNoErr : kBadHandleErr;
}

std::size_t memoryHandleSize(AIMdMemoryHandle handle)
{
    const auto it = blocks().find(handle);
    return it == blocks().end() ? 0 : it->second->size;
}

std::size_t liveMemoryHandles() { return blocks().size(); }

} // namespace khost
