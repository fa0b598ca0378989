// The host's preferences: the suite's answers, the file written at shut-down and read by the next
// run, and a damaged file that must not be lost.
#include "test_kit_fake_plugin.h"

#include "AIServiceSuites.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

#if KV_HOST_GEN == KV_GEN_CS6
// Preferences are written and read through the suite's function table, with a second host on the
// same root standing for the next run. The file is saved as a host goes away, so the order of
// scopes matters: the first host must be destroyed before the second is built. Other tests place a
// damaged or partly malformed file first and check what the host loads, warns about and keeps.
constexpr ai::int32 kPrefVersion = 1005;
#else
constexpr ai::int32 kPrefVersion = 1006;
#endif

khost::HostConfig hostOnly(const std::string& root)
{
    khost::HostConfig c;
    c.root = root;
    c.bundle = "";
    return c;
}

// Holds the preference suite for one host run.
struct Prefs {
    explicit Prefs(khost::Host& h) : host(h)
    {
        const void* t = nullptr;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // is only recorded here.
        EXPECT_EQ(host.basicSuite()->AcquireSuite(kAIPreferenceSuite, kPrefVersion, &t), 0);
        suite = static_cast<const AIPreferenceSuite*>(t);
    }
    // The release needs a living host, so a Prefs object must be declared after its host and is
    // then destroyed before it.
    ~Prefs() { host.basicSuite()->ReleaseSuite(kAIPreferenceSuite, kPrefVersion); }
    khost::Host& host;
    const AIPreferenceSuite* suite = nullptr;
};

std::string slurp(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(HostPreferences, WhatOneRunPutsTheNextRunGets)
{
    const std::string root = kvtest::kitTempRoot();
    {
        // At the end of this block the suite is released first, then the host goes and its
        // preferences reach the file.
        khost::Host host(hostOnly(root));
        Prefs p(host);
        const AIPoint where{-12, 340};
        EXPECT_EQ(p.suite->PutBooleanPreference("__ZLK_Quorvel_V1", "ShowTips", false), 0);
        EXPECT_EQ(p.suite->PutPointPreference("__Zelk_Kelvara_v16_PrefsPrefix__", "Location", &where), 0);
    }
    khost::Host host(hostOnly(root));
    Prefs p(host);
    // The starting value is the opposite of the stored one, so a get that wrote nothing would be
    // noticed.
    AIBoolean tips = true;
    AIPoint where{};
    EXPECT_EQ(p.suite->GetBooleanPreference("__ZLK_Quorvel_V1", "ShowTips", &tips), 0);
    EXPECT_EQ(tips, false);
    EXPECT_EQ(p.suite->GetPointPreference("__Zelk_Kelvara_v16_PrefsPrefix__", "Location", &where), 0);
    EXPECT_EQ(where.h, -12);
    EXPECT_EQ(where.v, 340);
    // The host's own key is the prefix and the name joined by a slash.
    EXPECT_EQ(host.prefs().count("__ZLK_Quorvel_V1/ShowTips"), 1u);
}

TEST(HostPreferences, MissingAndMistypedKeysLeaveTheOutputAlone)
{
    khost::Host host(hostOnly(kvtest::kitTempRoot()));
    Prefs p(host);
    ASSERT_EQ(p.suite->PutBooleanPreference("pre", "flag", true), 0);
    AIPoint point{7, 8};
    // Neither true nor false, so any write by the failing calls would show.
    AIBoolean flag = 5;
    EXPECT_EQ(p.suite->GetPointPreference("pre", "flag", &point), 'TYP?');
    EXPECT_EQ(p.suite->GetBooleanPreference("pre", "other", &flag), 'KEY?');
    EXPECT_EQ(point.h, 7);
    EXPECT_EQ(flag, 5);
    // A put replaces an entry of another type.
    EXPECT_EQ(p.suite->PutPointPreference("pre", "flag", &point), 0);
    EXPECT_EQ(p.suite->GetBooleanPreference("pre", "flag", &flag), 'TYP?');
    AIReal scale = 0;
    // With a null prefix the name alone is the key. The scale answers 1.0 although this test never
    // put it.
    EXPECT_EQ(p.suite->GetRealPreference(nullptr, "UIPreferences/appScaleFactor", &scale), 0);
    EXPECT_EQ(scale, 1.0);
}

TEST(HostPreferences, ADamagedFileIsKeptAsideAndNotOverwritten)
{
    const std::string root = kvtest::kitTempRoot();
    const fs::path file = fs::path(root) / "Preferences" / "kelvara-host.json";
    fs::create_directories(file.parent_path());
    // The text breaks off inside the word "true", so it cannot be parsed as JSON.
    const std::string damaged = "{\"a/b\": {\"type\": \"boolean\", \"value\": tru";
    std::ofstream(file) << damaged;
    {
        khost::Host host(hostOnly(root));
        EXPECT_TRUE(host.prefs().empty());
        EXPECT_EQ(host.warnings().size(), 1u);
        Prefs p(host);
        // This put gives the run something to save, which would overwrite the damaged text had it
        // not been set aside as kelvara-host.json.bad.
        p.suite->PutBooleanPreference("a", "b", true);
    }
    EXPECT_EQ(slurp(fs::path(file.string() + ".bad")), damaged);
    khost::Host host(hostOnly(root));
    EXPECT_EQ(host.prefs().count("a/b"), 1u);
}

TEST(HostPreferences, MalformedEntriesAreSkippedAndTheRestRead)
{
    const std::string root = kvtest::kitTempRoot();
    const fs::path file = fs::path(root) / "Preferences" / "kelvara-host.json";
    fs::create_directories(file.parent_path());
    // Two of the four entries are usable. The point has one number where two are needed, and
    // "colour" is not an accepted type, so two entries load and two warnings follow.
    std::ofstream(file) << R"({"good/flag": {"type": "boolean", "value": true},
        "bad/point": {"type": "point", "value": [1]},
        "bad/type": {"type": "colour", "value": 3},
        "UIPreferences/appScaleFactor": {"type": "real", "value": 2.0}})";
    khost::Host host(hostOnly(root));
    EXPECT_EQ(host.prefs().size(), 2u);
    EXPECT_EQ(host.warnings().size(), 2u);
    Prefs p(host);
    AIReal scale = 0;
    EXPECT_EQ(p.suite->GetRealPreference(nullptr, "UIPreferences/appScaleFactor", &scale), 0);
    // The value from the file wins over the 1.0 a host answers without one.
    EXPECT_EQ(scale, 2.0);
}

} // namespace
