// Controls: stepper and slider limits, button clicks, matrix cells and pop-up menus.
#include "appkit_fixture.h"

// Records what controls and menu items send, so that a test can compare the exact sequence of
// actions with the one it expects. The fixture below makes one target per test, and its control()
// helper points each new control at changed:, which stores the sender's value as it stands while
// the action runs. The tests drive the controls by name through t::perform, then read the two
// lists. The lists only grow, so a test clears them wherever it starts counting afresh.
class AKTControlTarget : public NSObject {
    NS_CLASS(AKTControlTarget, NSObject)
    void changed(NSControl* sender) { values.push_back(sender->doubleValue()); }
    void itemChosen(NSMenuItem* item) { items.push_back(item->title()->str()); }
    std::vector<double> values;
    std::vector<std::string> items;
};
// The selector strings here must match the SEL(...) strings used by the fixture and the pop-up
// test, since actions are looked up by name.
NS_IMPLEMENT_CLASS(AKTControlTarget).action("changed:", &AKTControlTarget::changed).action("itemChosen:", &AKTControlTarget::itemChosen);

namespace akt {
namespace {

class AppKitControls : public AppKitTest {
protected:
    void SetUp() override
    {
        // The base set-up calls t::reset(), so the window and target are made after it.
        AppKitTest::SetUp();
        window = makeWindow("controls", NSMakeRect(0, 0, 400, 300));
        target = adopt(AKTControlTarget::alloc());
        window->makeKeyAndOrderFront(nullptr);
    }
    void TearDown() override
    {
        // Closing comes before the base TearDown, which checks for stray errors, failures and
        // steps, so an error raised by closing still fails the test.
        window->close();
        AppKitTest::TearDown();
    }
    // The returned pointer does not own the control: the content view keeps it. The id is also the
    // name by which t::step, t::click and the other steps find it.
    template <class T>
    T* control(const char* id, NSRect frame = NSMakeRect(10, 10, 100, 40))
    {
        T* c = addView<T>(window->contentView(), id, frame);
        c->setTarget(target);
        c->setAction(SEL("changed:"));
        return c;
    }
    Ref<NSWindow> window;
    // Held for the whole test because Cocoa controls do not retain their target.
    Ref<AKTControlTarget> target;
};

TEST_F(AppKitControls, StepperClampsSetValuesAndWrapsOrStopsAtItsLimits)
{
    struct Case {
        const char* name;
        double min, max, increment;
        bool wraps;
        double start;
        // The sign gives the direction: -1 is one click down. The number of actions expected is
        // the absolute value.
        NSInteger clicks;
        double expected;
    };
    // Without wrapping, a step beyond a limit lands on the limit: 9 + 3 = 12 gives 10, and 1 - 3 =
    // -2 gives 0. With wrapping it lands on the opposite limit, so 10 + 1 gives 0.
    const Case cases[] = {
        {"up within", 0, 10, 1, true, 4, 2, 6},
        {"down within", 0, 10, 2.5, true, 5, -1, 2.5},
        {"up past the top wraps", 0, 10, 1, true, 10, 1, 0},
        {"down past the bottom wraps", 0, 10, 1, true, 0, -1, 10},
        {"up past the top stays", 0, 10, 3, false, 9, 1, 10},
        {"down past the bottom stays", 0, 10, 3, false, 1, -1, 0},
        {"practically unbounded", -1.7976931348623158e307, 1.7976931348623158e307, 1, true, 12.5, 1, 13.5},
    };
    NSStepper* s = control<NSStepper>("stepper");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One stepper serves all rows, so each row sets every property. The limits go in before
        // the start value because setDoubleValue clamps to the limits in force.
        s->setMinValue(c.min);
        s->setMaxValue(c.max);
        s->setIncrement(c.increment);
        s->setValueWraps(c.wraps);
        s->setDoubleValue(c.start);
        target->values.clear();
        ASSERT_TRUE(t::perform(t::step("stepper", c.clicks)));
        EXPECT_EQ(s->doubleValue(), c.expected);
        EXPECT_EQ(target->values.size(), static_cast<std::size_t>(std::abs(c.clicks))) << "one action per click";
    }
    // A new stepper is needed to see the defaults, as the loop has changed those of the first.
    Ref<NSStepper> fresh = adopt(NSStepper::alloc());
    EXPECT_TRUE(fresh->valueWraps() && fresh->autorepeat()) << "Cocoa's defaults";
    EXPECT_EQ(fresh->maxValue(), 59);

