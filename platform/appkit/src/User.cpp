// The scripted user: finding controls and performing steps as a person's gestures.
#include "Internal.h"
#include "appkit/Testing.h"

#include <map>

using namespace appkit;
using namespace appkit::testing;

namespace {

// Plays a queue of scripted steps against the controls as mouse, key and menu gestures. runNext
// takes a step off the queue, and perform gives it to a Performer, which finds the target, checks
// that it can be used and drives the control. Steps can nest, so the flags and event of the
// running step are shared state that StepScope saves and puts back. Answer steps are not
// performed: takeAnswer hands them to a question from the front of the queue. A failure is
// recorded, logged and empties the queue.
NSEventModifierFlags gStepFlags = 0;
// Stays as a test set it until changed or until testing::reset, unlike gStepFlags, which lasts for
// one step.
NSEventModifierFlags gTestFlags = 0;

Ref<NSEvent>& stepEventRef()
{
    // Allocated once and never deleted, so the event is not released while statics are being
    // destroyed.
    static auto* e = new Ref<NSEvent>;
    return *e;
}

// The modifiers and event of the running step, restored when it ends (steps nest through loops).
class StepScope {
public:
    // The members are initialised before the body runs, so flags_ holds the outer step's flags
    // when the new ones replace them. The outer event stays in place until the step sets its own.
    explicit StepScope(NSEventModifierFlags flags) : flags_(gStepFlags), event_(stepEventRef()) { gStepFlags = flags; }
    ~StepScope()
    {
        gStepFlags = flags_;
        stepEventRef() = event_;
    }
    // A copy would put the saved state back a second time.
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    NSEventModifierFlags flags_;
    Ref<NSEvent> event_;
};

struct KeyInfo {
    std::string characters;
    unsigned short keyCode;
    // What the key carries by itself; Performer::key adds the step's modifiers to it.
    NSEventModifierFlags flags;
};

const std::map<std::string, KeyInfo>& keys()
{
    constexpr NSEventModifierFlags kArrow = NSNumericPadKeyMask | NSFunctionKeyMask;
    static const std::map<std::string, KeyInfo> table = {
        {"up", {"\xEF\x9C\x80", 126, kArrow}},    {"down", {"\xEF\x9C\x81", 125, kArrow}},
        {"left", {"\xEF\x9C\x82", 123, kArrow}},  {"right", {"\xEF\x9C\x83", 124, kArrow}},
        {"return", {"\r", 36, 0}},                {"enter", {"\x03", 76, NSNumericPadKeyMask}},
        {"tab", {"\t", 48, 0}},                   {"backtab", {"\x19", 48, NSShiftKeyMask}},
        {"escape", {"\x1b", 53, 0}},              {"delete", {"\x7f", 51, 0}},
    };
    return table;
}

bool singleCharacter(const std::string& s)
{
    if (s.empty()) return false;
    auto lead = static_cast<unsigned char>(s[0]);
    // The lead byte of a UTF-8 character tells its length: 0xC3 has the top bits 110, so it starts
    // a character of 2 bytes. "ab" has a lead byte for length 1 but a size of 2, so it is refused.
    std::size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    return s.size() == len;
}

NSWindow* innermostModal() { return NSApp->modalWindow(); }

// Depth first, in document order.
NSView* viewNamed(NSView* root, const std::string& name)
{
    if (!root) return nullptr;
    // Hidden views match as well; findView rejects them later with a message of its own.
    if (root->identifier() && root->identifier()->str() == name) return root;
    for (NSObject* o : *root->subviews())
        if (NSView* v = viewNamed(static_cast<NSView*>(o), name)) return v;
    return nullptr;
}

Ref<NSEvent> mouseEvent(NSView* view, NSPoint at, NSInteger clicks, NSEventModifierFlags flags)
{
    NSWindow* w = view ? view->window() : nullptr;
    return NSEvent::mouseEventWithType(NSEventTypeLeftMouseDown, at, flags, 0, w ? w->windowNumber() : 0, nullptr, 0, clicks, 1);
}

NSPoint centreOf(NSView* view)
{
    NSRect f = view->appkitFrameInWindow();
    return {NSMidX(f), NSMidY(f)};
}

}  // namespace

