// The kit's PluginMain and Plugin base class: which handler each host message reaches, what is
// answered before and after the plug-in's life, the unhandled-message warning and exceptions.
#include "test_kit_fake_plugin.h"

#include "AIMessages.h"

#include <gtest/gtest.h>

namespace {

using kvtest::gControl;

// One record big enough for any message the routing table sends.
union AnyMessage {
    // Only the address of d is sent. All members of a union share that address, so a handler that
    // casts it to its own message type stays inside this object.
    SPMessageData d;
    SPInterfaceMessage sp;
    AINotifierMessage notify;
    AIMenuMessage menu;
    AIToolMessage tool;
    AIFilterMessage filter;
    AILiveEffectEditParamMessage edit;
    AILiveEffectGoMessage go;
    AILiveEffectInterpParamMessage interp;
    AILiveEffectScaleParamMessage scale;
    AIPluginGroupMessage group;
    DoActionMessage action;
};

// The handler is the string that the fake logs, which can differ from the selector's name: the
// input-type selector reaches LiveEffectGetInputType.
struct Route {
    const char* caller;
    const char* selector;
    const char* handler; // null: no handler, the warning is written
};

// Adjust Colors reaches its handler only in the builds whose kit routes it.
#if KV_HOST_GEN <= KV_GEN_CC
constexpr const char* kAdjustColorsHandler = "PluginGroupAdjustColors";
#else
// Null turns the Adjust Colors row into an unhandled one, so the same loop then expects the
// warning and answer 0 for it.
constexpr const char* kAdjustColorsHandler = nullptr;
#endif

// Start-up, shut-down, unload and notifications are left to tests of their own, since they change
// the plug-in's life or can reach two handlers. The last three rows have no handler in any build,
// and one of them joins a known caller to a selector without a route.
const Route kRoutes[] = {
    {kCallerAIMenu, kSelectorAIGoMenuItem, "GoMenuItem"},
    {kCallerAIMenu, kSelectorAIUpdateMenuItem, "UpdateMenuItem"},
    {kCallerAITool, kSelectorAIEditToolOptions, "EditTool"},
    {kCallerAITool, kSelectorAITrackToolCursor, "TrackToolCursor"},
    {kCallerAITool, kSelectorAIToolMouseDown, "ToolMouseDown"},
    {kCallerAITool, kSelectorAIToolMouseDrag, "ToolMouseDrag"},
    {kCallerAITool, kSelectorAIToolMouseUp, "ToolMouseUp"},
    {kCallerAITool, kSelectorAISelectTool, "SelectTool"},
    {kCallerAITool, kSelectorAIDeselectTool, "DeselectTool"},
    {kCallerAITool, kSelectorAIReselectTool, "ReselectTool"},
    {kCallerAIFilter, kSelectorAIGetFilterParameters, "GetFilterParameters"},
    {kCallerAIFilter, kSelectorAIGoFilter, "GoFilter"},
    {kCallerAILiveEffect, kSelectorAIEditLiveEffectParameters, "EditLiveEffectParameters"},
    {kCallerAILiveEffect, kSelectorAIGoLiveEffect, "GoLiveEffect"},
    {kCallerAILiveEffect, kSelectorAILiveEffectInterpolate, "LiveEffectInterpolate"},
    {kCallerAILiveEffect, kSelectorAILiveEffectScaleParameters, "LiveEffectScaleParameters"},
    {kCallerAILiveEffect, kSelectorAILiveEffectInputType, "LiveEffectGetInputType"},
    {kCallerAILiveEffect, kSelectorAILiveEffectConverColorSpace, "LiveEffectConvertColorSpace"},
    {kCallerAILiveEffect, kSelectorAILiveEffectAdjustColors, "LiveEffectAdjustColors"},
    {kCallerAILiveEffect, kSelectorAILiveEffectHandleMerge, "LiveEffectHandleMerge"},
    {kActionCaller, kDoActionSelector, "GoAction"},
    {kCallerAIPluginGroup, kSelectorAINotifyEdits, "PluginGroupNotify"},
    {kCallerAIPluginGroup, kSelectorAIUpdateArt, "PluginGroupUpdate"},
    {kCallerAIPluginGroup, kSelectorAIPluginGroupAdjustColors, kAdjustColorsHandler},
    {kSPAccessCaller, kSPAccessReloadSelector, "ReloadPlugin"},
    {kCallerAIAnnotation, kSelectorAIDrawAnnotation, nullptr},
    {kCallerAITool, "AI Diameter Changed", nullptr},
    {"AI Clipboard", "AI Go", nullptr},
};

// Not 0, so an answer passed on from a handler cannot be confused with the 0 that the kit gives by
// itself.
constexpr AIErr kHandlerAnswer = 'ABCD';

// The whole text is compared, quotes and line end included. The last route gives: Warning:
// Unhandled plugin message: caller "AI Clipboard" selector "AI Go".
std::string warningFor(const Route& r)
{
    return std::string("Warning: Unhandled plugin message: caller \"") + r.caller + "\" selector \"" + r.selector +
           "\"\n";
}

class KitRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<khost::Host>(kvtest::fakeConfig());
        // A fatal failure in SetUp makes gtest skip the test body, so no test sends messages to a
        // plug-in that did not start.
        ASSERT_EQ(host->start(), 0);
        // Start-up has already logged PostStartupPlugin and Notify; without this they would be
        // counted as the test's own messages.
        gControl.calls.clear();
    }
    AIErr send(const char* caller, const char* selector)
    {
        AnyMessage m{};
        return host->send(caller, selector, &m.d);
    }
    std::unique_ptr<khost::Host> host;
};

