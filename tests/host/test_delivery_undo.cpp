// Undo contexts through real messages: where the plug-in's UndoChanges lands in each kind of message,
// and that no context outlives the gesture that opened it.
#include "test_delivery_support.h"

#include <map>

namespace deliverytest {
namespace {

constexpr char kPing[] = "Test Ping";

// States are told apart by the text of td::describe(): checkpoint() stores it under a name, and
// undo() looks up the text found after UndoChanges and appends the matching name to landed. A case
// therefore needs checkpoints whose descriptions differ.
class DeliveryUndo : public DeliveryTest {
public:
    // Names the document as it is now.
    void checkpoint(const std::string& name) { checkpoints[name] = td::describe(); }
    // The plug-in's UndoChanges; records the checkpoint it landed on.
    void undo()
    {
        // A failed assertion returns from this helper but not from the handler that called it.
        // Nothing is appended to landed then, so the later comparison of landings fails too.
        ASSERT_EQ(td::suites().undo->UndoChanges(), 0);
        const std::string now = td::describe();
        std::string name = "a state no checkpoint names";
        // The loop has no break: if two checkpoints hold the same text, the last in name order
        // wins.
        for (const auto& [n, text] : checkpoints)
            if (text == now)
                name = n;
        landed.push_back(name);
    }
    // Static, so the gesture lambdas can call it although they capture no fixture. Comparing
    // through std::string compares characters, not pointers.
    static bool is(const std::string& caller, const std::string& selector, const char* c, const char* s)
    {
        return caller == c && selector == s;
    }

