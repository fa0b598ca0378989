// Start-up and shut-down of the real bundle in the headless host: what it registers, what a
// failure leaves behind (nothing), the support-files gate, the "ShowTips" preference and the
// unhandled-message warning.
#include "support/BundleHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr char kMissingFilesAlert[] =
    "Unable to find a part of necessary files for Kelvara 2. Please refer the manual and re-install the plug-in.";
// The tests use this key both to plant the preference and to look it up, so it must match,
// character for character, the one the plug-in reads and writes.
constexpr char kShowTipsKey[] = "__ZLK_Quorvel_V1/ShowTips";

// Puts each error on a line of its own and gives an empty string when there are none. It serves as
// the message of failed checks, so the text of the host's errors reaches the test log.
std::string joinErrors(const std::vector<std::string>& errors)
{
    std::string all;
    for (const std::string& e : errors)
        all += e + "\n";
    return all;
}

// True only if all nine lists are empty. A new kind of registration must be added here, or the
// failure test would not notice one left behind.
bool nothingRegistered(const khost::Registrations& r)
{
    return r.menuGroups.empty() && r.menuItems.empty() && r.tools.empty() && r.filters.empty() &&
           r.liveEffects.empty() && r.pluginGroups.empty() && r.actionEvents.empty() && r.annotators.empty() &&
           r.notifiers.empty();
}

