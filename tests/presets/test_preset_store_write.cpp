// Changing the preset store: appending, replacing, deleting and moving presets, making a kind's
// file, each byte for byte where it keeps blocks; and a failure injected at every step of every
// change leaving the old file or the new one whole, answered as a failure exactly when the old
// one stays.
#include "presets/preset_fixture.h"

#include "core/KelvaraGlobals.h"
#include "presets/PresetData.h"
#include "presets/PresetFileRewrite.h"
#include "presets/PresetKinds.h"
#include "presets/TaggedTextBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvtest::bannerLine;
using kvtest::block;
using kvtest::blockNames;
using kvtest::presetFile;
using kvtest::readFile;
using kvtest::writeFile;

namespace {

// A typical test puts a file in place with writeFile, calls a store function with the record and
// compares the file read back, either as a whole text or by its block names. Google Test builds a
// new fixture for each test, so neither the record's slots nor its name carry over from one test
// to the next.
class PresetStoreWrite : public kvtest::PresetStoreTest {
protected:
    // Must stay above record: members are initialised in the order they are declared, and record
    // is built from this reference.
    const kvtest::RecordShape& shape = kvtest::blowShape();
    fs::path file() const { return userPath(shape.fileName); }
    kvtest::ShapeRecord record{shape};

    // Fills every slot of a record with values of its field types, varied by `seed`.
    static void fill(kvtest::ShapeRecord& r, int seed)
    {
        for (std::size_t i = 0; i < r.shape->fields.size(); ++i) {
            // Neighbouring slots differ by 7 and neighbouring seeds by 31, so a value taken from
            // another slot or preset tends to show. The step between seeds is odd, which flips a
            // boolean from one seed to the next as well. Seed 1 gives 31 in slot 0 and 38 in slot
            // 1.
            const int v = seed * 31 + static_cast<int>(i) * 7;
            switch (r.shape->fields[i].type) {
            case kTagReal64:
                // Eighths end after three decimals and are exact in binary, so six decimals of
                // text give back the same bits, which the memcmp checks rely on: 31 becomes 3.875
                // - 40 = -36.125. The quarters of the 32-bit case work the same way, 31 giving
                // -12.25.
                r.at<double>(i) = v / 8.0 - 40;
                break;
            case kTagReal32:
                r.at<float>(i) = static_cast<float>(v / 4.0 - 20);
                break;
            case kTagBoolean:
                r.at<ai::uint8>(i) = v % 2;
                break;
            case kTagInt16:
                r.at<ai::int16>(i) = static_cast<ai::int16>(v - 100);
                break;
            case kTagInt32:
                r.at<ai::int32>(i) = v * 1000 - 7;
                break;
            }
        }
    }
    // Gives the block expected for this record under this name, made by setPresetBlockData itself,
    // so the comparisons test where blocks go and which bytes are kept rather than the text of a
    // block. It overwrites r.presetName, so pass a copy where the record's own name still matters.
    std::string blockOf(kvtest::ShapeRecord& r, const char* name)
    {
        std::strcpy(r.presetName, name);
        char data[kTaggedBlockBytes];
        setPresetBlockData(data, &r);
        return data;
    }
};

TEST_F(PresetStoreWrite, EveryRecordShapeRoundTrips)
{
    for (const kvtest::RecordShape* s : kvtest::allShapes()) {
        SCOPED_TRACE(s->fileName);
        // Both fixed blocks have to be there before the first append, because writePresetData
        // refuses a file with fewer. They also set the index used below: user presets count from 0
        // behind them, so seed 1 is read at 0 and seed 3 at 2.
        writeFile(userPath(s->fileName), presetFile(s->fileName, {}));
        for (int seed = 1; seed <= 3; ++seed) {
            kvtest::ShapeRecord written(*s);
            fill(written, seed);
            std::strcpy(written.presetName, ("Preset " + std::to_string(seed)).c_str());
            ASSERT_EQ(writePresetData(nullptr, &written), 0);
            kvtest::ShapeRecord read(*s);
            ASSERT_EQ(readPresetData(nullptr, &read, static_cast<ai::int16>(seed - 1)), 0);
            EXPECT_EQ(std::memcmp(read.slots, written.slots, sizeof read.slots), 0) << "seed " << seed;
        }
        EXPECT_EQ(blockNames(readFile(userPath(s->fileName))),
                  (std::vector<std::string>{"Default Setting", "Last Setting", "Preset 1", "Preset 2", "Preset 3"}));
    }
}

// Files as other editors and the old template-banner files have them: every preset reads back the
// values it was written with, lists under its own name, and takes a new preset after it that
// reads back equal too.
TEST_F(PresetStoreWrite, EveryFileVariantReadsBackEqual)
{
    // The text is built with a lone CR at each line end, then each CR is swapped for the variant's
    // line end, in the banner as well as in the blocks.
    auto replaceCR = [](const std::string& text, const std::string& lineEnd) {
        std::string out;
        for (char c : text)
            out += c == '\r' ? lineEnd : std::string(1, c);
        return out;
    };
    const std::string sjisName = "\x93\xfa\x96\x7b"; // 日本 in Shift-JIS
    struct Case {
        const char* name;
        const char* banner;
        const char* mark;
        std::string lineEnd;
        std::string userName; // of the second user preset
    };
    const Case cases[] = {
        {"current banner", kvtest::kBanner, "", "\r", "Two"},
        {"byte-order mark", kvtest::kBanner, "\xEF\xBB\xBF", "\r", "Two"},
        {"CR LF lines", kvtest::kBanner, "", "\r\n", "Two"},
        {"LF lines", kvtest::kBanner, "", "\n", "Two"},
        {"LF CR lines", kvtest::kBanner, "", "\n\r", "Two"},
        {"template banner, Shift-JIS name", kTemplatePresetBanner, "", "\r", sjisName},
    };
    // The first two are the fixed blocks. The empty fourth only holds a place: the loop below puts
    // the case's userName there.
    const std::vector<std::string> names = {"Default Setting", "Last Setting", "One", ""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<kvtest::ShapeRecord> written;
        std::string text = bannerLine(shape.fileName, c.banner);
        for (std::size_t i = 0; i < names.size(); ++i) {
            written.emplace_back(shape);
            fill(written.back(), static_cast<int>(i) + 1);
            text += blockOf(written.back(), i == 3 ? c.userName.c_str() : names[i].c_str());
        }
        writeFile(file(), c.mark + replaceCR(text, c.lineEnd));

        ai::int16 count = 0;
        std::vector<char> list(kPresetNameListBytes);
        ASSERT_EQ(pickupPresetName(file().c_str(), list.data(), &count), 0);
        EXPECT_EQ(std::string(list.data()), "One\t" + c.userName);
        ASSERT_EQ(count, 2);
        // Starts at the fixed blocks, which have the indexes -2 and -1, so written[index + 2] is
        // the record behind an index: -2 is element 0, and the last user preset, 1, is element 3.
        for (ai::int16 index = kDefaultSettingIndex; index < count; ++index) {
            kvtest::ShapeRecord read(shape);
            ASSERT_EQ(readPresetData(nullptr, &read, index), 0) << "index " << index;
            EXPECT_EQ(std::memcmp(read.slots, written[index + 2].slots, sizeof read.slots), 0) << "index " << index;
        }

        kvtest::ShapeRecord added(shape);
        fill(added, 9);
        std::strcpy(added.presetName, "Added");
        // The file still has the variant's line ends here, so the new block lands behind one whose
        // lines may end differently. Reading index 2 and then index 1 shows that the boundary
        // between the two is found.
        ASSERT_EQ(writePresetData(nullptr, &added), 0);
        kvtest::ShapeRecord read(shape);
        ASSERT_EQ(readPresetData(nullptr, &read, 2), 0);
        EXPECT_EQ(std::memcmp(read.slots, added.slots, sizeof read.slots), 0);
        ASSERT_EQ(readPresetData(nullptr, &read, 1), 0);
        EXPECT_EQ(std::memcmp(read.slots, written[3].slots, sizeof read.slots), 0) << "the block before it intact";
        ASSERT_EQ(pickupPresetName(file().c_str(), list.data(), &count), 0);
        EXPECT_EQ(std::string(list.data()), "One\t" + c.userName + "\tAdded");
    }
}

TEST_F(PresetStoreWrite, NewFileHoldsBothFixedBlocks)
{
    fill(record, 4);
    // A name that must not reach the file: newPresetFile writes the record's values under the two
    // fixed names and leaves the record called "Last Setting".
    std::strcpy(record.presetName, "whatever");
    ASSERT_EQ(newPresetFile(nullptr, &record), 0);
    EXPECT_STREQ(record.presetName, "Last Setting");
    kvtest::ShapeRecord copy = record;
    const std::string expected =
        bannerLine(shape.fileName) + blockOf(copy, "Default Setting") + blockOf(copy, "Last Setting");
    EXPECT_EQ(readFile(file()), expected);
    EXPECT_EQ(userFiles(), std::vector<std::string>{shape.fileName}) << "no temporary or backup file left";
}

// newPresetFile is called whenever "Last Setting" could not be read: it must never cost a preset.
TEST_F(PresetStoreWrite, NewFileNeverDestroysPresets)
{
    fill(record, 5);
    // blockOf renames what it is given. Working on a copy keeps "Last Setting" out of the record
    // until the first case runs, where the name check would otherwise prove nothing.
    kvtest::ShapeRecord copy = record;
    const std::string defaultBlock = blockOf(copy, "Default Setting");
    const std::string lastBlock = blockOf(copy, "Last Setting");
    const std::string head = bannerLine(shape.fileName);
    const std::string withPresets = presetFile(shape.fileName, {"Mine", "Yours"});
    std::string invalid = withPresets;
    // One changed byte near the start is enough for the store to refuse the file, although its
    // presets are still in it; that is why its bytes have to survive in the backup.
    invalid[3] = '#';

    struct Case {
        const char* name;
        std::string before;
        std::string after;  // the file afterwards
        std::string backup; // what "<file>.bak" holds afterwards, empty: no backup
    };
    // What is already there wins over the record: an existing "Default Setting" keeps its own
    // value 9 for A, and only absent blocks are written from the record. The invalid file alone is
    // replaced.
    const Case cases[] = {
        {"a file with user presets stays", withPresets, withPresets, ""},
        {"only the last block is added", head + block("Default Setting", {{"A", "9"}}),
         head + block("Default Setting", {{"A", "9"}}) + lastBlock, ""},
        {"both blocks are added", head, head + defaultBlock + lastBlock, ""},
        {"an invalid file is kept aside", invalid, head + defaultBlock + lastBlock, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A backup from an earlier case would upset the check for one below, so each case starts
        // from an empty folder.
        for (const std::string& name : userFiles())
            fs::remove(userPath(name));
        writeFile(file(), c.before);
        EXPECT_EQ(newPresetFile(nullptr, &record), 0);
        EXPECT_STREQ(record.presetName, "Last Setting");
        EXPECT_EQ(readFile(file()), c.after);
        const fs::path backup = userPath(std::string(shape.fileName) + ".bak");
        EXPECT_EQ(fs::exists(backup), !c.backup.empty());
        if (!c.backup.empty()) {
            EXPECT_EQ(readFile(backup), c.backup);
        }
    }
}

TEST_F(PresetStoreWrite, NewFileWithoutSupportFilesMakesNothing)
{
    // With this flag off the call answers 0 all the same, so the answer alone does not tell a
    // caller that there is a file afterwards.
    globals->supportFiles_f = 0;
    EXPECT_EQ(newPresetFile(nullptr, &record), 0);
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PresetStoreWrite, UpdateReplacesOneBlock)
{
    fill(record, 6);
    kvtest::ShapeRecord copy = record;
    const std::vector<std::pair<std::string, std::string>> old = {{"A", "1"}};
    const std::string head = bannerLine(shape.fileName);
    struct Case {
        const char* name;
        ai::int16 index;
        std::string after;
    };
    // The index picks the block and, for the last setting, the name too: that block is called
    // "Last Setting" although the record says "Renamed". With user index 1 the record's name takes
    // the place of B. Index 9 matches no preset: the answer is 0 and nothing is added or changed.
    const Case cases[] = {
        {"last setting", kLastSettingIndex,
         head + block("Default Setting", old) + blockOf(copy, "Last Setting") + block("A", old) + block("B", old)},
        {"a user preset", 1,
         head + block("Default Setting", old) + block("Last Setting", old) + block("A", old) + blockOf(copy, "Renamed")},
        {"past the last preset", 9, presetFile(shape.fileName, {"A", "B"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), presetFile(shape.fileName, {"A", "B"}));
        std::strcpy(record.presetName, "Renamed");
        EXPECT_EQ(updatePresetData(nullptr, &record, c.index), 0);
        EXPECT_EQ(readFile(file()), c.after);
    }
    // The last case ran with index 9 and left the name alone; the next call shows that the last
    // setting's index does not.
    EXPECT_STREQ(record.presetName, "Renamed");
    updatePresetData(nullptr, &record, kLastSettingIndex);
    EXPECT_STREQ(record.presetName, "Last Setting") << "index -1 names the record";
}

TEST_F(PresetStoreWrite, DeleteDropsUserPresetsOnly)
{
    struct Case {
        const char* name;
        std::vector<ai::int16> indexes;
        std::vector<std::string> remaining;
    };
    // Indexes count the user presets as they stood before the call, whatever their order in the
    // list: 0 and 2 take out A and C. If removing A shifted the rest, index 2 would no longer find
    // C. Indexes that match no user preset are passed over and still answer 0.
    const Case cases[] = {
        {"0 and 2 of A B C", {0, 2}, {"B"}},
        {"in any order", {2, 0}, {"B"}},
        {"all", {0, 1, 2}, {}},
        {"negative indexes never reach the fixed blocks", {-1, -2}, {"A", "B", "C"}},
        {"past the end", {7}, {"A", "B", "C"}},
        {"none", {}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), presetFile(shape.fileName, {"A", "B", "C"}));
        // For the empty list data() may be null, so the count of 0 has to be enough to keep the
        // store from reading it.
        EXPECT_EQ(deletePresetData(nullptr, &record, c.indexes.data(), static_cast<ai::int16>(c.indexes.size())), 0);
        std::vector<std::string> expected = {"Default Setting", "Last Setting"};
        expected.insert(expected.end(), c.remaining.begin(), c.remaining.end());
        EXPECT_EQ(blockNames(readFile(file())), expected);
    }
}

TEST_F(PresetStoreWrite, ReorderMovesOnePreset)
{
    struct Case {
        const char* name;
        ai::int16 target, source;
        AIErr err;
        std::vector<std::string> order;
    };
    // The target is the place the preset has after the move: A with target 1 ends up second,
    // behind B, and with target 2 third. A target beyond the end is cut to the last place, whereas
    // a source beyond the end is an error and leaves the file as it was.
    const Case cases[] = {
        {"C to the top", 0, 2, 0, {"C", "A", "B"}},
        {"A to the bottom", 2, 0, 0, {"B", "C", "A"}},
        {"A one down", 1, 0, 0, {"B", "A", "C"}},
        {"B one up", 0, 1, 0, {"B", "A", "C"}},
        {"past the last moves to the end", 40, 0, 0, {"B", "C", "A"}},
        {"onto itself", 1, 1, 0, {"A", "B", "C"}},
        {"a negative index", -1, 1, kBadParameterErr, {"A", "B", "C"}},
        {"a missing source", 0, 5, kPresetEndOfFileErr, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), presetFile(shape.fileName, {"A", "B", "C"}));
        EXPECT_EQ(reorderPresetData(nullptr, &record, c.target, c.source), c.err);
        std::vector<std::string> expected = {"Default Setting", "Last Setting"};
        expected.insert(expected.end(), c.order.begin(), c.order.end());
        EXPECT_EQ(blockNames(readFile(file())), expected);
    }
}

// Blocks a rewrite keeps are copied byte for byte: a mark, CR LF lines, odd bytes, a NUL.
TEST_F(PresetStoreWrite, RewritesKeepEveryOtherByte)
{
    // The parts end their lines differently, with CR LF, LF CR or a lone CR, so a rewrite that
    // made them uniform, or split a two-byte line end at the edge of a block, would show in the
    // comparison.
    const std::string head = "\xEF\xBB\xBF" + std::string(kvtest::kBanner) + "\t" + shape.fileName + "\r\n";
    const std::string d = "$\tDefault Setting\r\nA\t1\r\n";
    const std::string l = "$\tLast Setting\n\rA\t2\n\r";
    // An array rather than a pointer, so that sizeof gives the length past the inner NUL; the
    // minus 1 below drops only the literal's own terminator. Measured with strlen, the block would
    // end after the FF byte.
    static const char weird[] = "$\tA\rweird\t\xFF\x00\x01\r";
    const std::string a(weird, sizeof weird - 1); // the NUL inside is part of the block
    const std::string b = "$\tB\rB\t2\r";
    writeFile(file(), head + d + l + a + b);
    const ai::int16 dropB[] = {1};
    ASSERT_EQ(deletePresetData(nullptr, &record, dropB, 1), 0);
    EXPECT_EQ(readFile(file()), head + d + l + a);
    writeFile(file(), head + d + l + a + b);
    ASSERT_EQ(reorderPresetData(nullptr, &record, 1, 0), 0);
    EXPECT_EQ(readFile(file()), head + d + l + b + a) << "a moved block keeps its bytes, its NUL too";
}

TEST_F(PresetStoreWrite, AppendNeedsAWholeFile)
{
    std::strcpy(record.presetName, "First");
    struct Case {
        const char* name;
        std::string before;
        AIErr err;
    };
    const std::string head = bannerLine(shape.fileName);
    const Case cases[] = {
        {"the fixed blocks only", presetFile(shape.fileName, {}), 0},
        // The block would become "Default Setting" or "Last Setting", where no list shows it.
        {"no block", head, kPresetEndOfFileErr},
        {"one block", head + block("Default Setting"), kPresetEndOfFileErr},
        {"not a preset file", "not a preset file", kPresetFailedErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), c.before);
        EXPECT_EQ(writePresetData(nullptr, &record), c.err);
        const std::string expected = c.err ? c.before : c.before + blockOf(record, "First");
        EXPECT_EQ(readFile(file()), expected);
    }
    const ai::int16 none[] = {0};
    writeFile(file(), head);
    // In a file that has its fixed blocks, an index past the last preset answers 0 for update and
    // delete. With no block at all, both answer kPresetEndOfFileErr instead.
    EXPECT_EQ(updatePresetData(nullptr, &record, 0), kPresetEndOfFileErr) << "nothing to replace";
    EXPECT_EQ(deletePresetData(nullptr, &record, none, 1), kPresetEndOfFileErr);
    fs::remove(file());
    // Appending does not make a file that is not there, so a caller who gets kPresetOpenErr has to
    // call newPresetFile first.
    EXPECT_EQ(writePresetData(nullptr, &record), kPresetOpenErr);
    EXPECT_FALSE(fs::exists(file()));
}

