// Fuzzes the preset file reader and the rewrites over any file: the banner check, the listing,
// blocks by index, the inner name, a kind's read and the controller's name list never overrun
// and always agree on which block is preset i; deleting, moving, appending and completing a file
// change exactly what they say and nothing else.
#include "FuzzHost.h"

#include "core/KelvaraGlobals.h"
#include "presets/PresetCtrlr.h"
#include "presets/PresetData.h"
#include "presets/PresetKinds.h"
#include "presets/PresetName.h"
#include "presets/TaggedTextBlock.h"

#include "core/KelvaraSuites.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each input becomes one preset file in the user settings folder, except its first byte, which
// picks the change to try. A file the check refuses goes only through newPresetFile. One that
// passes is listed, and those names are the model that the reads and then the change are measured
// against, so listing comes first and the change, which rewrites the file, last. The path, the
// registered kind and the records all share this file name, so the store's calls land on the file
// just written.
constexpr char kFuzzFileName[] = "Fuzz_PST_Kind.txt";

// A record of a small kind: the two leading texts and three values.
struct FuzzRecord {
    char presetFileName[kPresetRecordTextBytes];
    char presetName[kPresetRecordTextBytes];
    ai::int32 count;
    double size;
    ai::uint8 flag;
};

// The header goes in first, as the values are added to the block it starts. Each tag and value
// type must match those in readFuzzRecord.
void writeFuzzRecord(char* block, void* record)
{
    auto* r = static_cast<FuzzRecord*>(record);
    setHeader_toBlockData(block, r->presetName);
    setTagValue_toBlockData(block, "A", kTagInt32, &r->count);
    setTagValue_toBlockData(block, "B", kTagReal64, &r->size);
    setTagValue_toBlockData(block, "C", kTagBoolean, &r->flag);
}

// Whether a tag was found is not looked at, since a fuzzed block may lack any of them.
void readFuzzRecord(const char* block, void* record, ai::int16)
{
    auto* r = static_cast<FuzzRecord*>(record);
    getTagValue_fromBlockData(block, "A", kTagInt32, &r->count);
    getTagValue_fromBlockData(block, "B", kTagReal64, &r->size);
    getTagValue_fromBlockData(block, "C", kTagBoolean, &r->flag);
}

// Runs during static initialisation, before the first input; the answer is kept so that the entry
// point can insist on it.
const bool gRegistered = registerPresetKind({kFuzzFileName, writeFuzzRecord, readFuzzRecord});

// The name "fuzzed" is the one changeAndCheck expects at the end of the list after an append, so
// the two must stay the same.
FuzzRecord newRecord()
{
    FuzzRecord r{};
    std::strcpy(r.presetFileName, kFuzzFileName);
    std::strcpy(r.presetName, "fuzzed");
    r.count = 3;
    r.size = 1.5;
    r.flag = 1;
    return r;
}

