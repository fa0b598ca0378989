// Plugin art through real messages: which update messages a change brings, their answers, the
// update's own context and changes, the round cap, and the other places updates happen.
#include "test_delivery_support.h"

#include "platform/host/src/core/DocumentDelivery.h"

#include <map>

namespace deliverytest {
namespace {

#if KV_HOST_GEN == KV_GEN_CS6
// kUserVersion is the AIUserSuite version the AppIdle test acquires; the host generation chooses
// it.
constexpr ai::int32 kUserVersion = 1010;
#elif KV_HOST_GEN == KV_GEN_CC
constexpr ai::int32 kUserVersion = 1012;
#elif KV_HOST_GEN == KV_GEN_CC2019
constexpr ai::int32 kUserVersion = 1016;
#else
constexpr ai::int32 kUserVersion = 1017;
#endif

constexpr AIErr kRefused = 'RFSE';
constexpr AIErr kFailed = 'FAIL';

// Routes the messages about plugin objects to callbacks that a test sets by object label, and logs
// them in seen in order of arrival. A test puts its change in onMenu, calls menu(), and reads seen
// to learn which updates the host sent.
class DeliveryPluginArt : public DeliveryTest {
public:
    void SetUp() override
    {
        DeliveryTest::SetUp();
        const AIAddPluginGroupData data{1, 0, "test objects"};
        ASSERT_EQ(pluginGroups->AddAIPluginGroup(host->pluginRef(), "Test Object", &data, 0, &group), 0);
        // The lambda holds this; DeliveryTest::TearDown empties the handler while the fixture
        // still exists.
        handler() = [this](const std::string& c, const std::string& s, void* m) { return route(c, s, m); };
    }

    // A fresh document with two clean objects, "a" above "b".
    void freshDocument()
    {
        td::open();
        b = td::addPluginArt(group, nullptr, "b");
        a = td::addPluginArt(group, nullptr, "a");
        // Cleared after the art is made, so that building it leaves no entries. The callbacks go
        // too, since they may capture locals of the previous case by reference.
        seen.clear();
        onMenu = {};
        onNotifyEdits.clear();
        onUpdate.clear();
    }

    AIErr route(const std::string& c, const std::string& s, void* m)
    {
        if (c == kCallerAIMenu && s == kSelectorAIGoMenuItem && onMenu)
            onMenu();
        if (c != kCallerAIPluginGroup)
            return kNoErr;
        const auto* message = static_cast<AIPluginGroupMessage*>(m);
        EXPECT_EQ(message->entry, group);
        const std::string who = label(message->art);
        // The entry is made before the callback runs, while the last recorded message is the one
        // being delivered; a nested message would come after it. Depth 0 is a top-level message, 1
        // one sent from inside another, as in "AI Update a @1".
        seen.push_back(s + " " + who + " @" + std::to_string(host->messages().back().depth));
        auto& table = s == kSelectorAINotifyEdits ? onNotifyEdits : onUpdate;
        auto work = table.find(who);
        return work == table.end() ? kNoErr : work->second(message->art);
    }

    std::string label(AIArtHandle art) const
    {
        if (art == a)
            return "a";
        if (art == b)
            return "b";
        return td::nameOf(art).empty() ? "new" : td::nameOf(art);
    }

    static AIArtHandle newPathIn(AIArtHandle container)
    {
        AIArtHandle p = nullptr;
        // Edits through the suites, as the plug-in would, so the host sees the change. EXPECT is
        // used because GoogleTest's ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(td::suites().art->NewArt(kPathArt, kPlaceInsideOnTop, container, &p), 0);
        return p;
    }

