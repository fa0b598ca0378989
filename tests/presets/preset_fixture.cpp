// The preset tests' shared fixture (see the header).
#include "presets/preset_fixture.h"

#include "core/KelvaraGlobals.h"
#include "platform/host/src/core/HostServices.h"
#include "presets/PresetFileOps.h"
#include "presets/PresetKinds.h"
#include "presets/TaggedTextBlock.h"

#include "IAIFilePath.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kvtest {

const char kBanner[] = "<Kelvara v2.0 Produced by VORLUND GRAPHIC TOOLWORKS LAB Corp. in 2016>";

// A TAB divides the banner from the file name and a CR ends the line. The controller tests give a
// name other than the file's own here to make a file of another kind.
std::string bannerLine(const std::string& fileName, const char* banner)
{
    return std::string(banner) + "\t" + fileName + "\r";
}

// For the name "A" and the pair "B", "5.000000" the text is "$", TAB, "A", CR, "B", TAB,
// "5.000000", CR. Nothing is escaped, so a TAB or line break in a name or value would change the
// structure.
std::string block(const std::string& name, const std::vector<std::pair<std::string, std::string>>& lines)
{
    std::string text = "$\t" + name + "\r";
    for (const auto& [tag, value] : lines)
        text += tag + "\t" + value + "\r";
    return text;
}

std::string presetFile(const std::string& fileName, const std::vector<std::string>& users,
                       const std::vector<std::pair<std::string, std::string>>& lines)
{
    // The two built-in blocks come first, so the user preset with index 0 is the third block of
    // the file. The same lines go into each block, so a test cannot tell presets apart by their
    // values, only by their names.
    std::string text = bannerLine(fileName) + block("Default Setting", lines) + block("Last Setting", lines);
    for (const std::string& name : users)
        text += block(name, lines);
    return text;
}

