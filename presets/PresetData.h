// The preset store: the named parameter sets of the two effects and the three live objects, one
// preset file per kind in the user settings folder.
//
// A preset file holds a banner line ("<banner>" TAB its own file name CR) and then one tagged text
// block per preset: block 0 "Default Setting" (preset index -2), block 1 "Last Setting" (-1),
// blocks 2 and on the user presets (index 0 and on). Blocks are found by the byte pair "$" TAB.
// A record names its file and kind (PresetKinds.h); the store reaches the kind's block writer and
// reader through that name.
//
// What the store promises beyond reading and writing:
// - A file is only ever changed through a rewrite beside it and one rename (PresetFileRewrite.h),
//   appends included: any failure leaves the file as it was.
// - Every buffer filled from a file is bounded: a block longer than kMaxPresetBlockBytes is
//   refused (-1), names are cut to 255 bytes at a whole character, paths longer than 1,023 bytes
//   are refused ('!oPn').
// - Every routine counts the same blocks (PresetFileReader.h), so preset i is one block for all.
// - A file with fewer than two blocks lists no presets (never a negative count).
// - `newPresetFile` never destroys presets: a valid file keeps all its blocks (the missing ones of
//   "Default Setting" and "Last Setting" are added), an invalid one is kept under a backup name.
//
// Routines answer 0 or the first failure: the store's codes (PresetFolders.h) or the host's.
#pragma once

#include "AITypes.h"

#include "presets/PresetFolders.h"

#include <cstddef>

// Preset indexes of the two fixed blocks; user presets count from 0, and the block of preset
// index i is block i + kFixedBlockCount of the file.
constexpr ai::int16 kDefaultSettingIndex = -2;
constexpr ai::int16 kLastSettingIndex = -1;
constexpr ai::int32 kFixedBlockCount = 2;
constexpr char kDefaultSettingName[] = "Default Setting";
constexpr char kLastSettingName[] = "Last Setting";

// One block read from a file: at most kMaxPresetBlockBytes and a NUL ("blockData").
constexpr std::size_t kPresetBlockDataBytes = 32769;
constexpr std::size_t kMaxPresetBlockBytes = kPresetBlockDataBytes - 1;

// Listing reads at most this many block headers, so at most 1,022 user presets are listed.
constexpr ai::int32 kMaxListedHeaders = 1024;
constexpr ai::int16 kMaxListedPresets = kMaxListedHeaders - kFixedBlockCount;
// The room of a TAB-separated name list ("listBuff"): every listed name with its TAB and a NUL.
constexpr std::size_t kPresetNameListBytes = 263169;

// The path of the preset file `fileName` in the user settings folder into `path` (room for
// kMaxPresetPathBytes + 1); '!oPn' with an empty path when the folder is unknown, the name empty
// or holding "/", or the path too long.
AIErr getPresetFileSpec(SPPluginRef plugin, const char* fileName, char* path);

// Copies the block at the preset index ("$" TAB name ... up to the next block) into `block`
// (room for kPresetBlockDataBytes), emptied first. The banner check's code; '!oPn'; '!eOF' when
// the file has no such block; -1 on a read error or a block longer than kMaxPresetBlockBytes.
AIErr readBlockData(const char* path, char* block, ai::int16 presetIndex);

// The user preset names of the file, TAB-separated, into `names` (room for `namesBytes`; null:
// only the count) and their number. Each name is its header line up to CR or LF without TABs,
// cut to 255 bytes at a whole character of the file's encoding. At most kMaxListedPresets.
AIErr pickupPresetName(const char* path, char* names, ai::int16* count,
                       std::size_t namesBytes = kPresetNameListBytes);

// The inner name of a preset file: its banner line after the first TAB, up to CR or LF, TABs
// dropped, at most 255 bytes, into `name` (room for 256). Empty for a line without a TAB; the
// banner check's code; -1 when the file cannot be opened; '!eOF' when the head ends first.
AIErr getInnerPresetFileName(const char* path, char* name);

// Appends a block (a NUL-terminated text, or several) to the file at `path`, which must pass the
// banner check and hold its two fixed blocks ('!eOF' otherwise: the block would become one of
// them, where no list shows it).
AIErr appendBlockData(const char* path, const char* block);

// Builds the record's block with its kind's writer into `block` (room for kTaggedBlockBytes);
// a record of no known kind gives the header alone.
void setPresetBlockData(char* block, void* record);

// Reads the block at the index of the record's file into the record through its kind's reader.
// 0 without touching the record while the support files are missing.
AIErr readPresetData(SPPluginRef plugin, void* record, ai::int16 presetIndex);

// Appends the record as a new user preset named by its current preset name.
AIErr writePresetData(SPPluginRef plugin, void* record);

// Replaces the block at the index with the record; index -1 names the record "Last Setting"
// first. An index the file lacks leaves its content as it was.
AIErr updatePresetData(SPPluginRef plugin, void* record, ai::int16 presetIndex);

// Drops the user presets at the indexes (indexes below 0 or beyond the file are passed over).
AIErr deletePresetData(SPPluginRef plugin, void* record, const ai::int16* indexes, ai::int16 count);

// Makes sure the record's preset file holds "Default Setting" and "Last Setting" (both with the
// record's values): a missing file is created, an invalid one replaced (and kept under a backup
// name), a valid one only gets the fixed blocks it lacks. The record is then named "Last
// Setting". 0 and nothing made while the support files are missing.
AIErr newPresetFile(SPPluginRef plugin, void* record);

// Moves the user preset at `source` so that it ends up at user index `target`; a target past the
// last preset moves it to the end. Equal indexes change nothing; a negative one answers 'PARM'.
AIErr reorderPresetData(SPPluginRef plugin, void* record, ai::int16 target, ai::int16 source);
