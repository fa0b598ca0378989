// The scripted user: steps read from JSON, finding controls by "[window:]name", and the step
// failures that clear the queue.
#include "appkit_fixture.h"

// Plays both roles for a panel's text field: as delegate it turns Return into the end of editing,
// and as target it collects the values the field then sends.
class AKTPanelOwner : public NSObject, public NSTextFieldDelegate {
    NS_CLASS(AKTPanelOwner, NSObject)
    // What the plug-in's panels do: Return ends editing in the panel.
    BOOL control(NSControl* c, NSTextView*, SEL command) override
    {
        // NO leaves every other command to its normal handling.
        if (command != SEL("insertNewline:")) return NO;
        // Taking the focus away ends editing, and that sends the field's action. YES then marks
        // Return as handled, so the value is sent once and not a second time.
        c->window()->makeFirstResponder(nullptr);
        return YES;
    }
    void radiusAction(NSTextField* f) { values.push_back(f->stringValue()->str()); }
    std::vector<std::string> values;
};
NS_IMPLEMENT_CLASS(AKTPanelOwner).action("radiusAction:", &AKTPanelOwner::radiusAction);

namespace akt {
namespace {

class AppKitUser : public AppKitTest {};

TEST_F(AppKitUser, StepsReadFromJsonOrReportWhereTheyAreMalformed)
{
    // Nine steps, each of a different kind. The checks below pick them by index, so a step
    // inserted in the middle shifts them.
    const char* script = R"([ {"do":"choose","target":"presetPopUpBtn","title":"Edit..."},
      {"do":"click","target":"newBtn"},
      {"do":"answer","button":"OK","text":"Wide","expect":"saved under"},
      {"do":"click","target":"closeBtn","mods":["option","shift"]},
      {"do":"type","target":"nLengthField","text":"20 mm","then":"return"},
      {"do":"row","target":"table","row":2,"clicks":2},
      {"do":"drag","target":"table","from":0,"to":3,"on":true},
      {"do":"slide","target":"s","to":[1,2]},
      {"do":"key","key":"up"} ])";
    t::Step::Parsed parsed = t::Step::fromJson(script);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 9u);
    using K = t::Step::Kind;
    EXPECT_EQ(parsed.steps[0].kind, K::Choose);
    // Set because the step gave "title"; a choice may name an index or a title, but not both.
    EXPECT_TRUE(parsed.steps[0].byTitle);
    // Compared as an optional, so a reply without text would differ from one with an empty text.
    EXPECT_EQ(parsed.steps[2].reply.text, std::optional<std::string>("Wide"));
    EXPECT_EQ(parsed.steps[2].reply.expect, std::optional<std::string>("saved under"));
    EXPECT_EQ(parsed.steps[3].modifiers, NSAlternateKeyMask | NSShiftKeyMask);
    EXPECT_EQ(parsed.steps[4].then, "return");
    EXPECT_EQ(parsed.steps[5].clicks, 2);
    EXPECT_TRUE(parsed.steps[6].on);
    // The "to" list of a slide is kept as doubles in order, here 1 and then 2.
    EXPECT_EQ(parsed.steps[7].values, (std::vector<double>{1, 2}));
    // A key step keeps the key's name in text.
    EXPECT_EQ(parsed.steps[8].text, "up");

    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is matched as a part of the message. A lone object counts as step 1, and in the
    // second case the first step is valid but is still thrown away with the bad one. The JSON
    // syntax error is reported by line and column, not by step.
    const Case cases[] = {
        {R"([{"do":"click"}])", "step 1: 'click' needs 'target'"},
        {R"([{"do":"click","target":"a"},{"do":"press","target":"b"}])", "step 2: unknown step 'press'"},
        {R"({"do":"click","target":"a","tagret":"b"})", "step 1: unknown key 'tagret' for 'click'"},
        {R"({"do":"click","target":"a","mods":["hyper"]})", "unknown modifier \"hyper\""},
        {R"({"do":"type","target":"a","text":"1","then":"enter"})", "'then' must be return, tab or none"},
        {R"({"do":"choose","target":"a","index":1,"title":"x"})", "needs one of 'index' and 'title'"},
        {R"({"do":"row","target":"a","row":1,"clicks":3})", "'clicks' must be 1 or 2"},
        {R"({"do":"step","target":"a","by":1.5})", "'by' must be an integer"},
        {"[\n {\"do\": \"click\",\n  \"target\" \"a\"}]", "line 3, column"},
        {"42", "steps must be a JSON object or a list of them"},
    };
    for (const Case& c : cases) {
        t::Step::Parsed bad = t::Step::fromJson(c.text);
        EXPECT_FALSE(bad.ok()) << c.text;
        EXPECT_NE(bad.error.find(c.error), std::string::npos) << c.text << " gave: " << bad.error;
        EXPECT_TRUE(bad.steps.empty());
    }
    std::string why;
    // The same rule at the queue: the script is parsed as a whole before any of it is queued.
    EXPECT_FALSE(t::User::shared().queueJson("[{\"do\":\"click\"}]", &why));
    EXPECT_EQ(t::User::shared().pending(), 0u) << "a malformed script queues nothing";
}