    AIPluginGroupHandle group = nullptr;
    AIArtHandle a = nullptr, b = nullptr;
    std::vector<std::string> seen; // "selector object @depth"
    std::function<void()> onMenu;
    std::map<std::string, std::function<AIErr(AIArtHandle)>> onNotifyEdits, onUpdate;
};

TEST_F(DeliveryPluginArt, AChangeBringsTheUpdatesItCalls)
{
    struct Case {
        const char* name;
        std::function<void(DeliveryPluginArt&)> change; // inside a menu message
        std::vector<std::string> updates;
    };
    // What decides the messages is where the change lands: edit art brings Notify Edits and then
    // Update, a data or version store or newly attached art brings Update alone, and result art
    // brings neither.
    const Case cases[] = {
        {"attaching new plugin art",
         [](DeliveryPluginArt& t) {
             AIArtHandle fresh = nullptr;
             ASSERT_EQ(td::suites().art->NewArt(kPluginArt, kPlaceInsideOnTop, nullptr, &fresh), 0);
             ASSERT_EQ(t.pluginGroups->UseAIPluginGroup(fresh, t.group), 0);
         },
         {"AI Update new @0"}},
        {"an edit-art change", [](DeliveryPluginArt& t) { newPathIn(td::pluginEditGroup(t.a)); },
         {"AI Notify Edits a @0", "AI Update a @0"}},
        {"a data store", [](DeliveryPluginArt& t) { ASSERT_EQ(t.pluginGroups->SetPluginArtDataCount(t.b, 4), 0); },
         {"AI Update b @0"}},
        {"a version store", [](DeliveryPluginArt& t) { ASSERT_EQ(t.pluginGroups->SetPluginArtVersion(t.a, 2, 1), 0); },
         {"AI Update a @0"}},
        {"both objects, in paint order (pre-order)",
         [](DeliveryPluginArt& t) {
             // b is marked first but a is updated first: the order comes from the art tree, where
             // a lies above, and not from the order of the changes.
             ASSERT_EQ(t.pluginGroups->SetPluginArtDataCount(t.b, 4), 0);
             newPathIn(td::pluginEditGroup(t.a));
         },
         {"AI Notify Edits a @0", "AI Update a @0", "AI Update b @0"}},
        {"a result-art change", [](DeliveryPluginArt& t) { newPathIn(td::pluginResultGroup(t.a)); }, {}},
        {"an edit undone in the same message",
         [](DeliveryPluginArt& t) {
             newPathIn(td::pluginEditGroup(t.a));
             ASSERT_EQ(td::suites().undo->UndoChanges(), 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDocument();
        onMenu = [&] { c.change(*this); };
        menu();
        EXPECT_EQ(seen, c.updates);
        EXPECT_TRUE(td::pluginArtToUpdate().empty()) << "everything is clean after the flush";
        seen.clear();
        onMenu = {};
        menu();
        EXPECT_EQ(seen, std::vector<std::string>{}) << "a clean document updates nothing";
    }

    // Only this run's registered groups are accepted.
    freshDocument();
    onMenu = [&] {
        AIArtHandle fresh = nullptr;
        ASSERT_EQ(td::suites().art->NewArt(kPluginArt, kPlaceInsideOnTop, nullptr, &fresh), 0);
        // One off the handle the run gave out, so it stands for a group that was not registered in
        // it.
        const auto foreign = reinterpret_cast<AIPluginGroupHandle>(reinterpret_cast<std::uintptr_t>(group) + 1);
        EXPECT_EQ(pluginGroups->UseAIPluginGroup(fresh, foreign), kBadHandleErr);
        // The refused art is disposed of before the message ends, so no new object is left for the
        // flush.
        ASSERT_EQ(td::suites().art->DisposeArt(fresh), 0);
    };
    menu();
    EXPECT_EQ(seen, std::vector<std::string>{});
}

TEST_F(DeliveryPluginArt, AnUpdateRunsInItsOwnContextAndItsOwnChangesDoNotMarkIt)
{
    freshDocument();
    AIArtHandle edited = nullptr, undone = nullptr, kept = nullptr;
    onMenu = [&] { edited = newPathIn(td::pluginEditGroup(a)); };
    // The steps tell the scopes apart: undo inside the update takes back undone, made in this
    // update, but leaves edited, made in the menu message. kept is made after the undo and so
    // survives.
    onUpdate["a"] = [&](AIArtHandle art) -> AIErr {
        undone = newPathIn(td::pluginResultGroup(art));
        EXPECT_EQ(td::suites().undo->UndoChanges(), 0); // back to the update's start, not the menu's
        kept = newPathIn(td::pluginResultGroup(art));
        // This edit and the store below would mark a if they came from the menu message; made by
        // its own update they bring no second round.
        newPathIn(td::pluginEditGroup(art)); // its own edit art, as an update rebuilding its source may
        EXPECT_EQ(pluginGroups->SetPluginArtDataCount(art, 8), 0);
        return kNoErr;
    };
    menu();
    EXPECT_EQ(seen, (std::vector<std::string>{"AI Notify Edits a @0", "AI Update a @0"})) << "one round";
    EXPECT_TRUE(td::suites().art->ValidArt(edited, true)) << "the menu's edit is not the update's to undo";
    EXPECT_FALSE(td::suites().art->ValidArt(undone, true));
    EXPECT_TRUE(td::suites().art->ValidArt(kept, true));
    EXPECT_FALSE(td::pluginArtDirty(a));
}

TEST_F(DeliveryPluginArt, WhateverTheUpdateAnswersTheObjectIsLeftClean)
{
    struct Case {
        const char* name;
        AIErr notifyEdits, update;
        std::vector<std::string> updates;
    };
    const Case cases[] = {
        {"both answer 0", kNoErr, kNoErr, {"AI Notify Edits a @0", "AI Update a @0"}},
        {"the edit is declined: no update", kRefused, kNoErr, {"AI Notify Edits a @0"}},
        {"the update fails", kNoErr, kFailed, {"AI Notify Edits a @0", "AI Update a @0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDocument();
        onMenu = [&] { newPathIn(td::pluginEditGroup(a)); };
        onNotifyEdits["a"] = [&](AIArtHandle) { return c.notifyEdits; };
        onUpdate["a"] = [&](AIArtHandle) { return c.update; };
        const std::size_t from = host->messages().size();
        menu();
        EXPECT_EQ(seen, c.updates);
        std::vector<AIErr> answers;
        for (std::size_t i = from; i < host->messages().size(); ++i)
            if (host->messages()[i].caller == kCallerAIPluginGroup)
                answers.push_back(host->messages()[i].answer);
        // A nonzero answer to Notify Edits stops the sequence, so one answer is recorded: a
        // declined edit gives {kRefused}, a failed update gives {kNoErr, kFailed}.
        const std::vector<AIErr> recorded = c.notifyEdits ? std::vector<AIErr>{c.notifyEdits}
                                                          : std::vector<AIErr>{c.notifyEdits, c.update};
        EXPECT_EQ(answers, recorded) << "the answers are recorded";
        EXPECT_FALSE(td::pluginArtDirty(a));
        seen.clear();
        onMenu = {};
        menu();
        EXPECT_EQ(seen, std::vector<std::string>{}) << "not retried";
    }
}

TEST_F(DeliveryPluginArt, ObjectsThatKeepMarkingEachOtherStopAtTheRoundCap)
{
    // Each update marks the other object while the budget lasts: every re-mark is one more round.
    struct Case {
        const char* name;
        int remarks;
        bool capped;
    };
    const Case cases[] = {
        {"settles in the last round allowed", khost::kMaxPluginArtRounds - 1, false},
        {"would need one round more", khost::kMaxPluginArtRounds, true},
        {"never settles", 10 * khost::kMaxPluginArtRounds, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshDocument();
        // The menu message marks a; round 1 updates a and marks b, round 2 updates b and marks a,
        // and so on until the budget is spent. With a cap of N, N - 1 re-marks end in round N,
        // while N re-marks would need round N + 1.
        int budget = c.remarks;
        // Rises with every store, so a new count differs from the object's last one and is a real
        // change.
        ai::uint32 bytes = 0;
        auto markOther = [&](AIArtHandle other) {
            // other is a parameter and gone once markOther returns, so it is copied; budget and
            // bytes are shared by both updates through references.
            return [&, other](AIArtHandle) -> AIErr {
                if (budget > 0) {
                    --budget;
                    EXPECT_EQ(pluginGroups->SetPluginArtDataCount(other, ++bytes), 0);
                }
                return kNoErr;
            };
        };
        onUpdate["a"] = markOther(b);
        onUpdate["b"] = markOther(a);
        onMenu = [&] { EXPECT_EQ(pluginGroups->SetPluginArtDataCount(a, ++bytes), 0); };
        const std::size_t errors = host->errors().size();
        menu();
        const int rounds = c.capped ? khost::kMaxPluginArtRounds : c.remarks + 1; // one update a round
        EXPECT_EQ(int(seen.size()), rounds);
        EXPECT_EQ(host->errors().size(), errors + (c.capped ? 1 : 0));
        EXPECT_TRUE(td::pluginArtToUpdate().empty()) << "the marks are cleared at the cap";
        // TearDown compares the host's whole error count with expectedErrors, so the two capped
        // cases must add up to 2 there.
        expectedErrors += c.capped ? 1 : 0;
        seen.clear();
        onMenu = {};
        menu();
        EXPECT_EQ(seen, std::vector<std::string>{}) << "the next message starts no rounds";
    }
}

TEST_F(DeliveryPluginArt, NothingIsNotifiedBetweenTwoUpdates)
{
    freshDocument();
    AIArtHandle plain = td::addPath({P(0, 0), P(50, 50)}, false, nullptr, "plain");
    onMenu = [&] {
        EXPECT_EQ(pluginGroups->SetPluginArtDataCount(a, 1), 0);
        EXPECT_EQ(pluginGroups->SetPluginArtDataCount(b, 1), 0);
    };
    // a lies above b and is updated first, so the selection changes between the two updates. It
    // must appear after the second: a flush that notified after each update would give "AI Update:
    // selection", "AI Update:".
    onUpdate["a"] = [&](AIArtHandle) -> AIErr {
        select(plain, true); // a selection change the flush reports once every update is done
        return kNoErr;
    };
    const std::size_t from = host->messages().size();
    menu();
    EXPECT_EQ(timeline(from), (std::vector<std::string>{"AI Go:", "AI Update:", "AI Update: selection"}));
}

TEST_F(DeliveryPluginArt, UpdatesAlsoComeAtTheOutermostPopAndInsideAppIdle)
{
    const AIUserSuite* user = nullptr;
    ASSERT_EQ(acquire(kAIUserSuite, kUserVersion, user), 0);
    freshDocument();

    // A panel action: pushed outside any message, the update comes at the pop, as a top-level
    // message whose flush sends nothing between updates.
    AIAppContextHandle context = nullptr;
    // The pushed context takes the place of a message: both stores wait as marks until the pop,
    // which is the outermost one and starts the updates.
    ASSERT_EQ(contexts->PushAppContext(host->pluginRef(), &context), 0);
    ASSERT_EQ(pluginGroups->SetPluginArtDataCount(a, 2), 0);
    ASSERT_EQ(pluginGroups->SetPluginArtDataCount(b, 2), 0);
    EXPECT_EQ(seen, std::vector<std::string>{}) << "not before the pop";
    const std::size_t from = host->messages().size();
    ASSERT_EQ(contexts->PopAppContext(context), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"AI Update a @0", "AI Update b @0"}));
    EXPECT_EQ(timeline(from), (std::vector<std::string>{"AI Update:", "AI Update:"}));

    // Inside a message AppIdle updates at once, nested, and nothing is left for the flush.
    seen.clear();
    onMenu = [&] {
        ASSERT_EQ(pluginGroups->SetPluginArtDataCount(a, 3), 0);
        EXPECT_EQ(user->AppIdle(), 0);
        // Checked inside the callback, straight after AppIdle, to show the update has already run;
        // depth 1 marks it as nested in the menu message. The same list after menu() shows that
        // the flush did not repeat it.
        EXPECT_EQ(seen, std::vector<std::string>{"AI Update a @1"});
    };
    menu();
    EXPECT_EQ(seen, std::vector<std::string>{"AI Update a @1"});
}

} // namespace
} // namespace deliverytest