namespace appkit::detail {
NSUInteger stepModifierFlags() { return gStepFlags; }
NSUInteger testModifierFlags() { return gTestFlags; }
NSEvent* stepEvent() { return stepEventRef(); }
}  // namespace appkit::detail

void testing::setModifierFlags(NSEventModifierFlags flags) { gTestFlags = flags; }
NSEventModifierFlags testing::modifierFlags() { return gTestFlags; }

User& User::shared()
{
    static auto* user = new User;
    return *user;
}

void User::fail(const std::string& reason)
{
    failures_.push_back(reason);
    detail::logLine("appkit: step failed: " + reason);
    // The remaining steps were written for the state this one should have reached, so they are
    // dropped.
    queue_.clear();
}

void User::clear()
{
    queue_.clear();
    failures_.clear();
}

void User::queue(Step step) { queue_.push_back(std::move(step)); }

void User::queue(std::vector<Step> steps)
{
    for (Step& s : steps) queue_.push_back(std::move(s));
}

// Bad text queues nothing. The error pointer may be null when the caller does not want the reason.
bool User::queueJson(std::string_view text, std::string* error)
{
    Step::Parsed parsed = Step::fromJson(text);
    if (!parsed.ok()) {
        if (error) *error = parsed.error;
        return false;
    }
    queue(std::move(parsed.steps));
    return true;
}

// Returns true when a step was taken, even one that failed; false means that the queue was empty.
bool User::runNext()
{
    if (queue_.empty()) return false;
    // The step is moved out before it runs, because performing it can run further steps from the
    // queue or empty it after a failure, and the front element would then be gone.
    Step s = std::move(queue_.front());
    queue_.pop_front();
    // A question takes its answer through takeAnswer, so an answer that gets here was queued with
    // nothing to reply to.
    if (s.kind == Step::Kind::Answer) {
        fail(s.describe() + ": no question is up");
        return true;
    }
    perform(s);
    return true;
}

std::optional<Answer> User::takeAnswer(const Question& question)
{
    // A step of another kind stays in the queue, and the question learns that no answer was
    // scripted.
    if (queue_.empty() || queue_.front().kind != Step::Kind::Answer) return std::nullopt;
    Answer a = std::move(queue_.front().reply);
    queue_.pop_front();
    // A wrong message is recorded as a failure and empties the queue, but the answer is still
    // returned, so the question gets its reply.
    if (a.expect && question.message.find(*a.expect) == std::string::npos)
        fail("answer " + a.button + ": expected \"" + *a.expect + "\" in the " + question.kind + " \"" + question.message + "\"");
    return a;
}

// ---- Finding ---------------------------------------------------------------------------------

NSWindow* testing::findWindow(const std::string& name)
{
    std::vector<NSWindow*> byId, byTitle;
    bool hiddenMatch = false;
    for (NSWindow* w : detail::allWindows()) {
        bool idMatch = w->identifier() && w->identifier()->str() == name;
        bool titleMatch = w->title() && w->title()->str() == name;
        if (!w->isVisible()) {
            // Hidden windows are never returned; a match among them only makes the failure message
            // more exact.
            hiddenMatch = hiddenMatch || idMatch || titleMatch;
            continue;
        }
        if (idMatch) byId.push_back(w);
        else if (titleMatch) byTitle.push_back(w);
    }
    // Titles count only when no visible window has the identifier, so a window titled "Main" does
    // not make the one identified as "Main" ambiguous.
    const std::vector<NSWindow*>& found = byId.empty() ? byTitle : byId;
    if (found.size() == 1) return found.front();
    if (found.size() > 1) User::shared().fail("the window '" + name + "' is ambiguous");
    else if (hiddenMatch) User::shared().fail("the window '" + name + "' is hidden");
    else User::shared().fail("no window '" + name + "'");
    return nullptr;
}

