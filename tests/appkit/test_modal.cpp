// Modal loops and sessions run by the scripted user: steps, cancel without a script, nesting with
// a host question inside and the queue running dry at each level, and the error cases.
#include "appkit_fixture.h"

// Runs modal loops and sessions from a queue of scripted steps and checks the codes they return. A
// step clicks a button, the button calls this owner, and the owner stops the loop, opens a nested
// one or takes the answer to a question from the same queue. Nested loops share that queue, so the
// innermost one consumes the next step. The steps must be queued before a loop starts, because the
// call returns only when the loop has ended. The owner records answers, codes and flags for the
// tests to compare.
class AKTModalOwner : public NSObject {
    NS_CLASS(AKTModalOwner, NSObject)
    void ok(NSButton*) { NSApp->stopModalWithCode(0); }
    // A code different from that of ok, so a test can tell which button ended the loop.
    void cancel(NSButton*) { NSApp->stopModalWithCode(1); }
    // Runs as a step of the outer loop and does not return until the inner loop has ended. The
    // outer loop takes no further step in the meantime.
    void openInner(NSButton*)
    {
        innerCode = NSApp->runModalForWindow(inner);
        // Ending a loop leaves its window on screen, so it is closed here.
        inner->close();
    }
    // Stands in for a question of the host: it asks the scripted user directly, without a window
    // of its own.
    void ask(NSButton*)
    {
        std::optional<appkit::testing::Answer> a =
            appkit::testing::User::shared().takeAnswer({"prompt", "Save", "Name the preset", {"OK", "Cancel"}});
        // Joins button and text with a colon, so an answer without text reads "Cancel:". If the
        // script has no answer to give, "default" is recorded.
        answers.push_back(a ? a->button + ":" + a->text.value_or("") : "default");
    }
    // Closes the window from within its own modal loop, which is the case that must make the loop
    // abort.
    void closeMine(NSButton* sender) { sender->window()->close(); }
    void flags(NSButton*)
    {
        // Pushes two readings for each click, first the current state and then the flags of the
        // event. The test compares them as a pair in this order. With no current event the second
        // one is 0.
        seenFlags.push_back(NSEvent::currentModifierFlags());
        seenFlags.push_back(NSApp->currentEvent() ? NSApp->currentEvent()->modifierFlags() : 0);
    }
    // A plain pointer that does not own the window; the fixture's reference keeps it alive.
    NSWindow* inner = nullptr;
    // 99 is a code no button here returns, so it still being there shows that the inner loop never
    // ran.
    NSModalResponse innerCode = 99;
    std::vector<std::string> answers;
    std::vector<NSEventModifierFlags> seenFlags;
};
// The selectors named here are the ones the fixture gives to its buttons; an action string has to
// match one of them exactly.
NS_IMPLEMENT_CLASS(AKTModalOwner)
    .action("ok:", &AKTModalOwner::ok)
    .action("cancel:", &AKTModalOwner::cancel)
    .action("openInner:", &AKTModalOwner::openInner)
    .action("ask:", &AKTModalOwner::ask)
    .action("closeMine:", &AKTModalOwner::closeMine)
    .action("flags:", &AKTModalOwner::flags);

namespace akt {
namespace {

class AppKitModal : public AppKitTest {
protected:
    // The owner is created before the dialogs, because button() makes it the target of each button
    // it adds.
    void SetUp() override
    {
        AppKitTest::SetUp();
        owner = adopt(AKTModalOwner::alloc());
        outer = dialog("outer", true);
        inner = dialog("inner", true);
        // Has no button with the Escape key, so it has no cancel path.
        bare = dialog("bare", false);
        owner->inner = inner;
        button(outer, "innerBtn", "openInner:", "");
        button(outer, "askBtn", "ask:", "");
        // The inner window has the same ids as the outer one (askBtn, okBtn, cancelBtn). A plain
        // id is looked up in the innermost modal window; the outer one has to be addressed as
        // "outer:okBtn".
        button(inner, "askBtn", "ask:", "");
        button(outer, "closeBtn", "closeMine:", "");
        button(outer, "flagsBtn", "flags:", "");
    }
    void TearDown() override
    {
        // Windows stay visible after a loop, so they are closed before the base fixture does its
        // own teardown.
        for (NSWindow* w : {outer.get(), inner.get(), bare.get()}) w->close();
        AppKitTest::TearDown();
    }
    // The name is the window's identifier in steps and history. It must not be empty, since its
    // first character is read for the title.
    Ref<NSWindow> dialog(const char* name, bool withCancel)
    {
        Ref<NSWindow> w = makeWindow(name);
        // Capitalizes the first letter, so "bare" gets the title "Bare". Identifier and title thus
        // differ, and a message shows which of the two it uses.
        w->setTitle(NSString::fromStd(std::string(1, static_cast<char>(std::toupper(name[0]))) + (name + 1)));
        button(w, "okBtn", "ok:", "\r");
        // The key equivalent is the Escape character; a loop without steps finds the cancel button
        // by it.
        if (withCancel) button(w, "cancelBtn", "cancel:", "\x1b");
        return w;
    }
    // All buttons of a window share one frame, which does no harm because the steps address them
    // by id and not by position.
    void button(NSWindow* w, const char* id, const char* action, const char* key)
    {
        NSButton* b = addView<NSButton>(w->contentView(), id, NSMakeRect(10, 10, 80, 30));
        b->setTarget(owner);
        b->setAction(SEL(action));
        b->setKeyEquivalent(NSString::fromStd(key));
    }

