// The preset store's routines (see the header for what each promises).
#include "presets/PresetData.h"

#include "core/KelvaraGlobals.h"
#include "core/StringUtils.h"
#include "presets/PresetFileReader.h"
#include "presets/PresetFileRewrite.h"
#include "presets/PresetKinds.h"
#include "presets/PresetName.h"
#include "presets/ScratchBlock.h"
#include "presets/TaggedTextBlock.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kBlockMark[] = "$\t";
constexpr std::size_t kBlockMarkBytes = sizeof(kBlockMark) - 1;
constexpr char kTab = '\t';
constexpr char kCR = '\r';
constexpr char kLF = '\n';
// The room of an inner file name, with its NUL.
constexpr std::size_t kInnerNameBytes = kMaxStoredNameBytes + 1;

bool isLineEnd(char c)
{
    return c == kCR || c == kLF;
}

void copyName(void* record, const char* name)
{
    std::strncpy(presetNameOf(record), name, kPresetRecordTextBytes - 1);
    presetNameOf(record)[kPresetRecordTextBytes - 1] = '\0';
}

// The record's preset file name, read only within its 256 bytes.
struct RecordFileName {
    explicit RecordFileName(void* record)
    {
        std::memcpy(text, presetFileNameOf(record), sizeof text);
        text[sizeof text - 1] = '\0';
    }
    char text[kPresetRecordTextBytes];
};

// The record's preset file in the user folder.
AIErr recordFilePath(SPPluginRef plugin, void* record, char* path)
{
    return getPresetFileSpec(plugin, RecordFileName(record).text, path);
}

// The block at `position` of an open file into `block` (room for `room` bytes, NUL included),
// byte for byte; `*length` its length. '!eOF' when there is no such block; -1 on a read error
// or when it does not fit.
AIErr readBlockAt(PresetFileReader& in, ai::int32 position, char* block, std::size_t room, std::size_t* length)
{
    block[0] = '\0';
    *length = 0;
    if (position < 0)
        return kPresetEndOfFileErr;
    bool blockFollows = false;
    auto skip = [](char) {};
    if (AIErr err = in.readHead(skip, &blockFollows))
        return err;
    for (ai::int32 at = 0; blockFollows; ++at) {
        if (at != position) {
            if (AIErr err = in.readBlockBody(skip, &blockFollows))
                return err;
            continue;
        }
        std::size_t used = kBlockMarkBytes;
        bool tooLong = false;
        std::memcpy(block, kBlockMark, kBlockMarkBytes);
        auto collect = [&](char c) {
            if (used + 1 < room)
                block[used++] = c;
            else
                tooLong = true;
        };
        if (AIErr err = in.readBlockBody(collect, &blockFollows)) {
            block[0] = '\0';
            return err;
        }
        if (tooLong) {
            block[0] = '\0';
            return kPresetFailedErr;
        }
        block[used] = '\0';
        *length = used;
        return kNoErr;
    }
    return kPresetEndOfFileErr;
}

// readBlockData with the block's length, for the callers that must move it byte for byte.
AIErr readBlockSpan(const char* path, char* block, ai::int16 presetIndex, std::size_t* length)
{
    block[0] = '\0';
    *length = 0;
    if (AIErr err = checkPresetFile(path))
        return err;
    PresetFileReader in;
    if (AIErr err = in.open(path))
        return err;
    return readBlockAt(in, presetIndex + kFixedBlockCount, block, kPresetBlockDataBytes, length);
}

// The number of blocks of a file, counted up to `limit`.
AIErr countBlocks(const char* path, ai::int32 limit, ai::int32* count)
{
    *count = 0;
    PresetFileReader in;
    if (AIErr err = in.open(path))
        return err;
    auto skip = [](char) {};
    bool blockFollows = false;
    if (AIErr err = in.readHead(skip, &blockFollows))
        return err;
    while (blockFollows && *count < limit) {
        ++*count;
        if (AIErr err = in.readBlockBody(skip, &blockFollows))
            return err;
    }
    return kNoErr;
}

// Collects a header's name: the bytes up to the line end without TABs (and without NULs, which
// would end the list early), at most one byte more than a stored name may hold, so that a cut
// can be told from a name of full length.
struct NameCollector {
    char text[kMaxStoredNameBytes + 2];
    std::size_t length = 0;
    bool lineEnded = false;