    std::map<std::string, std::string> checkpoints;
    std::vector<std::string> landed;
};

struct UndoCase {
    const char* name;
    // Takes the fixture as an argument. It installs its own handler, sends the messages and names
    // the checkpoints.
    std::function<void(DeliveryUndo&)> gesture;
    std::vector<std::string> landings; // the checkpoint each UndoChanges returned to, in order
};

TEST_F(DeliveryUndo, EachContextReturnsToWhereItsGestureBegan)
{
    const UndoCase cases[] = {
        {"a drag step returns to before the mouse-down, mouse-down edits included",
         [](DeliveryUndo& t) {
             int step = 0;
             handler() = [&](const std::string& c, const std::string& s, void*) -> AIErr {
                 if (is(c, s, kCallerAITool, kSelectorAIToolMouseDown)) {
                     moveFirstAnchor(t.path, 10);
                     select(t.path, true);
                 } else if (is(c, s, kCallerAITool, kSelectorAIToolMouseDrag)) {
                     t.undo();
                     // The undo before this has already taken back the previous step's edit, so
                     // step numbers the edits 21 and 22 to keep them distinguishable. No undo
                     // follows the second, so 22 survives the mouse-up.
                     moveFirstAnchor(t.path, 20 + ++step);
                 } else if (is(c, s, kCallerAIMenu, kSelectorAIGoMenuItem)) {
                     // The edit comes first so that the undo has something to take back: the
                     // anchor goes from 22 to 99 and returns to 22.
                     moveFirstAnchor(t.path, 99);
                     t.undo();
                 }
                 return kNoErr;
             };
             t.checkpoint("before the press");
             t.tool(kSelectorAIToolMouseDown);
             t.tool(kSelectorAIToolMouseDrag);
             t.tool(kSelectorAIToolMouseDrag);
             t.tool(kSelectorAIToolMouseUp);
             t.checkpoint("the press's result");
             EXPECT_EQ(td::segments(t.path)[0].p.h, AIReal(22)) << "the last drag step's edit stays";
             t.menu(); // the press is over: a later message returns to its own start
         },
         {"before the press", "before the press", "the press's result"}},

        {"a message returns to its own start, not to an earlier message's",
         [](DeliveryUndo& t) {
             int run = 0;
             handler() = [&](const std::string& c, const std::string& s, void*) -> AIErr {
                 if (!is(c, s, kCallerAIMenu, kSelectorAIGoMenuItem))
                     return kNoErr;
                 moveFirstAnchor(t.path, 30 + run);
                 // The post-increment picks out the second message. The first edits with 30 and
                 // leaves run at 1; the second edits with 31, selects and undoes, which must bring
                 // back 30 rather than the untouched path.
                 if (run++ == 1) {
                     select(t.path, true);
                     t.undo();
                 }
                 return kNoErr;
             };
             t.menu();
             t.checkpoint("after the first message");
             t.menu();
         },
         {"after the first message"}},

        {"a nested message returns to its start and its changes join the enclosing one",
         [](DeliveryUndo& t) {
             AINotifierHandle h = nullptr;
             ASSERT_EQ(t.notifier->AddNotifier(t.host->pluginRef(), "test", kPing, &h), 0);
             handler() = [&](const std::string& c, const std::string& s, void* m) -> AIErr {
                 if (is(c, s, kCallerAIMenu, kSelectorAIGoMenuItem)) {
                     moveFirstAnchor(t.path, 50);
                     // This state exists only in the middle of the outer message, so it has to be
                     // named here, before Notify starts the nested one.
                     t.checkpoint("the outer message's edit");
                     EXPECT_EQ(t.notifier->Notify(kPing, nullptr), 0); // delivered inside the call
                     t.undo();
                 } else if (c == kCallerAINotify && std::string(static_cast<AINotifierMessage*>(m)->type) == kPing) {
                     moveFirstAnchor(t.path, 60);
                     select(t.path, true);
                     t.undo();
                     // Made after the nested undo, so it is still in place when the nested message
                     // ends. The outer undo must remove it together with the edit to 50, or the
                     // second landing would match no checkpoint.
                     moveFirstAnchor(t.path, 70);
                 }
                 return kNoErr;
             };
             t.checkpoint("before the message");
             t.menu();
         },
         {"the outer message's edit", "before the message"}},

        {"a message inside a press nests in the press context",
         [](DeliveryUndo& t) {
             handler() = [&](const std::string& c, const std::string& s, void*) -> AIErr {
                 if (is(c, s, kCallerAITool, kSelectorAIToolMouseDown)) {
                     moveFirstAnchor(t.path, 10);
                     t.checkpoint("after the mouse-down");
                 } else if (is(c, s, kCallerAITool, kSelectorAITrackToolCursor)) {
                     moveFirstAnchor(t.path, 11);
                     t.undo();
                     select(t.path, true); // kept by this message, taken back by the drag
                 } else if (is(c, s, kCallerAITool, kSelectorAIToolMouseDrag)) {
                     // Takes back the cursor message's selection and the mouse-down's edit to 10
                     // in one go, because both belong to the press.
                     t.undo();
                 }
                 return kNoErr;
             };
             t.checkpoint("before the press");
             t.tool(kSelectorAIToolMouseDown);
             t.tool(kSelectorAITrackToolCursor);
             t.tool(kSelectorAIToolMouseDrag);
             t.tool(kSelectorAIToolMouseUp);
         },
         {"after the mouse-down", "before the press"}},

        {"the outermost AppContext push outside a message opens one context until its pop",
         [](DeliveryUndo& t) {
             t.checkpoint("before the push");
             AIAppContextHandle outer = nullptr, inner = nullptr;
             ASSERT_EQ(t.contexts->PushAppContext(t.host->pluginRef(), &outer), 0);
             moveFirstAnchor(t.path, 80);
             // The inner push must not open a context of its own. If it did, the undo below would
             // stop at the edit to 80, a state without a name.
             ASSERT_EQ(t.contexts->PushAppContext(t.host->pluginRef(), &inner), 0);
             moveFirstAnchor(t.path, 81);
             t.undo();
             moveFirstAnchor(t.path, 82);
             ASSERT_EQ(t.contexts->PopAppContext(inner), 0);
             ASSERT_EQ(t.contexts->PopAppContext(outer), 0);
         },
         {"before the push"}},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case invalidates the old handles, so path is made again before
        // the gesture runs.
        td::open();
        path = td::addPath({P(0, 0), P(100, 0), P(100, 100)}, false, nullptr, "path");
        // New documents start out alike, so a checkpoint left from an earlier case could match by
        // accident.
        checkpoints.clear();
        landed.clear();
        c.gesture(*this);
        // The handler holds references to locals of the finished gesture, such as step and run, so
        // it must go before another message can reach it.
        handler() = {};
        EXPECT_EQ(landed, c.landings);
        // With no command running, the journal keeps records only while a context is open.
        EXPECT_EQ(td::journalRecords(), 0u) << "a context outlived its gesture";
        // A context that leaked without recording anything would pass the check above. This edit
        // would give it a record.
        moveFirstAnchor(path, 1);
        EXPECT_EQ(td::journalRecords(), 0u) << "a context outlived its gesture";
    }
}

TEST_F(DeliveryUndo, AMouseDownWithoutAMouseUpClosesTheOldPressFirst)
{
    // The mouse-down adds 1 to the current position, so the two presses leave different states.
    // From 0 the first gives 1 and the second 2; the drag's undo must return to 1, not to 0 where
    // the abandoned press began.
    handler() = [&](const std::string& c, const std::string& s, void*) -> AIErr {
        if (is(c, s, kCallerAITool, kSelectorAIToolMouseDown))
            moveFirstAnchor(path, td::segments(path)[0].p.h + 1);
        else if (is(c, s, kCallerAITool, kSelectorAIToolMouseDrag))
            undo();
        return kNoErr;
    };
    tool(kSelectorAIToolMouseDown); // its mouse-up never comes
    checkpoint("after the first press");
    tool(kSelectorAIToolMouseDown);
    tool(kSelectorAIToolMouseDrag);
    tool(kSelectorAIToolMouseUp);
    EXPECT_EQ(landed, std::vector<std::string>{"after the first press"});
    // An edit outside both presses; a context still open from either one would record it.
    moveFirstAnchor(path, 5);
    EXPECT_EQ(td::journalRecords(), 0u) << "both presses closed";
}

} // namespace
} // namespace deliverytest
