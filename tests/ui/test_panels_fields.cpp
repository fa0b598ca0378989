// Numeric fields as a panel's setters use them, in-process on a small test nib: typed lengths
// (below, at and above the limits, in other units, as expressions, unreadable) come back clamped
// and formatted in the ruler units; the arrow keys step a field paired with a stepper; Return
// ends editing.
#include "ui/test_panels_inprocess.h"

#include "appkit/appkit_fixture.h"
#include "core/KelvaraSuites.h"
#include "ui/KelvaraViewController.h"
#include "ui/ZLKUIUtils.h"
#include "ui/ZelkKV2TextField.h"
#include "ui/cZLKUIUtils.h"

#include "IAIUnicodeString.h"

#include <cmath>

namespace kvtest::panels {

// The limits of the test panel's length field, in points, and its decimals.
constexpr double kMinLength = 1 * kPointsPerMillimetre;
constexpr double kMaxLength = 100 * kPointsPerMillimetre;
constexpr ai::uint32 kDecimals = 2;
constexpr double kStartLength = 10 * kPointsPerMillimetre;

// A panel with the setter pattern of the tool and live-object panels: the action ends editing,
// evaluates the text within the limits, stores the value when it was read and shows the text
// that comes back. Only lengthField is paired with its stepper.
class KVTNumericPanel : public Kelvara2_KelvaraViewController {
    NS_CLASS(KVTNumericPanel, Kelvara2_KelvaraViewController)

    void awakeFromNib() override
    {
        super::awakeFromNib();
        lengthField->setDelegate(this);
        plainField->setDelegate(this);
        lengthField->setStepper(lengthStepper);
    }
    void lengthAction(ZelkKV2TextField* sender)
    {
        seen.push_back(sender->stringValue()->str());
        killFocus();
        ai::UnicodeString shown;
        AIReal value = static_cast<AIReal>(length);
        answer = cZLKUIUtils::evaluateExpression(ai::UnicodeString(sender->stringValue()->str()),
                                                 static_cast<AIReal>(kMinLength), static_cast<AIReal>(kMaxLength),
                                                 kDecimals, shown, value);
        if (answer == 0)
            length = value;
        sender->setStringValue(NSString::fromStd(shown.as_UTF8()));
    }

    ZelkKV2TextField* lengthField = nullptr;
    ZelkKV2TextField* plainField = nullptr;
    NSStepper* lengthStepper = nullptr;
    double length = kStartLength;
    AIErr answer = 0;
    std::vector<std::string> seen; // the field's text at each action
};

NS_IMPLEMENT_CLASS(KVTNumericPanel)
    .outlet("lengthField", &Self::lengthField)
    .outlet("plainField", &Self::plainField)
    .outlet("lengthStepper", &Self::lengthStepper)
    .action("lengthAction:", &Self::lengthAction);

namespace {

constexpr char kPanelID[] = "__kvt_numeric__";
constexpr char kNib[] = R"({"nib": 1, "owner": "KVTNumericPanel", "objects": [
  {"class": "NSView", "outlet": "view", "frame": [0, 0, 220, 90], "views": [
    {"class": "ZelkKV2TextField", "outlet": "lengthField", "frame": [10, 50, 100, 22], "action": "lengthAction:"},
    {"class": "NSStepper", "outlet": "lengthStepper", "frame": [112, 50, 15, 22], "min": 0, "max": 20,
     "increment": 1, "valueWraps": false},
    {"class": "ZelkKV2TextField", "outlet": "plainField", "frame": [10, 20, 100, 22], "action": "lengthAction:"},
    {"class": "NSButton", "outlet": "helpBtn", "frame": [180, 10, 30, 30], "action": "helpBtnAction:"} ] } ] })";

std::string target(const char* outlet)
{
    return std::string(kPanelID) + ":" + outlet;
}

class NumericFieldTest : public InProcessPanelTest {
protected:
    void SetUp() override
    {
        InProcessPanelTest::SetUp();
        bundle_ = std::make_unique<akt::TempBundle>("kvt.panels.numeric");
        bundle_->addNib("NumericPanel_US", kNib);
        controller = appkit::adopt(static_cast<KVTNumericPanel*>(
            KVTNumericPanel::alloc()->initWithNibName(NSString::fromStd("NumericPanel_US"), bundle_->open())));
        ASSERT_NE(controller->view(), nullptr);
        panel = makePanel(kPanelID);
        controller->setThePanel(panel);
        cZLKUIUtils::attachTheView(controller->view(), panel);
        ASSERT_EQ(sAIPanel->Show(panel, true), 0);
    }
    void TearDown() override
    {
        controller->view()->removeFromSuperview();
        controller = nullptr;
        bundle_.reset();
        InProcessPanelTest::TearDown();
    }
    // Text typed and committed with Return (the field shows the text that came back).
    void type(const char* outlet, const std::string& text, const char* then = "return")
    {
        EXPECT_TRUE(t::perform(t::type(target(outlet), text, then))) << text;
    }
    std::string shown(ZelkKV2TextField* f) { return f->stringValue()->str(); }
    NSWindow* window() { return controller->view()->window(); }