NSView* testing::findView(const std::string& target)
{
    User& user = User::shared();
    // The split is at the last colon, so a window title may hold colons itself: "Log: today:clear"
    // means the control "clear" in the window "Log: today".
    std::size_t colon = target.rfind(':');
    std::string windowName = colon == std::string::npos ? std::string() : target.substr(0, colon);
    std::string name = colon == std::string::npos ? target : target.substr(colon + 1);
    NSWindow* modal = innermostModal();

    NSView* found = nullptr;
    // An empty window part, as in ":ok", counts as no window given.
    if (!windowName.empty()) {
        NSWindow* w = findWindow(windowName);
        if (!w) return nullptr;
        // While a modal window is up, naming another window does not get round it.
        if (modal && w != modal) {
            user.fail("'" + target + "': the window '" + windowName + "' is not the innermost modal window");
            return nullptr;
        }
        found = viewNamed(w->contentView(), name);
    } else if (modal) {
        found = viewNamed(modal->contentView(), name);
    } else {
        // With neither a window name nor a modal window, just one visible window may hold the
        // name. viewNamed gives one view per window, so a name used twice inside a window yields
        // the first and is not reported.
        std::vector<NSWindow*> holders;
        for (NSWindow* w : detail::allWindows()) {
            if (!w->isVisible()) continue;
            if (NSView* v = viewNamed(w->contentView(), name)) {
                if (!found) found = v;
                holders.push_back(w);
            }
        }
        if (holders.size() > 1) {
            user.fail("'" + target + "' is ambiguous: " + std::to_string(holders.size()) + " windows show it");
            return nullptr;
        }
    }
    if (!found) {
        user.fail("no control '" + target + "'" + (modal && windowName.empty() ? " in '" + modal->appkitName() + "'" : ""));
        return nullptr;
    }
    if (found->isHiddenOrHasHiddenAncestor()) {
        user.fail("'" + target + "' is hidden");
        return nullptr;
    }
    return found;
}

// ---- Performing ------------------------------------------------------------------------------

namespace {

// Carries out one step. It keeps references to the user and the step, so both must outlive run().
// A handler returns false once a failure has been recorded, and true otherwise, even when a drop
// was refused by the data source.
class Performer {
public:
    Performer(User& user, const Step& step) : user_(user), step_(step) {}

    bool run()
    {
        using K = Step::Kind;
        // These kinds need no target view and finish before findView, which would record a failure
        // for them.
        switch (step_.kind) {
        case K::Answer: return fail("no question is up");
        case K::Inspect:
            // Calling an empty std::function would throw, so it is skipped.
            if (step_.fn) step_.fn();
            return true;
        case K::Key: return key(step_.text);
        case K::Close: return closeWindow();
        default: break;
        }
        NSView* view = findView(step_.target);
        if (!view) return false;
        // Only an NSControl can be disabled; other views pass this test.
        if (auto* c = dynamic_cast<NSControl*>(view); c && !c->isEnabled()) return fail("'" + step_.target + "' is disabled");
        // The target's window becomes key, so that a return or tab typed after the text reaches
        // it. During a modal loop the key window is left as it is.
        if (!detail::modalLoopRunning())
            if (NSWindow* w = view->window()) w->makeKeyWindow();
        switch (step_.kind) {
        case K::Type: return type(view);
        case K::Click: return click(view);
        case K::Cell: return cell(view);
        case K::Choose: return choose(view);
        case K::Slide: return slide(view);
        case K::StepBy: return stepper(view);
        case K::Row: return row(view);
        case K::Drag: return drag(view);
        case K::Link: return link(view);
        default: return true;
        }
    }

private:
    bool fail(const std::string& why)
    {
        user_.fail(step_.describe() + ": " + why);
        return false;
    }

    template <class T>
    T* as(NSView* v, const char* what)
    {
        T* t = dynamic_cast<T*>(v);
        // The failure is recorded here, so callers have only to return false on null.
        if (!t) fail("'" + step_.target + "' is a " + v->className() + ", not " + what);
        return t;
    }