// One change of the store and the file it starts from.
struct Change {
    const char* name;
    std::string before;
    // Returns the store's own answer, by which the tests decide whether the old or the new bytes
    // must be in the file. A lambda that captures its index list by reference must not outlive
    // that list.
    std::function<AIErr(void* record)> run;
    bool keepsBackup = false; // the old file may stay as "<file>.bak"
};

// A failure at any step of any change leaves the old file or the new one whole: the old one
// exactly when the change answers a failure. Nothing but the file (and, when a file was replaced,
// its backup) stays in the folder, but for a stray "<file>Tm" when removing it was what failed.
TEST_F(PresetStoreWrite, AFailureAtAnyStepLeavesAWholeFile)
{
    const std::string withPresets = presetFile(shape.fileName, {"A", "B", "C"});
    std::string invalid = withPresets;
    invalid[5] = '?';
    const ai::int16 drop[] = {0, 2};
    // The starting files differ so that appending, rewriting, completing and replacing each have
    // their steps failed in turn. The last change has nothing to write: its file must come out the
    // same on success and on failure.
    const std::vector<Change> changes = {
        {"append", withPresets, [](void* r) { return writePresetData(nullptr, r); }},
        {"update", withPresets, [](void* r) { return updatePresetData(nullptr, r, kLastSettingIndex); }},
        {"delete", withPresets, [&](void* r) { return deletePresetData(nullptr, r, drop, 2); }},
        {"reorder", withPresets, [](void* r) { return reorderPresetData(nullptr, r, 0, 2); }},
        {"new file over an invalid one", invalid, [](void* r) { return newPresetFile(nullptr, r); }, true},
        {"new file completing one", bannerLine(shape.fileName), [](void* r) { return newPresetFile(nullptr, r); }},
        {"new file on one with presets", withPresets, [](void* r) { return newPresetFile(nullptr, r); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The file a faultless run leaves.
        for (const std::string& name : userFiles())
            fs::remove(userPath(name));
        writeFile(file(), change.before);
        fill(record, 7);
        ASSERT_EQ(change.run(&record), 0);
        const std::string after = readFile(file());

        for (const std::string& op : kvtest::InjectedFileFaults::operations()) {
            // Fails the first call of the operation, then the second and so on, each from a fresh
            // start, until a run makes fewer than nth calls. If a change calls an operation three
            // times, runs 1 to 3 each fail one call, and run 4 goes through whole and ends the
            // loop. A step added to the store is thus covered without a count to adjust here.
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(op + " call " + std::to_string(nth));
                for (const std::string& name : userFiles())
                    fs::remove(userPath(name));
                writeFile(file(), change.before);
                fill(record, 7);
                kvtest::InjectedFileFaults faults;
                host.failCall("PresetFile." + op, kPresetFailedErr, nth);
                const AIErr err = change.run(&record);
                const bool fired = faults.calls(op) >= nth;
                const std::string now = readFile(file());
                // Goes by the answer and not by whether the fault fired: a change may get over a
                // failed call and still answer success, but then the new bytes must be in place.
                if (err == kNoErr)
                    EXPECT_EQ(now, after) << "answered success";
                else
                    EXPECT_EQ(now, change.before) << "answered " << err;
                for (const std::string& name : userFiles()) {
                    if (name == shape.fileName)
                        continue;
                    // Accepted only with a successful answer: after a failure the invalid file
                    // must still stand under its own name, with no backup beside it.
                    if (change.keepsBackup && err == kNoErr && name == std::string(shape.fileName) + ".bak")
                        continue;
                    // A failing remove is the one fault that may leave the temporary file behind;
                    // after a fault in another operation it must be gone.
                    if (op == "remove" && name == std::string(shape.fileName) + kPresetRewriteSuffix)
                        continue;
                    ADD_FAILURE() << "left behind: " << name;
                }
                if (!fired) {
                    // The fault was never reached: the change ran whole, and this step is done.
                    EXPECT_EQ(err, kNoErr);
                    // Call nth never came, so its fault is still set; it is dealt with here so
                    // that it does not reach into the runs of the next operation.
                    faults.drain(op, nth);
                    break;
                }
            }
        }
    }
}

// Removing "<file>Tm" is only ever the clean-up after a failure: when that fails too, the old file
// stays whole and the stray "<file>Tm" never stops the next change, nor does anything else found
// under that name.
TEST_F(PresetStoreWrite, WhatARewriteLeavesBehindNeverStopsTheNext)
{
    const std::string before = presetFile(shape.fileName, {"A", "B", "C"});
    const ai::int16 drop[] = {1};
    const std::vector<Change> changes = {
        {"append", before, [](void* r) { return writePresetData(nullptr, r); }},
        {"update", before, [](void* r) { return updatePresetData(nullptr, r, 0); }},
        {"delete", before, [&](void* r) { return deletePresetData(nullptr, r, drop, 1); }},
        {"reorder", before, [](void* r) { return reorderPresetData(nullptr, r, 2, 0); }},
    };
    const fs::path temp = userPath(std::string(shape.fileName) + kPresetRewriteSuffix);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        writeFile(file(), before);
        fill(record, 3);
        ASSERT_EQ(change.run(&record), 0);
        const std::string after = readFile(file());

        // A failed write whose clean-up fails as well.
        writeFile(file(), before);
        {
            kvtest::InjectedFileFaults faults;
            // The write fails and so do two attempts to remove the temporary file, which leaves
            // the stray file the steps below need. A third attempt would meet no fault and take
            // that file away.
            host.failCall("PresetFile.write", kPresetFailedErr, 1);
            host.failCall("PresetFile.remove", kPresetFailedErr, 1);
            host.failCall("PresetFile.remove", kPresetFailedErr, 2);
            EXPECT_EQ(change.run(&record), kPresetFailedErr);
            EXPECT_EQ(faults.calls("remove"), 2) << "one more try, no more";
        }
        EXPECT_EQ(readFile(file()), before);
        EXPECT_TRUE(fs::exists(temp)) << "the stray file the next change must get past";
        // The faults went out of scope with their block, but the stray file is still there: the
        // change must give the same bytes as the undisturbed run and leave nothing under that
        // name.
        EXPECT_EQ(change.run(&record), 0);
        EXPECT_EQ(readFile(file()), after);
        EXPECT_FALSE(fs::exists(temp));

        // Something under that name that cannot be opened for writing is removed first.
        writeFile(file(), before);
        // A directory, because opening one for writing as a file fails whatever rights the user
        // running the test has; a read-only file would not stop a superuser.
        fs::create_directory(temp);
        EXPECT_EQ(change.run(&record), 0);
        EXPECT_EQ(readFile(file()), after);
        EXPECT_FALSE(fs::exists(temp));
    }
}

TEST_F(PresetStoreWrite, AWorkingBlockThatCannotBeHadChangesNothing)
{
    const std::string before = presetFile(shape.fileName, {"A"});
    for (const char* op : {"append", "update", "reorder"}) {
        SCOPED_TRACE(op);
        writeFile(file(), before);
        host.failCall("SPBlocks.AllocateBlock", kOutOfMemoryErr, 1);
        AIErr err = 0;
        if (std::string(op) == "append")
            err = writePresetData(nullptr, &record);
        else if (std::string(op) == "update")
            err = updatePresetData(nullptr, &record, 0);
        else
            err = reorderPresetData(nullptr, &record, 0, 0 + 1);
        // The file has a single user preset, so source 1 of the reorder does not exist. The answer
        // is still kOutOfMemoryErr and not kPresetEndOfFileErr: the working block is asked for
        // before the source is looked up.
        EXPECT_EQ(err, kOutOfMemoryErr);
        EXPECT_EQ(readFile(file()), before);
    }
}

} // namespace