// Binary mode keeps CR and LF as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as empty.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening with "wb" empties the file first, so nothing of the previous input remains; a size of 0
// leaves an empty file.
void writeAll(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    kvfuzz::require(f != nullptr, "the fuzz file can be written");
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// The user preset names as the store lists them, split at the TABs.
std::vector<std::string> listed(const std::string& path, AIErr* err)
{
    std::unique_ptr<char[]> names(new char[kPresetNameListBytes]);
    // Starts out of range, so a call that never sets the count fails the next check, even when it
    // returns an error.
    ai::int16 count = -1;
    *err = pickupPresetName(path.c_str(), names.get(), &count);
    kvfuzz::require(count >= 0 && count <= kMaxListedPresets, "a count within 0 and 1,022");
    std::vector<std::string> out;
    const char* at = names.get();
    for (ai::int16 i = 0; i < count; ++i) {
        // The last name may end at the NUL instead of a TAB: "one", TAB, "two" with a count of 2
        // gives "one", then "two" by strlen. If the count promises more names than the text holds,
        // the rest come out empty and the position stays on the NUL.
        const char* tab = std::strchr(at, '\t');
        const std::size_t length = tab ? static_cast<std::size_t>(tab - at) : std::strlen(at);
        kvfuzz::require(length <= kMaxStoredNameBytes, "a listed name of at most 255 bytes");
        out.emplace_back(at, length);
        at = tab ? tab + 1 : at + length;
    }
    return out;
}

void readEverything(const std::string& path, const std::vector<std::string>& names)
{
    std::unique_ptr<char[]> block(new char[kPresetBlockDataBytes]);
    const ai::int16 count = static_cast<ai::int16>(names.size());
    // Runs on to two indices past the last preset: with 3 listed, 3 and 4 are tried as well.
    for (ai::int16 i = kDefaultSettingIndex; i <= count + 1; ++i) {
        const AIErr err = readBlockData(path.c_str(), block.get(), i);
        // Holds for failed reads too; strnlen keeps the check itself inside the block.
        kvfuzz::require(strnlen(block.get(), kPresetBlockDataBytes) < kPresetBlockDataBytes, "a block ends in its room");
        if (i >= 0 && i < count)
            kvfuzz::require(err == kNoErr || err == kPresetFailedErr, "every listed preset has its block");
        if (err == kNoErr)
            kvfuzz::require(std::strncmp(block.get(), "$\t", 2) == 0, "a block read starts with its mark");
        // A full list may hide further blocks in the file, so the end is demanded only below the
        // limit.
        if (i == count && count < kMaxListedPresets)
            kvfuzz::require(err == kPresetEndOfFileErr, "no block past the listed ones");
    }
    char inner[kPresetRecordTextBytes];
    getInnerPresetFileName(path.c_str(), inner);
    kvfuzz::require(std::strlen(inner) <= kMaxStoredNameBytes, "an inner name of at most 255 bytes");

    FuzzRecord record = newRecord();
    readPresetData(nullptr, &record, kLastSettingIndex);

    PresetCtrlr controller;
    _PresetName_* slots = nullptr;
    ai::uint32 slotCount = 0;
    if (controller._setupPresetListEntry(kFuzzFileName, nullptr, &slots, &slotCount, 0) == kNoErr) {
        kvfuzz::require(slotCount == names.size(), "the controller lists every preset");
        for (ai::uint32 i = 0; i < slotCount; ++i) {
            const std::size_t length = strnlen(slots[i].name, kPresetNameBytes);
            kvfuzz::require(length < kPresetNameBytes, "a slot ends in its room");
            kvfuzz::require(isValidUTF8(slots[i].name, length), "every slot is valid UTF-8");
        }
    }
    // Done outside the success branch, so slots handed out by a failed call are freed too.
    if (slots)
        sSPBlocks->FreeBlock(slots);
}

// One change, chosen by a byte of the input, and what it must have done.
void changeAndCheck(const std::string& path, const std::vector<std::string>& names, std::uint8_t choice)
{
    const std::string before = readAll(path);
    const ai::int16 count = static_cast<ai::int16>(names.size());
    const bool roomy = count < kMaxListedPresets - 1; // the list shows every block after the change
    FuzzRecord record = newRecord();
    AIErr err = kNoErr;
    std::vector<std::string> expected = names;
    switch (choice % 4) {
    case 0: {
        // The bits above the lowest two pick the preset: 24 with 4 presets gives 6 % 4 = 2. An
        // empty list avoids the division by zero and tries index 0, which must then change
        // nothing.
        const ai::int16 index = static_cast<ai::int16>(count ? (choice / 4) % count : 0);
        err = deletePresetData(nullptr, &record, &index, 1);
        if (index < count)
            expected.erase(expected.begin() + index);
        break;
    }
    case 1: {
        if (count < 2)
            return;
        const ai::int16 source = static_cast<ai::int16>((choice / 4) % count);
        // Reaches up to two past the last preset, to try targets outside the list.
        const ai::int16 target = static_cast<ai::int16>((choice / 16) % (count + 2));
        err = reorderPresetData(nullptr, &record, target, source);
        if (target != source) {
            const std::string moved = expected[source];
            expected.erase(expected.begin() + source);
            // The target is the final position, counted after the removal, and one past the end
            // means last. With a, b, c and a choice of 49, source is 12 % 3 = 0 and target 3 % 5 =
            // 3, so a goes in at 2, giving b, c, a.
            expected.insert(expected.begin() + (target < count ? target : count - 1), moved);
        }
        break;
    }
    case 2:
        err = writePresetData(nullptr, &record);
        expected.push_back("fuzzed");
        break;
    case 3:
        err = newPresetFile(nullptr, &record);
        break;
    }
    const std::string after = readAll(path);
    // Checked before anything else, because the expected names describe a change that succeeded.
    if (err != kNoErr) {
        kvfuzz::require(after == before, "a change that fails leaves the file as it was");
        return;
    }
    if (choice % 4 == 3) {
        // Completing a valid file only ever adds at its end, and nothing once it has presets.
        kvfuzz::require(after.compare(0, before.size(), before) == 0, "a valid file keeps its bytes");
        if (count > 0)
            kvfuzz::require(after == before, "a file with presets is left alone");
        return;
    }
    // Near the limit the names prove nothing: deleting from a full list could bring a block into
    // view that was not listed before.
    if (!roomy)
        return;
    AIErr listErr = kNoErr;
    const std::vector<std::string> now = listed(path, &listErr);
    kvfuzz::require(listErr == kNoErr, "a changed file still lists");
    // Compares names and their order, not the values inside the blocks.
    kvfuzz::require(now == expected, "a change does exactly what it says");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = kvfuzz::fuzzUserFolder() + kFuzzFileName;
    kvfuzz::require(gRegistered, "the fuzz kind is registered");
    // An empty input has no choice byte to read.
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    writeAll(path, data + 1, size - 1);
    if (checkPresetFile(path.c_str()) != kNoErr) {
        // Only completing the file may touch it, and then the old one is kept aside.
        FuzzRecord record = newRecord();
        newPresetFile(nullptr, &record);
        // Removed so that no backup is left over for the next input; there may be none, so the
        // result is ignored.
        std::remove((path + ".bak").c_str());
        return 0;
    }
    AIErr err = kNoErr;
    const std::vector<std::string> names = listed(path, &err);
    kvfuzz::require(err == kNoErr, "a file that passes the check lists");
    readEverything(path, names);
    changeAndCheck(path, names, choice);
    return 0;
}