    void setEvent(Ref<NSEvent> e) { stepEventRef() = std::move(e); }

    bool key(const std::string& name)
    {
        // A key step has no target: it goes to whichever window is key.
        NSWindow* w = NSApp->keyWindow();
        if (!w) return fail("no key window");
        KeyInfo info;
        auto it = keys().find(name);
        // The table is searched first. A text that is not in it must be a single character and is
        // sent with key code 0 and no flags of its own.
        if (it != keys().end()) info = it->second;
        else if (singleCharacter(name)) info = {name, 0, 0};
        else return fail("unknown key '" + name + "'");
        // The key-down may close the window, which is still needed for the key-up.
        Ref<NSWindow> keep(w);
        NSEventModifierFlags flags = info.flags | step_.modifiers;
        Ref<NSString> chars = NSString::fromStd(info.characters);
        Ref<NSEvent> down = NSEvent::keyEventWithType(NSEventTypeKeyDown, {}, flags, 0, w->windowNumber(), nullptr, chars, chars, NO, info.keyCode);
        setEvent(down);
        (w->firstResponder() ? w->firstResponder() : w)->keyDown(down);
        // The first responder is asked for again for the key-up, since the key-down may have moved
        // the focus.
        Ref<NSEvent> up = NSEvent::keyEventWithType(NSEventTypeKeyUp, {}, flags, 0, w->windowNumber(), nullptr, chars, chars, NO, info.keyCode);
        setEvent(up);
        (w->firstResponder() ? w->firstResponder() : w)->keyUp(up);
        return true;
    }

    bool type(NSView* view)
    {
        auto* field = as<NSTextField>(view, "a text field");
        if (!field) return false;
        if (!field->isEditable()) return fail("the field '" + step_.target + "' cannot be edited");
        NSWindow* w = field->window();
        Ref<NSTextField> keep(field);
        setEvent(mouseEvent(field, centreOf(field), 1, step_.modifiers));
        // The text goes in through the field's editor, which is there only while the field is
        // being edited, so the focus has to come first.
        if (!w->makeFirstResponder(field) || !field->currentEditor()) return fail("the field '" + step_.target + "' does not take the focus");
        field->currentEditor()->setString(NSString::fromStd(step_.text));
        // The closing key is sent as a real key press, so it takes the same path as a key step.
        if (step_.then == "return") return key("return");
        if (step_.then == "tab") return key("tab");
        return true;
    }

    bool click(NSView* view)
    {
        Ref<NSView> keep(view);
        Ref<NSEvent> e = mouseEvent(view, centreOf(view), 1, step_.modifiers);
        setEvent(e);
        view->mouseDown(e);
        // Only views that are not controls get a mouse-up. A control is expected to finish the
        // click in mouseDown, as NSStepper does by sending its action there.
        if (!dynamic_cast<NSControl*>(view)) view->mouseUp(e);
        return true;
    }

    bool cell(NSView* view)
    {
        auto* m = as<NSMatrix>(view, "a matrix");
        if (!m) return false;
        NSButtonCell* c = m->cellAtRow(step_.rowIndex, step_.columnIndex);
        if (!c) return fail("no cell there");
        if (!c->isEnabled()) return fail("the cell is disabled");
        NSRect f = m->appkitFrameInWindow();
        double w = f.size.width / static_cast<double>(m->numberOfColumns());
        double h = f.size.height / static_cast<double>(m->numberOfRows());
        // Aims at the middle of the cell, with rows counted from the top while y grows upwards. In
        // a 100 by 60 matrix at the origin with 2 columns and 3 rows, row 0 and column 1 give x =
        // 75 and y = 50.
        NSPoint at{f.origin.x + (static_cast<double>(step_.columnIndex) + 0.5) * w,
                   NSMaxY(f) - (static_cast<double>(step_.rowIndex) + 0.5) * h};
        Ref<NSEvent> e = mouseEvent(m, at, 1, step_.modifiers);
        setEvent(e);
        Ref<NSMatrix> keep(m);
        m->mouseDown(e);
        return true;
    }