    void operator()(char c)
    {
        if (lineEnded)
            return;
        if (isLineEnd(c)) {
            lineEnded = true;
            return;
        }
        if (c != kTab && c != '\0' && length < kMaxStoredNameBytes + 1)
            text[length++] = c;
    }
    // The name cut to kMaxStoredNameBytes at a whole character of the file's encoding.
    std::size_t finish(ai::int32 bannerKind)
    {
        if (length > kMaxStoredNameBytes) {
            if (bannerKind == kCurrentBannerKind) {
                length = utf8WholePrefix(text, length, kMaxStoredNameBytes);
            } else {
                text[kMaxStoredNameBytes] = '\0';
                adjustMultiByteStrTail(text, kAIJapaneseCharacterEncoding, false);
                length = std::strlen(text);
            }
        }
        text[length] = '\0';
        return length;
    }
};

// Plans of the store's rewrites.

class ReplacePlan : public PresetRewritePlan {
public:
    ReplacePlan(ai::int32 position, PresetText block) : fPosition(position), fBlock(block) {}
    void atBlock(ai::int32 position, PresetText* before, bool* keep) override
    {
        if (position == fPosition) {
            *before = fBlock;
            *keep = false;
        }
    }

private:
    ai::int32 fPosition;
    PresetText fBlock;
};

class DropPlan : public PresetRewritePlan {
public:
    explicit DropPlan(std::vector<ai::int32> positions) : fPositions(std::move(positions))
    {
        std::sort(fPositions.begin(), fPositions.end());
    }
    void atBlock(ai::int32 position, PresetText*, bool* keep) override
    {
        // The fixed blocks always stay.
        *keep = position < kFixedBlockCount || !std::binary_search(fPositions.begin(), fPositions.end(), position);
    }

private:
    std::vector<ai::int32> fPositions;
};

class AppendPlan : public PresetRewritePlan {
public:
    explicit AppendPlan(PresetText text) : fText(text) {}
    bool needsBlocks() const override { return false; }
    void atBlock(ai::int32, PresetText*, bool*) override {}
    PresetText atEnd() override { return fText; }

private:
    PresetText fText;
};

// Leaves the source block out and writes it so that it ends up at the target: after the block
// that was at the target when moving down, before it when moving up, at the end when the target
// lies past the last block (it is never dropped).
class MovePlan : public PresetRewritePlan {
public:
    MovePlan(ai::int32 source, ai::int32 target, PresetText block) : fSource(source), fTarget(target), fBlock(block) {}
    void atBlock(ai::int32 position, PresetText* before, bool* keep) override
    {
        *keep = position != fSource;
        const ai::int32 insertAt = fTarget > fSource ? fTarget + 1 : fTarget;
        if (!fWritten && position == insertAt) {
            *before = fBlock;
            fWritten = true;
        }
    }
    PresetText atEnd() override
    {
        if (fWritten)
            return {};
        fWritten = true;
        return fBlock;
    }

private:
    ai::int32 fSource, fTarget;
    PresetText fBlock;
    bool fWritten = false;
};

PresetText textOf(const char* text)
{
    return {text, std::strlen(text)};
}

} // namespace

AIErr getPresetFileSpec(SPPluginRef, const char* fileName, char* path)
{
    path[0] = '\0';
    // A file name names a file of the folder itself: never the folder, never one elsewhere.
    if (!g || !fileName || !fileName[0] || std::strchr(fileName, '/'))
        return kPresetOpenErr;
    if (!joinPresetPath(g->userSettingsPath, fileName, path))
        return kPresetOpenErr;
    return kNoErr;
}

AIErr readBlockData(const char* path, char* block, ai::int16 presetIndex)
{
    std::size_t length = 0;
    return readBlockSpan(path, block, presetIndex, &length);
}

