// The kinds the preset store serves, known to it by their preset file names only.
//
// Every parameter record the store reads or writes begins with two texts of 256 bytes: the name
// of its preset file (which selects the file and the kind) and its current preset name (the name
// a block written from it carries). The store reaches a kind's block writer and reader through
// the table below; each kind's own module registers them once, at load time, from its source:
//
//     namespace {
//     const bool registered = registerPresetKind({kBlowPresetFileName,
//         [](char* block, void* record) { setPresetBlockData_BlowEffect(block, static_cast<BlowEffectParams*>(record)); },
//         [](const char* block, void* record, ai::int16 index) {
//             getPresetBlockData_BlowEffect(block, static_cast<BlowEffectParams*>(record), index); }});
//     }
//
// A writer builds the whole block, header included, in a buffer of kTaggedBlockBytes bytes with
// the routines of TaggedTextBlock.h (whose default room is that size); a reader takes the block
// text, the record and the preset index the block was read at.
#pragma once

#include "AITypes.h"

#include <cstddef>

// The two leading texts of every record the store takes.
constexpr std::size_t kPresetRecordTextBytes = 256;

// The record's preset file name and current preset name (each NUL-terminated within its 256
// bytes; the store never reads past them).
inline char* presetFileNameOf(void* record)
{
    return static_cast<char*>(record);
}
inline char* presetNameOf(void* record)
{
    return static_cast<char*>(record) + kPresetRecordTextBytes;
}

using PresetBlockWriter = void (*)(char* block, void* record);
using PresetBlockReader = void (*)(const char* block, void* record, ai::int16 presetIndex);

struct PresetKind {
    const char* fileName; // static text, such as "Kelvara2_PST_BlowEffect.txt"
    PresetBlockWriter write;
    PresetBlockReader read;
};

// The most kinds the table holds (five ship; the rest is room for tests).
constexpr int kMaxPresetKinds = 16;

// Adds a kind; false (and nothing added) when the name is empty or too long, already taken, a
// routine is missing or the table is full.
bool registerPresetKind(const PresetKind& kind);
// The kind whose file name the record names, or null.
const PresetKind* findPresetKind(const char* fileName);
