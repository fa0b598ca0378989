// The tool options panel with the real bundle in the host and the scripted user: one controller
// per selected tool, the panel at its saved or default place, its tips, its flyout's About
// dialog, the display factor of the 2019 and 2020 builds, the locations saved at shut-down, and
// nothing left behind by a select and deselect.
#include "support/BundleHost.h"

#include "khost/TestingPanels.h"
#include "platform/host/src/services/ServiceControls.h"

#include "appkit/Testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

namespace t = appkit::testing;

constexpr char kToolPanel[] = "__Zelk_Kelvara_v16_PrefsPrefix__";
constexpr char kLocationKey[] = "__Zelk_Kelvara_v16_PrefsPrefix__/Location";
constexpr char kAboutItem[] = "About this plug-in...";
constexpr char kSimplePanelClass[] = "Kelvara2_SimpleViewController";
constexpr char kAboutNib[] = "AboutDialogController_US";
// The size of the tips panel's view in its nib.
constexpr double kSimpleViewWidth = 260, kSimpleViewHeight = 92;

// A 1000-point square screen: its ninth (the first default position) is 111 whole points.
constexpr double kScreenSide = 1000;
constexpr int kFirstDefault = 111;
constexpr int kCascadeStep = 64;
constexpr int kMaxCascadeOffset = 320;

// The bundle stays loaded between the runs of one test program (the loader finds the same
// module again), so the cascade goes on from run to run: a default position is the ninth plus
// one of the offsets 0, 64, ... 320, the same across and down.
bool isDefaultPosition(AIPoint p)
{
    const int offset = p.h - kFirstDefault;
    return p.h == p.v && offset >= 0 && offset <= kMaxCascadeOffset && offset % kCascadeStep == 0;
}

// The default position after `p`.
AIPoint nextDefault(AIPoint p)
{
    int offset = p.h - kFirstDefault + kCascadeStep;
    if (offset > kMaxCascadeOffset)
        offset = 0;
    return {kFirstDefault + offset, kFirstDefault + offset};
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += "\n  " + l;
    return s;
}

// The saved-location rule of the panels: the window's top-left, one point in across and two down.
AIPoint locationOf(const khost::PanelInfo& panel)
{
    const NSRect w = panel.window->frame();
    const double vw = panel.platformView->frame().size.width;
    return {static_cast<ai::int32>(std::trunc((w.size.width - vw) * 0.5 + w.origin.x - 1.0)),
            static_cast<ai::int32>(std::trunc(kScreenSide - w.origin.y - w.size.height + 2.0))};
}

// What a user's drag of the panel does: puts its window where its location reads `p`.
void dragPanelTo(const khost::PanelInfo& panel, AIPoint p)
{
    const NSRect w = panel.window->frame();
    const double vw = panel.platformView->frame().size.width;
    panel.window->setFrameOrigin({p.h + 1.0 - (w.size.width - vw) / 2, kScreenSide - p.v - w.size.height + 2.0});
}

std::string text(const std::string& target)
{
    NSTextField* field = t::find<NSTextField>(target);
    return field && field->stringValue() ? field->stringValue()->str() : std::string("<none>");
}

class ToolPanelTest : public ::testing::Test {
protected:
    void SetUp() override { setUpRun(""); }
    // Each run gets its own root: a bundle loaded again from the same path may keep its globals.
    void setUpRun(const std::string& tag)
    {
        t::reset();
        t::setMainScreen(NSMakeRect(0, 0, kScreenSide, kScreenSide), NSMakeRect(0, 0, kScreenSide, kScreenSide - 23));
        host = std::make_unique<khost::Host>(kvtest::bundleConfig(tag));
    }
    void TearDown() override
    {
        if (host->running()) {
            EXPECT_EQ(host->shutdown(), 0);
        }
        EXPECT_TRUE(host->errors().empty()) << "host errors:" << joined(host->errors());
        host.reset();
        EXPECT_TRUE(t::errors().empty()) << "AppKit errors:" << joined(t::errors());
        EXPECT_TRUE(t::User::shared().failures().empty()) << "step failures:" << joined(t::User::shared().failures());
        EXPECT_EQ(t::User::shared().pending(), 0u) << "steps left over";
        t::reset();
    }

