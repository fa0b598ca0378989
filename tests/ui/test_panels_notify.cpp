// The notifications' panel work, in-process with a tool controller that counts its refreshes:
// ruler units, document changes and the tools' internal notifier refresh the tool panel only
// while it is shown, and a selection change ends a Multi tool's path in progress only when its
// path was deselected while that tool's panel shows.
#include "ui/test_panels_inprocess.h"

#include "core/KelvaraSuites.h"
#include "tools/ToolCtrlr.h"

namespace kvtest::panels {
namespace {

// Replaces the real sending of parameters with a count, so a test sees how often a refresh was
// asked for without needing any controls in the panel.
class CountingToolCtrlr : public ToolCtrlr {
public:
    void sendParamsToUI() override { ++refreshes; }
    int refreshes = 0;
};

// The number itself becomes the handle's bits and points at nothing, so such a handle may be
// compared but never dereferenced.
template <class T>
T fakeHandle(std::uintptr_t n)
{
    return reinterpret_cast<T>(n);
}

class NotifyTest : public InProcessPanelTest {
protected:
    void SetUp() override
    {
        InProcessPanelTest::SetUp();
        // Each notifier gets its own number, so a message built from one handle cannot match
        // another. This has to follow the base SetUp, which creates the plug-in object.
        plugin->rulerUnitsNotifier = fakeHandle<AINotifierHandle>(1);
        plugin->docChangedNotifier = fakeHandle<AINotifierHandle>(2);
        plugin->docOpenedNotifier = fakeHandle<AINotifierHandle>(3);
        plugin->internalNotifier = fakeHandle<AINotifierHandle>(4);
        g->selectionNotifier = fakeHandle<AINotifierHandle>(5);
        plugin->docClosedNotifier = fakeHandle<AINotifierHandle>(6);
        tool = new CountingToolCtrlr();
        plugin->toolCtrlr = tool; // the plug-in object owns it now
    }
    AIErr notify(AINotifierHandle notifier, const char* data = nullptr)
    {
        // Zeroed first, so the fields not set here are null or 0. The cast only satisfies the
        // field's type: the data may be a string literal and must not be written to.
        AINotifierMessage message{};
        message.notifier = notifier;
        message.notifyData = const_cast<char*>(data);
        return plugin->Notify(&message);
    }

    // Not owning: the base TearDown frees the controller through DeleteToolCtrlr, and the pointer
    // dangles after that call.
    CountingToolCtrlr* tool = nullptr;
};

TEST_F(NotifyTest, ShownToolPanelsAreRefreshed)
{
    // Member pointers let a row name a handle of the plug-in object before it is read. The
    // selection notifier lives in the globals block, so it cannot be named that way. The row whose
    // data ends in a space shows that a matching beginning is not enough.
    const struct {
        const char* name;
        AINotifierHandle KelvaraPlugin::*notifier; // null: the selection notifier
        const char* data;
        bool shown;
        int refreshes;
    } cases[] = {
        {"ruler units changed", &KelvaraPlugin::rulerUnitsNotifier, nullptr, true, 1},
        {"document changed", &KelvaraPlugin::docChangedNotifier, nullptr, true, 1},
        {"document changed, panel hidden", &KelvaraPlugin::docChangedNotifier, nullptr, false, 0},
        {"the tools' data", &KelvaraPlugin::internalNotifier, "Tool Send Data", true, 1},
        {"the tools' data, panel hidden", &KelvaraPlugin::internalNotifier, "Tool Send Data", false, 0},
        {"the internal notifier with other data", &KelvaraPlugin::internalNotifier, "Tool Send Data ", true, 0},
        {"the internal notifier without data", &KelvaraPlugin::internalNotifier, nullptr, true, 0},
        {"document opened", &KelvaraPlugin::docOpenedNotifier, nullptr, true, 0},
        {"document closed", &KelvaraPlugin::docClosedNotifier, nullptr, true, 0},
        {"selection changed", nullptr, nullptr, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(tool->showPanel(c.shown), 0);
        // Cleared after showPanel, so a refresh caused by showing the panel would not be counted
        // as the notification's.
        tool->refreshes = 0;
        EXPECT_EQ(notify(c.notifier ? plugin->*c.notifier : g->selectionNotifier, c.data), 0);
        EXPECT_EQ(tool->refreshes, c.refreshes);
    }
    // Set to a value other than the document's, so that kMillimetres can only come from handling
    // the notification.
    g->rulerUnits = 0;
    EXPECT_EQ(notify(plugin->rulerUnitsNotifier), 0);
    EXPECT_EQ(g->rulerUnits, kMillimetres) << "the document's ruler units are kept";
}

TEST_F(NotifyTest, ASelectionChangeEndsAMultiToolsDeselectedPath)
{
    // Tools 18, 19 and 20 lose a deselected path while the panel is shown. The last three rows
    // each change one condition, and each alone keeps the path: a path still selected, a hidden
    // panel, or tool 16.
    const struct {
        const char* name;
        ai::int16 tool;
        bool shown;
        bool pathSelected;
        bool ended;
    } cases[] = {
        {"Multi-Line, path deselected", 18, true, false, true},
        {"Multi-Arc, path deselected", 19, true, false, true},
        {"Multi-Curve, path deselected", 20, true, false, true},
        {"Multi-Line, path still selected", 18, true, true, false},
        {"Multi-Curve, panel hidden", 20, false, false, false},
        {"another tool's panel", 16, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIArtHandle path = khost::testdoc::addPath({{0, 0}, {50, 0}, {50, 50}});
        // The first number picks the attribute bit and the second gives its value, so 0 deselects
        // the path.
        ASSERT_EQ(khost::testdoc::setAttr(path, 1, c.pathSelected ? 1 : 0), 0);
        g->currentTool = c.tool;
        g->pathInProgress = path;
        // Any state but 0 would do: ending the path must bring it to 0 along with the null handle,
        // and otherwise both must stay set.
        g->pathInProgressState = 2;
        ASSERT_EQ(tool->showPanel(c.shown), 0);
        EXPECT_EQ(notify(g->selectionNotifier), 0);
        EXPECT_EQ(g->pathInProgress == nullptr, c.ended);
        EXPECT_EQ(g->pathInProgressState == 0, c.ended);
    }
}

TEST_F(NotifyTest, AFailingShownTestIsAnswered)
{
    g->currentTool = 18;
    ASSERT_EQ(tool->showPanel(true), 0);
    // Injected after showPanel, so the failure is met inside Notify. Tool 18 is chosen because the
    // shown test matters for a Multi tool, and the code must come back unchanged.
    host.failCall("AIPanel.IsShown", kInjected);
    EXPECT_EQ(notify(g->selectionNotifier), kInjected);
}

TEST_F(NotifyTest, DeletingTheToolControllerClearsEveryPointerToIt)
{
    // SetUp assigns only plugin->toolCtrlr, so this global was set by constructing the controller.
    EXPECT_EQ(gToolCtrlr, tool) << "the controller made last";
    // TearDown calls this again for the same plug-in object, so a second call with no controller
    // left must also work.
    plugin->DeleteToolCtrlr();
    EXPECT_EQ(plugin->toolCtrlr, nullptr);
    EXPECT_EQ(gToolCtrlr, nullptr);
    // The flyout handler then reaches no controller, and no dialog opens.
    const std::size_t history = t::windowHistory().size();
    ToolCtrlr::_panelFlyoutMenuProc(plugin->toolPanel, kAboutItemID);
    EXPECT_EQ(t::windowHistory().size(), history);
}

} // namespace
} // namespace kvtest::panels