AIErr pickupPresetName(const char* path, char* names, ai::int16* count, std::size_t namesBytes)
{
    *count = 0;
    if (names && namesBytes > 0)
        names[0] = '\0';
    if (AIErr err = checkPresetFile(path))
        return err;
    const ai::int32 bannerKind = g->presetBannerKind;
    PresetFileReader in;
    if (AIErr err = in.open(path))
        return err;

    auto skip = [](char) {};
    bool blockFollows = false;
    if (AIErr err = in.readHead(skip, &blockFollows))
        return err;
    std::size_t used = 0;
    ai::int16 listed = 0;
    bool full = false;
    for (ai::int32 position = 0; blockFollows && position < kMaxListedHeaders; ++position) {
        if (position < kFixedBlockCount || full) {
            if (AIErr err = in.readBlockBody(skip, &blockFollows))
                return err;
            continue;
        }
        NameCollector name;
        if (AIErr err = in.readBlockBody(name, &blockFollows))
            return err;
        const std::size_t length = name.finish(bannerKind);
        if (names) {
            // The name, its TAB and the list's NUL must fit: a list never runs past its room.
            if (used + length + 2 > namesBytes) {
                full = true;
                continue;
            }
            std::memcpy(names + used, name.text, length);
            used += length;
            names[used++] = kTab;
            names[used] = '\0';
        }
        ++listed;
    }
    if (names && used > 0)
        names[used - 1] = '\0'; // the last TAB goes
    *count = listed;
    return kNoErr;
}

AIErr getInnerPresetFileName(const char* path, char* name)
{
    name[0] = '\0';
    if (AIErr err = checkPresetFile(path))
        return err;
    PresetFileReader in;
    if (in.open(path) != kNoErr)
        return kPresetFailedErr;
    enum class Stage { BeforeTab, InName, Done } stage = Stage::BeforeTab;
    std::size_t length = 0;
    auto collect = [&](char c) {
        switch (stage) {
        case Stage::BeforeTab:
            if (isLineEnd(c))
                stage = Stage::Done; // a line without a TAB: no name
            else if (c == kTab)
                stage = Stage::InName;
            break;
        case Stage::InName:
            if (isLineEnd(c))
                stage = Stage::Done;
            else if (c != kTab && length < kInnerNameBytes - 1)
                name[length++] = c;
            break;
        case Stage::Done:
            break;
        }
    };
    bool blockFollows = false;
    AIErr err = in.readHead(collect, &blockFollows);
    name[length] = '\0';
    if (err)
        return err;
    return stage == Stage::Done ? kNoErr : kPresetEndOfFileErr;
}

AIErr appendBlockData(const char* path, const char* block)
{
    if (AIErr err = checkPresetFile(path))
        return err;
    // Without its two fixed blocks a file would take the block as one of them, where no list
    // shows it: such a file is refused until it is completed (newPresetFile).
    ai::int32 blocks = 0;
    if (AIErr err = countBlocks(path, kFixedBlockCount, &blocks))
        return err;
    if (blocks < kFixedBlockCount)
        return kPresetEndOfFileErr;
    AppendPlan plan(textOf(block));
    return rewritePresetFile(path, plan);
}

void setPresetBlockData(char* block, void* record)
{
    block[0] = '\0';
    if (const PresetKind* kind = findPresetKind(RecordFileName(record).text))
        kind->write(block, record);
    // Whatever a writer did, what goes into a file starts as a block.
    if (std::strncmp(block, kBlockMark, kBlockMarkBytes) != 0)
        setHeader_toBlockData(block, presetNameOf(record));
}

AIErr readPresetData(SPPluginRef plugin, void* record, ai::int16 presetIndex)
{
    if (!g->supportFiles_f)
        return kNoErr;
    char path[kMaxPresetPathBytes + 1];
    if (AIErr err = recordFilePath(plugin, record, path))
        return err;
    ScratchBlock block(kPresetBlockDataBytes, "blockData");
    if (block.error())
        return block.error();
    if (AIErr err = readBlockData(path, block.data(), presetIndex))
        return err;
    if (const PresetKind* kind = findPresetKind(RecordFileName(record).text))
        kind->read(block.data(), record, presetIndex);
    return kNoErr;
}

AIErr writePresetData(SPPluginRef plugin, void* record)
{
    char path[kMaxPresetPathBytes + 1];
    if (AIErr err = recordFilePath(plugin, record, path))
        return err;
    ScratchBlock block(kPresetBlockDataBytes, "blockData");
    if (block.error())
        return block.error();
    setPresetBlockData(block.data(), record);
    return appendBlockData(path, block.data());
}