    void start() { ASSERT_EQ(host->start(), 0); }
    void select(const std::string& tool) { ASSERT_EQ(host->selectTool("Kelvara2: " + tool + " tool"), 0) << tool; }
    khost::PanelInfo toolPanel()
    {
        khost::PanelInfo info;
        EXPECT_TRUE(khost::panelInfo(kToolPanel, &info)) << "no tool panel";
        return info;
    }
    std::string field(const char* outlet) { return text(std::string(kToolPanel) + ":" + outlet); }

    std::unique_ptr<khost::Host> host;
};

TEST_F(ToolPanelTest, SelectingAToolShowsOnePanelAtTheDefaultPlaceWithOneController)
{
    start();
    EXPECT_EQ(khost::livePanels(), 0u) << "panels are made on first use";
    select("Unlock");

    ASSERT_EQ(khost::panels().size(), 1u);
    const khost::PanelInfo panel = toolPanel();
    EXPECT_TRUE(panel.shown);
    EXPECT_EQ(panel.title, "Kelvara2: Unlock tool");
    const AIPoint at = locationOf(panel);
    EXPECT_TRUE(isDefaultPosition(at)) << at.h << ", " << at.v;
    EXPECT_EQ(t::liveObjects(kSimplePanelClass), 1);
    EXPECT_EQ(field("tips1"), "Click any locked object.");
    EXPECT_EQ(field("tips2"), "");
    EXPECT_EQ(field("currentValuesInfo"), "") << "a tool without a readout shows none";

    ASSERT_EQ(panel.flyout.size(), 1u) << "the tool panel's flyout holds About alone";
    EXPECT_EQ(panel.flyout[0].id, 6u);
    EXPECT_EQ(panel.flyout[0].text, kAboutItem);
    EXPECT_TRUE(panel.flyout[0].enabled);
}

TEST_F(ToolPanelTest, ASavedLocationPlacesThePanel)
{
    khost::PrefValue saved;
    saved.type = khost::PrefValue::Type::Point;
    saved.point = {300, 200};
    host->setPref(kLocationKey, saved);
    start();
    select("Intersection");
    const AIPoint at = locationOf(toolPanel());
    EXPECT_EQ(at.h, 300);
    EXPECT_EQ(at.v, 200);
}

TEST_F(ToolPanelTest, SwitchingToolsReusesThePanelWithOneViewOfTheNewTool)
{
    constexpr char kBasePoint[] =
        "The anchor point nearest to the point clicked is designated as the \"base point.\"";
    const struct {
        const char* tool;
        const char* tips1;
        const char* tips2;
    } cases[] = {
        {"Intersection", "Use the Shift key to hide the original paths as you drag.", ""},
        {"Parallelization", "Use Shift + Option (Alt) + click to copy a path segment's angle.", ""},
        {"Segment Insertion", kBasePoint, "Use Shift to flip the path segment."},
        {"Path Insertion", kBasePoint, "Use Shift to flip the path."},
        {"Unlock", "Click any locked object.", ""},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        select(c.tool);
        ASSERT_EQ(khost::panels().size(), 1u);
        const khost::PanelInfo panel = toolPanel();
        EXPECT_TRUE(panel.shown);
        EXPECT_EQ(panel.title, std::string("Kelvara2: ") + c.tool + " tool");
        EXPECT_EQ(panel.platformView->subviews()->count(), 1u) << "only the new tool's view is inside";
        EXPECT_EQ(t::liveObjects(kSimplePanelClass), 1) << "the previous controller and its view are gone";
        EXPECT_EQ(field("tips1"), c.tips1);
        EXPECT_EQ(field("tips2"), c.tips2);
    }
}

