// The preset controller's calls, as the panels and the preset and import dialogs make them: the
// name lists for menus and tables, new, update, delete, reorder, load, export and import, with
// the prompts, confirmations and alerts a user sees, and every host block given back.
#include "presets/preset_fixture.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "presets/PresetCtrlr.h"
#include "presets/PresetData.h"
#include "presets/PresetFileRewrite.h"
#include "presets/PresetKinds.h"
#include "presets/TaggedTextBlock.h"
#include "ui/KelvaraCtrlr.h"

#include "appkit/Runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvtest::bannerLine;
using kvtest::block;
using kvtest::blockNames;
using kvtest::presetFile;
using kvtest::readFile;
using kvtest::writeFile;

// The preset dialog's window controller as far as the controller sees it: it receives the table.
class KVTPresetTable : public NSObject, public PresetNameListReceiver {
    NS_CLASS(KVTPresetTable, NSObject)

public:
    // Each call replaces the rows, so an empty list empties the table. The names are copied into
    // strings, because the array belongs to the caller and may be freed once this returns.
    void sendNameList(const _PresetName_* names, ai::int32 count) override
    {
        rows.clear();
        for (ai::int32 i = 0; i < count; ++i)
            rows.push_back(names[i].name);
        ++calls;
    }
    std::vector<std::string> rows;
    // Counts lists received, empty ones too, so a test can tell a call with no rows from no call
    // at all.
    int calls = 0;
};
NS_IMPLEMENT_CLASS(KVTPresetTable);

namespace {

constexpr char kTemplateBanner[] = "<Kelvara vX.X Produced by VORLUND GRAPHIC TOOLWORKS LAB Corp. in XXXX>";
// The UTF-8 bytes of the Unicode replacement character, which is expected in place of a byte that
// cannot be decoded.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// A parent controller: a record of the Blowing shape, and what the controller hands it.
class TestParent : public KelvaraCtrlr {
public:
    // The controller works on its parent's params, so this pointer decides which record is saved
    // and, by the file name in it, which preset file is used. The record is a member and lives as
    // long as the parent.
    TestParent() { params = &record; }
    // An empty list still counts as a call: that is how the menu is emptied after a listing
    // failure.
    void insertUserPresetMenuItems(const _PresetName_* names, ai::int32 count) override
    {
        menu.clear();
        for (ai::int32 i = 0; i < count; ++i)
            menu.push_back(names[i].name);
        ++menuCalls;
    }
    // Only the index is noted and nothing is read, so the tests can check exactly what the
    // controller passed on.
    void callbackLoadPresetData(ai::int16 index) override { loads.push_back(index); }

