// The file operations of the preset store, in one table.
//
// The store works on its files with the C library (plus fsync, so that a rewritten file is on
// the disk before it replaces the old one). Every call goes through this table, so that a test
// can make any one of them fail and show that a failure at any step of a rewrite leaves the old
// file or the new one whole, never a mix or nothing. The plug-in itself never replaces the table.
#pragma once

#include <cstddef>
#include <cstdio>

struct PresetFileOps {
    // fopen; null when the file cannot be opened.
    std::FILE* (*open)(const char* path, const char* mode);
    // Reads up to `size` bytes; `*got` is 0 at the end of the file. False on a read error.
    bool (*read)(std::FILE* file, void* bytes, std::size_t size, std::size_t* got);
    // Writes all `size` bytes; false when any could not be written.
    bool (*write)(std::FILE* file, const void* bytes, std::size_t size);
    // Closes the file, after flushing it (and, with `sync`, after handing it to the disk);
    // false when that failed. The file is closed either way.
    bool (*close)(std::FILE* file, bool sync);
    // rename and remove; false when they failed.
    bool (*rename)(const char* from, const char* to);
    bool (*remove)(const char* path);
};

// The table in use: the C library's unless a test installed another.
const PresetFileOps& presetFileOps();
// The C library's table, for a test's table to call through.
const PresetFileOps& cLibraryPresetFileOps();
// Installs a table (null: the C library's again). Tests only.
void setPresetFileOps(const PresetFileOps* ops);
