// Working memory from the host's block suite that gives itself back.
//
// Path edits take their working copies of segments in host blocks ("segs buffer", one
// AIPathSegment a segment) and must free them before they return, on every path. A HostBlock
// holds one such block and frees it when it goes out of scope, so a routine has one place of
// cleanup whatever it answers.
#pragma once

#include "AITypes.h"
#include "core/KelvaraSuites.h"

#include <cstddef>
#include <limits>

// The working copy of a path's segments.
constexpr const char* kSegsBufferName = "segs buffer";

template <class T>
class HostBlock {
public:
    HostBlock() = default;
    ~HostBlock() { reset(); }
    HostBlock(const HostBlock&) = delete;
    HostBlock& operator=(const HostBlock&) = delete;

    // Room for `count` elements (at least one, so that an empty copy still has an address);
    // '!MEM' for a count whose byte size does not fit. A block held before is freed first.
    AIErr allocate(std::size_t count, const char* name)
    {
        reset();
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            return kOutOfMemoryErr;
        void* block = nullptr;
        if (AIErr err = sSPBlocks->AllocateBlock((count ? count : 1) * sizeof(T), name, &block))
            return err;
        fData = static_cast<T*>(block);
        return kNoErr;
    }

    T* get() const { return fData; }
    T& operator[](std::size_t i) const { return fData[i]; }

    void reset()
    {
        if (fData)
            sSPBlocks->FreeBlock(fData);
        fData = nullptr;
    }

private:
    T* fData = nullptr;
};
