// The kit's suite loader: rows in order, a name twice, optional rows looked for again before each
// message, the CC build's fallback versions, and shut-down giving back exactly what was taken.
#include "test_kit_fake_plugin.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using kvtest::gFake;

std::string held(const char* name, ai::int32 version)
{
    return std::string(name) + " " + std::to_string(version);
}

long count(const std::vector<std::string>& list, const std::string& item)
{
    return std::count(list.begin(), list.end(), item);
}

TEST(KitSuites, ANameAcquiredTwiceFillsBothPointersAndIsReleasedTwice)
{
    khost::Host host(kvtest::fakeConfig());
    ASSERT_EQ(host.start(), 0);
    ASSERT_NE(gFake.menu, nullptr);
    EXPECT_EQ(gFake.menu, gFake.menuAgain); // the host hands the same table each time
    EXPECT_EQ(count(host.suitesHeld(), held("AI Menu Suite", kvtest::kMenuVersion)), 2);
    host.shutdown();
    EXPECT_EQ(gFake.menu, nullptr);
    EXPECT_EQ(gFake.menuAgain, nullptr);
    EXPECT_TRUE(host.suitesHeld().empty());
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(KitSuites, AMissingOptionalSuiteStaysNullAndIsFoundBeforeALaterMessage)
{
    khost::Host host(kvtest::fakeConfig({{"AI Preference Suite"}}));
    ASSERT_EQ(host.start(), 0);
    EXPECT_EQ(gFake.preference, nullptr);

    AIMenuMessage m{};
    host.send(kCallerAIMenu, kSelectorAIGoMenuItem, &m.d);
    EXPECT_EQ(gFake.preference, nullptr); // still withheld: still null, nothing counted
    EXPECT_EQ(count(host.suitesHeld(), held("AI Preference Suite", kvtest::kPreferenceVersion)), 0);

    host.setWithheld({});
    host.send(kCallerAIMenu, kSelectorAIGoMenuItem, &m.d);
    EXPECT_NE(gFake.preference, nullptr);
    host.send(kCallerAIMenu, kSelectorAIGoMenuItem, &m.d); // found once, not acquired again
    EXPECT_EQ(count(host.suitesHeld(), held("AI Preference Suite", kvtest::kPreferenceVersion)), 1);

    host.shutdown();
    EXPECT_TRUE(host.suitesHeld().empty());
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(KitSuites, OnlyTheCCBuildFallsBackToAnotherToolSuiteVersion)
{
    khost::Host host(kvtest::fakeConfig({{"AI Tool Suite", kvtest::kToolVersion}}));
#if KV_HOST_GEN == KV_GEN_CC
    ASSERT_EQ(host.start(), 0);
    EXPECT_NE(gFake.tool, nullptr);
    EXPECT_EQ(count(host.suitesHeld(), held("AI Tool Suite", 1018)), 1);
    EXPECT_EQ(count(host.suitesHeld(), held("AI Tool Suite", kvtest::kToolVersion)), 0);
#else
    EXPECT_EQ(host.start(), 'SUI?');
    EXPECT_EQ(gFake.tool, nullptr);
#endif
    host.shutdown();
    EXPECT_TRUE(host.suitesHeld().empty());
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(KitSuites, ARequiredRowMissingPartWayReleasesTheRowsBeforeIt)
{
    // The tool row comes after the blocks and menu rows: those were taken and must come back.
    khost::Host host(kvtest::fakeConfig({{"AI Tool Suite"}}));
    ASSERT_EQ(host.start(), 'SUI?');
    EXPECT_EQ(sSPBlocks, nullptr);
    EXPECT_EQ(gFake.menu, nullptr);
    EXPECT_TRUE(host.suitesHeld().empty());
    host.shutdown();
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

} // namespace
