// Where a run keeps its folders: never in whatever directory the program runs from, whatever root
// the Host was given, and not after a later Host replaced its run.
#include "test_kit_fake_plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the test from a fresh empty current directory, and goes back afterwards.
class HostRoot : public ::testing::Test {
public:
    void SetUp() override
    {
        // The current directory belongs to the whole process, so the old one is saved before the
        // switch; TearDown needs it to put later tests back where they started.
        previous = fs::current_path();
        cwd = kvtest::kitTempRoot();
        fs::current_path(cwd);
    }
    void TearDown() override { fs::current_path(previous); }

    static khost::HostConfig hostOnly(const std::string& root)
    {
        khost::HostConfig c;
        c.root = root;
        c.bundle = "";
        return c;
    }
    bool cwdEmpty() const { return fs::is_empty(cwd); }

    fs::path previous, cwd;
};

TEST_F(HostRoot, AnEmptyRootIsAFreshTemporaryDirectoryOfTheHostsOwn)
{
    std::string first, second;
    {
        // The Host has its own block so that its folder can be looked at in three states: while it
        // runs, after shutdown, which still leaves the preferences file, and after destruction,
        // when the folder is gone.
        khost::Host host(hostOnly(""));
        first = host.root();
        EXPECT_TRUE(fs::path(first).is_absolute());
        EXPECT_TRUE(fs::is_directory(fs::path(first) / "Preferences"));
        host.shutdown();
        EXPECT_TRUE(fs::exists(fs::path(first) / "Preferences" / "kelvara-host.json"));
    }
    EXPECT_FALSE(fs::exists(first)) << "removed with its Host";
    {
        khost::Host host(hostOnly(""));
        second = host.root();
    }
    EXPECT_NE(first, second) << "no run sees another's preferences";
    EXPECT_TRUE(cwdEmpty());
}

TEST_F(HostRoot, ARelativeRootIsTakenFromTheCurrentDirectoryOnce)
{
    const fs::path elsewhere = kvtest::kitTempRoot();
    {
        khost::Host host(hostOnly("run"));
        EXPECT_EQ(fs::path(host.root()), cwd / "run");
        // Moving away between construction and shutdown shows when the root is resolved: a path
        // worked out again at shutdown would put the file under elsewhere instead of cwd/run.
        fs::current_path(elsewhere);
        host.shutdown();
    }
    EXPECT_TRUE(fs::exists(cwd / "run" / "Preferences" / "kelvara-host.json"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(HostRoot, AHostWhoseRunWasReplacedLeavesTheCurrentRunAndTheDirectoryAlone)
{
    const std::string rootA = kvtest::kitTempRoot(), rootB = kvtest::kitTempRoot();
    auto older = std::make_unique<khost::Host>(hostOnly(rootA));
    {
        khost::Host later(hostOnly(rootB));
        // A marker in the later run's preferences: if destroying the older Host reset the run, the
        // count below would be 0.
        later.setPref("test/kept", khost::PrefValue{});
        older.reset(); // ends nothing of the later run
        EXPECT_EQ(later.root(), fs::path(rootB).string());
        EXPECT_EQ(later.prefs().count("test/kept"), 1u);
        EXPECT_TRUE(later.errors().empty());
    }
    // The other order: the later Host has come and gone before the replaced one shuts down. That
    // shutdown must still answer 0 and must not fall back to writing in cwd.
    auto replaced = std::make_unique<khost::Host>(hostOnly(rootA));
    { khost::Host later(hostOnly(rootB)); }
    EXPECT_EQ(replaced->shutdown(), 0);
    replaced.reset();
    EXPECT_TRUE(cwdEmpty()) << "nothing was written where the program runs";
}

} // namespace
