// A preset file read the way the store sees it: a head, then blocks.
//
// The store finds blocks by the byte pair "$" TAB alone: the head is every byte before the first
// pair (the optional byte-order mark and the banner line), and each block is the pair and every
// byte up to the next pair or the end of the file. Every routine of the store that counts,
// lists, reads or rewrites blocks goes through this one reader, so they all count the same
// blocks, whatever a damaged file holds: preset i is the same block for each of them.
#pragma once

#include "AITypes.h"

#include "presets/PresetFileOps.h"

#include <cstddef>
#include <cstdio>

class PresetFileReader {
public:
    PresetFileReader() = default;
    ~PresetFileReader();
    PresetFileReader(const PresetFileReader&) = delete;
    PresetFileReader& operator=(const PresetFileReader&) = delete;

    // Opens the file for reading; '!oPn' when it cannot be.
    AIErr open(const char* path);

    // Hands each byte of the head to `sink`; `*blockFollows` tells whether a block starts after
    // it (its "$" TAB is consumed). -1 on a read error.
    template <class Sink>
    AIErr readHead(Sink&& sink, bool* blockFollows)
    {
        return readUpToPair(sink, blockFollows);
    }
    // Hands each byte of the current block after its "$" TAB to `sink`; `*blockFollows` tells
    // whether another block starts after it. -1 on a read error.
    template <class Sink>
    AIErr readBlockBody(Sink&& sink, bool* blockFollows)
    {
        return readUpToPair(sink, blockFollows);
    }

private:
    static constexpr std::size_t kChunkBytes = 8192;

    template <class Sink>
    AIErr readUpToPair(Sink& sink, bool* pairFound)
    {
        *pairFound = false;
        for (;;) {
            const int c = get();
            if (c == kEnd)
                return fError ? kReadErr : kNoErr;
            if (c == '$') {
                const int next = peek();
                if (next == '\t') {
                    get();
                    *pairFound = true;
                    return kNoErr;
                }
                if (next == kEnd && fError)
                    return kReadErr;
            }
            sink(static_cast<char>(c));
        }
    }

    static constexpr int kEnd = -1;
    static constexpr AIErr kReadErr = -1;
    int get()
    {
        if (fPos == fLength && !fill())
            return kEnd;
        return fChunk[fPos++];
    }
    int peek()
    {
        if (fPos == fLength && !fill())
            return kEnd;
        return fChunk[fPos];
    }
    bool fill();

    std::FILE* fFile = nullptr;
    unsigned char fChunk[kChunkBytes];
    std::size_t fPos = 0, fLength = 0;
    bool fError = false, fAtEnd = false;
};
