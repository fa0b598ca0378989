// The host's own orders with the real bundle: what start-up and shut-down deliver, in which order,
// and that a run of the plug-in gives back everything it took.
#include "test_kit_fake_plugin.h"

#include <gtest/gtest.h>

namespace {

// Each message the host sent is turned into one line of text, with its caller, selector and any
// notification it carried, so a whole run can be compared with an expected list. Notifications are
// matched to messages by index. The tests start the real bundle, note the message count, act, and
// look at what was added since. Comparing complete lists means an extra, missing or reordered
// message fails as well.
std::vector<std::string> pairs(const khost::Host& host, std::size_t from = 0)
{
    std::vector<std::string> out;
    for (std::size_t i = from; i < host.messages().size(); ++i) {
        const auto& m = host.messages()[i];
        std::string text = m.caller + "/" + m.selector;
        for (const auto& n : host.notifications())
            if (n.messageIndex == i)
                text += " " + n.type + " -> " + n.receiver;
        out.push_back(text);
    }
    return out;
}

khost::HostConfig bundle()
{
    khost::HostConfig c;
    c.root = kvtest::kitTempRoot();
    return c; // the built bundle of this generation
}

TEST(HostOrders, StartDeliversReloadStartupAndOneStartedNotificationPerRegistration)
{
    khost::Host host(bundle());
    // start() might fail without logging anything, so the list is checked before its first entry
    // is printed.
    ASSERT_EQ(host.start(), 0) << (host.errors().empty() ? "" : host.errors().front());
    const std::vector<std::string> expected = {
        "SP Access/Reload",
        "SP Interface/Startup",
        "AI Notifier/AI Notify AI Application Started Notifier -> Kelvara2 App Started Notifier",
        "AI Notifier/AI Notify AI Application Started Notifier -> Zelk_Kelvara2_Plugin",
    };
    EXPECT_EQ(pairs(host), expected);
    for (const auto& m : host.messages())
        EXPECT_EQ(m.answer, 0) << m.caller << "/" << m.selector;
    host.shutdown();
}

TEST(HostOrders, ShutdownEndsWithTheShutdownNotificationThenShutdownThenUnloadAndLeavesNothing)
{
    khost::Host host(bundle());
    ASSERT_EQ(host.start(), 0);
    // Taken after start(), this index keeps the start-up messages out of the comparison.
    const std::size_t from = host.messages().size();
    EXPECT_EQ(host.shutdown(), 0);
    const std::vector<std::string> expected = {
        "AI Notifier/AI Notify AI Application Shutdown Notifier -> Zelk_Kelvara2_Plugin",
        "SP Interface/Shutdown",
        "SP Access/Unload",
    };
    EXPECT_EQ(pairs(host, from), expected);
    EXPECT_EQ(host.liveBlocks(), 0u);
    EXPECT_TRUE(host.suitesHeld().empty());
    // The streamed text is evaluated only when the check fails, that is when there is a first
    // error to show.
    EXPECT_TRUE(host.errors().empty()) << host.errors().front();
}

TEST(HostOrders, TheSelectedToolIsDeselectedBeforeTheShutdownNotification)
{
    khost::Host host(bundle());
    ASSERT_EQ(host.start(), 0);
    // front() and back() below need at least one registered tool.
    ASSERT_FALSE(host.registrations().tools.empty());
    const std::string first = host.registrations().tools.front().title;
    const std::string second = host.registrations().tools.back().title;
    std::size_t from = host.messages().size();
    host.selectTool(first);
    host.selectTool(first); // the same tool again sends nothing
    host.selectTool(second);
    std::vector<std::string> sent;
    for (std::size_t i = from; i < host.messages().size(); ++i)
        if (host.messages()[i].caller == "AI Tool")
            sent.push_back(host.messages()[i].selector);
    // The first call selects, the repeat adds nothing, and the switch to the second tool sends a
    // deselect followed by a select, making three messages.
    EXPECT_EQ(sent, (std::vector<std::string>{"AI Select", "AI Deselect", "AI Select"}));
    from = host.messages().size();
    host.shutdown();
    // This must hold before the element at that index is read on the next line.
    ASSERT_GT(host.messages().size(), from);
    EXPECT_EQ(host.messages()[from].caller + "/" + host.messages()[from].selector, "AI Tool/AI Deselect");
}

} // namespace
