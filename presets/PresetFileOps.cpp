// The C library's file operations for the preset store.
#include "presets/PresetFileOps.h"

#include <unistd.h>

namespace {

// Turns the C library's file calls into true-or-false results, held in one constant table, with a
// pointer choosing the table that callers get.
std::FILE* openFile(const char* path, const char* mode)
{
    return std::fopen(path, mode);
}

bool readFile(std::FILE* file, void* bytes, std::size_t size, std::size_t* got)
{
    *got = std::fread(bytes, 1, size, file);
    return *got == size || !std::ferror(file);
}

bool writeFile(std::FILE* file, const void* bytes, std::size_t size)
{
    return std::fwrite(bytes, 1, size, file) == size;
}

bool closeFile(std::FILE* file, bool sync)
{
    // Flushing comes first because fsync reaches just the bytes that have already left the
    // stream's own buffer.
    bool ok = std::fflush(file) == 0 && !std::ferror(file);
    if (ok && sync)
        ok = ::fsync(::fileno(file)) == 0;
    // fclose stands on the left of && so that it runs even after a failed flush.
    return std::fclose(file) == 0 && ok;
}

bool renameFile(const char* from, const char* to)
{
    return std::rename(from, to) == 0;
}

bool removeFile(const char* path)
{
    return std::remove(path) == 0;
}

const PresetFileOps kCLibraryOps = {openFile, readFile, writeFile, closeFile, renameFile, removeFile};
const PresetFileOps* gOps = &kCLibraryOps;

} // namespace

const PresetFileOps& presetFileOps()
{
    return *gOps;
}

const PresetFileOps& cLibraryPresetFileOps()
{
    return kCLibraryOps;
}

void setPresetFileOps(const PresetFileOps* ops)
{
    // The pointer is kept, not a copy, so an installed table must outlive its use.
    gOps = ops ? ops : &kCLibraryOps;
}
