// Delivery of notifications: host notifications coalesced by type and sent after the message, in
// first-queued order, once per registration; the plug-in's broadcasts at once, inside the call.
#include "test_kit_fake_plugin.h"

#include "AIServiceSuites.h"

#include <gtest/gtest.h>

namespace {

using kvtest::gControl;

struct Registration {
    const char* owner;
    const char* type;
};

class HostNotifications : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<khost::Host>(kvtest::fakeConfig());
        gControl.onStartup = [] {
            for (const Registration& r : kRegistrations) {
                AINotifierHandle h = nullptr;
                ASSERT_EQ(sAINotifier->AddNotifier(gPlugin->GetPluginRef(), r.owner, r.type, &h), 0);
            }
        };
        ASSERT_EQ(host->start(), 0);
    }
    // What reached the plug-in after index `from`: (type, receiver, depth).
    std::vector<std::string> since(std::size_t from) const
    {
        std::vector<std::string> out;
        for (const auto& n : host->notifications())
            if (n.messageIndex >= from)
                out.push_back(n.type + " -> " + n.receiver + " @" +
                              std::to_string(host->messages()[n.messageIndex].depth));
        return out;
    }
    static constexpr Registration kRegistrations[] = {
        {"first", "Type A"},
        {"second", "Type B"},
        {"third", "Type A"},
    };
    std::unique_ptr<khost::Host> host;
};

TEST_F(HostNotifications, QueuedTypesAreCoalescedAndSentAfterTheMessageInFirstQueuedOrder)
{
    const std::size_t from = host->messages().size();
    host->queueNotification("Type B");
    host->queueNotification("Type A");
    host->queueNotification("Type B");
    host->queueNotification("Type C"); // nobody registered
    EXPECT_EQ(since(from), std::vector<std::string>{}); // nothing before a message ends

    AIMenuMessage m{};
    host->send(kCallerAIMenu, kSelectorAIGoMenuItem, &m.d);
    EXPECT_EQ(since(from), (std::vector<std::string>{"Type B -> second @0", "Type A -> first @0",
                                                     "Type A -> third @0"}));
    // The message itself came first.
    EXPECT_EQ(host->messages()[from].selector, kSelectorAIGoMenuItem);
}

TEST_F(HostNotifications, ABroadcastIsDeliveredInsideTheCallWithItsData)
{
    char data[] = "Tool Send Data";
    gControl.onCall = [&](const std::string& name) {
        if (name == "GoMenuItem") {
            const std::size_t before = host->notifications().size();
            EXPECT_EQ(sAINotifier->Notify("Type A", data), 0);
            EXPECT_EQ(host->notifications().size(), before + 2); // already there, inside the call
        }
    };
    const std::size_t from = host->messages().size();
    AIMenuMessage m{};
    host->send(kCallerAIMenu, kSelectorAIGoMenuItem, &m.d);
    EXPECT_EQ(since(from), (std::vector<std::string>{"Type A -> first @1", "Type A -> third @1"}));
    EXPECT_EQ(host->notifications().back().data, "Tool Send Data");
}

TEST_F(HostNotifications, NotificationsQueuedWhileSendingGoOutInTheSameFlush)
{
    // Receiving "Type A" (the host-queued kind) queues "Type B", as a selection change may.
    bool queued = false;
    gControl.onCall = [&](const std::string& name) {
        if (name == "Notify" && !queued) {
            queued = true;
            host->queueNotification("Type B");
        }
    };
    const std::size_t from = host->messages().size();
    host->notify("Type A");
    EXPECT_EQ(since(from), (std::vector<std::string>{"Type A -> first @0", "Type A -> third @0",
                                                     "Type B -> second @0"}));
}

} // namespace