TEST(StartupLifecycle, RegistersEverythingAndShutsDownClean)
{
    khost::Host host(kvtest::bundleConfig());
    // Start-up has to succeed before anything else is looked at, since the checks below index into
    // the registrations.
    ASSERT_EQ(host.start(), 0);
    const khost::Registrations& r = host.registrations();

    ASSERT_FALSE(host.pluginNames().empty());
    EXPECT_EQ(host.pluginNames().back(), "Kelvara2");
    EXPECT_EQ(host.pluginOptions() & 2, 0) << "start-up clears option bit 2";

    // Plugin groups: names stored in documents, descriptions, options, default art names.
    ASSERT_EQ(r.pluginGroups.size(), 3u);
    // The trailing space in each name and description is part of the expected text. Since names
    // are stored in documents, trimming one would change what existing documents refer to.
    const struct {
        const char *name, *description, *artName;
        int options;
    } groups[] = {
        {"Kelvara Blurred Path ver2 ", "Kelvara Live Blurred Path ver2 ", "Kelvara2: Live Blurred Path", 4},
        {"Kelvara Rotate Mirror ver2 ", "Kelvara Live Rotate Mirror ver2 ", "Kelvara2: Live Rotate Mirror", 4},
        {"Kelvara Wallpaper ver2 ", "Kelvara Live Wallpaper ver2 ", "Kelvara2: Live Wallpaper (Crystalline Pattern)",
         0},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(groups[i].name);
        EXPECT_EQ(r.pluginGroups[i].name, groups[i].name);
        EXPECT_EQ(r.pluginGroups[i].description, groups[i].description);
        EXPECT_EQ(r.pluginGroups[i].defaultArtName, groups[i].artName);
        EXPECT_EQ(r.pluginGroups[i].options, groups[i].options);
        EXPECT_EQ(r.pluginGroups[i].majorVersion, 1);
        EXPECT_EQ(r.pluginGroups[i].minorVersion, 0);
    }

    // The submenu: six items in order, the fifth a separator.
    std::vector<const khost::MenuItemRecord*> sub;
    // The menu item list also holds the items of the filters and live effects, so the submenu is
    // picked out by kind and group. The pointers refer into the host's list, so nothing may be
    // registered while they are in use.
    for (const khost::MenuItemRecord& item : r.menuItems)
        if (item.kind == khost::MenuItemKind::Plain && item.group == "Kelvara2_Gr")
            sub.push_back(&item);
    const char* const texts[] = {"Live Blurred Path", "Live Rotate Mirror", "Live Wallpaper (Crystalline Pattern)",
                                 "Show Panel",        "-",                  "Help"};
    ASSERT_EQ(sub.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(sub[i]->text, texts[i]);
        // Keys are numbered from zero and the separator uses up a number as well: it is
        // "Kelvara2_04", and Help is "Kelvara2_05".
        EXPECT_EQ(sub[i]->key, "Kelvara2_0" + std::to_string(i));
        EXPECT_EQ(sub[i]->options, 1);
    }
    EXPECT_TRUE(sub[4]->separator);

    // The two filters, enabled by the host only while a path is selected.
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].name, "Zelk Smart Rounding Filter");
    EXPECT_EQ(r.filters[0].title, "Smart Rounding...");
    EXPECT_EQ(r.filters[1].name, "Zelk Smart Rounding Filter Selected Corners");
    EXPECT_EQ(r.filters[1].title, "Smart Rounding (Selected Corners)...");
    for (const khost::FilterRecord& f : r.filters) {
        EXPECT_EQ(f.category, "Kelvara2");
        // A filter refers to its menu item by index, so the index is checked before it is used to
        // reach the auto-update settings.
        ASSERT_LT(f.menuItem, r.menuItems.size());
        const khost::MenuAutoUpdate& a = r.menuItems[f.menuItem].autoUpdate;
        EXPECT_TRUE(a.set);
        EXPECT_EQ(a.action, 1);
        EXPECT_EQ(a.ifSelected, 2);
        // The sum covers the five conditions that must stay unset, which leaves ifSelected as the
        // one condition of the update.
        EXPECT_EQ(a.ifInArtwork + a.ifNotInArtwork + a.ifNotSelected + a.ifTrue + a.ifNotTrue, 0);
    }

    // The two live effects.
    ASSERT_EQ(r.liveEffects.size(), 2u);
    EXPECT_EQ(r.liveEffects[0].name, "Kelvara");
    EXPECT_EQ(r.liveEffects[0].title, "Kelvara2 Smart Rounding...");
    EXPECT_EQ(r.liveEffects[0].styleFilterFlags, 1);
    EXPECT_EQ(r.liveEffects[1].name, "Kelvara2_Blowing");
    EXPECT_EQ(r.liveEffects[1].title, "Kelvara2 Blowing...");
    EXPECT_EQ(r.liveEffects[1].styleFilterFlags, 2);
    // Each effect must own exactly one menu item; the size is asserted first because the next
    // check reads element 0.
    for (const khost::LiveEffectRecord& e : r.liveEffects) {
        EXPECT_EQ(e.prefersAsInput, 7);
        EXPECT_EQ(e.majorVersion, 1);
        ASSERT_EQ(e.menuItems.size(), 1u);
        EXPECT_EQ(r.menuItems[e.menuItems[0]].group, "Kelvara2");
    }

    // The action event with its six keys, all shown.
    ASSERT_EQ(r.actionEvents.size(), 1u);
    const khost::ActionEventRecord& action = r.actionEvents[0];
    EXPECT_EQ(action.event, "ZLK_SmartRound_Action");
    EXPECT_EQ(action.version, 1);
    EXPECT_EQ(action.localizedName, "Selected Corners only: ");
    // Keys and types are paired by position and compared in registration order: 'selP' goes with
    // 'bool', 'nLen' with 'real'. Reordering one array without the other breaks the pairs.
    const ai::uint32 keys[] = {'selP', 'nLen', 'uLen', 'cstR', 'cCon', 'eAgl'};
    const ai::uint32 types[] = {'bool', 'real', 'real', 'bool', 'bool', 'real'};
    ASSERT_EQ(action.keys.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(action.keys[i].key, keys[i]);
        EXPECT_EQ(action.keys[i].valueType, types[i]);
        EXPECT_TRUE(action.keys[i].shown);
    }

    // The annotator, left inactive.
    ASSERT_EQ(r.annotators.size(), 1u);
    EXPECT_EQ(r.annotators[0].name, "Kelvara Annotator");
    EXPECT_FALSE(r.annotators[0].active);

    // The kit's application-started notifier, then the plug-in's nine.
    const char* const types9[] = {
        "AI Application Started Notifier",         "AI Application Shutdown Notifier",
        "AI Document Ruler Unit Changed Notifier", "AI Art Selection Changed Notifier",
        "Zelk Kelvara Internal Notifier",          "AI Document Opened Notifier",
        "AI Document Closed Notifier",             "AI Document Changed Notifier",
        "AI Art Pattern Changed Notifier"};
    // Ten is the kit's single notifier plus the nine listed above, which is why the loop compares
    // entry i + 1 with type i.
    ASSERT_EQ(r.notifiers.size(), 10u);
    EXPECT_EQ(r.notifiers[0].owner, "Kelvara2 App Started Notifier");
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(r.notifiers[i + 1].owner, "Zelk_Kelvara2_Plugin");
        EXPECT_EQ(r.notifiers[i + 1].type, types9[i]);
    }

    // Blocks are counted after shut-down has returned, because the running plug-in still holds its
    // memory before that. The error list comes last so that it also covers faults the host noted
    // during shut-down.
    EXPECT_EQ(host.shutdown(), 0);
    EXPECT_EQ(host.liveBlocks(), 0u);
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