    s->setMinValue(0);
    s->setMaxValue(100);
    s->setStringValue("12.50 mm"_ns);
    EXPECT_EQ(s->doubleValue(), 12.5) << "a number control takes the leading number";
    // The text is rebuilt from the number, so the unit and the trailing zero of "12.50 mm" are
    // gone.
    EXPECT_EQ(s->stringValue()->str(), "12.5");
    s->setDoubleValue(1000);
    EXPECT_EQ(s->doubleValue(), 100);
    s->setDoubleValue(-5);
    EXPECT_EQ(s->doubleValue(), 0);
}

TEST_F(AppKitControls, SliderStaysClampedAndActsPerValueOnlyWhenContinuous)
{
    NSSlider* s = control<NSSlider>("slider");
    s->setMinValue(0);
    s->setMaxValue(100);
    s->setDoubleValue(1000);
    EXPECT_EQ(s->doubleValue(), 100);
    // The value is 100 here, so lowering the maximum to 50 must pull it down without a new
    // setDoubleValue.
    s->setMaxValue(50);
    EXPECT_EQ(s->doubleValue(), 50) << "clamped also when the limits change";

    // The limits are now 0 to 50, so 70 is recorded as 50.
    ASSERT_TRUE(t::perform(t::slide("slider", {10, 70, 20})));
    EXPECT_EQ(target->values, (std::vector<double>{10, 50, 20})) << "continuous: each clamped value acts";
    target->values.clear();
    s->setContinuous(NO);
    ASSERT_TRUE(t::perform(t::slide("slider", {10, 30})));
    EXPECT_EQ(target->values, (std::vector<double>{30})) << "not continuous: once at the end";
    target->values.clear();
    // Six marks over 0 to 50 leave five gaps of 10, so 23 snaps to the mark at 20.
    s->setNumberOfTickMarks(6);
    s->setAllowsTickMarkValuesOnly(YES);
    ASSERT_TRUE(t::perform(t::slide("slider", {23})));
    EXPECT_EQ(target->values, (std::vector<double>{20}));
}

TEST_F(AppKitControls, ButtonClicksSetStatesByTypeThenAct)
{
    struct Case {
        NSButtonType type;
        NSInteger start;
        NSInteger after;
    };
    // A momentary button ends off again, a mixed switch goes on, and a radio button that is on
    // stays on when clicked.
    const Case cases[] = {
        {NSButtonTypeMomentaryPushIn, NSOffState, NSOffState}, {NSButtonTypeSwitch, NSOffState, NSOnState},
        {NSButtonTypeSwitch, NSOnState, NSOffState},           {NSButtonTypeSwitch, NSMixedState, NSOnState},
        {NSButtonTypeToggle, NSOnState, NSOffState},           {NSButtonTypePushOnPushOff, NSOffState, NSOnState},
        {NSButtonTypeRadio, NSOnState, NSOnState},             {NSButtonTypeRadio, NSOffState, NSOnState},
    };
    NSButton* b = control<NSButton>("button");
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " from " + std::to_string(c.start));
        b->setButtonType(c.type);
        b->setState(c.start);
        target->values.clear();
        ASSERT_TRUE(t::perform(t::click("button")));
        EXPECT_EQ(b->state(), c.after);
        EXPECT_EQ(target->values, (std::vector<double>{static_cast<double>(c.after)})) << "the action sees the new state";
    }
    b->setEnabled(NO);
    EXPECT_FALSE(t::perform(t::click("button")));
    expectOneFailure("is disabled");
    b->performClick(nullptr);
    // The one value left is from the last row of the loop, so a count of 1 means neither attempt
    // added an action.
    EXPECT_EQ(target->values.size(), 1u) << "a disabled button does nothing";
}

