// The Cocoa UI helpers and the panel controller base, in-process: default positions and saved
// locations, text written into fields and steppers, views put into panels at the display
// factor, and the flyout's preset items.
#include "ui/test_panels_inprocess.h"

#include "core/KelvaraSuites.h"
#include "presets/PresetName.h"
#include "ui/KelvaraCtrlr.h"
#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIUnicodeString.h"

#include <cstring>
#include <functional>

namespace kvtest::panels {
namespace {

using appkit::adopt;
using appkit::Ref;

// The panel's location by the saved-location rule, through the plug-in's own helper.
AIPoint locate(AIPanelRef panel, AIPanelRef side = nullptr)
{
    // With a null side this is more than a read: a panel too far off the screen gets a default
    // position, and handing one out moves gPanelPosOffset on. Call it once per check and keep the
    // result.
    return cZLKUIUtils::getLocationOfPanel(panel, side);
}

using PanelUtilsTest = InProcessPanelTest;

TEST_F(PanelUtilsTest, DefaultPositionsStepDownSixTimesThenStartAgain)
{
    // The step is 64 and the largest offset 320, so the sixth call uses 320 and the seventh, which
    // would need 384, starts again at 0. The first expected offset is 0, so the fixture has to
    // hand the test a gPanelPosOffset of 0.
    const int offsets[] = {0, 64, 128, 192, 256, 320, 0, 64};
    for (int offset : offsets) {
        // Each call both answers and advances the cascade, so h and v must be checked on one
        // stored point; a second call would already be 64 further.
        const AIPoint p = cZLKUIUtils::getScreenCenterOfPanel(nullptr);
        EXPECT_EQ(p.h, kScreenNinth + offset);
        EXPECT_EQ(p.v, kScreenNinth + offset);
    }
    t::removeMainScreen();
    // The eight calls above leave the next offset at 128. Without this reset the answer would be 0
    // + 128, not the plain ninth of an empty rectangle.
    gPanelPosOffset = 0;
    const AIPoint none = cZLKUIUtils::getScreenCenterOfPanel(nullptr);
    EXPECT_EQ(none.h, 0) << "no main screen counts as a zero rectangle";
    EXPECT_EQ(none.v, 0);
}

TEST_F(PanelUtilsTest, APanelTooFarOffTheScreenIsSavedAtTheNextDefaultPosition)
{
    // The panel's view is 200 x 100 points: half of it may hang off the right and bottom edges.
    constexpr AISize kView{200, 100};
    // Worked for the 1000-point screen: 880 + 200 reaches 1080, which is 80 over and within half
    // the width (100), so it is kept; 920 + 200 is 120 over and refused. At the bottom 960 + 100
    // is 60 over, more than half the height (50). The left and top edges give no such allowance: 0
    // is kept, -1 is not.
    const struct {
        const char* name;
        AIPoint movedTo;
        bool kept;
    } cases[] = {
        {"on the screen", {300, 200}, true},
        {"at the top-left corner", {0, 0}, true},
        {"less than half beyond the right edge", {880, 200}, true},
        {"more than half beyond the right edge", {920, 200}, false},
        {"more than half beyond the bottom edge", {300, 960}, false},
        {"left of the screen", {-1, 200}, false},
        {"above the screen", {300, -1}, false},
    };
    AIPanelRef panel = makePanel("__kvt_location__");
    // The size has to be set before any location is asked for, since the allowance is half of the
    // view's width and height.
    ASSERT_EQ(sAIPanel->SetSize(panel, kView), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(cZLKUIUtils::Move(panel, c.movedTo), 0);
        // Set again on each pass, because a refused location advances it. A start other than 0
        // also shows that the fallback uses the current offset: it must answer the ninth + 128 and
        // leave 192 behind.
        gPanelPosOffset = 128;
        const AIPoint p = locate(panel);
        const AIPoint expected = c.kept ? c.movedTo : AIPoint{kScreenNinth + 128, kScreenNinth + 128};
        EXPECT_EQ(p.h, expected.h);
        EXPECT_EQ(p.v, expected.v);
        EXPECT_EQ(gPanelPosOffset, c.kept ? 128 : 192) << "only a default position advances the cascade";
    }
}

TEST_F(PanelUtilsTest, WithASidePanelTheLocationIsBesideIt)
{
    AIPanelRef panel = makePanel("__kvt_main__");
    // The side panel is sized but never moved: the expected x follows from the place of the main
    // panel and the two widths alone.
    AIPanelRef side = makePanel("__kvt_side__");
    ASSERT_EQ(sAIPanel->SetSize(panel, {200, 100}), 0);
    ASSERT_EQ(sAIPanel->SetSize(side, {300, 100}), 0);
    // On the right, x is the main panel's left plus its own width: 100 + 200 = 300. On the left,
    // it is the main panel's left less the side panel's width: 700 - 300 = 400. The vertical
    // coordinate is passed through unchanged in both cases.
    const struct {
        const char* name;
        AIPoint at;
        int expectedX;
    } cases[] = {
        {"room on the right", {100, 50}, 100 + 200},
        // 700 + 200 + 300 - 2 exceeds the 1000-point screen: the panel goes left of the side one.
        {"no room on the right", {700, 50}, 700 - 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(cZLKUIUtils::Move(panel, c.at), 0);
        const AIPoint p = locate(panel, side);
        EXPECT_EQ(p.h, c.expectedX);
        EXPECT_EQ(p.v, c.at.v);
    }
}

TEST_F(PanelUtilsTest, StoreMethodsWriteOneTextIntoTheFieldAndTheStepper)
{
    // 126 ASCII bytes and a two-byte character: a cut at 127 bytes would split it.
    const std::string longText = std::string(126, 'a') + "\xC3\xA9" + "tail";
    // The stepper is expected to hold the number as written, after rounding and conversion:
    // 12.3456 with two decimals gives 12.35 in both controls, and 72 points are one inch, so 25.4
    // with millimetre rulers. A text that is no number leaves the stepper at 0.
    const struct {
        const char* name;
        std::function<void(NSTextField*, NSStepper*)> store;
        std::string text;
        double stepperValue;
    } cases[] = {
        {"a whole number", [](NSTextField* f, NSStepper* s) { Kelvara2_ZLKUIUtils::storeLongValue(-42, f, s); }, "-42",
         -42},
        {"a plain number, two decimals",
         [](NSTextField* f, NSStepper* s) { Kelvara2_ZLKUIUtils::storeNoUintsValue(12.3456, 2, f, s); }, "12.35",
         12.35},
        {"a length in the ruler units",
         [](NSTextField* f, NSStepper* s) { Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(72, 2, f, s); },
         "25.4 mm", 25.4},
        {"a long text is cut before the character that does not fit",
         [&](NSTextField* f, NSStepper* s) {
             Kelvara2_ZLKUIUtils::storeAIUnicodeString(ai::UnicodeString(longText), f, s);
         },
         std::string(126, 'a'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // alloc/init returns an object the caller owns, so the Ref adopts it and frees it at the
        // end of the pass; each case starts with fresh controls.
        Ref<NSTextField> field = adopt(static_cast<NSTextField*>(NSTextField::alloc()->initWithFrame(NSZeroRect)));
        Ref<NSStepper> stepper = adopt(static_cast<NSStepper*>(NSStepper::alloc()->initWithFrame(NSZeroRect)));
        // A stepper keeps its value inside its range, so the range is widened before the store:
        // with a minimum of 0, the -42 of the first case would be lost.
        stepper->setMinValue(-1000);
        stepper->setMaxValue(1000);
        c.store(field, stepper);
        EXPECT_EQ(field->stringValue()->str(), c.text);
        EXPECT_NEAR(stepper->doubleValue(), c.stepperValue, kValueTolerance) << "the stepper follows the text";
        // Without a field or a stepper the other one is still written, and nothing breaks.
        Ref<NSTextField> alone = adopt(static_cast<NSTextField*>(NSTextField::alloc()->initWithFrame(NSZeroRect)));
        c.store(alone, nullptr);
        EXPECT_EQ(alone->stringValue()->str(), c.text);
        // Nothing can be read back here; the check is that the call returns.
        c.store(nullptr, nullptr);
    }
}

TEST_F(PanelUtilsTest, ValidateStepperSetsTheRangeAndSkipsANilStepper)
{
    Kelvara2_ZLKUIUtils::validateStepper(nullptr, -1, 1, 0.5);
    Ref<NSStepper> stepper = adopt(static_cast<NSStepper*>(NSStepper::alloc()->initWithFrame(NSZeroRect)));
    // Autorepeat is on by default in a new NSStepper. Turned off first, the last check can pass
    // only if validateStepper switches it on.
    stepper->setAutorepeat(NO);
    Kelvara2_ZLKUIUtils::validateStepper(stepper, -kStepperLimit, kStepperLimit, 0.5);
    EXPECT_EQ(stepper->minValue(), -kStepperLimit);
    EXPECT_EQ(stepper->maxValue(), kStepperLimit);
    EXPECT_EQ(stepper->increment(), 0.5);
    EXPECT_TRUE(stepper->autorepeat());
}

TEST_F(PanelUtilsTest, AttachedViewsAreMeasuredInPanelUnitsOfTheDisplayFactor)
{
#if KV_HOST_GEN == KV_GEN_CC2019 || KV_HOST_GEN == KV_GEN_CC2020
    constexpr bool kScaled = true;
#else
    constexpr bool kScaled = false; // these builds take no factor from the host
#endif
    // The divisor is the host's factor but at least 1, so where scaling applies a 200 x 100 view
    // measures 100 x 50 panel units at factor 2, and still 200 x 100 at factor 0.5.
    const struct {
        const char* name;
        double hostFactor;
        double divisor;
    } cases[] = {
        {"factor 2", 2, kScaled ? 2 : 1},
        {"a factor below 1 counts as 1", 0.5, 1},
        {"factor 1", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        khost::PrefValue scale;
        scale.type = khost::PrefValue::Type::Real;
        scale.real = c.hostFactor;
        // The preference and the host's factor must both be in place before makePanel, because
        // gDisplayScaling is taken when the panel is made and attachTheView divides by it later.
        host.setPref("UIPreferences/appScaleFactor", scale);
        khost::setDisplayScaleFactor(static_cast<AIReal>(c.hostFactor));
        // The case name is part of the panel name, so each pass makes a panel of its own under its
        // own factor.
        AIPanelRef panel = makePanel(("__kvt_scale_" + std::string(c.name) + "__").c_str());
        EXPECT_EQ(gDisplayScaling, c.divisor) << "set when the panel was made";

        Ref<NSView> view = adopt(NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 200, 100)));
        // Counted after the view exists and before it is attached, so the difference below is what
        // attachTheView alone leaves alive.
        const auto colours = t::liveColors();
        const AISize size = cZLKUIUtils::attachTheView(view, panel);
        EXPECT_DOUBLE_EQ(size.width, 200 / c.divisor);
        EXPECT_DOUBLE_EQ(size.height, 100 / c.divisor);

        AIPanelPlatformWindow platform = nullptr;
        ASSERT_EQ(sAIPanel->GetPlatformWindow(panel, &platform), 0);
        EXPECT_EQ(view->superview(), static_cast<NSView*>(platform));
        EXPECT_TRUE(view->wantsLayer());
        ASSERT_NE(view->layer(), nullptr);
        // A grey colour has two components, the grey level and then alpha: 0.9 and fully opaque.
        const CGFloat* grey = CGColorGetComponents(view->layer()->backgroundColor());
        ASSERT_NE(grey, nullptr);
        EXPECT_DOUBLE_EQ(grey[0], 0.9);
        EXPECT_DOUBLE_EQ(grey[1], 1.0);
        EXPECT_EQ(t::liveColors(), colours + 1) << "only the layer keeps the colour";
        // A superview retains its subviews; taken out here, the view and its layer's colour go
        // with the Ref at the end of the pass.
        view->removeFromSuperview();
    }
    // The factor is set through a free function and not on this test's host, so it is put back for
    // whatever runs next.
    khost::setDisplayScaleFactor(1);
}

// ---- The panel controller base ---------------------------------------------------------------

struct FlyoutState {
    // The three lists run in parallel: index i in each describes the same item, in menu order.
    std::vector<ai::uint32> ids;
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    bool minimized = false;
};

// A panel the host does not list gives empty lists and minimized false, so a test should compare
// the ids before it relies on the rest.
FlyoutState flyoutOf(AIPanelRef panel)
{
    FlyoutState s;
    for (const khost::PanelInfo& p : khost::panels()) {
        if (p.ref != panel)
            continue;
        s.minimized = p.minimized;
        for (const khost::FlyoutItemInfo& item : p.flyout) {
            s.ids.push_back(item.id);
            s.texts.push_back(item.text);
            s.enabled.push_back(item.enabled);
        }
    }
    return s;
}

std::vector<_PresetName_> presetNames(std::initializer_list<const char*> names)
{
    // The copy below stops one byte short of the name's size, so the last byte stays as the vector
    // initialised it and ends a name that is too long.
    std::vector<_PresetName_> slots(names.size());
    std::size_t i = 0;
    for (const char* n : names)
        std::strncpy(slots[i++].name, n, kPresetNameBytes - 1);
    return slots;
}

using PanelCtrlrTest = InProcessPanelTest;

TEST_F(PanelCtrlrTest, UserPresetsGoBetweenTheSeparatorsAndReplaceTheOldOnes)
{
    KelvaraPanelCtrlr ctrlr;
    ctrlr.panel = makePanel("__kvt_presets__", true, &ctrlr.flyout);
    using Ids = std::vector<ai::uint32>;
    EXPECT_EQ(flyoutOf(ctrlr.panel).ids, (Ids{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(flyoutOf(ctrlr.panel).texts[0], "Default Settings");
    EXPECT_EQ(flyoutOf(ctrlr.panel).texts[2], "Edit...");

    // User presets are numbered from 7 and go in after item 4, which leaves 5 and 6 at the end.
    // The cases share one controller and their order matters: one preset after two shows that the
    // old items are removed, and none after one that the menu returns to its fixed six.
    const struct {
        const char* name;
        std::vector<_PresetName_> presets;
        Ids ids;
        std::vector<std::string> texts; // of the user presets, in order
    } cases[] = {
        {"two presets", presetNames({"Wide", "Narrow"}), {1, 2, 3, 4, 7, 8, 5, 6}, {"Wide", "Narrow"}},
        {"one replaces them", presetNames({"Only"}), {1, 2, 3, 4, 7, 5, 6}, {"Only"}},
        {"none leaves the fixed items", {}, {1, 2, 3, 4, 5, 6}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Disabled first on purpose: otherwise the items would be enabled anyway, and the checks
        // below could not show that inserting presets enables them and restores the minimised
        // panel.
        ctrlr.enablePresetMenuItems_and_changeMinimaize(false);
        ctrlr.insertUserPresetMenuItems(c.presets.data(), static_cast<ai::int32>(c.presets.size()));
        const FlyoutState s = flyoutOf(ctrlr.panel);
        EXPECT_EQ(s.ids, c.ids);
        // Four fixed items come before the presets, so preset i is found at index 4 + i.
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(s.texts[4 + i], c.texts[i]);
        }
        for (bool on : s.enabled) {
            EXPECT_TRUE(on) << "every item is enabled again";
        }
        EXPECT_FALSE(s.minimized);
    }
}

TEST_F(PanelCtrlrTest, DisablingTheFlyoutKeepsAboutAndMinimisesThePanel)
{
    KelvaraPanelCtrlr ctrlr;
    ctrlr.panel = makePanel("__kvt_disable__", true, &ctrlr.flyout);
    const std::vector<_PresetName_> presets = presetNames({"A"});
    // One user preset is added so that the loop covers an inserted item as well as the fixed ones.
    ctrlr.insertUserPresetMenuItems(presets.data(), 1);
    // Disabling comes first, so the second pass has to bring back items that really are off.
    for (bool enable : {false, true}) {
        SCOPED_TRACE(enable ? "enable" : "disable");
        ctrlr.enablePresetMenuItems_and_changeMinimaize(enable);
        const FlyoutState s = flyoutOf(ctrlr.panel);
        for (std::size_t i = 0; i < s.ids.size(); ++i) {
            // Read as (id is About) or enable: About is expected on in both passes, the others
            // follow the flag.
            EXPECT_EQ(s.enabled[i], s.ids[i] == kAboutItemID || enable) << "item " << s.ids[i];
        }
        EXPECT_EQ(s.minimized, !enable);
    }
}

TEST_F(PanelCtrlrTest, ShowingAndHidingThePanel)
{
    KelvaraPanelCtrlr none;
    // 7 is neither true nor false as the host would write it, so finding it again proves the flag
    // was not touched.
    AIBoolean shown = 7;
    EXPECT_EQ(none.IsShownPanel(&shown), 0) << "no panel: 0";
    EXPECT_EQ(shown, 7) << "and the flag is left";
    EXPECT_EQ(none.showPanel(true), 0);
    EXPECT_EQ(none.showPanelHelp(1), 0);
    EXPECT_EQ(none.widened, 0) << "nothing changes without a panel";

    KelvaraPanelCtrlr ctrlr;
    ctrlr.panel = makePanel("__kvt_show__", false, &ctrlr.flyout);
    // Hiding a hidden panel makes no host call: a failing one would show.
    host.failCall("AIPanel.Show", kInjected);
    EXPECT_EQ(ctrlr.showPanel(false), 0);
    EXPECT_EQ(ctrlr.showPanel(true), kInjected) << "the fault still waited: hiding made no call";
    // The injected fault is used up by the call before, so the same request now succeeds.
    EXPECT_EQ(ctrlr.showPanel(true), 0);
    ASSERT_EQ(ctrlr.IsShownPanel(&shown), 0);
    EXPECT_TRUE(shown);
    host.failCall("AIPanel.IsShown", kInjected);
    EXPECT_EQ(ctrlr.IsShownPanel(&shown), kInjected) << "the host's answer is passed up";
    EXPECT_EQ(ctrlr.showPanel(false), 0);
    ASSERT_EQ(ctrlr.IsShownPanel(&shown), 0);
    EXPECT_FALSE(shown);

    // Only the heights differ, 60 and 260, so the last height sent to the host tells which of the
    // two sizes was applied.
    ctrlr.normalSize = {150, 60};
    ctrlr.widenedSize = {150, 260};
    EXPECT_EQ(ctrlr.showPanelHelp(1), 0) << "answers the previous state";
    EXPECT_EQ(ctrlr.showPanelHelp(1), 1) << "also when nothing changed";
    khost::PanelInfo info;
    for (const khost::PanelInfo& p : khost::panels())
        if (p.ref == ctrlr.panel)
            info = p;
    EXPECT_EQ(info.lastSize.height, 260);
    EXPECT_EQ(ctrlr.showPanelHelp(0), 1);
    // info is a copy taken before the panel shrank, so the panel is looked up again.
    for (const khost::PanelInfo& p : khost::panels())
        if (p.ref == ctrlr.panel) {
            EXPECT_EQ(p.lastSize.height, 60);
        }
}

} // namespace
} // namespace kvtest::panels
