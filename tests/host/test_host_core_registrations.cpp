// The registration suites' records and refusals: tool groups and toolsets by anchor, menu groups
// by name, filters' length-prefixed texts, used names, and action values' typed entries.
#include "test_kit_fake_plugin.h"

#include "AIRegistrationSuites.h"

#include <gtest/gtest.h>

namespace {

#if KV_HOST_GEN == KV_GEN_CS6
// SetUp asks for the three suites at these numbers and expects result 0, so a number that the host
// of this generation does not serve shows up as a failed acquire there.
constexpr ai::int32 kFilterVersion = 1003, kGroupVersion = 1005, kActionVersion = 1004;
#else
constexpr ai::int32 kFilterVersion = 1004, kGroupVersion = 1006, kActionVersion = 1005;
#endif

// Each test gets a fresh host without a plug-in of its own and plays that part itself: it calls
// the suites' function tables directly and gives the host's plug-in reference as the owner. The
// checks then compare the answers with what the host recorded.
class HostRegistrations : public ::testing::Test {
protected:
    void SetUp() override
    {
        khost::HostConfig c;
        c.root = kvtest::kitTempRoot();
        c.bundle = "";
        host = std::make_unique<khost::Host>(c);
        self = host->pluginRef();
        tools = acquire<AIToolSuite>(kAIToolSuite, kvtest::kToolVersion);
        menus = acquire<AIMenuSuite>(kAIMenuSuite, kvtest::kMenuVersion);
        filters = acquire<AIFilterSuite>(kAIFilterSuite, kFilterVersion);
        groups = acquire<AIPluginGroupSuite>(kAIPluginGroupSuite, kGroupVersion);
        actions = acquire<AIActionManagerSuite>(kAIActionManagerSuite, kActionVersion);
    }
    void TearDown() override
    {
        // One release for each acquire, under the same name and version, and before shutdown, so
        // that the host closes down with none of the fixture's suites still held.
        for (const auto& [name, version] : held)
            host->basicSuite()->ReleaseSuite(name, version);
        host->shutdown();
        // The message after << is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(host->errors().empty()) << host->errors().front();
    }
    // S is only a cast and nothing compares it with the name, so the caller must pair type, name
    // and version correctly. The name is kept in held as a bare pointer and read again in
    // TearDown, so it has to outlive the test, as a string constant does.
    template <class S>
    const S* acquire(const char* name, ai::int32 version)
    {
        const void* t = nullptr;
        EXPECT_EQ(host->basicSuite()->AcquireSuite(name, version, &t), 0) << name;
        held.emplace_back(name, version);
        return static_cast<const S*>(t);
    }
    // Group and toolset are the numbers of tools already registered, used as anchors; kNoTool
    // opens a new one. The handle is dropped because the tests find tools by name or record.
    AIErr addTool(const char* name, ai::int16 group, ai::int16 toolset)
    {
        AIAddToolData d{};
        d.title = name;
        d.tooltip = name;
        d.normalIconResID = 16000;
        d.darkIconResID = 17000;
        d.sameGroupAs = group;
        d.sameToolsetAs = toolset;
        AIToolHandle h = nullptr;
        return tools->AddTool(self, name, &d, kToolWantsToTrackCursorOption, &h);
    }
    // Starts at -1 so that a failed lookup cannot pass for 0, the number of the first tool.
    ai::int16 number(const char* name)
    {
        ai::int16 n = -1;
        EXPECT_EQ(tools->GetToolNumberFromName(name, &n), 0) << name;
        return n;
    }

