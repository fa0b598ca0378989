// The in-process panel fixture (see the header).
#include "ui/test_panels_inprocess.h"

#include "core/KelvaraSuites.h"
#include "ui/ZLKUIUtils.h"

namespace kvtest::panels {

namespace {

// With the bundle path cleared the host loads no plug-in, and the tests call the plug-in's code
// linked into their own program.
khost::HostConfig hostOnly()
{
    khost::HostConfig config;
    config.root = freshRoot();
    config.bundle.clear();
    return config;
}

} // namespace

// The suites are taken from the host, so host must stay declared before suites in the class:
// members are built in declaration order and destroyed in reverse.
InProcessPanelTest::InProcessPanelTest() : host(hostOnly()), suites(host.basicSuite()) {}

InProcessPanelTest::~InProcessPanelTest() = default;

void InProcessPanelTest::SetUp()
{
    t::reset();
    t::setMainScreen(NSMakeRect(0, 0, kScreenSide, kScreenSide), NSMakeRect(0, 0, kScreenSide, kScreenSide - 23));
    ASSERT_EQ(suites.status(), 0);
    khost::testdoc::Options options;
    options.rulerUnits = kMillimetres;
    khost::testdoc::open(options);
    savedPlugin_ = gPlugin;
    plugin = new KelvaraPlugin(host.pluginRef());
    gPlugin = plugin;
    gPanelPosOffset = 0;
    gDisplayScaling = 1.0;
}

void InProcessPanelTest::TearDown()
{
    // The controller and the plug-in's panel state go first, while the host panels still exist.
    // The panels made by makePanel follow, and only then can the live counts be expected to reach
    // zero.
    plugin->DeleteToolCtrlr();
    plugin->ShutdownPanels();
    for (const Made& m : made_) {
        sAIPanelFlyoutMenu->Destroy(m.flyout);
        sAIPanel->Destroy(m.panel);
    }
    made_.clear();
    EXPECT_EQ(khost::livePanels(), 0u);
    EXPECT_EQ(khost::liveFlyoutMenus(), 0u);
    delete plugin;
    gPlugin = savedPlugin_;
    khost::testdoc::close();
    // These checks come after the document is closed, to include errors from closing it, and
    // before the final reset of the AppKit test state.
    EXPECT_TRUE(host.errors().empty()) << "host errors:" << joined(host.errors());
    EXPECT_TRUE(t::errors().empty()) << "AppKit errors:" << joined(t::errors());
    EXPECT_TRUE(t::User::shared().failures().empty()) << "step failures:" << joined(t::User::shared().failures());
    EXPECT_EQ(t::User::shared().pending(), 0u) << "steps left over";
    t::reset();
}

AIPanelRef InProcessPanelTest::makePanel(const char* id, bool presets, AIPanelFlyoutMenuRef* flyout)
{
    Made m{nullptr, nullptr};
    // EXPECT is used because ASSERT cannot return from a function with a result. The pair is
    // recorded for TearDown, so callers must not destroy the panel or its flyout.
    EXPECT_EQ(plugin->startupAIPanel(&m.panel, &m.flyout, presets, false, id), 0) << id;
    made_.push_back(m);
    if (flyout)
        *flyout = m.flyout;
    return m.panel;
}

} // namespace kvtest::panels