    appkit::Ref<KVTNumericPanel> controller;
    AIPanelRef panel = nullptr;

private:
    std::unique_ptr<akt::TempBundle> bundle_;
};

TEST_F(NumericFieldTest, TypedLengthsComeBackClampedAndFormatted)
{
    const struct {
        const char* name;
        const char* typed;
        const char* shown;
        double millimetres; // the value kept afterwards
        AIErr answer;
    } cases[] = {
        {"below the minimum", "0.5", "1 mm", 1, 0},
        {"at the minimum", "1 mm", "1 mm", 1, 0},
        {"inside, rounded to two decimals", "12.3456", "12.35 mm", 12.3456, 0},
        {"at the maximum", "100", "100 mm", 100, 0},
        {"above the maximum", "250 mm", "100 mm", 100, 0},
        {"in other units", "1 in", "25.4 mm", 25.4, 0},
        {"an expression", "2 cm + 5 mm", "25 mm", 25, 0},
        {"an expression of bare numbers", "(10 + 2) * 2", "24 mm", 24, 0},
        {"a negative expression below the minimum", "5 - 10", "1 mm", 1, 0},
        // The host cannot read it: nothing is stored and the field shows the value it had.
        {"text the host cannot read", "abc", "1 mm", 1, 'NUM?'},
        {"an empty field", "", "1 mm", 1, 'NUM?'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller->seen.clear();
        type("lengthField", c.typed);
        ASSERT_EQ(controller->seen.size(), 1u) << "Return sends the action once";
        EXPECT_EQ(controller->seen[0], c.typed);
        EXPECT_EQ(controller->answer, c.answer);
        EXPECT_EQ(shown(controller->lengthField), c.shown);
        EXPECT_NEAR(controller->length, c.millimetres * kPointsPerMillimetre, kValueTolerance * 100);
        EXPECT_EQ(window()->firstResponder(), window()) << "Return ends editing: no field keeps the focus";
    }
}

TEST_F(NumericFieldTest, ArrowKeysStepAFieldPairedWithAStepper)
{
    const struct {
        const char* name;
        const char* outlet;
        const char* start;
        const char* key;
        NSEventModifierFlags mods;
        const char* stepped; // the plain number the action sees first; null: no action
        const char* shown;
    } cases[] = {
        {"up by the increment, units dropped", "lengthField", "12.5 mm", "up", 0, "13.5", "13.5 mm"},
        {"down by the increment", "lengthField", "12.5", "down", 0, "11.5", "11.5 mm"},
        {"Shift does not stop the step", "lengthField", "12.5 mm", "up", NSShiftKeyMask, "13.5", "13.5 mm"},
        {"up stops at the stepper's maximum", "lengthField", "19.5", "up", 0, "20", "20 mm"},
        {"down stops at the stepper's minimum", "lengthField", "0.5", "down", 0, "0", "1 mm"},
        {"not an arrow key", "lengthField", "12.5", "x", 0, nullptr, "12.5x"},
        {"a field without a stepper ignores the arrows", "plainField", "12.5 mm", "up", 0, nullptr, "12.5 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZelkKV2TextField* field = std::string(c.outlet) == "lengthField" ? controller->lengthField : controller->plainField;
        type(c.outlet, c.start, "none");
        controller->seen.clear();
        t::Step key = t::key(c.key);
        key.mods(c.mods);
        EXPECT_TRUE(t::perform(key));
        if (c.stepped) {
            ASSERT_FALSE(controller->seen.empty()) << "the step sends the field's action";
            EXPECT_EQ(controller->seen.front(), c.stepped);
        } else {
            EXPECT_TRUE(controller->seen.empty());
        }
        EXPECT_EQ(shown(field), c.shown);
        window()->makeFirstResponder(nullptr);
    }
}

TEST_F(NumericFieldTest, KillFocusEndsEditingOnlyWithAPanel)
{
    type("lengthField", "3", "none");
    ASSERT_NE(controller->lengthField->currentEditor(), nullptr);
    controller->setThePanel(nullptr);
    controller->killFocus();
    EXPECT_NE(controller->lengthField->currentEditor(), nullptr) << "without a panel nothing happens";
    controller->setThePanel(panel);
    controller->seen.clear();
    controller->killFocus();
    EXPECT_EQ(controller->lengthField->currentEditor(), nullptr);
    EXPECT_EQ(controller->seen.size(), 1u) << "ending the edit sends the action";
}

} // namespace
} // namespace kvtest::panels