TEST(StartupLifecycle, ToolsInOneGroupOfFourToolsets)
{
    khost::Host host(kvtest::bundleConfig());
    ASSERT_EQ(host.start(), 0);
    const std::vector<khost::ToolRecord>& tools = host.registrations().tools;
    ASSERT_EQ(tools.size(), 28u);
    // The sizes add up to the 28 asserted above, so the toolsets begin at indices 0, 9, 16 and 20
    // and the last tool is 27.
    const int sizes[] = {9, 7, 4, 8};
    int at = 0;
    for (int set = 0; set < 4; ++set) {
        // Here k counts within a toolset and at runs on across all of them: after sets of 9 and 7,
        // the third set begins with at at 16.
        for (int k = 0; k < sizes[set]; ++k, ++at) {
            const khost::ToolRecord& t = tools[static_cast<std::size_t>(at)];
            SCOPED_TRACE(t.name);
            EXPECT_EQ(t.group, 0);
            EXPECT_EQ(t.toolset, set);
            EXPECT_EQ(t.title, t.name);
            EXPECT_EQ(t.tooltip, t.name);
            // A tool whose light icon is 16064 must have 17064 as its dark one, so a new icon has
            // to be added under both numbers.
            EXPECT_EQ(t.darkIconID, t.lightIconID + 1000);
            EXPECT_EQ(t.options, 1);
            EXPECT_EQ(t.helpID, 0);
            EXPECT_EQ(t.iconType, KV_HOST_GEN >= KV_GEN_CC2019 ? 1 : 0);
        }
    }
    // The names at 0, 9, 16 and 20 pin the first tool of each toolset, and 27 pins the last, so a
    // tool moved across a boundary shows up here.
    EXPECT_EQ(tools[0].name, "Kelvara2: Segment Edit tool");
    EXPECT_EQ(tools[0].lightIconID, 16064);
    EXPECT_EQ(tools[9].name, "Kelvara2: Round Fillet tool");
    EXPECT_EQ(tools[16].name, "Kelvara2: Multi-Line tool");
    EXPECT_EQ(tools[20].name, "Kelvara2: Segment Duplication tool");
    EXPECT_EQ(tools[27].name, "Kelvara2: Path Resizing tool");
    EXPECT_EQ(tools[27].lightIconID, 16070);
    host.shutdown();
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

TEST(StartupLifecycle, FailuresLeaveNothingBehind)
{
    // Each row names one fault: either a suite withheld from the plug-in or a host operation that
    // fails on its nth call. Fields left out of a row keep the defaults given here, which mean no
    // failing operation.
    struct Case {
        const char* name;
        khost::WithheldSuite withheld; // empty name: none
        const char* failing = "";      // operation made to fail
        AIErr code = 0;
        int nth = 1;
        bool registersNothing = false;
    };
    // The nth value selects the step that fails. The first AllocateBlock is the globals block and
    // the second the Buffer block, so changing the order of allocations at start-up means changing
    // these rows. The two rows with a missing suite must fail before the first registration.
    const Case cases[] = {
        {"a required suite missing", {"AI Art Suite", 0}, "", 0, 1, true},
        {"the last required suite missing", {"ATE ArrayComposerEngine Suite", 0}, "", 0, 1, true},
        {"globals block refused", {}, "SPBlocks.AllocateBlock", '!MEM', 1},
        {"Buffer block refused", {}, "SPBlocks.AllocateBlock", '!MEM', 2},
        {"a menu item refused", {}, "AIMenu.AddMenuItem", 'PARM', 3},
        {"a tool refused", {}, "AITool.AddTool", 'PARM', 12},
        {"the annotator refused", {}, "AIAnnotator.AddAnnotator", 'PARM', 1},
        {"a notifier refused", {}, "AINotifier.AddNotifier", 'PARM', 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        khost::HostConfig config = kvtest::bundleConfig(c.name);
        // The withheld suite goes into the configuration before the host is built from it, while
        // the failing call is set on the finished host, before start.
        if (!c.withheld.name.empty())
            config.withheld = {c.withheld};
        khost::Host host(config);
        if (c.failing[0])
            host.failCall(c.failing, c.code, c.nth);
        AIErr started = host.start();
        // The caller gets 'EPN ' whatever went wrong: '!MEM' and 'PARM' from the host do not come
        // through. The trailing space belongs to the four-character code.
        EXPECT_EQ(started, 'EPN ') << kvtest::codeName(started);
        EXPECT_FALSE(host.running());
        if (c.registersNothing) {
            EXPECT_TRUE(nothingRegistered(host.registrations()));
        }
        // Blocks and suites are checked before shutdown is called, so the failed start itself must
        // have released them.
        EXPECT_EQ(host.liveBlocks(), 0u);
        EXPECT_TRUE(host.suitesHeld().empty());
        host.shutdown();
        EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
    }
}

TEST(StartupLifecycle, ShutdownKeepsShowTips)
{
    // Both values are needed: as tips default to on, a plug-in that ignored the stored value would
    // still pass with true alone.
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored on" : "stored off");
        khost::Host host(kvtest::bundleConfig(stored ? "on" : "off"));
        khost::PrefValue value;
        value.type = khost::PrefValue::Type::Boolean;
        value.boolean = stored;
        // The preference has to be in place before start, so that the plug-in finds it there as if
        // left by an earlier session.
        host.setPref(kShowTipsKey, value);
        ASSERT_EQ(host.start(), 0);
        EXPECT_EQ(host.shutdown(), 0);
        auto it = host.prefs().find(kShowTipsKey);
        // The iterator is dereferenced below, so a missing preference must end the test here.
        ASSERT_NE(it, host.prefs().end());
        EXPECT_EQ(it->second.type, khost::PrefValue::Type::Boolean);
        EXPECT_EQ(it->second.boolean, stored);
        EXPECT_EQ(host.liveBlocks(), 0u);
        EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
    }

    // Never stored: tips default on, and shut-down stores that.
    khost::Host host(kvtest::bundleConfig("default"));
    ASSERT_EQ(host.start(), 0);
    host.shutdown();
    auto it = host.prefs().find(kShowTipsKey);
    ASSERT_NE(it, host.prefs().end());
    // Nothing was stored before start, so the entry found here was written by the plug-in, with
    // its default of true.
    EXPECT_TRUE(it->second.boolean);
}

TEST(StartupLifecycle, ApplicationStartedTwiceMakesThingsOnce)
{
    khost::Host host(kvtest::bundleConfig());
    ASSERT_EQ(host.start(), 0);
    // The host delivered one notification per registration of that type: the kit's and ours.
    int started = 0;
    // Each notification record points to its message by index, which gives the answer the plug-in
    // returned for that delivery. Both deliveries must be answered with 0.
    for (const khost::NotificationRecord& n : host.notifications())
        if (n.type == "AI Application Started Notifier") {
            ++started;
            EXPECT_EQ(host.messages()[n.messageIndex].answer, 0);
        }
    EXPECT_EQ(started, 2);
    // One cursor resource manager for both.
    khost::Counts counts = host.mark();
    // Two notifications have been handled by now, so a count of 2 would mean the second one made
    // its own manager.
    EXPECT_EQ(counts["cursorManagers"], 1);
    // A third one finds everything made.
    host.notify("AI Application Started Notifier");
    // An empty delta means that none of the host's counts has moved since the mark, so the third
    // notification made and released nothing on balance.
    EXPECT_TRUE(host.delta(counts).empty());
    // The application shut-down notification gives the manager back.
    EXPECT_EQ(host.shutdown(), 0);
    EXPECT_EQ(host.mark()["cursorManagers"], 0);
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

TEST(StartupLifecycle, UnhandledMessageWarning)
{
    khost::Host host(kvtest::bundleConfig());
    ASSERT_EQ(host.start(), 0);
    AIPluginGroupMessage message{};
    ::testing::internal::CaptureStderr();
    // The plug-in is handed the message's leading SPMessageData part, d, as the generic message
    // pointer. The rest of the structure stays zeroed.
    AIErr answer = host.send("AI Plugin Group", "AI Plugin Group Adjust Colors", &message.d);
    std::string err = ::testing::internal::GetCapturedStderr();
    // An unhandled message is still answered with 0, so the warning on stderr is the sign that
    // nobody took it.
    EXPECT_EQ(answer, 0);
    const std::string warning =
        "Warning: Unhandled plugin message: caller \"AI Plugin Group\" selector \"AI Plugin Group Adjust Colors\"\n";
    // The older kits answer the colour adjustment themselves.
    if (KV_HOST_GEN >= KV_GEN_CC2019) {
        // The captured text is searched and not compared as a whole, so other output on stderr
        // does not fail the test.
        EXPECT_NE(err.find(warning), std::string::npos) << err;
    } else {
        EXPECT_EQ(err.find("Unhandled plugin message"), std::string::npos) << err;
    }

    ::testing::internal::CaptureStderr();
    SPMessageData any{};
    // Neither the caller nor the selector is known to any kit, so here the warning is expected for
    // every host generation.
    EXPECT_EQ(host.send("Kelvara Test", "No Such Selector", &any), 0);
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Warning: Unhandled plugin message: caller \"Kelvara Test\" selector \"No Such Selector\"\n"),
              std::string::npos)
        << err;
    host.shutdown();
}

} // namespace

namespace {

TEST(StartupLifecycle, AnnotatorMessagesAreTakenAndAnsweredZero)
{
    khost::Host host(kvtest::bundleConfig());
    ASSERT_EQ(host.start(), 0);
    // An answer of 0 proves little by itself, as unhandled messages get it too. The missing
    // warning is what shows that the plug-in took the message.
    for (const char* selector : {"AI Draw", "AI Invalidate"}) {
        SCOPED_TRACE(selector);
        AIAnnotatorMessage message{};
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(host.send("AI Annotation", selector, &message.d), 0);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("Unhandled plugin message"), std::string::npos) << err;
    }
    host.shutdown();
    EXPECT_TRUE(host.errors().empty()) << joinErrors(host.errors());
}

} // namespace