TEST_F(ToolPanelTest, DeselectingHidesThePanelAndLeavesNothingBehind)
{
    start();
    select("Unlock");
    ASSERT_EQ(host->toolMessage(kSelectorAIDeselectTool), 0);
    EXPECT_FALSE(toolPanel().shown);
    EXPECT_TRUE(toolPanel().minimized) << "deselection disables the flyout items and minimises";
    EXPECT_EQ(t::liveObjects(kSimplePanelClass), 0);

    // The panel stays for the next tool; a second cycle must give back all it takes.
    const khost::Counts before = host->mark();
    const auto views = t::liveObjects("NSView"), controllers = t::liveObjects("NSViewController");
    const auto colours = t::liveColors();
    ASSERT_EQ(host->toolMessage(kSelectorAISelectTool), 0);
    EXPECT_TRUE(toolPanel().shown);
    EXPECT_GT(t::liveObjects("NSView"), views);
    ASSERT_EQ(host->toolMessage(kSelectorAIDeselectTool), 0);

    EXPECT_TRUE(host->delta(before).empty()) << "host counts changed";
    EXPECT_EQ(t::liveObjects("NSView"), views);
    EXPECT_EQ(t::liveObjects("NSViewController"), controllers);
    EXPECT_EQ(t::liveColors(), colours);
    EXPECT_EQ(khost::livePanels(), 1u);
}

TEST_F(ToolPanelTest, ASelectKeepsAShownPanelAndRemakesAClosedOne)
{
    start();
    select("Unlock");
    auto shownView = [&] { return toolPanel().platformView->subviews()->objectAtIndex(0); };
    // Weak: it reads null once the first controller's view is freed.
    appkit::Weak<NSObject> first(shownView());

    ASSERT_EQ(host->toolMessage(kSelectorAISelectTool), 0);
    EXPECT_EQ(shownView(), first.get()) << "the same tool while its panel shows keeps its controller";

    ASSERT_TRUE(khost::userClosePanel(kToolPanel));
    EXPECT_FALSE(toolPanel().shown);
    EXPECT_EQ(khost::shownPanels().size(), 0u);
    ASSERT_EQ(host->toolMessage(kSelectorAISelectTool), 0);
    EXPECT_TRUE(toolPanel().shown);
    EXPECT_EQ(first.get(), nullptr) << "a closed panel gets a fresh controller";
    EXPECT_NE(shownView(), nullptr);
    EXPECT_EQ(t::liveObjects(kSimplePanelClass), 1);
}

TEST_F(ToolPanelTest, TheFlyoutOpensTheAboutDialog)
{
    const struct {
        const char* name;
        bool browser;
        std::size_t urls;
    } cases[] = {{"no browser: the link does nothing", false, 0}, {"with a browser the link opens", true, 1}};
    start();
    select("Unlock");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        khost::setBrowserAvailable(c.browser);
        const std::size_t urlsBefore = khost::openedURLs().size();
        t::User::shared().queue({t::inspect([] { EXPECT_EQ(text("versionLabel"), "Version 2.1"); }),
                                 t::click("linkBtn"),
                                 t::inspect([] { EXPECT_NE(NSApp->modalWindow(), nullptr) << "the dialog stays"; }),
                                 t::click("okBtn")});
        EXPECT_EQ(khost::chooseFlyoutItem(kToolPanel, kAboutItem), "");
        EXPECT_EQ(khost::openedURLs().size() - urlsBefore, c.urls);
        const auto& history = t::windowHistory();
        const std::string ended = std::string("ended ") + kAboutNib + " 0";
        EXPECT_NE(std::find(history.begin(), history.end(), ended), history.end()) << "OK ends the loop with 0";
        EXPECT_EQ(t::liveObjects("Kelvara2_AboutDialogController"), 0);
        EXPECT_TRUE(toolPanel().shown) << "nothing else changes";
    }
}