TEST_F(KitRouting, EachPairReachesItsHandlerAndPassesItsAnswerOn)
{
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(std::string(r.caller) + " / " + r.selector);
        gControl.calls.clear();
        // The guard is needed because a null handler cannot become the std::string key of the map.
        if (r.handler)
            gControl.answers[r.handler] = kHandlerAnswer;
        ::testing::internal::CaptureStderr();
        const AIErr answer = send(r.caller, r.selector);
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (r.handler) {
            // Comparing the whole list also shows that no second handler ran for the message.
            EXPECT_EQ(gControl.calls, std::vector<std::string>{r.handler});
            EXPECT_EQ(answer, kHandlerAnswer);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_TRUE(gControl.calls.empty());
            // A message without a handler is not an error to the host: the warning is the only
            // sign of it.
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(err, warningFor(r));
        }
    }
}

TEST_F(KitRouting, ReloadRunsTheFixupBeforeTheHandler)
{
    // The order can be seen only from inside the handler, so the check sits in the callback. The
    // one after send shows that the fix-up ran once and not again.
    gControl.onCall = [](const std::string& name) {
        if (name == "ReloadPlugin") {
            EXPECT_EQ(gControl.fixups, 1);
        }
    };
    EXPECT_EQ(send(kSPAccessCaller, kSPAccessReloadSelector), 0);
    EXPECT_EQ(gControl.fixups, 1);
}

