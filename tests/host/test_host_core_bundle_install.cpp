// Installing and loading a bundle: what is copied into the run's plug-in folder, when a copy is
// refreshed, and how a bundle that cannot be loaded is answered.
#include "test_kit_fake_plugin.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A bundle is built on disk from small text files and handed to a host, and the installed copy or
// the logged reason is then examined. Constructing the host does the installing, so the copies can
// be checked before start(), which does the loading. Several hosts in turn may use one root, which
// is how the refresh rules are tested. File times are set by hand, an hour apart, so the outcome
// does not hang on how fast the test runs.
const std::string kBundleName = std::string("Kelvara2-") + khost::buildName() + ".bundle";

// Parent folders are made first because ofstream does not create them. The temporary stream closes
// at the end of its statement, so the text is on disk before the caller copies it or changes its
// time.
void write(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A missing file reads as an empty string, so a comparison with expected text fails instead of
// throwing.
std::string read(const fs::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string plist(const std::string& exe)
{
    return "<?xml version=\"1.0\"?>\n<plist><dict>\n  <key>CFBundleExecutable</key>\n  <string>" + exe +
           "</string>\n</dict></plist>\n";
}

// A built-bundle folder with the shipped folders beside it; the module is not loadable.
fs::path makeBuiltBundle(const fs::path& dir, const std::string& infoPlist, const std::string& module)
{
    const fs::path bundle = dir / kBundleName;
    write(bundle / "Contents" / "Info.plist", infoPlist);
    // An empty module name leaves out the MacOS folder altogether, which gives the missing-module
    // case.
    if (!module.empty())
        write(bundle / "Contents" / "MacOS" / module, "not a shared object");
    write(dir / "Kelvara2_Default_Settings_US" / "preset.txt", "shipped");
    write(dir / "Kelvara2_Help_US" / "index.html", "help");
    return bundle;
}

khost::HostConfig withBundle(const fs::path& bundle, const std::string& root)
{
    khost::HostConfig c;
    c.root = root;
    c.bundle = bundle.string();
    return c;
}

TEST(HostBundleInstall, UnloadableBundlesAnswerTheLoadCodeWithTheReasonLogged)
{
    // The member named plist hides the function only inside this struct, so the table below can
    // still call plist().
    struct Case {
        const char* name;
        std::string plist;
        std::string module;
        const char* reason;
    };
    // The last column is a fragment the newest logged error must contain. In the first two rows a
    // file "x" does exist in MacOS, so only the property list is at fault: "../x" would resolve to
    // Contents/x, outside that folder.
    const Case cases[] = {
        {"no executable named", "<plist><dict></dict></plist>", "x", "CFBundleExecutable"},
        {"an executable outside MacOS", plist("../x"), "x", "CFBundleExecutable"},
        {"the module is missing", plist("Kelvara2"), "", "could not load"},
        {"the module is not a shared object", plist("Kelvara2"), "Kelvara2", "could not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path built = makeBuiltBundle(kvtest::kitTempRoot(), c.plist, c.module);
        khost::Host host(withBundle(built, kvtest::kitTempRoot()));
        EXPECT_EQ(host.start(), khost::kBundleLoadErr);
        ASSERT_FALSE(host.errors().empty());
        EXPECT_NE(host.errors().back().find(c.reason), std::string::npos) << host.errors().back();
        // The failure comes before any message is sent to the plug-in.
        EXPECT_TRUE(host.messages().empty());
    }
    // A bundle path that does not exist must not stop the construction; it is start() that answers
    // with the load code.
    khost::Host host(withBundle("/nonexistent/" + kBundleName, kvtest::kitTempRoot()));
    EXPECT_EQ(host.start(), khost::kBundleLoadErr);
}

TEST(HostBundleInstall, TheBundleAndTheShippedFoldersAreCopiedAndANewerBuildReplacesThem)
{
    const fs::path builtDir = kvtest::kitTempRoot();
    const fs::path built = makeBuiltBundle(builtDir, plist("Kelvara2"), "Kelvara2");
    const std::string root = kvtest::kitTempRoot();
    const fs::path folder = fs::path(root) / "Plug-ins" / (std::string("Kelvara2-") + khost::buildName());
    {
        // The host lives in its own block so that it is gone before the installed files are edited
        // and the next host takes over the same root.
        khost::Host host(withBundle(built, root));
        EXPECT_EQ(fs::path(host.pluginFolder()), folder);
        EXPECT_EQ(read(folder / kBundleName / "Contents" / "Info.plist"), plist("Kelvara2"));
        EXPECT_EQ(read(folder / "Kelvara2_Default_Settings_US" / "preset.txt"), "shipped");
        EXPECT_EQ(read(folder / "Kelvara2_Help_US" / "index.html"), "help");
    }
    // What the user left in an up-to-date installation stays.
    write(folder / "Kelvara2_Default_Settings_US" / "preset.txt", "edited");
    // The installed file is now one hour newer than the built one, so the next host must leave it
    // alone.
    fs::last_write_time(folder / "Kelvara2_Default_Settings_US" / "preset.txt",
                        fs::last_write_time(builtDir / "Kelvara2_Default_Settings_US" / "preset.txt") +
                            std::chrono::hours(1));
    { khost::Host host(withBundle(built, root)); }
    EXPECT_EQ(read(folder / "Kelvara2_Default_Settings_US" / "preset.txt"), "edited");

    // A newer build replaces it; a removed folder comes back.
    write(builtDir / "Kelvara2_Default_Settings_US" / "preset.txt", "rebuilt");
    // If the built preset had time T, the installed one has T+1h and this one gets T+2h. It must
    // be set after the write above, which stamps the file with the current time.
    fs::last_write_time(builtDir / "Kelvara2_Default_Settings_US" / "preset.txt",
                        fs::last_write_time(folder / "Kelvara2_Default_Settings_US" / "preset.txt") +
                            std::chrono::hours(1));
    fs::remove_all(folder / "Kelvara2_Help_US");
    { khost::Host host(withBundle(built, root)); }
    EXPECT_EQ(read(folder / "Kelvara2_Default_Settings_US" / "preset.txt"), "rebuilt");
    EXPECT_EQ(read(folder / "Kelvara2_Help_US" / "index.html"), "help");
}

TEST(HostBundleInstall, AShippedFolderRemovedBeforeStartStaysRemovedForThatRun)
{
    const fs::path built = makeBuiltBundle(kvtest::kitTempRoot(), plist("Kelvara2"), "Kelvara2");
    khost::Host host(withBundle(built, kvtest::kitTempRoot()));
    const fs::path settings = fs::path(host.pluginFolder()) / "Kelvara2_Default_Settings_US";
    ASSERT_TRUE(fs::exists(settings));
    fs::remove_all(settings);
    // The answer is ignored on purpose; only the folder's absence afterwards matters.
    host.start(); // the module cannot load, but installing is not repeated
    EXPECT_FALSE(fs::exists(settings));
}

} // namespace