TEST_F(ToolPanelTest, AFlyoutItemAfterDeselectionReachesNoController)
{
    start();
    select("Unlock");
    ASSERT_EQ(host->toolMessage(kSelectorAIDeselectTool), 0);
    const std::size_t historyBefore = t::windowHistory().size();
    // A late menu event: the host calls the flyout handler of the panel whose tool is gone.
    EXPECT_EQ(khost::deliverFlyoutItem(kToolPanel, 6), "");
    EXPECT_EQ(t::windowHistory().size(), historyBefore) << "no dialog was opened";
    EXPECT_NE(khost::chooseFlyoutItem(kToolPanel, kAboutItem), "") << "a hidden panel offers no items";
}

TEST_F(ToolPanelTest, PanelSizesAreDividedByTheDisplayFactor)
{
#if KV_HOST_GEN == KV_GEN_CC2019 || KV_HOST_GEN == KV_GEN_CC2020
    constexpr double kFactor = 2;
#else
    constexpr double kFactor = 1; // these builds take no factor from the host
#endif
    khost::PrefValue scale;
    scale.type = khost::PrefValue::Type::Real;
    scale.real = 2;
    host->setPref("UIPreferences/appScaleFactor", scale);
    khost::setDisplayScaleFactor(2);
    start();
    select("Unlock");
    const khost::PanelInfo panel = toolPanel();
    EXPECT_DOUBLE_EQ(panel.lastSize.width, kSimpleViewWidth / kFactor);
    EXPECT_DOUBLE_EQ(panel.lastSize.height, kSimpleViewHeight / kFactor);
    // The host's panel unit is the factor, so the panel still holds the whole view.
    EXPECT_DOUBLE_EQ(panel.platformView->frame().size.width, kSimpleViewWidth);
    EXPECT_DOUBLE_EQ(panel.platformView->frame().size.height, kSimpleViewHeight);
}

TEST_F(ToolPanelTest, ShutDownSavesTheLocationOfEachPanelThatExists)
{
    enum class Saved { None, WhereOpened, WhereDragged, NextDefault };
    const struct {
        const char* name;
        bool select;
        bool drag;
        AIPoint dragTo;
        Saved saved;
    } cases[] = {
        {"no tool was chosen: no panel, no location", false, false, {}, Saved::None},
        {"left where it opened", true, false, {}, Saved::WhereOpened},
        {"dragged on the screen", true, true, {400, 300}, Saved::WhereDragged},
        // More than half the view beyond the right edge, or above the screen.
        {"dragged off the right edge", true, true, {900, 300}, Saved::NextDefault},
        {"dragged above the screen", true, true, {400, -5}, Saved::NextDefault},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        setUpRun("-" + std::to_string(++run));
        start();
        AIPoint opened{};
        if (c.select) {
            select("Unlock");
            opened = locationOf(toolPanel());
        }
        if (c.drag)
            dragPanelTo(toolPanel(), c.dragTo);
        ASSERT_EQ(host->shutdown(), 0);
        EXPECT_EQ(khost::livePanels(), 0u);
        const auto& prefs = host->prefs();
        for (const char* other : {"__Zelk_KelvaraPG_v2_PrefsPrefix__/Location",
                                  "__Zelk_Kelvara2Help_v20_PrefsPrefix__/Location"})
            EXPECT_EQ(prefs.count(other), 0u) << other << " was never shown";
        auto it = prefs.find(kLocationKey);
        ASSERT_EQ(it != prefs.end(), c.saved != Saved::None);
        if (c.saved == Saved::None)
            continue;
        const AIPoint expected = c.saved == Saved::WhereOpened    ? opened
                                 : c.saved == Saved::WhereDragged ? c.dragTo
                                                                  : nextDefault(opened);
        EXPECT_EQ(it->second.point.h, expected.h);
        EXPECT_EQ(it->second.point.v, expected.v);
    }
}

} // namespace