TEST_F(AppKitUser, ATypedPanelValueCommitsOnReturn)
{
    Ref<AKTPanelOwner> owner = adopt(AKTPanelOwner::alloc());
    Ref<NSWindow> panel = makeWindow("__Zelk_Kelvara_v16_PrefsPrefix__");
    panel->setTitle("Kelvara2: Round Fillet tool"_ns);
    NSTextField* field = addView<NSTextField>(panel->contentView(), "fixedRadius", NSMakeRect(10, 10, 80, 22));
    field->setDelegate(owner);
    field->setTarget(owner);
    field->setAction(SEL("radiusAction:"));
    panel->makeKeyAndOrderFront(nullptr);
    // Shown after the panel, so it is the key window when the first step runs and the step has to
    // make the panel key itself.
    Ref<NSWindow> other = makeWindow("other");
    other->makeKeyAndOrderFront(nullptr);

    ASSERT_TRUE(t::perform(t::type("__Zelk_Kelvara_v16_PrefsPrefix__:fixedRadius", "5 mm", "return")));
    EXPECT_EQ(owner->values, (std::vector<std::string>{"5 mm"})) << "one action, from the end of editing";
    EXPECT_EQ(field->currentEditor(), nullptr) << "no field keeps the focus";
    EXPECT_EQ(NSApp->keyWindow(), panel.get()) << "outside a loop a step makes its window key";
    // The title contains a colon of its own, so the target cannot simply be split at its first
    // one.
    ASSERT_TRUE(t::perform(t::type("Kelvara2: Round Fillet tool:fixedRadius", "6 mm", "return"))) << "a window found by title";
    // With "none" no Return or Tab follows, so editing is still open and the field already reads
    // "7". The makeFirstResponder(nullptr) below ends it before the panel closes.
    ASSERT_TRUE(t::perform(t::type("fixedRadius", "7", "none"))) << "unique among the shown windows";
    EXPECT_EQ(field->stringValue()->str(), "7");
    panel->makeFirstResponder(nullptr);
    panel->close();
    other->close();
}

TEST_F(AppKitUser, FindingFailsOnMissingAmbiguousHiddenAndUneditableTargets)
{
    Ref<NSWindow> a = makeWindow("a");
    Ref<NSWindow> b = makeWindow("b");
    Ref<NSWindow> hidden = makeWindow("hiddenWindow");
    // All three windows hold a "field", but the third is never shown. That is why the ambiguity
    // message counts 2 windows.
    for (NSWindow* w : {a.get(), b.get(), hidden.get()}) addView<NSTextField>(w->contentView(), "field", NSMakeRect(0, 0, 50, 20));
    NSTextField* label = addView<NSTextField>(a->contentView(), "label", NSMakeRect(0, 40, 50, 20));
    label->setEditable(NO);
    NSView* box = addView<NSView>(a->contentView(), "box", NSMakeRect(0, 80, 50, 20));
    addView<NSButton>(box, "inBox", NSMakeRect(0, 0, 50, 20));
    // Only the box is hidden; the button inside counts as hidden through its superview.
    box->setHidden(YES);
    a->makeKeyAndOrderFront(nullptr);
    b->makeKeyAndOrderFront(nullptr);

    struct Case {
        t::Step step;
        const char* failure;
    };
    // Every target exists or is missing in its own way, so each message names one cause. Window a
    // can be shown but not closed, because makeWindow was called without asking for the closable
    // style.
    const Case cases[] = {
        {t::click("nothing"), "no control 'nothing'"},
        {t::click("field"), "'field' is ambiguous: 2 windows show it"},
        {t::click("inBox"), "'inBox' is hidden"},
        {t::click("hiddenWindow:field"), "the window 'hiddenWindow' is hidden"},
        {t::click("nowhere:field"), "no window 'nowhere'"},
        {t::type("a:label", "x"), "the field 'a:label' cannot be edited"},
        {t::cell("a:field", 0, 0), "is a NSTextField, not a matrix"},
        {t::close("a"), "cannot be closed"},
        {t::answer("OK"), "no question is up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.describe());
        // Puts a valid step in the queue first, so that the count of zero below shows the failure
        // emptied it.
        t::queue(t::click("b:field"));
        EXPECT_FALSE(t::perform(c.step));
        expectOneFailure(c.failure);
        EXPECT_EQ(t::User::shared().pending(), 0u) << "a failure clears the queue";
    }
    // Earlier failures leave nothing behind that would stop a correct step.
    EXPECT_TRUE(t::perform(t::click("a:field")));
    a->close();
    b->close();
    // Both shown windows are closed and the third was never shown, so a key press has nowhere to
    // go.
    EXPECT_FALSE(t::perform(t::key("return")));
    expectOneFailure("no key window");
    // A failed search returns null and also records a failure, which has to be consumed just like
    // that of a step.
    EXPECT_EQ(t::find<NSTextField>("gone"), nullptr);
    expectOneFailure("no control 'gone'");
}

}  // namespace
}  // namespace akt
