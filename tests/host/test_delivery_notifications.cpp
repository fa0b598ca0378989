// What the plug-in is told after each top-level message: the selection notifier once per change,
// the document-changed notifier after a mouse-up, the document's own notifications, coalesced and
// in the order they were queued; and the same after a gesture made outside any message.
#include "test_delivery_support.h"

#include "platform/host/src/core/DocumentDelivery.h"

namespace deliverytest {
namespace {

// One gesture and the timeline it must leave. editPath lies in the edit art of a plugin object,
// while the fixture's path is ordinary art. An entry such as "AI Go: selection" is a top-level
// message followed by the notifications sent after it.
struct NotifyCase {
    const char* name;
    std::function<void(DeliveryTest&, AIArtHandle editPath)> gesture;
    std::vector<std::string> timeline;
};

class DeliveryNotifications : public DeliveryTest {};

TEST_F(DeliveryNotifications, EachChangeIsNotifiedOnceAfterTheMessageThatMadeIt)
{
    // Handlers per message: the plug-in's part of each case.
    using Work = std::function<void()>;
    // Replaces the handler, so a later call drops the earlier work. Notifier messages are passed
    // over, and work runs inside the message with the given selector, before the host's flush.
    auto onMessage = [](const char* selector, Work work) {
        handler() = [selector, work](const std::string& c, const std::string& s, void*) -> AIErr {
            if (c != kCallerAINotify && s == selector)
                work();
            return kNoErr;
        };
    };
    const NotifyCase cases[] = {
        {"a selection change, then a message that changes nothing",
         [&](DeliveryTest& t, AIArtHandle) {
             onMessage(kSelectorAIGoMenuItem, [&t] { select(t.path, true); });
             t.menu();
             // The path stays selected from the first message; this one adds no change, so its
             // entry has nothing after the colon.
             onMessage(kSelectorAIGoMenuItem, [] {});
             t.menu();
         },
         {"AI Go: selection", "AI Go:"}},

        {"a selection made and taken back in one message is no change",
         [&](DeliveryTest& t, AIArtHandle) {
             onMessage(kSelectorAIGoMenuItem, [&t] {
                 select(t.path, true);
                 select(t.path, false);
             });
             t.menu();
         },
         {"AI Go:"}},

        {"selecting art inside plugin art is not a selection change (its object is updated)",
         [&](DeliveryTest& t, AIArtHandle editPath) {
             // Selecting inside edit art marks the object as edited, which adds two messages to
             // the timeline, yet none of the entries carries a selection notification.
             onMessage(kSelectorAIGoMenuItem, [editPath] { select(editPath, true); });
             t.menu();
         },
         {"AI Go:", "AI Notify Edits:", "AI Update:"}},

        {"a press: after each message its change, after the mouse-up the document change",
         [&](DeliveryTest& t, AIArtHandle) {
             // Selected state after the four messages: on, on, off, on. The notifier follows where
             // this differs from the message before, so the first drag has none. The count is
             // captured by value and lives in the mutable handler, which keeps it from one drag to
             // the next.
             int drags = 0;
             handler() = [&t, drags](const std::string& c, const std::string& s, void*) mutable -> AIErr {
                 if (c != kCallerAITool)
                     return kNoErr;
                 if (s == kSelectorAIToolMouseDown) {
                     select(t.path, true);
                 } else if (s == kSelectorAIToolMouseDrag) {
                     EXPECT_EQ(td::suites().undo->UndoChanges(), 0);
                     select(t.path, ++drags == 1); // the first drag selects it again: no change
                 } else if (s == kSelectorAIToolMouseUp) {
                     select(t.path, true);
                 }
                 return kNoErr;
             };
             t.tool(kSelectorAIToolMouseDown);
             t.tool(kSelectorAIToolMouseDrag);
             t.tool(kSelectorAIToolMouseDrag);
             t.tool(kSelectorAIToolMouseUp);
         },
         {"AI Mouse Down: selection", "AI Mouse Drag:", "AI Mouse Drag: selection", "AI Mouse Up: selection, document"}},

        {"the document's own notifications go out after the message, before the selection's",
         [&](DeliveryTest& t, AIArtHandle) {
             const std::size_t before = t.host->notifications().size();
             onMessage(kSelectorAIGoMenuItem, [&t, before] {
                 AIPatternHandle pattern = nullptr;
                 ASSERT_EQ(td::suites().pattern->NewPattern(&pattern), 0);
                 ASSERT_EQ(td::suites().pattern->EnterPatternEditMode(pattern), 0);
                 // Selected between the two pattern calls, yet the timeline has pattern once and
                 // first: the document's queue goes ahead of the selection check.
                 select(t.path, true);
                 ASSERT_EQ(td::suites().pattern->EnterPatternEditMode(pattern), 0); // coalesced
                 EXPECT_EQ(t.host->notifications().size(), before) << "nothing is sent inside the message";
             });
             t.menu();
         },
         {"AI Go: pattern, selection"}},

        {"a gesture outside any message is followed by the same duties",
         [&](DeliveryTest& t, AIArtHandle) {
             khost::documentOpened(); // as a script starts: no message has seen this document yet
             ASSERT_EQ(td::changeRulerUnits(2), 0);
             select(t.path, true);
             // Does the work of the flush after a message. With no message before them, the
             // notifications are gathered under "(gesture)".
             khost::afterGesture();
             khost::afterGesture(); // nothing new: nothing sent
         },
         {"(gesture): units, selection"}},
    };
    AIPluginGroupHandle group = nullptr;
    const AIAddPluginGroupData data{1, 0, "test objects"};
    ASSERT_EQ(pluginGroups->AddAIPluginGroup(host->pluginRef(), "Test Object", &data, 0, &group), 0);
    for (const NotifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document per case, with the path member pointed at its art, so the gestures'
        // t.path is this case's path and no selection carries over.
        td::open();
        path = td::addPath({P(0, 0), P(100, 0), P(100, 100)}, false, nullptr, "path");
        AIArtHandle object = td::addPluginArt(group, nullptr, "object");
        AIArtHandle editPath = td::addPath({P(0, 0), P(10, 10)}, false, td::pluginEditGroup(object), "inside");
        // Counted after the art is built, so the timeline covers the gesture alone.
        const std::size_t from = host->messages().size();
        c.gesture(*this, editPath);
        handler() = {};
        EXPECT_EQ(timeline(from), c.timeline);
    }
}

TEST_F(DeliveryNotifications, ANewDocumentsSelectionIsItsStartingPointNotAChange)
{
    menu(); // the notifier has seen the fixture's document
    td::open();
    AIArtHandle selected = td::addPath({P(0, 0), P(5, 5)}, false, nullptr, "selected");
    // Set through the test document and not in a message, so the menu message is the first to see
    // this selection. Compared with the old document's it would look like a change; the new
    // document must give a fresh starting point.
    ASSERT_EQ(td::setAttr(selected, kArtSelected, kArtSelected), 0);
    const std::size_t from = host->messages().size();
    menu();
    EXPECT_EQ(timeline(from), std::vector<std::string>{"AI Go:"});
}

} // namespace
} // namespace deliverytest