    bool choose(NSView* view)
    {
        auto* p = as<NSPopUpButton>(view, "a pop-up button");
        if (!p) return false;
        NSMenuItem* item = nullptr;
        if (step_.byTitle) {
            // Of several items with the same title, the first is chosen.
            for (NSObject* o : p->itemArray())
                if (static_cast<NSMenuItem*>(o)->title()->str() == step_.text) {
                    item = static_cast<NSMenuItem*>(o);
                    break;
                }
            if (!item) return fail("no item \"" + step_.text + "\"");
        } else {
            if (step_.index < 0 || step_.index >= p->numberOfItems()) return fail("no item " + std::to_string(step_.index));
            item = p->itemAtIndex(step_.index);
        }
        // Separators and disabled items are refused here, before appkitChoose is called, as a
        // person could not pick them.
        if (item->isSeparatorItem()) return fail("the item is a separator");
        if (!item->isEnabled()) return fail("the item \"" + item->title()->str() + "\" is disabled");
        setEvent(mouseEvent(p, centreOf(p), 1, step_.modifiers));
        p->appkitChoose(item);
        return true;
    }

    bool slide(NSView* view)
    {
        auto* s = as<NSSlider>(view, "a slider");
        if (!s) return false;
        setEvent(mouseEvent(s, centreOf(s), 1, step_.modifiers));
        // The positions go to the slider directly; the event only marks its centre and says
        // nothing about the value.
        s->appkitSlide(step_.values);
        return true;
    }

    bool stepper(NSView* view)
    {
        auto* s = as<NSStepper>(view, "a stepper");
        if (!s) return false;
        Ref<NSStepper> keep(s);
        NSRect f = s->appkitFrameInWindow();
        // A point well inside the upper or lower arrow.
        NSPoint at{NSMidX(f), step_.clicks > 0 ? NSMaxY(f) - f.size.height * 0.25 : NSMinY(f) + f.size.height * 0.25};
        // The sign has picked the arrow, and the size gives the number of presses: -3 presses the
        // lower arrow three times and 0 presses nothing. For a stepper 20 high at y = 0 the lower
        // point is y = 5, under the middle, 10, that mouseDown compares with.
        for (NSInteger i = 0; i < std::abs(step_.clicks); ++i) {
            Ref<NSEvent> e = mouseEvent(s, at, 1, step_.modifiers);
            setEvent(e);
            s->mouseDown(e);
        }
        return true;
    }

    bool row(NSView* view)
    {
        auto* t = as<NSTableView>(view, "a table view");
        if (!t) return false;
        Ref<NSTableView> keep(t);
        NSPoint at = t->appkitPointOfRow(step_.rowIndex);
        // A double click is two presses with counts 1 and 2, so the table sends its action for the
        // first and its double action, if set, for the second. A count below 1 still gives one
        // press.
        for (NSInteger count = 1; count <= std::max<NSInteger>(1, step_.clicks); ++count) {
            Ref<NSEvent> e = mouseEvent(t, at, count, step_.modifiers);
            setEvent(e);
            t->mouseDown(e);
        }
        return true;
    }

