// Reading the preset store: the banner check, blocks by preset index, the listing of user preset
// names, the shipped files read exactly, every record shape read back equal, and files that are
// damaged or hostile read without overrun and with preset i always the same block.
#include "presets/preset_fixture.h"

#include "core/KelvaraGlobals.h"
#include "presets/PresetData.h"
#include "presets/PresetKinds.h"
#include "presets/TaggedTextBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvtest::bannerLine;
using kvtest::block;
using kvtest::presetFile;
using kvtest::readFile;
using kvtest::writeFile;

namespace {

// Same layout as the current banner but with X in place of the variable parts. BannerCheck expects
// it to be accepted with result 0 and recorded as its own kind.
constexpr char kTemplateBanner[] = "<Kelvara vX.X Produced by VORLUND GRAPHIC TOOLWORKS LAB Corp. in XXXX>";
constexpr char kBOM[] = "\xEF\xBB\xBF";

// Wraps the two reading calls so that a test can compare plain strings. Both helpers supply a
// buffer of the store's full size and return its text up to the first NUL, which matters for the
// case with NUL bytes in a block.
class PresetStoreRead : public kvtest::PresetStoreTest {
protected:
    std::string listNames(const fs::path& path, ai::int16* count, AIErr* err = nullptr)
    {
        // The vector starts zeroed, so a call that fails without writing anything still gives back
        // an empty string.
        std::vector<char> names(kPresetNameListBytes);
        const AIErr e = pickupPresetName(path.c_str(), names.data(), count);
        if (err)
            *err = e;
        return names.data();
    }
    std::string readBlock(const fs::path& path, ai::int16 index, AIErr* err)
    {
        std::vector<char> data(kPresetBlockDataBytes);
        *err = readBlockData(path.c_str(), data.data(), index);
        return data.data();
    }
};

TEST_F(PresetStoreRead, BannerCheck)
{
    // What follows the banner in a well-formed file: a TAB, the inner file name, the line end and
    // a first block. The rows below then differ just in the head of the file.
    const std::string rest = std::string("\tX.txt\r") + block("Default Setting");
    std::string changed = kvtest::kBanner;
    // The length stays the same and a single byte differs, so a check of the length or of the
    // opening characters would not be enough to refuse it.
    changed[10] = 'Y';
    struct Case {
        const char* name;
        std::string text; // empty name: no file
        bool create;
        AIErr expected;
        ai::int32 kind; // 0: not recorded
    };
    // The result and the recorded kind are separate answers. The row with one byte changed is
    // refused with -1 yet still records kTemplateBannerKind, so the kind alone does not say that a
    // file was accepted. Heads too short to compare record nothing.
    const Case cases[] = {
        {"current banner", kvtest::kBanner + rest, true, 0, kCurrentBannerKind},
        {"byte-order mark and current banner", kBOM + (kvtest::kBanner + rest), true, 0, kCurrentBannerKind},
        {"template banner", kTemplateBanner + rest, true, 0, kTemplateBannerKind},
        {"one byte changed", changed + rest, true, -1, kTemplateBannerKind},
        {"short head", std::string(kvtest::kBanner).substr(0, 40), true, -1, 0},
        {"empty file", "", true, -1, 0},
        {"mark alone", kBOM, true, -1, 0},
        {"missing file", "", false, kPresetOpenErr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = userPath("check.txt");
        // The rows share one path, so the file of the row before has to go or the missing-file row
        // would find it.
        fs::remove(path);
        if (c.create)
            writeFile(path, c.text);
        // Cleared for each row, so that an expected 0 shows the call left the kind alone and is
        // not a value kept from an earlier row.
        globals->presetBannerKind = 0;
        EXPECT_EQ(checkPresetFile(path.c_str()), c.expected);
        EXPECT_EQ(globals->presetBannerKind, c.kind);
    }
}

TEST_F(PresetStoreRead, BlocksByPresetIndex)
{
    const fs::path path = userPath("read.txt");
    writeFile(path, presetFile("read.txt", {"A", "B", "C"}));
    struct Case {
        ai::int16 index;
        AIErr err;
        std::string block;
    };
    // A preset index counts from the first user preset, with the two fixed blocks at -2 and -1, so
    // the block's place in the file is index + 2. With five blocks here, index 2 is place 4, the
    // last one; index 3 is place 5 and past the end, and -3 would be place -1. Both sides give the
    // same end-of-file error and no text.
    const Case cases[] = {
        {-2, 0, block("Default Setting", {{"A", "1"}})},
        {-1, 0, block("Last Setting", {{"A", "1"}})},
        {0, 0, block("A", {{"A", "1"}})},
        {2, 0, block("C", {{"A", "1"}})},
        {3, kPresetEndOfFileErr, ""},
        {5, kPresetEndOfFileErr, ""},
        {-3, kPresetEndOfFileErr, ""},
    };
    for (const Case& c : cases) {
        AIErr err = 0;
        EXPECT_EQ(readBlock(path, c.index, &err), c.block) << "index " << c.index;
        EXPECT_EQ(err, c.err) << "index " << c.index;
    }
    // A file that cannot be opened gives a different error from an index that is out of range.
    AIErr err = 0;
    readBlock(userPath("missing.txt"), 0, &err);
    EXPECT_EQ(err, kPresetOpenErr);
}

TEST_F(PresetStoreRead, BlockLongerThanItsBufferIsRefused)
{
    const fs::path path = userPath("long.txt");
    // The value alone is as long as the largest block, so with its header, tag and line ends the
    // block is certain to be too long.
    const std::string huge(kMaxPresetBlockBytes, 'v');
    writeFile(path, presetFile("long.txt", {}) + block("Big", {{"A", huge}}) + block("After"));
    AIErr err = 0;
    EXPECT_EQ(readBlock(path, 0, &err), "");
    // An oversized block is an error with no text, not a block cut short, and the error differs
    // from the one for an index past the end.
    EXPECT_EQ(err, kPresetFailedErr);
    // The blocks around it still read.
    EXPECT_EQ(readBlock(path, 1, &err), block("After"));
    // The error must be written on success too, because err still holds the failure of the read
    // before.
    EXPECT_EQ(err, 0);
    // A block of exactly the buffer's room reads whole.
    const std::string fits = "$\tF\rA\t" + std::string(kMaxPresetBlockBytes - 7, 'w') + "\r";
    ASSERT_EQ(fits.size(), kMaxPresetBlockBytes);
    writeFile(path, presetFile("long.txt", {}) + fits);
    EXPECT_EQ(readBlock(path, 0, &err), fits);
    EXPECT_EQ(err, 0);
}

TEST_F(PresetStoreRead, ListsUserPresetNames)
{
    std::string many = presetFile("many.txt", {});
    // 1028 user blocks and the two fixed ones make the 1030 blocks named in the case below. The
    // list stops at kMaxListedPresets, so its last name is P1021.
    for (int i = 0; i < 1028; ++i)
        many += block("P" + std::to_string(i));
    std::string expectedMany;
    for (int i = 0; i < kMaxListedPresets; ++i)
        expectedMany += (i ? "\t" : "") + ("P" + std::to_string(i));
    // Each character takes two bytes, 260 in all. The cut must not split one, so 254 bytes remain,
    // which is 127 whole characters.
    std::string accented;
    for (int i = 0; i < 130; ++i)
        accented += "\xC3\xA9";

    struct Case {
        const char* name;
        std::string text;
        std::string names;
        ai::int16 count;
    };
    const std::string head = bannerLine("n.txt");
    // The first two blocks are left out by position and not by name, which is why D and L serve as
    // well as the real fixed names. TABs are dropped from names because a TAB separates the names
    // in the list. A header with no line end stops at the next "$" TAB pair or at the end of the
    // file.
    const Case cases[] = {
        {"three presets", presetFile("n.txt", {"A", "B", "C"}), "A\tB\tC", 3},
        {"fixed blocks only", presetFile("n.txt", {}), "", 0},
        {"one block", head + block("Default Setting"), "", 0},
        {"no block", head, "", 0},
        {"TABs inside names dropped", head + block("D") + block("L") + "$\tX\tY\r", "XY", 1},
        {"CR LF lines", head + "$\tD\r\n$\tL\r\n$\tA\r\nA\t1\r\n$\tB\r\n", "A\tB", 2},
        {"LF lines", head + "$\tD\n$\tL\n$\tA\nA\t1\n", "A", 1},
        {"a name cut at a whole character", head + block("D") + block("L") + block(accented), accented.substr(0, 254), 1},
        {"a header without a line end", head + block("D") + block("L") + "$\tA$\tB", "A\tB", 2},
        {"1030 blocks list 1022", many, expectedMany, kMaxListedPresets},
        {"byte-order mark", kBOM + presetFile("n.txt", {"A"}), "A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = userPath("n.txt");
        writeFile(path, c.text);
        // Neither starting value is a valid answer here, so the checks below fail if the call
        // leaves either one unwritten.
        ai::int16 count = -7;
        AIErr err = 1;
        EXPECT_EQ(listNames(path, &count, &err), c.names);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(count, c.count);
        ai::int16 countOnly = -7;
        // A null buffer asks for the count alone, which must agree with the count that came with
        // the names, limit included.
        EXPECT_EQ(pickupPresetName(path.c_str(), nullptr, &countOnly), 0);
        EXPECT_EQ(countOnly, c.count) << "the count alone";
    }
    // Starts at 5 to show that a failed open resets the count to 0, so that a caller does not go
    // on with an old number of presets.
    ai::int16 count = 5;
    EXPECT_EQ(pickupPresetName(userPath("missing.txt").c_str(), nullptr, &count), kPresetOpenErr);
    EXPECT_EQ(count, 0);
}

TEST_F(PresetStoreRead, ListStaysWithinItsRoom)
{
    const fs::path path = userPath("room.txt");
    writeFile(path, presetFile("room.txt", {"Alpha", "Beta", "Gamma"}));
    char names[16];
    // The fill marks bytes that were not written, so a write past the stated room shows up in the
    // loop at the end.
    std::memset(names, '#', sizeof names);
    ai::int16 count = 0;
    // The room of 12 includes the terminator. "Alpha", a TAB and "Beta" take 10 bytes and the NUL
    // makes 11; a TAB and "Gamma" would need 6 more. The name is left out whole, not cut.
    ASSERT_EQ(pickupPresetName(path.c_str(), names, &count, 12), 0);
    EXPECT_STREQ(names, "Alpha\tBeta");
    EXPECT_EQ(count, 2) << "what did not fit is not counted";
    for (std::size_t i = 12; i < sizeof names; ++i)
        EXPECT_EQ(names[i], '#');
}

// Whatever a file holds, the name listed at row i is the name of the block read at index i.
TEST_F(PresetStoreRead, RowIAlwaysNamesPresetI)
{
    const std::string head = bannerLine("h.txt");
    const std::string fixed = block("Default Setting") + block("Last Setting");
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;   // as listed
        std::vector<std::string> headers; // what block i's text begins with after "$" TAB
    };
    // The lister and the block reader must split the file at the same places, or a row would open
    // another preset's block. A "$" TAB pair starts a block even in the middle of a line, a "$"
    // followed by anything else does not, and an empty name still takes up a row. The NUL row
    // needs an explicit length of 6, since a string built from the bare literal would stop at the
    // NUL; the list drops that NUL, while the block read as a C string ends there.
    const Case cases[] = {
        {"invalid UTF-8 name", head + fixed + block("ok1") + block("bad\xFF\xFE") + block("ok2"),
         {"ok1", "bad\xFF\xFE", "ok2"}, {"ok1\r", "bad\xFF\xFE\r", "ok2\r"}},
        {"pair inside a header", head + fixed + "$\tA$\tB\rA\t1\r" + block("C"), {"A", "B", "C"}, {"A", "B\r", "C\r"}},
        {"empty names", head + fixed + "$\t\r$\t\r" + block("Z"), {"", "", "Z"}, {"\r", "\r", "Z\r"}},
        {"dollar lines inside", head + fixed + "$\tA\r$x\t1\r" + block("B"), {"A", "B"}, {"A\r$x\t1\r", "B\r"}},
        {"NUL bytes", head + fixed + std::string("$\tN\0M\r", 6) + block("After"), {"NM", "After"}, {"N", "After\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = userPath("h.txt");
        writeFile(path, c.text);
        ai::int16 count = 0;
        std::string expectedList;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            expectedList += (i ? "\t" : "") + c.names[i];
        EXPECT_EQ(listNames(path, &count), expectedList);
        // This has to stop the test on a mismatch, because the loop below uses count to index
        // c.headers.
        ASSERT_EQ(count, static_cast<ai::int16>(c.names.size()));
        for (int i = 0; i < count; ++i) {
            AIErr err = 0;
            const std::string b = readBlock(path, static_cast<ai::int16>(i), &err);
            ASSERT_EQ(err, 0) << "row " << i;
            // Compares just the start of the block, with 2 bytes for the "$" and TAB, which is
            // enough to tell whose block it is.
            EXPECT_EQ(b.substr(0, 2 + c.headers[i].size()), "$\t" + c.headers[i]) << "row " << i;
        }
        AIErr err = 0;
        readBlock(path, count, &err);
        EXPECT_EQ(err, kPresetEndOfFileErr) << "no block past the listed ones";
    }
}

TEST_F(PresetStoreRead, InnerFileName)
{
    struct Case {
        const char* name;
        std::string text;
        AIErr err;
        std::string inner;
    };
    const std::string banner = kvtest::kBanner;
    // The name lies between the first TAB after the banner and the end of that same line, so a TAB
    // on a later line does not count and the name is empty. A line that ends with the file, or
    // runs into a "$" TAB pair first, is an end-of-file error, while a bad banner fails before any
    // name is looked for.
    const Case cases[] = {
        {"plain", bannerLine("Kelvara2_PST_BlowEffect.txt") + block("D"), 0, "Kelvara2_PST_BlowEffect.txt"},
        {"byte-order mark", kBOM + bannerLine("x.txt"), 0, "x.txt"},
        {"LF line end", banner + "\tx.txt\n" + block("D"), 0, "x.txt"},
        {"TABs dropped", banner + "\tx\t.txt\r", 0, "x.txt"},
        {"no TAB on the line", banner + "\r\tlater\r", 0, ""},
        {"cut at 255 bytes", banner + "\t" + std::string(300, 'n') + "\r", 0, std::string(255, 'n')},
        {"no line end", banner + "\tx.txt", kPresetEndOfFileErr, "x.txt"},
        {"a block before the line end", banner + "\tx.txt$\tD\r", kPresetEndOfFileErr, "x.txt"},
        {"bad banner", "garbage", kPresetFailedErr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = userPath("inner.txt");
        writeFile(path, c.text);
        char inner[kPresetRecordTextBytes];
        // With the buffer filled, an empty name passes only if the call wrote the terminator
        // itself.
        std::memset(inner, '#', sizeof inner);
        EXPECT_EQ(getInnerPresetFileName(path.c_str(), inner), c.err);
        if (c.err == 0) {
            EXPECT_EQ(std::string(inner), c.inner);
        }
    }
}

// The shipped files, read through the record shapes and written back, give their own text: the
// reader takes every tag and value of them and the writer makes the same text again.
TEST_F(PresetStoreRead, ShippedFilesReadExactly)
{
    const fs::path shipped = fs::path(KV_SOURCE_DIR) / "resources" / "Kelvara2_Default_Settings_US";
    const std::vector<std::pair<const char*, const kvtest::RecordShape*>> files = {
        {"Kelvara2_PST_SmartRoundEffect.txt", &kvtest::smartRoundShape()},
        {"Kelvara2_PST_BlowEffect.txt", &kvtest::blowShape()},
        {"Kelvara2_PST_BlurredPathPG.txt", &kvtest::blurredPathShape()},
        {"Kelvara2_PST_RotateMirrorPG.txt", &kvtest::rotateMirrorShape()},
        {"Kelvara2_PST_WallpaperPG.txt", &kvtest::wallpaperShape()},
    };
    for (const auto& [name, shape] : files) {
        SCOPED_TRACE(name);
        const std::string text = readFile(shipped / name);
        // A wrong source folder or a missing file should stop here, not go on to compare empty
        // texts.
        ASSERT_FALSE(text.empty());
        // Under the shape's own file name, so that the store reaches the shape's reader.
        writeFile(userPath(shape->fileName), text);
        ai::int16 count = -1;
        // These files hold just the two fixed blocks, so they list no user presets.
        EXPECT_EQ(listNames(userPath(shape->fileName), &count), "");
        EXPECT_EQ(count, 0);
        // The banner line carries the shipped name and not shape->fileName, because the result is
        // compared with the shipped text.
        std::string again = bannerLine(name);
        // The order matters: blocks are appended as they are read, and the default block comes
        // before the last-setting block in the file.
        for (ai::int16 index : {kDefaultSettingIndex, kLastSettingIndex}) {
            // A new record for each block, so that values from the first cannot stand in for ones
            // the second read failed to set.
            kvtest::ShapeRecord record(*shape);
            ASSERT_EQ(readPresetData(nullptr, &record, index), 0);
            EXPECT_EQ(record.readCount, 1);
            EXPECT_EQ(record.lastReadIndex, index);
            // The block's header is written from the record's name, so the fixed name is put in
            // place before the block is built.
            std::strcpy(record.presetName, index == kDefaultSettingIndex ? kDefaultSettingName : kLastSettingName);
            char data[kTaggedBlockBytes];
            setPresetBlockData(data, &record);
            again += data;
        }
        EXPECT_EQ(again, text);
    }
}

TEST_F(PresetStoreRead, WithoutSupportFilesNothingIsRead)
{
    writeFile(userPath(kvtest::blowShape().fileName), presetFile("x", {}, {{"B", "24.000000"}}));
    globals->supportFiles_f = 0;
    kvtest::ShapeRecord record(kvtest::blowShape());
    // Differs from the 24 in the file, so a value still at 3 shows that the record was not
    // touched.
    record.at<double>(1) = 3;
    // Having no support files is not an error: the call returns 0 and leaves the record as it was.
    // A caller therefore cannot tell from the result whether anything was read.
    EXPECT_EQ(readPresetData(nullptr, &record, kLastSettingIndex), 0);
    EXPECT_EQ(record.readCount, 0);
    EXPECT_EQ(record.at<double>(1), 3.0);
    // The same file and record now give 24, which shows that the flag alone held back the first
    // read.
    globals->supportFiles_f = 1;
    EXPECT_EQ(readPresetData(nullptr, &record, kLastSettingIndex), 0);
    EXPECT_EQ(record.at<double>(1), 24.0);
}

TEST_F(PresetStoreRead, PathsThatDoNotFitAreRefused)
{
    char path[kMaxPresetPathBytes + 1];
    EXPECT_EQ(getPresetFileSpec(nullptr, "a.txt", path), 0);
    EXPECT_EQ(std::string(path), userPath("a.txt").string());

    const std::string longFolder = "/" + std::string(kMaxPresetPathBytes, 'f') + "/";
    std::memcpy(globals->userSettingsPath, longFolder.c_str(), 1020);
    // The copy takes 1020 bytes and so leaves out the string's own terminator, which is added by
    // hand. With the 27 bytes of the file name the path would come to at least 1047.
    globals->userSettingsPath[1020] = '\0';
    EXPECT_EQ(getPresetFileSpec(nullptr, "Kelvara2_PST_BlowEffect.txt", path), kPresetOpenErr);
    // The refused path comes back empty and not cut short, so it cannot name some other file.
    EXPECT_STREQ(path, "");
    globals->userSettingsPath[0] = '\0';
    EXPECT_EQ(getPresetFileSpec(nullptr, "a.txt", path), kPresetOpenErr) << "no folder, no path";
    // The real folder is put back, terminator included, so that the last two refusals come from
    // the file name and not from the folder.
    const std::string user = userFolder.string() + "/";
    std::memcpy(globals->userSettingsPath, user.c_str(), user.size() + 1);
    EXPECT_EQ(getPresetFileSpec(nullptr, "", path), kPresetOpenErr) << "the folder is no preset file";
    EXPECT_EQ(getPresetFileSpec(nullptr, "../a.txt", path), kPresetOpenErr) << "nor is a file elsewhere";
}

} // namespace