AIErr updatePresetData(SPPluginRef plugin, void* record, ai::int16 presetIndex)
{
    if (presetIndex == kLastSettingIndex)
        copyName(record, kLastSettingName);
    char path[kMaxPresetPathBytes + 1];
    if (AIErr err = recordFilePath(plugin, record, path))
        return err;
    ScratchBlock block(kPresetBlockDataBytes, "blockData");
    if (block.error())
        return block.error();
    if (AIErr err = checkPresetFile(path))
        return err;
    const ai::int32 position = presetIndex + kFixedBlockCount;
    if (position < 0)
        return kNoErr; // no block has that index
    setPresetBlockData(block.data(), record);
    ReplacePlan plan(position, textOf(block.data()));
    return rewritePresetFile(path, plan);
}

AIErr deletePresetData(SPPluginRef plugin, void* record, const ai::int16* indexes, ai::int16 count)
{
    char path[kMaxPresetPathBytes + 1];
    if (AIErr err = recordFilePath(plugin, record, path))
        return err;
    if (AIErr err = checkPresetFile(path))
        return err;
    std::vector<ai::int32> positions;
    for (ai::int16 i = 0; i < count; ++i)
        if (indexes[i] >= 0)
            positions.push_back(indexes[i] + kFixedBlockCount);
    if (positions.empty())
        return kNoErr;
    DropPlan plan(std::move(positions));
    return rewritePresetFile(path, plan);
}

AIErr newPresetFile(SPPluginRef plugin, void* record)
{
    if (!g->supportFiles_f)
        return kNoErr;
    char path[kMaxPresetPathBytes + 1];
    if (AIErr err = recordFilePath(plugin, record, path))
        return err;
    ScratchBlock block(kPresetBlockDataBytes, "blockData");
    if (block.error())
        return block.error();
    copyName(record, kDefaultSettingName);
    setPresetBlockData(block.data(), record);
    const std::string defaultBlock = block.data();
    copyName(record, kLastSettingName);
    setPresetBlockData(block.data(), record);
    const std::string lastBlock = block.data();

    if (presetPathExists(path)) {
        const PresetBannerCheck check = checkPresetBanner(path);
        // A file there that cannot be opened or read just now is never replaced.
        if (check == PresetBannerCheck::CannotOpen)
            return kPresetOpenErr;
        if (check == PresetBannerCheck::CannotRead)
            return kPresetFailedErr;
        if (check == PresetBannerCheck::Valid) {
            // A valid file keeps every block it has; only the fixed ones it lacks are added.
            ai::int32 blocks = 0;
            if (AIErr err = countBlocks(path, kFixedBlockCount, &blocks))
                return err;
            if (blocks >= kFixedBlockCount)
                return kNoErr;
            const std::string missing = blocks == 0 ? defaultBlock + lastBlock : lastBlock;
            AppendPlan plan({missing.data(), missing.size()});
            return rewritePresetFile(path, plan);
        }
        // A file that fails the banner check is replaced; replacePresetFileKeepingOld keeps it.
    }
    std::string text(kCurrentPresetBanner, kPresetBannerBytes);
    text += kTab;
    text += RecordFileName(record).text;
    text += kCR;
    text += defaultBlock;
    text += lastBlock;
    return replacePresetFileKeepingOld(path, text.data(), text.size());
}

AIErr reorderPresetData(SPPluginRef plugin, void* record, ai::int16 target, ai::int16 source)
{
    if (target == source)
        return kNoErr;
    if (target < 0 || source < 0)
        return kBadParameterErr;
    char path[kMaxPresetPathBytes + 1];
    if (AIErr err = recordFilePath(plugin, record, path))
        return err;
    ScratchBlock block(kPresetBlockDataBytes, "blockData");
    if (block.error())
        return block.error();
    std::size_t length = 0;
    if (AIErr err = readBlockSpan(path, block.data(), source, &length))
        return err;
    MovePlan plan(source + kFixedBlockCount, target + kFixedBlockCount, {block.data(), length});
    return rewritePresetFile(path, plan);
}
