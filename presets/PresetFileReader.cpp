// Chunked reading of a preset file through the store's file operations.
#include "presets/PresetFileReader.h"

#include "presets/PresetFolders.h"

// Refills the reader's chunk from the open file, one read at a time, and closes that file when the
// reader is destroyed.
PresetFileReader::~PresetFileReader()
{
    if (fFile)
        presetFileOps().close(fFile, false);
}

AIErr PresetFileReader::open(const char* path)
{
    fFile = presetFileOps().open(path, "rb");
    return fFile ? kNoErr : kPresetOpenErr;
}

bool PresetFileReader::fill()
{
    // End and error are sticky: once either is set, no further read is tried.
    if (!fFile || fAtEnd || fError)
        return false;
    std::size_t got = 0;
    if (!presetFileOps().read(fFile, fChunk, kChunkBytes, &got)) {
        fError = true;
        return false;
    }
    if (got == 0) {
        fAtEnd = true;
        return false;
    }
    fPos = 0;
    fLength = got;
    return true;
}