    Ref<AKTModalOwner> owner;
    Ref<NSWindow> outer, inner, bare;
};

// The plain case: one queued step ends the loop with its code. The history has no closing entry,
// since stopping the loop does not hide the window.
TEST_F(AppKitModal, QueuedStepsRunTheLoopAndTheWindowStaysVisible)
{
    t::queue(t::click("okBtn"));
    EXPECT_EQ(NSApp->runModalForWindow(outer), 0);
    EXPECT_TRUE(outer->isVisible());
    EXPECT_EQ(NSApp->modalWindow(), nullptr);
    EXPECT_EQ(t::windowHistory(), (std::vector<std::string>{"shown outer", "modal outer", "ended outer 0"}));
}

TEST_F(AppKitModal, WithoutAScriptTheDialogTakesItsCancelPath)
{
    // The queue is empty. Escape reaches the cancel button, whose action stops the loop with 1,
    // and nothing is logged because this is a normal end.
    EXPECT_EQ(NSApp->runModalForWindow(outer), 1) << "Escape clicks Cancel";
    EXPECT_TRUE(t::log().empty()) << joined(t::log());
    EXPECT_EQ(NSApp->runModalForWindow(bare), NSModalResponseAbort) << "no Escape button: the loop aborts";
    EXPECT_EQ(t::log(), (std::vector<std::string>{"appkit: modal 'Bare' aborted: no step left"}));
}

// Runs the same outer loop with different queues and checks both codes, the answers and the
// failure that was reported.
TEST_F(AppKitModal, NestedLoopsShareOneQueueWithHostQuestions)
{
    t::Answer named{"OK", std::string("Wide"), std::nullopt, std::nullopt, false};
    // The fourth member is text the question is expected to contain. The prompt asked here does
    // not contain it.
    t::Answer expecting{"OK", std::nullopt, std::nullopt, std::string("saved under"), false};
    struct Case {
        const char* name;
        std::vector<t::Step> steps;
        NSModalResponse outerCode;
        NSModalResponse innerCode;
        std::vector<std::string> answers;
        const char* failure;
    };
    // A dry queue cancels level by level: with just "innerBtn" the inner loop cancels with 1 and
    // then the outer one does too. With one okBtn more, the inner loop gets it and returns 0, and
    // the outer still cancels. A failed step clears the queue, so the okBtn after it never runs
    // and the code is 1. In the last row the answer is delivered as "OK:" and the failure is
    // reported all the same.
    const Case cases[] = {
        {"all answered", {t::click("innerBtn"), t::click("askBtn"), t::answer(named), t::click("okBtn"), t::click("okBtn")}, 0, 0, {"OK:Wide"}, ""},
        {"dry inside", {t::click("innerBtn")}, 1, 1, {}, ""},
        {"dry after the inner", {t::click("innerBtn"), t::click("okBtn")}, 1, 0, {}, ""},
        {"question without an answer", {t::click("innerBtn"), t::click("askBtn")}, 1, 1, {"default"}, ""},
        {"answer with no question up", {t::answer(named), t::click("okBtn")}, 1, 99, {}, "no question is up"},
        {"outer window inside the inner loop", {t::click("innerBtn"), t::click("outer:okBtn"), t::click("okBtn")}, 1, 1, {},
         "is not the innermost modal window"},
        {"missing expect still answers", {t::click("askBtn"), t::answer(expecting), t::click("okBtn")}, 1, 99, {"OK:"},
         "expected \"saved under\" in the prompt \"Name the preset\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The owner is shared by the cases, so the code and the answers of the previous one are
        // reset.
        owner->innerCode = 99;
        owner->answers.clear();
        t::User::shared().queue(c.steps);
        EXPECT_EQ(NSApp->runModalForWindow(outer), c.outerCode);
        EXPECT_EQ(owner->innerCode, c.innerCode);
        EXPECT_EQ(owner->answers, c.answers);
        EXPECT_EQ(t::User::shared().pending(), 0u) << "a failure clears the queue";
        // An empty text means that the case expects no failure.
        if (*c.failure) expectOneFailure(c.failure);
        outer->close();
    }
}

// A session hands control back after each step, where a loop runs to its end. The second half
// opens a session from within a running loop.
TEST_F(AppKitModal, SessionsRunOneStepPerTurnAndNest)
{
    // Three entries but two turns: the click on askBtn takes the answer while its action runs, so
    // the answer is no step of its own.
    t::User::shared().queue({t::click("askBtn"), t::answer("Cancel"), t::click("okBtn")});
    // The session stays open until endModalSession, also after it was stopped.
    NSModalSession s = NSApp->beginModalSessionForWindow(outer);
    ASSERT_TRUE(s);
    int turns = 0;
    NSModalResponse code;
    while ((code = NSApp->runModalSession(s)) == NSModalResponseContinue) ++turns;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(turns, 1) << "the ask step, then the OK step that stops";
    EXPECT_EQ(NSApp->runModalSession(s), 0) << "a stopped session keeps its code";
    NSApp->endModalSession(s);
    EXPECT_EQ(owner->answers, (std::vector<std::string>{"Cancel:"}));

    // A session inside a loop: the loop's step opens it, the session consumes the next steps.
    t::User::shared().queue({t::inspect([&] {
                                 // Runs as the first step of the outer loop. The session is
                                 // innermost now, so it takes the first okBtn and leaves the
                                 // second to the outer loop.
                                 NSModalSession inside = NSApp->beginModalSessionForWindow(inner);
                                 while (NSApp->runModalSession(inside) == NSModalResponseContinue) {
                                 }
                                 // Must happen before the step returns, so that the outer window
                                 // is the innermost again when the next okBtn is looked up.
                                 NSApp->endModalSession(inside);
                             }),
                             t::click("okBtn"), t::click("okBtn")});
    EXPECT_EQ(NSApp->runModalForWindow(outer), 0);
    EXPECT_EQ(t::windowHistory().back(), "ended outer 0");
    // The last two entries show the nesting: the inner window ended before the outer.
    EXPECT_EQ(t::windowHistory()[t::windowHistory().size() - 2], "ended inner 0");
}

// Each misuse reports one error. The calls that return a code answer with abort, so a caller that
// only looks at the code still leaves its loop.
TEST_F(AppKitModal, MisuseIsAnErrorWithTheAbortAnswer)
{
    NSApp->stopModal();
    expectOneError("stopModal with no modal loop running");
    EXPECT_EQ(NSApp->runModalForWindow(nullptr), NSModalResponseAbort);
    expectOneError("runModalForWindow: nil window");
    EXPECT_EQ(NSApp->beginModalSessionForWindow(nullptr), nullptr);
    expectOneError("beginModalSessionForWindow: nil window");
    EXPECT_EQ(NSApp->runModalSession(nullptr), NSModalResponseAbort);
    expectOneError("runModalSession: nil session");

    NSModalSession first = NSApp->beginModalSessionForWindow(outer);
    NSModalSession second = NSApp->beginModalSessionForWindow(inner);
    // The second session lies on top, so the first may not run until that one has ended.
    EXPECT_EQ(NSApp->runModalSession(first), NSModalResponseAbort);
    expectOneError("not the innermost");
    // Ended in the reverse order of opening, innermost first.
    NSApp->endModalSession(second);
    NSApp->endModalSession(first);

    // The window's own button closes it. No code was set by then, so the loop ends with abort and
    // names the window by its identifier.
    t::queue(t::click("closeBtn"));
    EXPECT_EQ(NSApp->runModalForWindow(outer), NSModalResponseAbort);
    expectOneError("modal window 'outer' closed during its loop; the loop aborts");
}

TEST_F(AppKitModal, StepsCarryTheirModifiersAndEvent)
{
    // A state held before the loop starts; the step below adds Shift to it.
    t::setModifierFlags(NSCommandKeyMask);
    t::queue(t::click("flagsBtn").mods(NSShiftKeyMask));
    t::queue(t::click("okBtn"));
    EXPECT_EQ(NSApp->runModalForWindow(outer), 0);
    // While the step runs, the current state is the union of both keys, but the event carries just
    // the Shift of the step.
    EXPECT_EQ(owner->seenFlags, (std::vector<NSEventModifierFlags>{NSShiftKeyMask | NSCommandKeyMask, NSShiftKeyMask}));
    EXPECT_EQ(NSEvent::currentModifierFlags(), NSCommandKeyMask) << "the step's flags end with it";
    // Outside a step there is no event, which is why flags checks for null.
    EXPECT_EQ(NSApp->currentEvent(), nullptr);
}

}  // namespace
}  // namespace akt
