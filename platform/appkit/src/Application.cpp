// NSApplication: the window lists, the key window, modal loops and sessions, action delivery.
#include "Internal.h"
#include "appkit/Testing.h"

#include <algorithm>

using namespace appkit;
using appkit::detail::reportError;

// Keeps one process-wide record of windows, key order and running modal loops, and answers who is
// key, who is modal and who receives an action. Modal loops and sessions share one stack whose
// last entry is the innermost; stopping only marks that entry, and the loop or session call that
// owns it notices the mark on its next check. Windows report being shown, hidden, made key, closed
// and freed through the detail functions, which keep the lists and the history in step. The main
// screen and the synthetic events that carry window numbers live here too.
NS_IMPLEMENT_CLASS(NSApplication);

// One entry of the modal stack. The window pointer becomes null if the window is freed while the
// entry is still stacked, so readers check it first; code is the result once stopped is set.
struct NSModalSessionRecord {
    NSWindow* window = nullptr;
    Ref<NSWindow> keep;  // a loop's window lives until its loop ends
    bool session = false;
    bool stopped = false;
    NSModalResponse code = NSModalResponseContinue;
};

namespace {

struct AppState {
    std::vector<NSWindow*> windows;     // every initialised window, not retained
    std::vector<NSWindow*> keyOrder;    // visible windows in the order they were made key
    std::vector<NSModalSessionRecord*> modal;
    std::vector<std::string> history;
    NSInteger lastWindowNumber = 0;
};

AppState& app()
{
    // Allocated once and never destroyed, so windows freed during static destruction at exit can
    // still unregister themselves.
    static auto* s = new AppState;
    return *s;
}

std::string modalName(NSWindow* w) { return w->appkitName(); }

void noteEnded(NSModalSessionRecord* r)
{
    detail::noteHistory("ended " + modalName(r->window) + " " + std::to_string(r->code));
}

}  // namespace

namespace appkit::detail {

std::vector<NSWindow*>& allWindows() { return app().windows; }
// Increments before returning, so the first window gets 1.
NSInteger nextWindowNumber() { return ++app().lastWindowNumber; }

void noteHistory(const std::string& entry) { app().history.push_back(entry); }
std::vector<std::string>& windowHistoryLines() { return app().history; }

void windowBecameVisible(NSWindow* w) { noteHistory("shown " + w->appkitName()); }

void windowBecameHidden(NSWindow* w)
{
    // Dropping the window here lets the one made key before it become key again: after A, B, A the
    // order is B, A, and hiding A leaves B last.
    std::erase(app().keyOrder, w);
    noteHistory("hidden " + w->appkitName());
}

void windowMadeKey(NSWindow* w)
{
    auto& order = app().keyOrder;
    // Erasing before appending keeps each window in the list once, with the latest at the back.
    std::erase(order, w);
    order.push_back(w);
}

// Goes through keyWindow() rather than the order list, so a visible modal window counts as key
// even if another window was made key later.
bool windowIsKey(const NSWindow* w) { return NSApp->keyWindow() == w; }

void windowFreed(NSWindow* w)
{
    std::erase(app().windows, w);
    std::erase(app().keyOrder, w);
    for (NSModalSessionRecord* r : app().modal)
        if (r->window == w) {
            reportError("window '" + w->appkitName() + "' freed during its modal session");
            // Clearing the pointer keeps the loop from touching a dead window; it also suppresses
            // the "ended" history line, which needs the window's name.
            r->window = nullptr;
            r->stopped = true;
            r->code = NSModalResponseAbort;
        }
}

NSWindow* windowWithNumber(NSInteger number)
{
    for (NSWindow* w : app().windows)
        if (w->windowNumber() == number) return w;
    return nullptr;
}

// True at any depth of the stack, including an entry already stopped but not yet popped.
bool isModalWindow(NSWindow* w)
{
    for (NSModalSessionRecord* r : app().modal)
        if (r->window == w) return true;
    return false;
}

void modalWindowClosed(NSWindow* w)
{
    for (NSModalSessionRecord* r : app().modal)
        if (r->window == w && !r->stopped) {
            reportError("modal window '" + w->appkitName() + "' closed during its loop; the loop aborts");
            r->stopped = true;
            r->code = NSModalResponseAbort;
        }
}

// Returns whether such a button exists, not whether the click ended the loop; modalTurn checks
// stopped for that.
bool clickEscapeButton(NSWindow* w)
{
    NSButton* b = w ? w->appkitButtonWithKeyEquivalent("\x1b") : nullptr;
    if (!b) return false;
    b->performClick(nullptr);
    return true;
}

// Sessions share the stack, so an open session counts as well as a blocking loop.
bool modalLoopRunning() { return !app().modal.empty(); }

}  // namespace appkit::detail