    bool drag(NSView* view)
    {
        auto* t = as<NSTableView>(view, "a table view");
        if (!t) return false;
        Ref<NSTableView> keep(t);
        NSInteger rows = t->numberOfRows();
        if (step_.from < 0 || step_.from >= rows) return fail("no row " + std::to_string(step_.from) + " to drag");
        // The drop row may equal the row count, which is the place after the last row, while the
        // dragged row must exist.
        if (step_.to < 0 || step_.to > rows) return fail("no drop row " + std::to_string(step_.to));
        // A row outside the selection is pressed first and so becomes selected. A row already in
        // it is not pressed, which would reduce the selection, so all selected rows are dragged
        // together.
        if (!t->selectedRowIndexes()->containsIndex(static_cast<NSUInteger>(step_.from))) {
            Ref<NSEvent> press = mouseEvent(t, t->appkitPointOfRow(step_.from), 1, step_.modifiers);
            setEvent(press);
            t->mouseDown(press);
        }
        auto* source = dynamic_cast<NSTableViewDataSource*>(t->dataSource());
        if (!source) return true;
        Ref<NSIndexSet> dragged = NSIndexSet::indexSet();
        {
            // The dragged rows are copied, because the source may change the table's selection
            // while it handles the drop.
            Ref<NSMutableIndexSet> copy = NSMutableIndexSet::indexSet();
            copy->addIndexes(t->selectedRowIndexes());
            dragged = copy;
        }
        NSPasteboard* board = NSPasteboard::pasteboardWithName(NSDragPboard);
        // Emptied first, so that types left from an earlier drag cannot match below.
        board->appkitClear();
        // From here on a refusal is a valid outcome of a drag and not a failed step: the source
        // may write nothing, the table may not take the types, or the drop may be turned down.
        if (!source->tableView(t, dragged, board)) return true;
        bool accepted = false;
        for (NSObject* type : t->registeredDraggedTypes())
            for (NSObject* held : board->types())
                accepted = accepted || static_cast<NSString*>(type)->isEqualToString(static_cast<NSString*>(held));
        if (!accepted) return true;
        Ref<NSDraggingInfo> info = adopt(static_cast<NSDraggingInfo*>(NSDraggingInfo::alloc()->init()));
        info->appkitSet(board, t);
        NSTableViewDropOperation proposed = step_.on ? NSTableViewDropOn : NSTableViewDropAbove;
        // The table gets the proposal before the source validates it, since validation may move
        // the drop with setDropRow. The accept call therefore reads the row and operation back
        // from the table and not from the step.
        t->appkitBeginDrop(step_.to, proposed);
        if (source->tableViewValidateDrop(t, info, step_.to, proposed) == NSDragOperationNone) return true;
        source->tableViewAcceptDrop(t, info, t->appkitDropRow(), t->appkitDropOperation());
        return true;
    }

    bool link(NSView* view)
    {
        auto* wv = as<WebView>(view, "a web view");
        if (!wv) return false;
        // The page is searched as plain bytes, so the href must be spelt as in the page and stand
        // in double quotes.
        if (wv->appkitPageBytes().find("href=\"" + step_.text + "\"") == std::string::npos)
            return fail("the page has no link href=\"" + step_.text + "\"");
        // A relative href is resolved against the address of the page that holds it.
        Ref<NSURL> base = NSURL::URLWithString(wv->mainFrameURL());
        Ref<NSURL> url = NSURL::URLWithString(NSString::fromStd(step_.text), base);
        if (!url) return fail("the link \"" + step_.text + "\" is not a valid URL");
        setEvent(mouseEvent(wv, centreOf(wv), 1, step_.modifiers));
        wv->mainFrame()->loadRequest(NSURLRequest::requestWithURL(url));
        return true;
    }

    bool closeWindow()
    {
        NSWindow* w = findWindow(step_.target);
        if (!w) return false;
        NSWindow* modal = innermostModal();
        // Closing does not go through findView, so the rule about modal windows is checked again
        // here.
        if (modal && w != modal) return fail("the window '" + step_.target + "' is not the innermost modal window");
        if (!(w->styleMask() & NSWindowStyleMaskClosable)) return fail("the window '" + step_.target + "' cannot be closed");
        // Closing may release the window, so it is held until performClose returns.
        Ref<NSWindow> keep(w);
        w->performClose(nullptr);
        return true;
    }

    User& user_;
    const Step& step_;
};

}  // namespace

bool User::perform(const Step& step)
{
    if (!detail::onMainThread("User::perform")) return false;
    // Must live until run() returns, since handlers called during the step read its flags and
    // event.
    StepScope scope(step.modifiers);
    std::size_t failuresBefore = failures_.size();
    bool ok = Performer(*this, step).run();
    // A nested step or a handler can record a failure while this step itself returns true, so the
    // count is compared as well: 1 before and 2 after gives false.
    return ok && failures_.size() == failuresBefore;
}