    kvtest::ShapeRecord record{kvtest::blowShape()};
    std::vector<std::string> menu;
    int menuCalls = 0;
    std::vector<ai::int16> loads;
};

class PresetCtrlrTest : public kvtest::PresetStoreTest {
protected:
    PresetCtrlrTest()
    {
        controller.setParent(&parent);
        // Each question the host would put to the user is recorded and then given the next queued
        // answer. Alerts take from the queue as well, so a test has to queue its answers in the
        // order in which the questions come. With none left, the host's default answer lets an
        // alert be shown and dismissed without preparation.
        host.setResponder([this](const khost::Question& q) {
            questions.push_back(q);
            if (answers.empty())
                return khost::defaultAnswer(q);
            khost::Answer a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~PresetCtrlrTest() override
    {
        // The responder holds a pointer to this fixture, so it is taken off before the queues are
        // destroyed. The dialog runner is a static member of the controller and would otherwise
        // carry over into the next test.
        host.setResponder({});
        PresetCtrlr::importDialogRunner = nullptr;
    }

    fs::path file() const { return userPath(kvtest::blowShape().fileName); }
    std::string fileName() const { return kvtest::blowShape().fileName; }
    // Queues one answer. The text matters to a name prompt and the path to a folder dialog; the
    // others leave them empty.
    void answer(const std::string& button, const std::string& text = "", const std::string& path = "")
    {
        khost::Answer a;
        a.button = button;
        a.text = text;
        a.path = path;
        answers.push_back(a);
    }
    // The texts of the plain alerts shown, in order.
    std::vector<std::string> alertTexts() const
    {
        std::vector<std::string> texts;
        // Prompts, confirmations and folder dialogs are recorded in the same list and are filtered
        // out here. The list grows over the whole test, so loops over cases clear it first.
        for (const khost::Question& q : questions)
            if (q.kind == khost::QuestionKind::Alert)
                texts.push_back(q.text);
        return texts;
    }
    std::vector<std::string> userBlocks(const fs::path& path) const
    {
        std::vector<std::string> names = blockNames(readFile(path));
        // The first two blocks are the built-in ones and are dropped by position, not by name. The
        // smaller of 2 and the size keeps the range valid for a file with fewer blocks, or none
        // because it is missing.
        names.erase(names.begin(), names.begin() + std::min<std::size_t>(2, names.size()));
        return names;
    }

    TestParent parent;
    PresetCtrlr controller;
    std::deque<khost::Answer> answers;
    std::vector<khost::Question> questions;
};

TEST_F(PresetCtrlrTest, WithoutAParentNothingHappens)
{
    writeFile(file(), presetFile(fileName(), {"A", "B"}));
    const std::string before = readFile(file());
    // With the parent gone there is no record and so no file to work on. Each call must answer 0
    // and do nothing: no question, no call to the former parent, and not a byte changed in the
    // file.
    controller.setParent(nullptr);
    char name[kPresetRecordTextBytes] = "A";
    const ai::int16 rows[] = {0};
    EXPECT_EQ(controller.updateTheParentMenu_and_thePresetPanelTable(true, true), 0);
    EXPECT_EQ(controller._loadPresetData(0), 0);
    EXPECT_EQ(controller._addPresetData(name, 2), 0);
    EXPECT_EQ(controller._updatePresetData(name, 0), 0);
    EXPECT_EQ(controller._deletePresetData(rows, 1), 0);
    EXPECT_EQ(controller._reorderPresetData(0, 1), 0);
    EXPECT_EQ(controller._exportPresetToFile(rows, 1), 0);
    EXPECT_EQ(controller._importPresetFromFile(), 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(parent.menuCalls, 0);
    EXPECT_TRUE(parent.loads.empty());
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(PresetCtrlrTest, ListsNamesForTheMenuAndTheTable)
{
    // Shift-JIS for 日本 and ｱ; the template banner says the file holds Shift-JIS.
    const std::string sjisFile = std::string(kTemplateBanner) + "\t" + fileName() + "\r" + block("Default Setting") +
                                 block("Last Setting") + block("\x93\xfa\x96\x7b") + block("\xb1" "A");
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
    };
    // A name with a bad byte must keep its row, because the panels pass row numbers back as preset
    // indexes: without the second row, "C" would move from 1 to 0+1 and the wrong preset would be
    // loaded or deleted. So "b" FF "d" is listed with the replacement character in the middle.
    const Case cases[] = {
        {"UTF-8 names", presetFile(fileName(), {"A", "caf\xC3\xA9", "C"}), {"A", "caf\xC3\xA9", "C"}},
        {"no user presets", presetFile(fileName(), {}), {}},
        {"invalid UTF-8 keeps its row", presetFile(fileName(), {"A", "b\xFF" "d", "C"}),
         {"A", std::string("b") + kReplacement + "d", "C"}},
        {"template banner converted", sjisFile, {"\xE6\x97\xA5\xE6\x9C\xAC", "\xEF\xBD\xB1" "A"}},
    };
    auto table = appkit::adopt(KVTPresetTable::alloc());
    // The controller gets a bare pointer, while the table is owned by the local variable. The
    // pointer is therefore cleared at the end of the test, before the table is released.
    controller.dialog = table.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), c.text);
        // Taken after the file is written and before the call, so the difference below covers just
        // the listing. Anything left in it is a name list or buffer that was not freed.
        const khost::Counts mark = host.mark();
        EXPECT_EQ(controller.updateTheParentMenu_and_thePresetPanelTable(true, true), 0);
        EXPECT_EQ(parent.menu, c.rows);
        EXPECT_EQ(table->rows, c.rows);
        EXPECT_TRUE(host.delta(mark).empty()) << "every block given back";
    }
    // Menu alone, table alone.
    const int tableCalls = table->calls;
    const int menuCalls = parent.menuCalls;
    // The flags stand for menu and table in that order. Each must reach its own receiver once and
    // leave the other's count unchanged.
    controller.updateTheParentMenu_and_thePresetPanelTable(true, false);
    EXPECT_EQ(table->calls, tableCalls);
    EXPECT_EQ(parent.menuCalls, menuCalls + 1);
    controller.updateTheParentMenu_and_thePresetPanelTable(false, true);
    EXPECT_EQ(table->calls, tableCalls + 1);
    EXPECT_EQ(parent.menuCalls, menuCalls + 1);
    controller.dialog = nullptr;
    EXPECT_TRUE(questions.empty());
}

TEST_F(PresetCtrlrTest, AListingFailureShowsAndEmptiesTheMenu)
{
    // The old entry makes the emptying visible. No preset file has been written in this test, so
    // the listing fails on opening; the menu must still be called once, with no names, or it would
    // go on offering presets that cannot be loaded.
    parent.menu = {"stale"};
    EXPECT_EQ(controller.updateTheParentMenu_and_thePresetPanelTable(true, false), kPresetOpenErr);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Preset File Error!"});
    EXPECT_TRUE(parent.menu.empty());
    EXPECT_EQ(parent.menuCalls, 1);
}

TEST_F(PresetCtrlrTest, NewPresetPromptsAndAppends)
{
    writeFile(file(), presetFile(fileName(), {"A", "B", "C"}));
    // Slot 1 is tag "B". The value is put into the parent's record, since a new preset is made
    // from the parent's current settings and not from anything passed in the call.
    parent.record.at<double>(1) = 12.5;
    answer("OK", "Windy");
    char name[kPresetRecordTextBytes] = "";
    // The 3 is the number of presets already there. The proposed name counts from one, hence
    // "Preset #4", while the new preset's index counts from zero and is 3, the one read back
    // below.
    ASSERT_EQ(controller._addPresetData(name, 3), 0);
    ASSERT_EQ(questions.size(), 1u);
    const khost::Question& q = questions[0];
    EXPECT_EQ(q.kind, khost::QuestionKind::Input);
    EXPECT_EQ(q.title, "Kelvara2");
    EXPECT_EQ(q.text, "The current settings will be saved under the following name.\nName:");
    EXPECT_EQ(q.proposed, "Preset #4");
    EXPECT_EQ(q.maxChars, 255);
    // The name buffer is also an output: it was empty on the way in and must hold the name the
    // user entered on return.
    EXPECT_STREQ(name, "Windy");
    EXPECT_EQ(userBlocks(file()), (std::vector<std::string>{"A", "B", "C", "Windy"}));
    kvtest::ShapeRecord back(kvtest::blowShape());
    ASSERT_EQ(readPresetData(nullptr, &back, 3), 0);
    EXPECT_EQ(back.at<double>(1), 12.5);

    // Cancel changes nothing.
    const std::string before = readFile(file());
    // The prompt comes before any writing, so a cancel has its own error code, leaves the file as
    // it was and is not an ordinary success for the caller.
    answer("Cancel");
    EXPECT_EQ(controller._addPresetData(name, 4), kPresetCanceledErr);
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(PresetCtrlrTest, EnteredNamesAreCutToAStoredName)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
    };
    // The limit is in bytes, not characters. In the first case 254 letters and a two-byte letter
    // make 256 bytes; the cut at 255 would leave a lone C3, which is dropped as well, so 254
    // remain. TAB, CR and LF divide the fields and lines of the file, so they are taken out of a
    // name and not stored.
    const Case cases[] = {
        // 255 characters, 256 bytes: the cut at 255 bytes falls inside the last one.
        {"a character cut in two is dropped", std::string(254, 'x') + "\xC3\xA9", std::string(254, 'x')},
        {"300 characters", std::string(300, 'y'), std::string(255, 'y')},
        {"line breaks and TABs cannot be stored", "a\tb\rc\nd", "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a file without user presets, so the stored name must be the single
        // user block.
        writeFile(file(), presetFile(fileName(), {}));
        answer("OK", c.typed);
        char name[kPresetRecordTextBytes] = "";
        ASSERT_EQ(controller._addPresetData(name, 0), 0);
        EXPECT_EQ(std::string(name), c.stored);
        // The cleaned name has to be the same in three places: the caller's buffer, the parent's
        // record and the file. If they differed, the panel would show a name that the file does
        // not contain.
        EXPECT_EQ(std::string(parent.record.presetName), c.stored);
        EXPECT_EQ(userBlocks(file()), std::vector<std::string>{c.stored});
    }
}

TEST_F(PresetCtrlrTest, UpdateRenamesAndRewritesOnePreset)
{
    writeFile(file(), presetFile(fileName(), {"A", "B", "C"}));
    parent.record.at<double>(0) = 2.25;
    answer("OK", "Bee");
    // On the way in the buffer holds the name to propose, and on return the name entered. The
    // preset to be changed is chosen by the index alone, here 1.
    char name[kPresetRecordTextBytes] = "B";
    ASSERT_EQ(controller._updatePresetData(name, 1), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "The selected preset will be updated under the following name.\nName:");
    EXPECT_EQ(questions[0].proposed, "B");
    EXPECT_STREQ(name, "Bee");
    // The block is replaced where it stands. The order of the others is kept, so the indexes that
    // menus and tables hold remain right.
    EXPECT_EQ(userBlocks(file()), (std::vector<std::string>{"A", "Bee", "C"}));
    kvtest::ShapeRecord back(kvtest::blowShape());
    ASSERT_EQ(readPresetData(nullptr, &back, 1), 0);
    EXPECT_EQ(back.at<double>(0), 2.25);

    const std::string before = readFile(file());
    answer("Cancel");
    EXPECT_EQ(controller._updatePresetData(name, 0), kPresetCanceledErr);
    EXPECT_EQ(readFile(file()), before);
    // A cancel leaves the buffer alone, so it still holds the name from the update before.
    EXPECT_STREQ(name, "Bee");
}

TEST_F(PresetCtrlrTest, DeleteAsksFirst)
{
    writeFile(file(), presetFile(fileName(), {"A", "B", "C"}));
    // Both numbers refer to the list as it was before the deletion. Removing "A" first and then
    // counting again would put index 2 past the end; treated together, "A" and "C" go and "B"
    // stays.
    const ai::int16 rows[] = {0, 2};
    answer("Cancel");
    EXPECT_EQ(controller._deletePresetData(rows, 2), kPresetCanceledErr);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, khost::QuestionKind::OkCancel);
    EXPECT_EQ(questions[0].text, "The selected preset will be deleted.");
    // The confirmation comes first, and a cancel must leave all three presets in place.
    EXPECT_EQ(userBlocks(file()), (std::vector<std::string>{"A", "B", "C"}));
    answer("OK");
    EXPECT_EQ(controller._deletePresetData(rows, 2), 0);
    EXPECT_EQ(userBlocks(file()), std::vector<std::string>{"B"});
}

TEST_F(PresetCtrlrTest, ReorderAndItsFailure)
{
    writeFile(file(), presetFile(fileName(), {"A", "B", "C"}));
    const std::string before = readFile(file());
    // A move to the same position counts as success and leaves each byte of the file as it was.
    EXPECT_EQ(controller._reorderPresetData(1, 1), 0);
    EXPECT_EQ(readFile(file()), before) << "onto its own position";
    // The preset is taken out and put in at the target, the others closing up: A, B, C becomes B,
    // C, A. Exchanging the two ends would give C, B, A instead.
    EXPECT_EQ(controller._reorderPresetData(0, 2), 0);
    EXPECT_EQ(userBlocks(file()), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_TRUE(questions.empty());
    // Of three presets there is no index 7. The failure is both returned and shown, and the check
    // below finds the one alert because the two good moves showed nothing.
    EXPECT_EQ(controller._reorderPresetData(7, 0), kPresetEndOfFileErr);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Preset File Error!"});
}

TEST_F(PresetCtrlrTest, LoadReadsIntoTheRecordGiven)
{
    writeFile(file(), presetFile(fileName(), {"A"}, {{"B", "33.000000"}}));
    kvtest::ShapeRecord record(kvtest::blowShape());
    // This call fills the record it is given, not the parent's. The block has a line for "B"
    // alone, which is slot 1 of the shape.
    EXPECT_EQ(controller.LoadPresetData(0, &record), 0);
    EXPECT_EQ(record.at<double>(1), 33.0);
    EXPECT_EQ(controller.LoadPresetData(4, &record), kPresetEndOfFileErr);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Preset File Error!"});
    // The underscored call reads nothing itself: it passes the index on to the parent unchanged,
    // negative ones included. The answer is 0 although no user preset has this index.
    EXPECT_EQ(controller._loadPresetData(-2), 0);
    EXPECT_EQ(parent.loads, std::vector<ai::int16>{-2});
}

class PresetCtrlrExchange : public PresetCtrlrTest {
protected:
    PresetCtrlrExchange()
    {
        // The base class has already made the test's root folder, and the member initialiser below
        // has run by now, so the path is ready when this body creates the folder.
        fs::create_directories(other);
        writeFile(file(), presetFile(fileName(), {"A", "B", "C"}));
    }
    fs::path other = root() / "Other Folder";
    fs::path otherFile() const { return other / kvtest::blowShape().fileName; }
};

TEST_F(PresetCtrlrExchange, ExportAppendsToTheSameNamedFile)
{
    writeFile(otherFile(), presetFile(fileName(), {"X"}));
    const ai::int16 rows[] = {0, 2};
    // The answer is a folder, not a file. The controller looks in it for a file with the same name
    // as its own.
    answer("OK", "", other.string());
    ASSERT_EQ(controller._exportPresetToFile(rows, 2), 0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, khost::QuestionKind::Folder);
    EXPECT_EQ(questions[0].title, "Select the folder 'Kelvara2 User Settings' including the files.");
    // The exported presets come after those already in the target and keep the order of the rows:
    // "X" first, then "A" and "C".
    EXPECT_EQ(userBlocks(otherFile()), (std::vector<std::string>{"X", "A", "C"}));
    // An index the own file lacks exports nothing and is no failure.
    const ai::int16 pastTheEnd[] = {1, 9};
    answer("OK", "", other.string());
    EXPECT_EQ(controller._exportPresetToFile(pastTheEnd, 2), 0);
    EXPECT_EQ(userBlocks(otherFile()), (std::vector<std::string>{"X", "A", "C", "B"}));
    // The next dialog opens where this one ended.
    answer("Cancel");
    // The folder dialog has its own cancel code, different from that of the name prompt, and no
    // alert follows it. The start path below shows that the folder chosen last was remembered.
    EXPECT_EQ(controller._exportPresetToFile(rows, 1), kPresetFolderCanceledErr);
    EXPECT_EQ(questions.back().startPath, other.string());
    EXPECT_TRUE(alertTexts().empty()) << "a cancel shows nothing";
}

TEST_F(PresetCtrlrExchange, ExportRefusals)
{
    struct Case {
        const char* name;
        std::string target; // the same-named file in the chosen folder; empty: none
        bool ownFolder;
        AIErr err;
        std::string alert;
    };
    const Case cases[] = {
        {"another kind's file", presetFile("Kelvara2_PST_WallpaperPG.txt", {"W"}), false, kPresetExportFileErr,
         "File not found\n!exP"},
        {"the template banner", std::string(kTemplateBanner) + "\t" + fileName() + "\r", false,
         kPresetExportTargetErr, "Unknown error.\n!tgt"},
        {"no such file", "", false, kPresetOpenErr, "Can't open file\n!oPn"},
        {"the own file", "", true, kPresetSameFileErr, "Import (Export) cannot be done between the same files.\nspSt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        // The file of the case before would otherwise still be there, and the case that expects no
        // file would find one. Removing a file that does not exist is no error.
        fs::remove(otherFile());
        if (!c.target.empty())
            writeFile(otherFile(), c.target);
        const std::string before = c.target;
        const ai::int16 rows[] = {0, 1, 2};
        // Choosing the user folder itself leads back to the controller's own file. Source and
        // target would then be the same file, which has its own error and text.
        answer("OK", "", c.ownFolder ? userFolder.string() : other.string());
        EXPECT_EQ(controller._exportPresetToFile(rows, 3), c.err);
        // The whole list is compared, so an error shown by an inner step and again by the outer
        // one fails here.
        EXPECT_EQ(alertTexts(), std::vector<std::string>{c.alert}) << "shown once";
        if (!c.target.empty()) {
            EXPECT_EQ(readFile(otherFile()), before) << "nothing exported";
        }
        EXPECT_EQ(userBlocks(file()), (std::vector<std::string>{"A", "B", "C"}));
    }
}

// A stand-in for the import dialog: lists the import file and imports the rows it was told to.
struct ScriptedImport {
    // The runner is a plain function pointer that receives just the controller, so the script has
    // to be static. Its values stay from test to test, and each test sets the rows and the code
    // before it starts an import.
    static std::vector<ai::int16> rows;
    static std::vector<std::string> listed;
    static ai::int32 code;
    // Does what the dialog would do, in its order: list the names in the chosen file, give the
    // list back, import the rows, and return how it was closed. A code of 0 stands for the import
    // button and 1 for cancel, which imports nothing.
    static ai::int32 run(PresetCtrlr* controller)
    {
        // Starting from null means that a listing that fails before it allocates leaves nothing to
        // free. The block is freed whenever there is one, even if the listing reported an error.
        _PresetName_* names = nullptr;
        ai::uint32 count = 0;
        listed.clear();
        if (controller->getNameFromImportPresetFile(&names, &count) == 0)
            for (ai::uint32 i = 0; i < count; ++i)
                listed.push_back(names[i].name);
        if (names)
            sSPBlocks->FreeBlock(names);
        // The result of the import is not passed on through the return code. The controller has to
        // keep a failure itself, and the case with the failing rename checks that
        // _importPresetFromFile still returns it.
        if (code == 0)
            controller->importPresetToFile(rows.data(), static_cast<ai::int16>(rows.size()));
        return code;
    }
};
std::vector<ai::int16> ScriptedImport::rows;
std::vector<std::string> ScriptedImport::listed;
ai::int32 ScriptedImport::code = 0;

TEST_F(PresetCtrlrExchange, ImportAppendsTheChosenPresets)
{
    writeFile(otherFile(), presetFile(fileName(), {"X", "Y", "Z"}, {{"B", "5.000000"}}));
    PresetCtrlr::importDialogRunner = &ScriptedImport::run;
    // Rows count from the first user preset of the source file, so 0 and 2 are "X" and "Z". They
    // are appended behind the own three presets, and "Y" is left out.
    ScriptedImport::rows = {0, 2};
    ScriptedImport::code = 0;
    answer("OK", "", other.string());
    EXPECT_EQ(controller._importPresetFromFile(), 0);
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions[0].title, "Select the folder including the files.");
    EXPECT_EQ(ScriptedImport::listed, (std::vector<std::string>{"X", "Y", "Z"}));
    EXPECT_EQ(userBlocks(file()), (std::vector<std::string>{"A", "B", "C", "X", "Z"}));
    EXPECT_TRUE(alertTexts().empty());

    // Cancel in the dialog imports nothing.
    const std::string before = readFile(file());
    // A dialog closed with a code other than 0 has to come back as the cancel error, with the own
    // file unchanged.
    ScriptedImport::code = 1;
    answer("OK", "", other.string());
    EXPECT_EQ(controller._importPresetFromFile(), kPresetCanceledErr);
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(PresetCtrlrExchange, ImportOfATemplateFileConvertsItsBlocks)
{
    writeFile(otherFile(), std::string(kTemplateBanner) + "\t" + fileName() + "\r" + block("Default Setting") +
                               block("Last Setting") + block("\x93\xfa\x96\x7b", {{"B", "7.000000"}}));
    PresetCtrlr::importDialogRunner = &ScriptedImport::run;
    ScriptedImport::rows = {0};
    ScriptedImport::code = 0;
    answer("OK", "", other.string());
    ASSERT_EQ(controller._importPresetFromFile(), 0);
    // The name is converted twice over: for the list the dialog shows and for the block written to
    // the own file. Both must hold the same UTF-8 text, since the own file's banner is not the
    // template's.
    EXPECT_EQ(ScriptedImport::listed, std::vector<std::string>{"\xE6\x97\xA5\xE6\x9C\xAC"});
    EXPECT_EQ(userBlocks(file()), (std::vector<std::string>{"A", "B", "C", "\xE6\x97\xA5\xE6\x9C\xAC"}));
    kvtest::ShapeRecord back(kvtest::blowShape());
    // Index 3 is the first place behind "A", "B" and "C". The value 7 shows that the lines of the
    // block came through the conversion along with its name.
    ASSERT_EQ(readPresetData(nullptr, &back, 3), 0);
    EXPECT_EQ(back.at<double>(1), 7.0);
}

// The own file can list 1,022 user presets: an import fills it up to there and no further.
TEST_F(PresetCtrlrExchange, ImportStopsWhereTheListEnds)
{
    struct Case {
        const char* name;
        int own;    // user presets of the own file
        int chosen; // presets chosen in the dialog
        int imported;
        bool tooMany;
    };
    // Six presets into 1,018 leave room for 1,022 - 1,018 = 4, so two are dropped and the user is
    // told. A file that already holds 1,030 is over the limit: it takes nothing, but its own
    // presets must not be cut back either, so the count stays at 1,030.
    const Case cases[] = {
        {"room for all", 10, 6, 6, false},
        {"six into 1,018", 1018, 6, 4, true},
        {"a full file takes none", 1022, 2, 0, true},
        {"more than a full file takes none", 1030, 1, 0, true},
    };
    std::vector<std::string> sources;
    for (int i = 0; i < 6; ++i)
        sources.push_back("S" + std::to_string(i));
    writeFile(otherFile(), presetFile(fileName(), sources));
    PresetCtrlr::importDialogRunner = &ScriptedImport::run;
    ScriptedImport::code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        std::vector<std::string> own;
        for (int i = 0; i < c.own; ++i)
            own.push_back("P" + std::to_string(i));
        writeFile(file(), presetFile(fileName(), own));
        // The rows are static and still hold those of the case before, so they are emptied before
        // the first c.chosen indexes are filled in.
        ScriptedImport::rows.clear();
        for (int i = 0; i < c.chosen; ++i)
            ScriptedImport::rows.push_back(static_cast<ai::int16>(i));
        answer("OK", "", other.string());
        // Reaching the limit is no failure: the call answers 0 even when some or all of the
        // presets were left out, and the alert alone tells the user.
        EXPECT_EQ(controller._importPresetFromFile(), 0);
        EXPECT_EQ(static_cast<int>(userBlocks(file()).size()), c.own + c.imported);
        EXPECT_EQ(alertTexts(), c.tooMany ? std::vector<std::string>{"Some are not able to be imported."}
                                          : std::vector<std::string>{});
    }
}

TEST_F(PresetCtrlrExchange, ImportRefusalsAndFailuresAreShown)
{
    PresetCtrlr::importDialogRunner = &ScriptedImport::run;
    ScriptedImport::rows = {0};
    ScriptedImport::code = 0;
    struct Case {
        const char* name;
        std::string source; // empty: no file
        bool ownFolder;
        const char* fault;  // a file operation that fails once, or null
        AIErr err;
        std::string alert;
    };
    const Case cases[] = {
        {"another kind's file", presetFile("Kelvara2_PST_WallpaperPG.txt", {"W"}), false, nullptr,
         kPresetImportFileErr, "File not found\n!imP"},
        {"not a preset file", "hello", false, nullptr, kPresetImportFileErr, "File not found\n!imP"},
        {"the own file", "", true, nullptr, kPresetSameFileErr,
         "Import (Export) cannot be done between the same files.\nspSt"},
        {"a rename that fails", presetFile(fileName(), {"X"}), false, "rename", kPresetFailedErr,
         "Preset File Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        fs::remove(otherFile());
        if (!c.source.empty())
            writeFile(otherFile(), c.source);
        const std::string before = readFile(file());
        answer("OK", "", c.ownFolder ? userFolder.string() : other.string());
        // Made anew for each case, after the files have been prepared, and gone at the end of the
        // round, so a case starts with fresh counts and its own operations.
        kvtest::InjectedFileFaults faults;
        // Makes the first rename fail and no later one. The cases without a fault run through the
        // same operations, which then behave like the real ones.
        if (c.fault)
            host.failCall(std::string("PresetFile.") + c.fault, kPresetFailedErr, 1);
        EXPECT_EQ(controller._importPresetFromFile(), c.err) << "never answered as success";
        EXPECT_EQ(alertTexts(), std::vector<std::string>{c.alert});
        // This holds for the failed rename too: the old contents must survive, so the new text may
        // not be written into the own file directly before the rename has succeeded.
        EXPECT_EQ(readFile(file()), before);
    }
}

TEST_F(PresetCtrlrExchange, EveryBlockIsGivenBack)
{
    writeFile(otherFile(), presetFile(fileName(), {"X"}));
    PresetCtrlr::importDialogRunner = &ScriptedImport::run;
    ScriptedImport::rows = {0};
    ScriptedImport::code = 0;
    // The mark is taken after the files and the script are prepared, so the difference at the end
    // belongs to the controller calls alone.
    const khost::Counts mark = host.mark();
    const ai::int16 rows[] = {0};
    char name[kPresetRecordTextBytes] = "A";
    // Each answer is queued just before the call that asks for it, as they share one queue. The
    // user presets go from A, B, C to A, B, C, New, then Renamed, B, C, New, then B, C, New and C,
    // B, New; "C" is then exported and "X" imported, so each step has something to work on.
    answer("OK", "New");
    controller._addPresetData(name, 3);
    answer("OK", "Renamed");
    controller._updatePresetData(name, 0);
    answer("OK");
    controller._deletePresetData(rows, 1);
    controller._reorderPresetData(0, 1);
    answer("OK", "", other.string());
    controller._exportPresetToFile(rows, 1);
    answer("OK", "", other.string());
    controller._importPresetFromFile();
    controller.updateTheParentMenu_and_thePresetPanelTable(true, true);
    // Each kind of block whose count changed is reported as a failure of its own with the amount,
    // which points to the leak better than one comparison of the whole would.
    for (const auto& [name, change] : host.delta(mark))
        ADD_FAILURE() << name << " changed by " << change;
    // Equal counts alone could hide a wrong call to the host, so its list of errors has to be
    // empty as well.
    EXPECT_TRUE(host.errors().empty());
}

} // namespace
