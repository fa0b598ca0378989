// Field editing: the end of editing by every trigger, with and without sendsActionOnEndEditing
// and the delegate's answer, a nested end of editing from inside the action, aborts, and the
// editor's keys.
#include "appkit_fixture.h"

// The panel-like owner of two fields: counts actions, answers editor commands as told, and may
// end editing from inside its action as the plug-in's killFocus does.
class AKTEditOwner : public NSObject, public NSTextFieldDelegate {
    NS_CLASS(AKTEditOwner, NSObject)
    enum class Answer { Pass, Swallow, KillFocus };
    // Returning YES tells the field editor that the command is handled, so its own response is
    // skipped. The name is recorded before the answer is chosen, so passed and swallowed commands
    // both appear in the list. KillFocus ends editing first and then returns YES, so any action
    // counted in that case comes from the end of editing and not from the key itself.
    BOOL control(NSControl*, NSTextView*, SEL command) override
    {
        commands.push_back(command.name());
        if (answer == Answer::Pass) return NO;
        if (answer == Answer::KillFocus) window->makeFirstResponder(nullptr);
        return YES;
    }
    // The count goes up before the nested end of editing, so if that call sent the action again,
    // the test would see 2 instead of 1.
    void fieldAction(NSTextField* sender)
    {
        ++actions;
        texts.push_back(sender->stringValue()->str());
        if (killFocusInAction) window->makeFirstResponder(nullptr);
    }
    void cancel(NSButton*) { ++cancels; }
    void ok(NSButton*) { ++oks; }
    Answer answer = Answer::Pass;
    bool killFocusInAction = false;
    // Not owned. It must be set before KillFocus or killFocusInAction is used, since both call
    // through it.
    NSWindow* window = nullptr;
    int actions = 0;
    int cancels = 0;
    int oks = 0;
    std::vector<std::string> commands;
    std::vector<std::string> texts;
};
NS_IMPLEMENT_CLASS(AKTEditOwner).action("fieldAction:", &AKTEditOwner::fieldAction).action("cancel:", &AKTEditOwner::cancel).action("ok:", &AKTEditOwner::ok);

// Records the keys that reach it after the field editor.
class AKTKeyField : public NSTextField {
    NS_CLASS(AKTKeyField, NSTextField)
    void keyUp(NSEvent* e) override
    {
        keyUps.push_back(e->charactersIgnoringModifiers()->str());
        flags.push_back(e->modifierFlags());
    }
    std::vector<std::string> keyUps;
    // Filled together with keyUps, so the same index in both lists describes the same key.
    std::vector<NSEventModifierFlags> flags;
};
NS_IMPLEMENT_CLASS(AKTKeyField);