namespace {

// One turn of a loop or session: pending work, then a step; with none left, the cancel path.
void modalTurn(NSModalSessionRecord* r)
{
    detail::runLoopTurn();
    // Pending work may already have stopped this entry; returning here leaves the next queued step
    // for whoever runs after it.
    if (r->stopped) return;
    if (testing::User::shared().runNext()) return;
    detail::clickEscapeButton(r->window);
    // The escape button's action normally stops the loop with its own code. Aborting when it did
    // not, or when there is no such button, keeps a loop with an empty queue from spinning
    // forever.
    if (!r->stopped) {
        detail::logLine("appkit: modal '" + (r->window && r->window->title() ? r->window->title()->str() : std::string()) +
                        "' aborted: no step left");
        r->stopped = true;
        r->code = NSModalResponseAbort;
    }
}

void popRecord(NSModalSessionRecord* r)
{
    auto& stack = app().modal;
    std::erase(stack, r);
}

}  // namespace

NSApplication* NSApplication::sharedApplication()
{
    static NSApplication* shared = [] {
        NSApplication* a = alloc();
        a->appkitMakeImmortal();
        return a;
    }();
    return shared;
}

NSModalResponse NSApplication::runModalForWindow(NSWindow* window)
{
    if (!window) {
        reportError("runModalForWindow: nil window");
        return NSModalResponseAbort;
    }
    if (!detail::onMainThread("runModalForWindow")) return NSModalResponseAbort;
    // The record lives on this stack frame, so it must be popped before returning, or the modal
    // stack would hold a dangling pointer.
    NSModalSessionRecord record;
    record.window = window;
    record.keep = window;
    window->makeKeyAndOrderFront(nullptr);
    app().modal.push_back(&record);
    detail::noteHistory("modal " + modalName(window));
    while (!record.stopped) modalTurn(&record);
    popRecord(&record);
    if (record.window) noteEnded(&record);
    return record.code;
}

void NSApplication::stopModalWithCode(NSModalResponse code)
{
    auto& stack = app().modal;
    if (stack.empty()) {
        reportError("stopModal with no modal loop running");
        return;
    }
    // Only the innermost entry is marked, and nothing unwinds here: with two nested loops the
    // inner one returns code after its current turn, and the outer one goes on.
    stack.back()->stopped = true;
    stack.back()->code = code;
}

void NSApplication::stopModal() { stopModalWithCode(NSModalResponseStop); }
void NSApplication::abortModal() { stopModalWithCode(NSModalResponseAbort); }

NSModalSession NSApplication::beginModalSessionForWindow(NSWindow* window)
{
    if (!window) {
        reportError("beginModalSessionForWindow: nil window");
        return nullptr;
    }
    auto* record = new NSModalSessionRecord;
    record->window = window;
    record->keep = window;
    record->session = true;
    window->makeKeyAndOrderFront(nullptr);
    app().modal.push_back(record);
    detail::noteHistory("session " + modalName(window));
    return record;
}

// Runs at most one turn and returns NSModalResponseContinue until the session is stopped, so the
// caller supplies the loop. A stopped session takes no further turn and keeps returning its code.
NSModalResponse NSApplication::runModalSession(NSModalSession session)
{
    auto& stack = app().modal;
    if (!session || stack.empty() || stack.back() != session) {
        reportError(session ? "runModalSession of a session that is not the innermost" : "runModalSession: nil session");
        return NSModalResponseAbort;
    }
    if (!session->stopped) modalTurn(session);
    return session->stopped ? session->code : NSModalResponseContinue;
}

void NSApplication::endModalSession(NSModalSession session)
{
    auto& stack = app().modal;
    if (!session || std::find(stack.begin(), stack.end(), session) == stack.end()) {
        reportError("endModalSession of an unknown session");
        return;
    }
    if (stack.back() != session) reportError("endModalSession of a session that is not the innermost");
    // Popped before the delete below, because releasing the kept reference may free the window,
    // and windowFreed would report a window still on the stack.
    popRecord(session);
    if (session->window) {
        if (!session->stopped) session->code = NSModalResponseContinue;
        noteEnded(session);
    }
    delete session;
}

NSWindow* NSApplication::modalWindow() const
{
    auto& stack = app().modal;
    // Searches from the innermost outward, skipping entries whose window was freed.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if ((*it)->window) return (*it)->window;
    return nullptr;
}

NSWindow* NSApplication::keyWindow() const
{
    // A modal window that is not visible does not hold key status; the last window made key
    // answers instead.
    if (NSWindow* m = modalWindow(); m && m->isVisible()) return m;
    auto& order = app().keyOrder;
    return order.empty() ? nullptr : order.back();
}

NSEvent* NSApplication::currentEvent() const { return detail::stepEvent(); }

