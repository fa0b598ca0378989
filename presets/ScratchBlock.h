// A named working block from the host's block allocator for the length of one routine.
//
// The host counts blocks by name, so a test can see that every routine of the store gives back
// what it took; the block goes back when the scope ends, on every path out.
#pragma once

#include "AITypes.h"

#include "core/KelvaraSuites.h"

#include <cstddef>

class ScratchBlock {
public:
    ScratchBlock(std::size_t size, const char* name) : fSize(size)
    {
        void* block = nullptr;
        fErr = sSPBlocks->AllocateBlock(size, name, &block);
        if (fErr == kNoErr)
            fBlock = static_cast<char*>(block);
    }
    ~ScratchBlock()
    {
        if (fBlock)
            sSPBlocks->FreeBlock(fBlock);
    }
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;

    // The allocator's code: 0 when the block exists.
    AIErr error() const { return fErr; }
    char* data() const { return fBlock; }
    std::size_t size() const { return fSize; }

private:
    char* fBlock = nullptr;
    std::size_t fSize;
    AIErr fErr = kNoErr;
};