TEST_F(AppKitControls, MatrixSelectsOneRadioCell)
{
    NSMatrix* m = control<NSMatrix>("matrix", NSMakeRect(10, 10, 200, 60));
    m->renewRows(2, 2);
    // Cells are listed row by row, so in two columns the cell at row 1, column 0 has index 2 and
    // tag 12.
    for (NSInteger i = 0; i < 4; ++i) static_cast<NSButtonCell*>(m->cells()->objectAtIndex(i))->setTag(10 + i);
    EXPECT_EQ(m->selectedRow(), -1);
    ASSERT_TRUE(t::perform(t::cell("matrix", 1, 0)));
    EXPECT_EQ(m->selectedRow(), 1);
    EXPECT_EQ(m->selectedColumn(), 0);
    EXPECT_EQ(m->selectedTag(), 12);
    EXPECT_EQ(m->cellAtRow(1, 0)->state(), NSOnState);
    EXPECT_EQ(target->values.size(), 1u);
    m->selectCellAtRow(0, 1);
    EXPECT_EQ(m->cellAtRow(1, 0)->state(), NSOffState) << "radio: one cell on";
    EXPECT_EQ(target->values.size(), 1u) << "programmatic selection sends nothing";
    m->selectCellAtRow(-1, -1);
    EXPECT_EQ(m->selectedRow(), -1);
    EXPECT_EQ(m->selectedCell(), nullptr);
    // Valid rows are 0 and 1. Only this call may record an error: expectOneError wants exactly
    // one, so the (-1, -1) above must clear the selection silently.
    m->selectCellAtRow(2, 0);
    expectOneError("outside a 2 x 2 matrix");

    m->cellAtRow(0, 0)->setEnabled(NO);
    EXPECT_FALSE(t::perform(t::cell("matrix", 0, 0)));
    expectOneFailure("the cell is disabled");
    m->setEnabled(NO);
    m->setEnabled(YES);
    EXPECT_TRUE(m->cellAtRow(0, 0)->isEnabled()) << "setEnabled sets every cell";
}

TEST_F(AppKitControls, PopUpSelectionFollowsItsItem)
{
    NSPopUpButton* p = control<NSPopUpButton>("popup");
    EXPECT_EQ(p->indexOfSelectedItem(), -1);
    p->addItemWithTitle("A"_ns);
    EXPECT_EQ(p->indexOfSelectedItem(), 0) << "the first item of an empty pop-up is selected";
    p->addItemWithTitle("B"_ns);
    p->addItemWithTitle("C"_ns);
    p->selectItemAtIndex(2);
    // Keeps the item itself, since inserting "Z" at the front moves it from index 2 to 3 while it
    // stays selected.
    NSMenuItem* c = p->selectedItem();
    p->insertItemWithTitle("Z"_ns, 0);
    EXPECT_EQ(p->selectedItem(), c);
    EXPECT_EQ(p->indexOfSelectedItem(), 3);
    EXPECT_EQ(c->state(), NSOnState);
    p->selectItemAtIndex(1);
    EXPECT_EQ(c->state(), NSOffState) << "the previous item turns off";
    // The items are Z, A, B, C and A is selected. Removing it leaves Z, B, C with Z selected.
    p->removeItemAtIndex(1);
    EXPECT_EQ(p->indexOfSelectedItem(), 0) << "removing the selected item selects item 0";
    p->removeAllItems();
    EXPECT_EQ(p->indexOfSelectedItem(), -1);

    // The indexes used below are 0 "Edit...", 1 the separator, 2 "Plain" and 3 "Off".
    Ref<NSMenu> menu = adopt(NSMenu::alloc()->initWithTitle(""_ns));
    menu->addItemWithTitle("Edit..."_ns, SEL("itemChosen:"), ""_ns)->setTarget(target);
    menu->addItem(NSMenuItem::separatorItem());
    menu->addItemWithTitle("Plain"_ns, SEL(), ""_ns);
    menu->addItemWithTitle("Off"_ns, SEL(), ""_ns)->setEnabled(NO);
    p->selectItemAtIndex(-1);
    p->setMenu(menu);
    EXPECT_EQ(p->indexOfSelectedItem(), 0) << "setMenu selects item 0";
    EXPECT_EQ(menu->indexOfItem(nullptr), -1);

    ASSERT_TRUE(t::perform(t::choose("popup", "Edit...")));
    EXPECT_EQ(target->items, (std::vector<std::string>{"Edit..."})) << "the item's own action";
    EXPECT_TRUE(target->values.empty());
    // "Plain" has an empty selector, so the pop-up's own changed: runs and records 2, the index of
    // the chosen item.
    ASSERT_TRUE(t::perform(t::choose("popup", 2)));
    EXPECT_EQ(target->values, (std::vector<double>{2})) << "else the pop-up's action";
    // Each refused step leaves one failure, which expectOneFailure checks and clears before the
    // next step is tried.
    EXPECT_FALSE(t::perform(t::choose("popup", 1)));
    expectOneFailure("separator");
    EXPECT_FALSE(t::perform(t::choose("popup", "Off")));
    expectOneFailure("is disabled");
    EXPECT_EQ(p->indexOfSelectedItem(), 2) << "a failed step changes nothing";
}

}  // namespace
}  // namespace akt