namespace akt {
namespace {

// Builds one window with two editable fields and two buttons, all reporting to one owner, which is
// both the target for actions and the delegate for editor commands. The first field also records
// the key-ups that reach it.
class AppKitEditing : public AppKitTest {
protected:
    void SetUp() override
    {
        AppKitTest::SetUp();
        window = makeWindow("edit", NSMakeRect(0, 0, 300, 200));
        owner = adopt(AKTEditOwner::alloc());
        owner->window = window;
        first = addView<AKTKeyField>(window->contentView(), "first", NSMakeRect(10, 150, 100, 22));
        second = addView<NSTextField>(window->contentView(), "second", NSMakeRect(10, 100, 100, 22));
        // The cast gives both elements of the list the same type, which the braced list needs.
        for (NSTextField* f : {static_cast<NSTextField*>(first), second}) {
            f->setStringValue("orig"_ns);
            f->setTarget(owner);
            f->setAction(SEL("fieldAction:"));
            f->setDelegate(owner);
        }
        cancelButton = addView<NSButton>(window->contentView(), "cancelBtn", NSMakeRect(200, 10, 80, 30));
        // Escape presses this button once the delegate has passed the editor's cancel command. The
        // OK button below takes Return in the same way, but only when no field is being edited.
        cancelButton->setKeyEquivalent("\x1b"_ns);
        cancelButton->setTarget(owner);
        cancelButton->setAction(SEL("cancel:"));
        NSButton* okButton = addView<NSButton>(window->contentView(), "okBtn", NSMakeRect(110, 10, 80, 30));
        okButton->setKeyEquivalent("\r"_ns);
        okButton->setTarget(owner);
        okButton->setAction(SEL("ok:"));
        // Runs after all the views are added, because the Tab cases expect the focus to go from
        // first to second.
        window->recalculateKeyViewLoop();
        window->makeKeyAndOrderFront(nullptr);
    }
    void TearDown() override
    {
        window->close();
        AppKitTest::TearDown();
    }
    // The field's own text, not the editor's: abort the edit to read it.
    std::string committedText(NSTextField* f)
    {
        // While the field is being edited, stringValue gives the editor's text. The Ref keeps that
        // string across abortEditing, which puts the field's own text back.
        Ref<NSString> shown(f->stringValue());
        bool editing = f->currentEditor() != nullptr;
        f->abortEditing();
        std::string text = f->stringValue()->str();
        // Puts the visible text back but does not resume editing. After a swallowed Tab, for
        // example, this returns "orig" and leaves "typed" in the field, so a second call would
        // return "typed".
        if (editing) f->setStringValue(shown);
        return text;
    }

public:
    // Public because the abort cases reach these members through an AppKitEditing&, and a derived
    // test class cannot use protected members through a reference to its base.
    Ref<NSWindow> window;
    Ref<AKTEditOwner> owner;
    // The raw pointers below rely on the content view to keep the views alive.
    AKTKeyField* first = nullptr;
    NSTextField* second = nullptr;
    NSButton* cancelButton = nullptr;
};

TEST_F(AppKitEditing, EndOfEditingByEveryTrigger)
{
    enum class Trigger { OtherField, Nil, EndEditingFor, Tab, Return };
    using A = AKTEditOwner::Answer;
    struct Case {
        const char* name;
        Trigger trigger;
        bool sendsOnEnd;
        A answer;
        bool killFocusInAction;
        // Actions expected from the trigger alone. The count is cleared before typing, so typing
        // must not send one either.
        int actions;
        const char* editingAfter;  // "first", "second" or "" (none)
        // Whether the field's own text became "typed", as opposed to the text existing only in the
        // editor.
        bool committed;
    };
    // Return sends one action whether or not the flag is set, and never a second one for the end
    // of editing. When the delegate ends editing on Return, the flag decides instead: 1 with it, 0
    // without. In the nested rows the action calls makeFirstResponder(nullptr) during the change
    // of focus, yet the action still runs once and the focus still ends where the outer call sent
    // it.
    const Case cases[] = {
        {"other field sends", Trigger::OtherField, true, A::Pass, false, 1, "second", true},
        {"other field silent", Trigger::OtherField, false, A::Pass, false, 0, "second", true},
        {"nil sends", Trigger::Nil, true, A::Pass, false, 1, "", true},
        {"nil silent", Trigger::Nil, false, A::Pass, false, 0, "", true},
        {"endEditingFor sends", Trigger::EndEditingFor, true, A::Pass, false, 1, "", true},
        {"tab sends and moves", Trigger::Tab, true, A::Pass, false, 1, "second", true},
        {"tab silent moves", Trigger::Tab, false, A::Pass, false, 0, "second", true},
        {"tab swallowed by the delegate", Trigger::Tab, true, A::Swallow, false, 0, "first", false},
        {"return sends once whatever the flag", Trigger::Return, false, A::Pass, false, 1, "first", true},
        {"return sends once with the flag", Trigger::Return, true, A::Pass, false, 1, "first", true},
        {"return swallowed", Trigger::Return, true, A::Swallow, false, 0, "first", false},
        {"return ends editing in the delegate", Trigger::Return, true, A::KillFocus, false, 1, "", true},
        {"return ends editing silently", Trigger::Return, false, A::KillFocus, false, 0, "", true},
        {"nested end of editing inside the action", Trigger::OtherField, true, A::Pass, true, 1, "second", true},
        {"nested end of editing after nil", Trigger::Nil, true, A::Pass, true, 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends any editing the previous row left in the second field. This may still send an
        // action under the old settings, so the counters are cleared only afterwards.
        window->makeFirstResponder(nullptr);
        first->setStringValue("orig"_ns);
        first->setSendsActionOnEndEditing(c.sendsOnEnd);
        owner->answer = c.answer;
        owner->killFocusInAction = c.killFocusInAction;
        owner->actions = 0;
        owner->texts.clear();
        ASSERT_TRUE(t::perform(t::type("first", "typed")));
        // During editing the first responder is the field's editor, not the field itself.
        ASSERT_EQ(first->currentEditor(), window->firstResponder());

        switch (c.trigger) {
        case Trigger::OtherField: window->makeFirstResponder(second); break;
        case Trigger::Nil: window->makeFirstResponder(nullptr); break;
        case Trigger::EndEditingFor: window->endEditingFor(nullptr); break;
        case Trigger::Tab: ASSERT_TRUE(t::perform(t::key("tab"))); break;
        case Trigger::Return: ASSERT_TRUE(t::perform(t::key("return"))); break;
        }
        EXPECT_EQ(owner->actions, c.actions);
        for (const std::string& text : owner->texts) EXPECT_EQ(text, "typed") << "the action reads the typed text";
        NSTextField* editing = window->appkitEditingField();
        EXPECT_EQ(editing ? editing->identifier()->str() : std::string(), c.editingAfter);
        if (!editing) {
            EXPECT_EQ(window->firstResponder(), window.get());
        }
        // Comes last in the row because committedText aborts the edit, which would spoil the
        // checks on the editing field and first responder above.
        EXPECT_EQ(committedText(first) == "typed", c.committed);
    }
    EXPECT_EQ(owner->oks, 0) << "Return in a field being edited never presses the window's Return button";
    window->makeFirstResponder(nullptr);
    ASSERT_TRUE(t::perform(t::key("return")));
    EXPECT_EQ(owner->oks, 1) << "with no field being edited, the window takes Return";
}

TEST_F(AppKitEditing, AbortDropsTheTypedTextAndSendsNothing)
{
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so the lambdas in the table need no captures.
        std::function<void(AppKitEditing&)> abort;
    };
    const Case cases[] = {
        {"disabled", [](AppKitEditing& e) { e.first->setEnabled(NO); }},
        {"hidden superview", [](AppKitEditing& e) { e.window->contentView()->setHidden(YES); }},
        {"removed", [](AppKitEditing& e) { e.first->removeFromSuperview(); }},
        {"window ordered out", [](AppKitEditing& e) { e.window->orderOut(nullptr); }},
        {"window closed", [](AppKitEditing& e) { e.window->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds the field while the "removed" row takes it out of its superview. Without this
        // reference the raw pointer could dangle before the field is added back.
        Ref<AKTKeyField> keep(first);
        // Brings the window back after a row that ordered it out.
        window->makeKeyAndOrderFront(nullptr);
        owner->actions = 0;
        ASSERT_TRUE(t::perform(t::type("first", "typed")));
        c.abort(*this);
        EXPECT_EQ(owner->actions, 0);
        EXPECT_EQ(first->currentEditor(), nullptr);
        // "orig" is set once in SetUp and not again between rows, so each abort must restore it
        // for the next row to start right.
        EXPECT_EQ(first->stringValue()->str(), "orig");
        EXPECT_EQ(window->firstResponder(), window.get());
        // Undoes whatever the row did, without asking which row it was. Enabling the field and
        // showing the content view change nothing in the rows that left them alone.
        if (!first->superview()) window->contentView()->addSubview(first);
        first->setEnabled(YES);
        window->contentView()->setHidden(NO);
    }
}

TEST_F(AppKitEditing, EditorKeysTypeDeleteCancelAndPassKeyUpToTheField)
{
    ASSERT_TRUE(t::perform(t::type("first", "12")));
    // The text goes from "12" to "125", then "125x", and Delete brings it back to "125". The up
    // arrow and Escape leave it as it is.
    for (const char* k : {"5", "x", "delete", "up", "escape"}) ASSERT_TRUE(t::perform(t::key(k)));
    EXPECT_EQ(first->stringValue()->str(), "125") << "characters append, Delete drops the last, arrows do nothing";
    EXPECT_EQ(owner->cancels, 1) << "Escape clicks the window's Escape button";
    // Plain characters raise no command, so five keys give three entries. The owner's default
    // answer, Pass, lets the editor act on each of them.
    EXPECT_EQ(owner->commands, (std::vector<std::string>{"deleteBackward:", "moveUp:", "cancelOperation:"}));
    // One entry per key in the order pressed, so the keys that raise commands reach the field's
    // keyUp as well.
    EXPECT_EQ(first->keyUps, (std::vector<std::string>{"5", "x", "\x7f", "\xEF\x9C\x80", "\x1b"}));
    // Index 3 is "up", the fourth key pressed.
    EXPECT_EQ(first->flags[3], NSNumericPadKeyMask | NSFunctionKeyMask) << "an arrow carries the numeric-pad flag";
    ASSERT_TRUE(t::perform(t::key("down").mods(NSShiftKeyMask)));
    // A modifier given to the step is added to the flags the arrow carries by itself.
    EXPECT_EQ(first->flags.back(), NSNumericPadKeyMask | NSFunctionKeyMask | NSShiftKeyMask);
    EXPECT_EQ(first->currentEditor(), window->firstResponder()) << "editing goes on";

    // Clicking a button leaves the editing alone.
    ASSERT_TRUE(t::perform(t::click("cancelBtn")));
    EXPECT_EQ(window->appkitEditingField(), first);
    // setStringValue updates the editor too.
    first->setStringValue("7 mm"_ns);
    // Setting the text during editing must reach the open editor too, or the old text would stay
    // on show and be committed when editing ends.
    EXPECT_EQ(first->currentEditor()->string()->str(), "7 mm");
    EXPECT_EQ(first->doubleValue(), 7);
    window->makeFirstResponder(nullptr);
}

TEST_F(AppKitEditing, NumbersInTextFieldsAreText)
{
    second->setDoubleValue(13.5);
    EXPECT_EQ(second->stringValue()->str(), "13.5");
    second->setStringValue("12.7 pt"_ns);
    // The field keeps the whole text, unit included, and parses the leading number on each read.
    // The integer is cut, not rounded: 12.7 gives 12.
    EXPECT_EQ(second->intValue(), 12);
    EXPECT_EQ(second->doubleValue(), 12.7);
    // A null string is refused with a recorded error, and the previous text stays.
    second->setStringValue(nullptr);
    expectOneError("setStringValue: nil");
    EXPECT_EQ(second->stringValue()->str(), "12.7 pt");
    EXPECT_EQ(second->textColor(), NSColor::controlTextColor());
    second->setEnabled(NO);
    EXPECT_EQ(second->textColor(), NSColor::controlTextColor()) << "disabling leaves the colour";
    EXPECT_FALSE(window->makeFirstResponder(second)) << "a disabled field refuses";
}

}  // namespace
}  // namespace akt
