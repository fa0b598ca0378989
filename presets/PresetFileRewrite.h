// Rewriting a preset file so that a failure at any step leaves the old file whole.
//
// The new text is written beside the file, into "<file>Tm", and handed to the disk; only then is
// it renamed over the file, which on POSIX replaces it in one step. At every moment the file's
// name holds either all of the old text or all of the new, never a mix and never nothing; a
// failure anywhere before the rename removes "<file>Tm" and leaves the file as it was. An old
// "<file>Tm" in the way (left by a rewrite whose clean-up failed) is removed first.
//
// The head (every byte before the first block) and every block the plan keeps are copied byte
// for byte, whatever they hold; the plan says what goes where.
#pragma once

#include "AITypes.h"

#include <cstddef>

// The suffix of the file a rewrite writes before it takes the file's place.
constexpr char kPresetRewriteSuffix[] = "Tm";
// The working block a rewrite collects its output in before each write.
constexpr std::size_t kPresetRewriteBufferBytes = 32769;

// Bytes a plan writes (a block, or several), taken whole: they may hold any byte.
struct PresetText {
    const char* bytes = nullptr;
    std::size_t length = 0;
};

// What a rewrite puts in place of the blocks of the old file. Positions count the blocks from 0
// ("Default Setting"); user preset i is at position i + 2.
class PresetRewritePlan {
public:
    virtual ~PresetRewritePlan() = default;
    // Whether the old file must hold at least one block ('!eOF' otherwise).
    virtual bool needsBlocks() const { return true; }
    // Before the block at `position`: bytes to write in front of it (none by default) and
    // whether the old block is copied.
    virtual void atBlock(ai::int32 position, PresetText* before, bool* keep) = 0;
    // After the last block: bytes to write at the end (none by default).
    virtual PresetText atEnd() { return {}; }
};

// Rewrites the file at `path` by the plan. Answers 0; '!oPn' when the file or "<file>Tm" cannot
// be opened; '!eOF' when the plan needs blocks and the file has none; -1 when a read, write,
// flush or the rename failed; the allocator's code when the working block cannot be had. The
// caller checks the banner first.
AIErr rewritePresetFile(const char* path, PresetRewritePlan& plan);