TEST_F(KitRouting, ApplicationStartedRunsPostStartupFirstAndStopsOnItsFailure)
{
    struct Case {
        const char* name;
        const char* type;
        AIErr postStartup;
        std::vector<std::string> calls;
        AIErr answer;
    };
    // The second row stops at the failed post-start-up, so Notify is missing and the error is the
    // answer. The third sets the same failure for another type; the answer stays 0 because
    // PostStartupPlugin is not reached at all.
    const Case cases[] = {
        {"started", kAIApplicationStartedNotifier, 0, {"PostStartupPlugin", "Notify"}, 0},
        {"started, post-start-up fails", kAIApplicationStartedNotifier, 'EPN ', {"PostStartupPlugin"}, 'EPN '},
        {"another type", kAIDocumentOpenedNotifier, 'EPN ', {"Notify"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gControl.calls.clear();
        // Written in every round, since answers keeps its entries from one row to the next.
        gControl.answers["PostStartupPlugin"] = c.postStartup;
        AINotifierMessage m{};
        m.type = c.type;
        EXPECT_EQ(host->send(kCallerAINotify, kSelectorAINotify, &m.d), c.answer);
        EXPECT_EQ(gControl.calls, c.calls);
    }
}

TEST_F(KitRouting, ExceptionsFromHandlersBecomeResultCodes)
{
    // An ai::Error keeps its own code, a failed allocation becomes '!MEM', and the thrown int
    // becomes 'CANT'. The same plug-in takes all three messages, so an exception does not end its
    // life.
    const std::pair<kvtest::Throw, AIErr> cases[] = {
        {kvtest::Throw::HostError, 'ABCD'},
        {kvtest::Throw::BadAlloc, '!MEM'},
        {kvtest::Throw::Other, 'CANT'},
    };
    for (const auto& [what, code] : cases) {
        gControl.throws["GoMenuItem"] = what;
        EXPECT_EQ(send(kCallerAIMenu, kSelectorAIGoMenuItem), code);
    }
}

TEST(KitLifecycle, StartupGivesTheNameRegistersTheNotifierAndLocks)
{
    khost::Host host(kvtest::fakeConfig());
    ASSERT_EQ(host.start(), 0);
    EXPECT_EQ(host.pluginNames(), std::vector<std::string>{"Fake"});
    ASSERT_EQ(host.registrations().notifiers.size(), 1u);
    // The front of this text is the name that the fake's constructor gives itself.
    EXPECT_EQ(host.registrations().notifiers[0].owner, "Fake App Started Notifier");
    EXPECT_EQ(host.registrations().notifiers[0].type, kAIApplicationStartedNotifier);
    // The host's own application-started notification reached the kit's registration.
    EXPECT_EQ(gControl.calls, (std::vector<std::string>{"PostStartupPlugin", "Notify"}));
    EXPECT_TRUE(host.errors().empty());
    EXPECT_EQ(host.shutdown(), 0);
    // Checked again because the shut-down can add errors of its own to the list that was empty
    // before it.
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(KitLifecycle, ShutdownThenUnloadThenNothing)
{
    khost::Host host(kvtest::fakeConfig());
    ASSERT_EQ(host.start(), 0);
    gControl.calls.clear();
    EXPECT_EQ(host.shutdown(), 0);
    // The fake registered no shut-down notifier: "Shutdown" and "Unload" are all it gets.
    EXPECT_EQ(gControl.calls, (std::vector<std::string>{"ShutdownPlugin", "UnloadPlugin"}));
    // Both handlers were logged and the object was destroyed once, so it was still there for
    // UnloadPlugin after ShutdownPlugin had returned.
    EXPECT_EQ(gControl.destroyed, 1);
    EXPECT_TRUE(host.suitesHeld().empty());
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(KitLifecycle, MessagesBetweenShutdownAndUnloadAreAnsweredByTheKit)
{
    khost::Host host(kvtest::fakeConfig());
    ASSERT_EQ(host.start(), 0);
    SPInterfaceMessage m{};
    // Sent by hand because host.shutdown() delivers the unload as well and would leave no gap to
    // send a message in.
    EXPECT_EQ(host.send(kSPInterfaceCaller, kSPInterfaceShutdownSelector, &m.d), 0);
    gControl.calls.clear();
    AIMenuMessage menu{};
    // Were the handler reached, this code would come back; the 0 below shows that the kit answered
    // alone.
    gControl.answers["GoMenuItem"] = kHandlerAnswer;
    EXPECT_EQ(host.send(kCallerAIMenu, kSelectorAIGoMenuItem, &menu.d), 0);
    EXPECT_TRUE(gControl.calls.empty());
    // Nothing acquired again after shut-down released it all.
    EXPECT_TRUE(host.suitesHeld().empty());
    // The unload still gets through to the object, which is destroyed only then.
    EXPECT_EQ(host.send(kSPAccessCaller, kSPAccessUnloadSelector, &m.d), 0);
    EXPECT_EQ(gControl.calls, std::vector<std::string>{"UnloadPlugin"});
    EXPECT_EQ(gControl.destroyed, 1);
}

// Whatever stage start-up fails at, the outcome has to be the same: one object destroyed, no suite
// held, and later messages answered without it. The stages differ only in the code returned and in
// whether a notifier was recorded.
TEST(KitLifecycle, FailedStartupDestroysTheObjectGivesEverythingBackAndAnswersZeroAfter)
{
    struct Case {
        const char* name;
        std::vector<khost::WithheldSuite> withheld;
        AIErr afterBase;
        AIErr answer;
        bool registered; // the kit's notifier was registered before the failure
    };
    // A missing suite fails the kit's own part before it registers the notifier. In the last row
    // that part succeeds and the fake then fails, so the notifier's record is there.
    const Case cases[] = {
        {"a basic suite missing", {{"SP Plug-ins Suite"}}, 0, 'SUI?', false},
        {"a required import suite missing", {{"SP Blocks Suite"}}, 0, 'SUI?', false},
        {"the plug-in's own start-up fails", {}, 'EPN ', 'EPN ', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        khost::Host host(kvtest::fakeConfig(c.withheld));
        // Has to follow fakeConfig, which clears gControl, and precede start(), which reads the
        // value.
        gControl.afterBaseStartup = c.afterBase;
        EXPECT_EQ(host.start(), c.answer);
        EXPECT_EQ(gControl.destroyed, 1);
        EXPECT_TRUE(host.suitesHeld().empty());
        EXPECT_EQ(host.registrations().notifiers.size(), c.registered ? 1u : 0u);
        // Before start-up succeeded (or after it failed) every message is the kit's: 0.
        gControl.calls.clear();
        gControl.answers["GoMenuItem"] = kHandlerAnswer;
        AIMenuMessage m{};
        EXPECT_EQ(host.send(kCallerAIMenu, kSelectorAIGoMenuItem, &m.d), 0);
        EXPECT_TRUE(gControl.calls.empty());
        // The host is shut down after a failed start too, so that the error check covers the whole
        // run.
        host.shutdown();
        EXPECT_TRUE(host.errors().empty()) << host.errors().front(); // no lock, suite or block left
    }
}

} // namespace