    std::unique_ptr<khost::Host> host;
    SPPluginRef self = nullptr;
    std::vector<std::pair<const char*, ai::int32>> held;
    const AIToolSuite* tools = nullptr;
    const AIMenuSuite* menus = nullptr;
    const AIFilterSuite* filters = nullptr;
    const AIPluginGroupSuite* groups = nullptr;
    const AIActionManagerSuite* actions = nullptr;
};

TEST_F(HostRegistrations, ToolsJoinTheGroupAndToolsetOfTheirAnchors)
{
    // Two toolsets in one group, anchored at their first tools, as the plug-in registers its own.
    ASSERT_EQ(addTool("a1", kNoTool, kNoTool), 0);
    // An anchor must be registered before its number can be asked for, so the order of these calls
    // matters.
    ASSERT_EQ(addTool("a2", number("a1"), number("a1")), 0);
    // b1 joins the group of a1 but opens a toolset, which b2 then joins by anchoring at b1.
    ASSERT_EQ(addTool("b1", number("a1"), kNoTool), 0);
    ASSERT_EQ(addTool("b2", number("a1"), number("b1")), 0);
    ASSERT_EQ(addTool("c1", kNoTool, kNoTool), 0);

    struct Expect {
        const char* name;
        ai::int16 number;
        int group, toolset;
    };
    // Groups and toolsets are counted apart, each from 0 over the whole host. c1 is therefore tool
    // 4 in group 1 but in toolset 2, because toolsets 0 and 1 are both in group 0.
    const Expect expected[] = {{"a1", 0, 0, 0}, {"a2", 1, 0, 0}, {"b1", 2, 0, 1}, {"b2", 3, 0, 1}, {"c1", 4, 1, 2}};
    const auto& recs = host->registrations().tools;
    // Stops on a difference in size, since the loop uses the record index to read expected.
    ASSERT_EQ(recs.size(), std::size(expected));
    for (std::size_t i = 0; i < recs.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(recs[i].name, expected[i].name);
        EXPECT_EQ(recs[i].number, expected[i].number);
        EXPECT_EQ(recs[i].group, expected[i].group);
        EXPECT_EQ(recs[i].toolset, expected[i].toolset);
        EXPECT_EQ(recs[i].options, kToolWantsToTrackCursorOption);
    }
}

TEST_F(HostRegistrations, BadToolRegistrationsAreRefusedAndRecordNothing)
{
    ASSERT_EQ(addTool("a1", kNoTool, kNoTool), 0);
    ASSERT_EQ(addTool("z1", kNoTool, kNoTool), 0); // a second group
    // The last two columns are tool numbers, not group indexes. Only 0 (a1) and 1 (z1) exist, so 7
    // and 9 match no tool. The last row asks for the group of a1 together with the toolset of z1,
    // which lies in the other group.
    const struct {
        const char* what;
        const char* name;
        ai::int16 group, toolset;
    } cases[] = {
        {"a used name", "a1", kNoTool, kNoTool},
        {"an unknown group anchor", "x", 7, kNoTool},
        {"an unknown toolset anchor", "x", 0, 9},
        {"a toolset of another group", "x", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(addTool(c.name, c.group, c.toolset), 'PARM');
        EXPECT_EQ(host->registrations().tools.size(), 2u);
    }
    // 5 is no tool's number here, so finding it afterwards proves that the failed lookup did not
    // write to n.
    ai::int16 n = 5;
    EXPECT_EQ(tools->GetToolNumberFromName("nobody", &n), 'PARM');
    EXPECT_EQ(n, 5);
}

TEST_F(HostRegistrations, AMenuGroupAddedTwiceIsOneGroupWithTheLaterOptions)
{
    AIMenuGroup g1 = nullptr, g2 = nullptr;
    ASSERT_EQ(menus->AddMenuGroup("Plugins", 3, "Window Utilities", &g1), 0);
    AIPlatformAddMenuItemDataUS d{"Plugins", nullptr};
    AIMenuItemHandle item = nullptr;
    ASSERT_EQ(menus->AddMenuItem(self, "Kelvara2_Gr", &d, kMenuItemWantsUpdateOption, &item), 0);
    // The same name gives back the first handle, and options 4 replace 3. The item added in
    // between stays valid: it is the parent of the submenu below.
    ASSERT_EQ(menus->AddMenuGroup("Plugins", 4, "Window Utilities", &g2), 0);
    EXPECT_EQ(g1, g2);
    ASSERT_EQ(host->registrations().menuGroups.size(), 1u);
    EXPECT_EQ(host->registrations().menuGroups[0].options, 4);
    // A used key and an unknown group are refused.
    AIMenuItemHandle other = nullptr;
    EXPECT_EQ(menus->AddMenuItem(self, "Kelvara2_Gr", &d, 0, &other), 'PARM');
    AIPlatformAddMenuItemDataUS nowhere{"Nowhere", nullptr};
    // The key k2 is unused, so only the group name can cause this refusal.
    EXPECT_EQ(menus->AddMenuItem(self, "k2", &nowhere, 0, &other), 'PARM');
    EXPECT_EQ(other, nullptr);
    // A submenu hangs under its item.
    AIMenuGroup sub = nullptr;
    ASSERT_EQ(menus->AddMenuGroupAsSubMenu("Kelvara2_Gr", 0, item, &sub), 0);
    EXPECT_EQ(host->registrations().menuGroups[1].parentItem, "Kelvara2_Gr");
    // A null parent is answered as a bad handle, not with the 'PARM' used for bad names.
    EXPECT_EQ(menus->AddMenuGroupAsSubMenu("Sub", 0, nullptr, &sub), 'HND?');
}

TEST_F(HostRegistrations, AFilterReadsItsLengthPrefixedTextsAndOwnsAMenuItem)
{
    // The first byte is the length: 8 for Kelvara2, and hex 11, which is 17, for the title with
    // its space and three dots. The escapes end where they should because K and S are not hex
    // digits; a text starting with a digit or A to F would be read into the escape.
    const unsigned char category[] = "\x08Kelvara2";
    const unsigned char title[] = "\x11Smart Rounding...";
    PlatformAddFilterData d{category, title};
    AIFilterHandle f = nullptr;
    ASSERT_EQ(filters->AddFilter(self, "Zelk Smart Rounding Filter", &d, 0, &f), 0);
    AIMenuItemHandle item = nullptr;
    ASSERT_EQ(filters->GetFilterMenuItem(f, &item), 0);
    // The 2 is the fifth argument and comes back below as ifSelected.
    ASSERT_EQ(menus->UpdateMenuItemAutomatically(item, 1, 0, 0, 2, 0, 0, 0), 0);
    const auto& rec = host->registrations().filters.at(0);
    EXPECT_EQ(rec.category, "Kelvara2");
    EXPECT_EQ(rec.title, "Smart Rounding...");
    const auto& mi = host->registrations().menuItems.at(rec.menuItem);
    EXPECT_EQ(mi.kind, khost::MenuItemKind::Filter);
    EXPECT_EQ(mi.text, "Smart Rounding...");
    EXPECT_TRUE(mi.autoUpdate.set);
    EXPECT_EQ(mi.autoUpdate.ifSelected, 2);
    EXPECT_EQ(filters->AddFilter(self, "Zelk Smart Rounding Filter", &d, 0, &f), 'PARM');
    // A live handle of the wrong kind, which a check for null alone would let through.
    EXPECT_EQ(filters->GetFilterMenuItem(reinterpret_cast<AIFilterHandle>(item), &item), 'HND?');
}

TEST_F(HostRegistrations, PluginGroupsAndActionEventsRefuseAUsedName)
{
    AIAddPluginGroupData data{1, 0, "Kelvara Live Wallpaper ver2 "};
    AIPluginGroupHandle g = nullptr;
    ASSERT_EQ(groups->AddAIPluginGroup(self, "Kelvara Wallpaper ver2 ", &data, 0, &g), 0);
    // Options 4 differ from the first call's 0, so the record shows which call won. Here the first
    // one stands, unlike a menu group added twice.
    EXPECT_EQ(groups->AddAIPluginGroup(self, "Kelvara Wallpaper ver2 ", &data, 4, &g), 'PARM');
    EXPECT_EQ(host->registrations().pluginGroups.size(), 1u);
    EXPECT_EQ(host->registrations().pluginGroups[0].options, 0);

    AIActionParamTypeRef type = nullptr;
    ASSERT_EQ(actions->NewActionParamType(&type), 0);
    ASSERT_EQ(actions->ActionSetTypeKey(type, 'fRad', nullptr, actionTypeReal, true), 0);
    ASSERT_EQ(actions->RegisterActionEvent("ZLK_SmartRound_Action", nullptr, 1, self, type), 0);
    EXPECT_EQ(actions->RegisterActionEvent("ZLK_SmartRound_Action", nullptr, 1, self, type), 'PARM');
    // Deleting the type does not touch the event registered with it: its record still has one key
    // below. The second delete passes the same stale handle and is refused.
    ASSERT_EQ(actions->DeleteActionParamType(type), 0);
    EXPECT_EQ(actions->DeleteActionParamType(type), 'HND?');
    ASSERT_EQ(host->registrations().actionEvents.size(), 1u);
    EXPECT_EQ(host->registrations().actionEvents[0].keys.size(), 1u);
}

TEST_F(HostRegistrations, ActionValuesKeepTypedEntries)
{
    AIActionParamValueRef v = nullptr;
    ASSERT_EQ(actions->NewActionParamValue(&v), 0);
    ASSERT_EQ(actions->ActionSetRealUnit(v, 'fRad', unitPixels, AIReal(2.5)), 0);
    ASSERT_EQ(actions->ActionSetBoolean(v, 'bSel', true), 0);
    // Start values that differ from what was stored, so an untouched variable can be told from a
    // written one.
    AIReal r = -1;
    AIBoolean b = 9;
    EXPECT_EQ(actions->ActionGetReal(v, 'fRad', &r), 0);
    EXPECT_EQ(r, AIReal(2.5));
    // A key that exists with another type and a key that is absent have different codes, and
    // neither call writes to its output.
    EXPECT_EQ(actions->ActionGetReal(v, 'bSel', &r), 'TYP?');
    EXPECT_EQ(actions->ActionGetBoolean(v, 'none', &b), 'KEY?');
    EXPECT_EQ(b, 9);
    EXPECT_EQ(r, AIReal(2.5));
    // The delta has to equal the whole map, so the delete must lower this one count by 1 and
    // change no other.
    const khost::Counts before = host->mark();
    ASSERT_EQ(actions->DeleteActionParamValue(v), 0);
    EXPECT_EQ(host->delta(before), (khost::Counts{{"actionValues", -1}}));
    EXPECT_EQ(actions->ActionGetReal(v, 'fRad', &r), 'HND?');
}

} // namespace