namespace {

BOOL deliver(SEL action, NSObject* target, NSObject* sender)
{
    const ActionInfo* info = target->isa()->actionFor(action);
    if (!info) return NO;
    return target->performSelector(action, sender);
}

}  // namespace

BOOL NSApplication::sendAction(SEL action, NSObject* target, NSObject* sender)
{
    if (!action || !detail::onMainThread("sendAction")) return NO;
    // An explicit target is the only candidate: if it lacks the action the result is NO, with no
    // search of the responder chain.
    if (target) return deliver(action, target, sender);
    NSWindow* key = keyWindow();
    if (!key) return NO;
    // With no target, the walk starts at the key window's first responder and asks each view
    // before its view controller. The first one that responds ends the walk, and its result is
    // returned even if it is NO.
    for (NSResponder* r = key->firstResponder(); r; r = r->nextResponder()) {
        if (r->respondsToSelector(action)) return deliver(action, r, sender);
        if (auto* v = dynamic_cast<NSView*>(r); v && v->appkitViewController() &&
                                                v->appkitViewController()->respondsToSelector(action))
            return deliver(action, v->appkitViewController(), sender);
    }
    return NO;
}

// ---- NSScreen --------------------------------------------------------------------------------

NS_IMPLEMENT_CLASS(NSScreen);

namespace {
constexpr NSRect kDefaultScreenFrame{{0, 0}, {1920, 1080}};
// Since y grows upward, a height of 1057 out of 1080 leaves out the top 23 points.
constexpr NSRect kDefaultVisibleFrame{{0, 0}, {1920, 1057}};

Ref<NSScreen>& mainScreenRef()
{
    static auto* screen = new Ref<NSScreen>;
    return *screen;
}
bool screenRemoved = false;
}  // namespace

void appkit::detail::restoreMainScreen()
{
    screenRemoved = false;
    if (!mainScreenRef()) mainScreenRef() = adopt(NSScreen::alloc());
    // The existing object is updated in place, so NSScreen pointers obtained earlier see the new
    // frames.
    mainScreenRef()->appkitSet(kDefaultScreenFrame, kDefaultVisibleFrame);
}

NSScreen* NSScreen::mainScreen()
{
    if (screenRemoved) return nullptr;
    if (!mainScreenRef()) detail::restoreMainScreen();
    return mainScreenRef();
}

Ref<NSArray> NSScreen::screens()
{
    NSScreen* main = mainScreen();
    return main ? NSArray::arrayWithObject(main) : NSArray::array();
}

void testing::setMainScreen(NSRect frame, NSRect visibleFrame)
{
    NSScreen::mainScreen();
    // mainScreen() creates nothing while the screen is marked removed, so this covers a removal
    // that came before the first use.
    if (!mainScreenRef()) detail::restoreMainScreen();
    screenRemoved = false;
    mainScreenRef()->appkitSet(frame, visibleFrame);
}

void testing::removeMainScreen() { screenRemoved = true; }

// ---- NSEvent ---------------------------------------------------------------------------------

NS_IMPLEMENT_CLASS(NSEvent);

Ref<NSEvent> NSEvent::keyEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags, NSTimeInterval,
                                       NSInteger windowNumber, NSObject*, NSString* characters,
                                       NSString* charactersIgnoringModifiers, BOOL, unsigned short keyCode)
{
    NSEvent* e = alloc();
    e->type_ = type;
    e->location_ = location;
    e->flags_ = flags;
    e->windowNumber_ = windowNumber;
    e->characters_ = characters ? characters : ""_ns;
    // Falls back to the stored characters, so neither string is nil even when both arguments are.
    e->charactersIgnoring_ = charactersIgnoringModifiers ? charactersIgnoringModifiers : e->characters_.get();
    e->keyCode_ = keyCode;
    return adopt(e);
}

Ref<NSEvent> NSEvent::mouseEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags, NSTimeInterval,
                                         NSInteger windowNumber, NSObject*, NSInteger, NSInteger clickCount, float)
{
    NSEvent* e = alloc();
    e->type_ = type;
    e->location_ = location;
    e->flags_ = flags;
    e->windowNumber_ = windowNumber;
    e->clickCount_ = clickCount;
    e->characters_ = ""_ns;
    e->charactersIgnoring_ = ""_ns;
    return adopt(e);
}

// Combines both sources: a step with shift while the test holds alternate reports both flags.
NSEventModifierFlags NSEvent::currentModifierFlags() { return detail::stepModifierFlags() | detail::testModifierFlags(); }

// Looked up by number on each call, so an event that outlives its window gets nullptr, not a stale
// pointer.
NSWindow* NSEvent::window() const { return detail::windowWithNumber(windowNumber_); }