std::string readFile(const fs::path& path)
{
    // Binary mode keeps the CR line ends and bytes above 7F as they are on the disk. A file that
    // cannot be opened reads as an empty text, so a test that must know the difference has to
    // check for the file itself.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& text)
{
    // The stream is closed when it goes out of scope, so the bytes have been handed to the system
    // before the caller runs the code under test.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> blockNames(const std::string& text)
{
    std::vector<std::string> names;
    // The marker is looked for anywhere in the text, not just at the start of a line, and the next
    // search begins behind the marker just found.
    for (std::size_t at = text.find("$\t"); at != std::string::npos; at = text.find("$\t", at + 2)) {
        std::size_t end = text.find_first_of("\r\n", at + 2);
        std::size_t next = text.find("$\t", at + 2);
        // A name ends at the first CR or LF, or at the next marker if that comes sooner, or at the
        // end of the text if there is neither. "$" TAB "A$" TAB "B" CR thus gives "A" and "B": the
        // marker at 3 comes before the CR at 6.
        if (end == std::string::npos || (next != std::string::npos && next < end))
            end = next == std::string::npos ? text.size() : next;
        names.push_back(text.substr(at + 2, end - at - 2));
    }
    return names;
}

// ---- record shapes ---------------------------------------------------------------------------

namespace {

// The live objects keep their reals at the build's precision.
#if KV_HOST_GEN == KV_GEN_CS6
constexpr ai::int16 kLiveReal = kTagReal32;
#else
constexpr ai::int16 kLiveReal = kTagReal64;
#endif

// The store passes records as untyped pointers, so a record used with a test kind has to be a
// ShapeRecord. Slot i always belongs to field i of the shape; the tags are written in the shape's
// order, after the header with the preset's name.
void writeShape(char* blockText, void* record)
{
    auto* r = static_cast<ShapeRecord*>(record);
    setHeader_toBlockData(blockText, r->presetName);
    for (std::size_t i = 0; i < r->shape->fields.size(); ++i)
        setTagValue_toBlockData(blockText, r->shape->fields[i].tag, r->shape->fields[i].type, r->slots[i]);
}

// The counterpart of writeShape, with the same pairing of slots and fields. It also notes the call
// and its index, so a test can tell a reader that never ran from one that read values equal to the
// old ones.
void readShape(const char* blockText, void* record, ai::int16 index)
{
    auto* r = static_cast<ShapeRecord*>(record);
    for (std::size_t i = 0; i < r->shape->fields.size(); ++i)
        getTagValue_fromBlockData(blockText, r->shape->fields[i].tag, r->shape->fields[i].type, r->slots[i]);
    ++r->readCount;
    r->lastReadIndex = index;
}

// Registration lasts for the process: each shape registers once, from its function's first call.
bool registerShape(const RecordShape& shape)
{
    return registerPresetKind({shape.fileName, writeShape, readShape});
}

} // namespace

ShapeRecord::ShapeRecord(const RecordShape& s) : shape(&s)
{
    // The text arrays and slots have no initialisers of their own. Cleared, an unnamed record has
    // an empty preset name, and each slot reads as zero or false until a test or the reader fills
    // it.
    std::memset(presetFileName, 0, sizeof presetFileName);
    std::memset(presetName, 0, sizeof presetName);
    std::memset(slots, 0, sizeof slots);
    // At most 255 characters are copied, and the zero already in the last byte ends even a name of
    // that length.
    std::strncpy(presetFileName, s.fileName, sizeof presetFileName - 1);
}

// The shape is a static local, so the reference stays valid for the whole process, as the pointer
// kept in each ShapeRecord needs. The result of the one registration is kept and checked at each
// call: if it failed, each test that uses the shape fails, not just the first.
const RecordShape& smartRoundShape()
{
    static const RecordShape s = {"KvTest_SmartRound.txt",
                                              {{"A", kTagReal64},
                                               {"B", kTagReal64},
                                               {"C", kTagReal64},
                                               {"D", kTagBoolean},
                                               {"E", kTagBoolean},
                                               {"F", kTagBoolean},
                                               {"G", kTagInt32}}};
    static const bool registered = registerShape(s);
    EXPECT_TRUE(registered);
    return s;
}

// The controller tests use this shape. Slot 1 is tag "B", a 64-bit real in all builds, which is
// why they pair at<double>(1) with lines such as "B", "5.000000".
const RecordShape& blowShape()
{
    static const RecordShape s = {"KvTest_Blow.txt",
                                              {{"A", kTagReal64},
                                               {"B", kTagReal64},
                                               {"C", kTagBoolean},
                                               {"D", kTagReal64},
                                               {"E", kTagBoolean},
                                               {"F", kTagReal64},
                                               {"G", kTagReal64},
                                               {"H", kTagReal64},
                                               {"I", kTagReal64},
                                               {"J", kTagInt32}}};
    static const bool registered = registerShape(s);
    EXPECT_TRUE(registered);
    return s;
}

// The tags have a gap, so a slot number is not the letter's place in the alphabet: "J" is slot 5.
// The kLiveReal slots hold a float or a double depending on the build, and at<T>() has to be
// called with the matching type.
const RecordShape& blurredPathShape()
{
    static const RecordShape s = {"KvTest_BlurredPath.txt",
                                              {{"A", kTagInt32},
                                               {"B", kLiveReal},
                                               {"C", kLiveReal},
                                               {"D", kTagInt32},
                                               {"E", kTagInt32},
                                               {"J", kTagBoolean},
                                               {"K", kTagBoolean},
                                               {"L", kLiveReal},
                                               {"M", kTagBoolean},
                                               {"N", kTagBoolean}}};
    static const bool registered = registerShape(s);
    EXPECT_TRUE(registered);
    return s;
}

// No "B", "G" or "K" here, so "C" is slot 1 and "M" is slot 9. The two 16-bit fields fill just the
// first bytes of their slots.
const RecordShape& rotateMirrorShape()
{
    static const RecordShape s = {"KvTest_RotateMirror.txt",
                                              {{"A", kTagInt32},
                                               {"C", kLiveReal},
                                               {"D", kLiveReal},
                                               {"E", kTagBoolean},
                                               {"F", kTagInt16},
                                               {"H", kTagBoolean},
                                               {"I", kTagBoolean},
                                               {"J", kLiveReal},
                                               {"L", kTagBoolean},
                                               {"M", kTagInt16}}};
    static const bool registered = registerShape(s);
    EXPECT_TRUE(registered);
    return s;
}

// Fifteen fields, the longest of the shapes and one below kMaxShapeFields. The reader and writer
// loop over the field count without comparing it to the number of slots, so a shape with more than
// sixteen fields needs that constant raised first.
const RecordShape& wallpaperShape()
{
    static const RecordShape s = {"KvTest_Wallpaper.txt",
                                              {{"A", kTagInt16},
                                               {"B", kTagInt16},
                                               {"C", kTagInt16},
                                               {"F", kLiveReal},
                                               {"G", kLiveReal},
                                               {"H", kLiveReal},
                                               {"I", kLiveReal},
                                               {"J", kTagBoolean},
                                               {"K", kTagBoolean},
                                               {"L", kTagInt16},
                                               {"M", kTagInt32},
                                               {"N", kTagInt32},
                                               {"O", kTagInt32},
                                               {"P", kTagBoolean},
                                               {"Q", kTagBoolean}}};
    static const bool registered = registerShape(s);
    EXPECT_TRUE(registered);
    return s;
}

// Building the list calls each shape function, so the first use of it registers the kinds as well.
const std::vector<const RecordShape*>& allShapes()
{
    static const std::vector<const RecordShape*> shapes = {&smartRoundShape(), &blowShape(), &blurredPathShape(),
                                                           &rotateMirrorShape(), &wallpaperShape()};
    return shapes;
}

// ---- the fixture -----------------------------------------------------------------------------

namespace {

// The build, process id, suite and test names together make the path, so builds and tests that run
// side by side do not delete each other's files. Outside a running test there is no test info, and
// a fixed word takes its place.
fs::path freshFolder()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "no-test";
    // The names of parameterised tests contain slashes, which would turn the last part of the path
    // into nested folders.
    for (char& c : name)
        if (c == '/')
            c = '_';
    fs::path dir = fs::temp_directory_path() /
                   ("kv-presets-" + std::string(khost::buildName()) + "-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

khost::HostConfig hostOnly(const fs::path& root)
{
    khost::HostConfig config;
    config.root = (root / "host").string();
    config.bundle = "";
    return config;
}

} // namespace

PresetStoreTest::TempFolder::~TempFolder()
{
    // A destructor must not throw, so the form that reports through an error code is used and a
    // folder that cannot be removed is left behind without failing the test.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// The order of the initialisers is that of the declarations in the class, and each needs the one
// before: the folder, the paths made from it, the host that gets its root there, and the suites
// taken from the host. The fresh folder is emptied and made before the host starts.
PresetStoreTest::PresetStoreTest()
    : temp{freshFolder()}, rootFolder(temp.path), userFolder(rootFolder / "Kelvara2 User Settings"), host(hostOnly(rootFolder)),
      suites(host.basicSuite()), fBuffer(kBufferBlockSize)
{
    fs::create_directories(userFolder);
    const std::string user = userFolder.string() + "/";
    // The copy takes the terminating null along, and the path ends in a slash so that a file name
    // can be put straight behind it.
    std::memcpy(globals->userSettingsPath, user.c_str(), user.size() + 1);
    // The globals block borrows the vector's memory, so the vector must not be resized while the
    // fixture is alive.
    globals->buffer = fBuffer.data();
    // Start-up points the import and export dialogs at the host folder; here, the test's root.
    globals->importExportFolder = new ai::FilePath(ai::UnicodeString(rootFolder.string()));
    // The kinds have to be known to the store before a test body reads or writes one of their
    // files.
    allShapes();
}

PresetStoreTest::~PresetStoreTest()
{
    // The folder the import and export dialogs remember is the globals block's to give back.
    delete globals->importExportFolder;
    // This body runs before the members are destroyed, so the globals block is still there to be
    // written to. Both pointers are cleared so that it does not go on holding freed memory or the
    // fixture's own buffer.
    globals->importExportFolder = nullptr;
    globals->buffer = nullptr;
}

std::vector<std::string> PresetStoreTest::userFiles() const
{
    std::vector<std::string> names;
    // The order in which a folder is walked is not specified, so the names are sorted before a
    // test compares them with a fixed list.
    for (const fs::directory_entry& e : fs::directory_iterator(userFolder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- injected file faults --------------------------------------------------------------------

namespace {

// The file operations are plain functions with no object passed to them, so the counts have to be
// global. All InjectedFileFaults objects share them, and creating a second one would clear the
// first one's counts.
std::map<std::string, int> gCalls;

// Each operation passes through here once per call. The call is counted whether it fails or not,
// then the host is asked under a name such as "PresetFile.open"; asking also moves the host's own
// count for that name on, which drain() relies on.
bool fault(const char* op)
{
    ++gCalls[op];
    const std::string name = std::string("PresetFile.") + op;
    return khost::injectedFault(name.c_str()) != 0;
}

std::FILE* openOp(const char* path, const char* mode)
{
    // An injected failure returns before the real open, so a mode that would create or empty the
    // file leaves no trace on the disk.
    return fault("open") ? nullptr : cLibraryPresetFileOps().open(path, mode);
}
// The count is set to zero first, so a read that fails by injection leaves no old value for the
// caller to take as bytes read.
bool readOp(std::FILE* file, void* bytes, std::size_t size, std::size_t* got)
{
    *got = 0;
    return fault("read") ? false : cLibraryPresetFileOps().read(file, bytes, size, got);
}
bool writeOp(std::FILE* file, const void* bytes, std::size_t size)
{
    // Half the bytes, rounded down, really go out before the failure is reported: of 101 bytes,
    // 50. A caller that wrote straight over its only copy would be left with a torn file, and a
    // test can see that.
    if (fault("write")) {
        // A failing write may still have put part of its bytes on the disk.
        cLibraryPresetFileOps().write(file, bytes, size / 2);
        return false;
    }
    return cLibraryPresetFileOps().write(file, bytes, size);
}
bool closeOp(std::FILE* file, bool sync)
{
    // The real close runs even when a fault is due, since skipping it would leak the open file.
    // Both results are taken before they are combined, so neither call can be skipped by the
    // short-circuit.
    const bool failed = fault("close");
    const bool ok = cLibraryPresetFileOps().close(file, sync);
    return ok && !failed;
}
bool renameOp(const char* from, const char* to)
{
    // A failure by injection leaves both names as they were, so a test can look for the old file's
    // contents and for a temporary file left behind.
    return fault("rename") ? false : cLibraryPresetFileOps().rename(from, to);
}
bool removeOp(const char* path)
{
    return fault("remove") ? false : cLibraryPresetFileOps().remove(path);
}

// The entries are matched by position, so they have to follow the order of the members of
// PresetFileOps.
const PresetFileOps kInjectedOps = {openOp, readOp, writeOp, closeOp, renameOp, removeOp};

} // namespace

InjectedFileFaults::InjectedFileFaults()
{
    // The counts are cleared before the operations are installed, so they start with the first
    // call made through this object.
    gCalls.clear();
    setPresetFileOps(&kInjectedOps);
}

InjectedFileFaults::~InjectedFileFaults()
{
    // The test operations must not outlive the object, or the next test's file calls would still
    // go through the fault injection.
    setPresetFileOps(nullptr);
}

int InjectedFileFaults::calls(const std::string& op) const
{
    // An operation that was never called has no entry and counts as 0.
    auto it = gCalls.find(op);
    return it == gCalls.end() ? 0 : it->second;
}

void InjectedFileFaults::reset()
{
    // Only the counts go back to zero. A fault already set at the host stays set and keeps its own
    // place in the sequence of calls.
    gCalls.clear();
}

void InjectedFileFaults::drain(const std::string& op, int nth) const
{
    const std::string name = "PresetFile." + op;
    // Asking the host directly uses up one turn per round without touching a file or the counts
    // here. With a fault set for call 5 and 3 calls made, two rounds use it up; if it was reached,
    // the difference is zero or less and nothing happens. The sum holds only if counting and the
    // fault started together, with no reset() between.
    for (int left = nth - calls(op); left > 0; --left)
        khost::injectedFault(name.c_str());
}

const std::vector<std::string>& InjectedFileFaults::operations()
{
    // These have to stay the same words that the operations pass to fault(), since tests build
    // host fault names and look up counts from them.
    static const std::vector<std::string> ops = {"open", "read", "write", "close", "rename", "remove"};
    return ops;
}

} // namespace kvtest
