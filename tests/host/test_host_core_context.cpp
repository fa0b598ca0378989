// Application contexts: pushes and pops must balance within each message and by shut-down.
#include "test_kit_fake_plugin.h"

#include "AIServiceSuites.h"

#include <gtest/gtest.h>

namespace {

using kvtest::gControl;

// A fake plug-in's menu handler pushes and pops application contexts while the host is sending it
// a message, and the host's error log shows whether the message ended in balance. After that,
// contexts are pushed and popped outside any message to check that only the innermost can be
// popped. The suite is released before shutdown so that the final error count covers the
// unbalanced message alone.
TEST(HostContexts, AMessageThatLeavesAContextPushedIsReportedAndTheCountRestored)
{
    khost::Host host(kvtest::fakeConfig());
    const void* t = nullptr;
    ASSERT_EQ(host.start(), 0);
#if KV_HOST_GEN == KV_GEN_CS6
    constexpr ai::int32 kContextVersion = 1006;
#elif KV_HOST_GEN == KV_GEN_CC
    constexpr ai::int32 kContextVersion = 1007;
#elif KV_HOST_GEN == KV_GEN_CC2019
    constexpr ai::int32 kContextVersion = 1009;
#else
    constexpr ai::int32 kContextVersion = 1010;
#endif
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kAIContextSuite, kContextVersion, &t), 0);
    const auto* contexts = static_cast<const AIAppContextSuite*>(t);

    struct Case {
        const char* name;
        int pushes, pops;
        bool reported;
    };
    const Case cases[] = {{"balanced", 2, 2, false}, {"one left pushed", 2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler runs inside send() below and is replaced for each case. An assertion that
        // fails in it leaves only the handler, not the test.
        gControl.onCall = [&](const std::string& name) {
            // Calls other than the menu command pass through untouched, so the pushes happen in
            // one known message.
            if (name != "GoMenuItem")
                return;
            std::vector<AIAppContextHandle> stack;
            for (int i = 0; i < c.pushes; ++i) {
                AIAppContextHandle h = nullptr;
                ASSERT_EQ(contexts->PushAppContext(host.pluginRef(), &h), 0);
                stack.push_back(h);
            }
            // Handles come off the back because the host accepts only the innermost one. In the
            // second case two pushes and one pop leave one context behind.
            for (int i = 0; i < c.pops; ++i) {
                ASSERT_EQ(contexts->PopAppContext(stack.back()), 0);
                stack.pop_back();
            }
        };
        const std::size_t errors = host.errors().size();
        AIMenuMessage m{};
        host.send(kCallerAIMenu, kSelectorAIGoMenuItem, &m.d);
        EXPECT_EQ(host.errors().size(), errors + (c.reported ? 1 : 0));
        // Compared with empty counts, the delta is the current total, so a missing entry means no
        // context is still counted.
        EXPECT_TRUE(host.delta({}).count("contexts") == 0); // restored after the report
    }
    // Popping what is not the innermost context, or with none pushed, changes nothing.
    AIAppContextHandle outer = nullptr, inner = nullptr;
    ASSERT_EQ(contexts->PushAppContext(host.pluginRef(), &outer), 0);
    ASSERT_EQ(contexts->PushAppContext(host.pluginRef(), &inner), 0);
    // The refused pop must leave both contexts in place, or the two pops that follow would fail.
    EXPECT_EQ(contexts->PopAppContext(outer), 'HND?');
    EXPECT_EQ(contexts->PopAppContext(inner), 0);
    EXPECT_EQ(contexts->PopAppContext(outer), 0);
    EXPECT_EQ(contexts->PopAppContext(outer), 'HND?');
    host.basicSuite()->ReleaseSuite(kAIContextSuite, kContextVersion);
    host.shutdown();
    EXPECT_EQ(host.errors().size(), 1u); // only the unbalanced message above
}

} // namespace
