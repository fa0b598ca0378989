// What the preset tests share: the store run in-process against a host-only host, in a user
// settings folder of its own; records of the shapes the kinds' modules give; file faults driven
// by the host's fault injection.
//
//     class MyTest : public kvtest::PresetStoreTest {};
//     TEST_F(MyTest, Something) {
//         writeFile(userPath("KvTest_Blow.txt"), ...);
//         host.failCall("PresetFile.rename", -1);   // with an InjectedFileFaults alive
//         ...
//     }
#pragma once

#include "support/PluginSuites.h"

#include "AITypes.h"
#include "khost/Testing.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kvtest {

// The current banner, and the banner line of a file named `fileName`.
extern const char kBanner[];
std::string bannerLine(const std::string& fileName, const char* banner = kBanner);
// A block as the writer makes it: "$" TAB name CR, then tag TAB value CR lines.
std::string block(const std::string& name, const std::vector<std::pair<std::string, std::string>>& lines = {});
// A preset file: the banner line and blocks named Default Setting, Last Setting and `users`.
std::string presetFile(const std::string& fileName, const std::vector<std::string>& users,
                       const std::vector<std::pair<std::string, std::string>>& lines = {{"A", "1"}});

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);
// The names of the blocks of a preset file's text, in order (split at "$" TAB).
std::vector<std::string> blockNames(const std::string& text);

// One field of a record shape: its tag and value type.
struct ShapeField {
    const char* tag;
    ai::int16 type;
};
struct RecordShape {
    const char* fileName; // the test's own preset file name, registered as a kind
    std::vector<ShapeField> fields;
};

// A record of a shape: the two leading texts every record of the store begins with, then one
// value slot per field, written and read with the shape's tags and types.
constexpr std::size_t kShapeSlotBytes = 48; // room for the widest value type (a colour)
constexpr int kMaxShapeFields = 16;
struct ShapeRecord {
    char presetFileName[256];
    char presetName[256];
    const RecordShape* shape;
    alignas(8) unsigned char slots[kMaxShapeFields][kShapeSlotBytes];
    int readCount = 0;          // how often the kind's reader ran on it
    ai::int16 lastReadIndex = 0; // the preset index of its last read

    explicit ShapeRecord(const RecordShape& s);
    template <class T>
    T& at(int i)
    {
        return *reinterpret_cast<T*>(slots[i]);
    }
};

// The shapes of the five kinds' blocks (tags and value types as their modules write them),
// registered under test file names once per process.
const RecordShape& smartRoundShape();
const RecordShape& blowShape();
const RecordShape& blurredPathShape();
const RecordShape& rotateMirrorShape();
const RecordShape& wallpaperShape();
const std::vector<const RecordShape*>& allShapes();

// A host-only host with the plug-in's suites and globals: the support files found, the
// "Buffer" block in place and userSettingsPath a fresh folder of the test's own.
class PresetStoreTest : public ::testing::Test {
protected:
    PresetStoreTest();
    ~PresetStoreTest() override;

    std::filesystem::path userPath(const std::string& name) const { return userFolder / name; }
    std::filesystem::path root() const { return rootFolder; }
    // The files in the user folder, by name.
    std::vector<std::string> userFiles() const;

    // Removed when the fixture goes, after the host, which writes its preferences there.
    struct TempFolder {
        std::filesystem::path path;
        ~TempFolder();
    };
    TempFolder temp;
    std::filesystem::path rootFolder;
    std::filesystem::path userFolder;
    khost::Host host;
    PluginSuites suites;
    PluginGlobals globals;

private:
    std::vector<char> fBuffer;
};

// While alive, the store's file operations ask the host's fault injection first, by the names
// "PresetFile.open", ".read", ".write", ".close", ".rename" and ".remove" (host.failCall), and
// count their calls.
class InjectedFileFaults {
public:
    InjectedFileFaults();
    ~InjectedFileFaults();
    InjectedFileFaults(const InjectedFileFaults&) = delete;
    InjectedFileFaults& operator=(const InjectedFileFaults&) = delete;
    // Calls of an operation ("write") since construction or the last reset.
    int calls(const std::string& op) const;
    void reset();
    // Takes back a fault set for the `nth` call of `op` that was never reached.
    void drain(const std::string& op, int nth) const;
    static const std::vector<std::string>& operations();
};

} // namespace kvtest
