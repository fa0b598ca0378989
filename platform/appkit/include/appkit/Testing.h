// The scripted user and what tests observe. Never included by the plug-in.
//
// Finding controls: a target is "[window:]name". window matches a window's identifier (a panel's
// identifier or a nib's name), else its title; name is a view identifier (normally the outlet),
// searched depth first. Without a window prefix, only the innermost modal window is searched
// during a loop; otherwise all visible windows, and the name must be unique among them. Outside a
// loop, a step makes its window key.
//
// Steps run now (perform) or wait in one queue (queue) for the next modal loop or host question.
// During a step currentModifierFlags() answers its modifiers and NSApp->currentEvent() its event.
// A step fails on a target that is missing, ambiguous, hidden or disabled, on a disabled or
// separator item, on a field that cannot be edited, on a window other than the innermost modal one
// during a loop, on a key step with no key window. A failing step does nothing; its reason goes to
// failures(), and the queue is cleared, so every open loop takes its cancel path.
//
// Host questions: the host calls takeAnswer before answering an alert, confirmation, prompt or
// folder chooser; an answer at the head of the queue is taken (an expect missing from the message is
// a failure, but the answer is still used). A queued answer met by a modal loop is a failure.
#pragma once

#include "appkit/AppKit.h"
#include "appkit/PDFKit.h"
#include "appkit/WebKit.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace appkit::testing {

// ---- The scripted user -------------------------------------------------------------------------

struct Answer {
    std::string button;
    std::optional<std::string> text;
    std::optional<std::string> path;
    std::optional<std::string> expect;
    bool dontShowAgain = false;
};

// What the host asks: kind ("alert", "warning", "confirm", "prompt", "folder"), title, message,
// buttons.
struct Question {
    std::string kind;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class APPKIT_API Step {
public:
    enum class Kind { Type, Key, Click, Cell, Choose, Slide, StepBy, Row, Drag, Link, Close, Answer, Inspect };

    static Step type(std::string target, std::string text, std::string then = "none");
    static Step key(std::string name);
    static Step click(std::string target);
    static Step cell(std::string target, NSInteger row, NSInteger column);
    static Step choose(std::string target, NSInteger index);
    static Step choose(std::string target, std::string title);
    static Step slide(std::string target, std::vector<double> values);
    static Step step(std::string target, NSInteger clicks);
    static Step row(std::string target, NSInteger row, NSInteger clicks = 1);
    static Step drag(std::string target, NSInteger from, NSInteger to, bool on = false);
    static Step link(std::string target, std::string href);
    static Step close(std::string window);
    static Step answer(Answer a);
    static Step inspect(std::function<void()> fn);

    // Adds modifier flags (NSShiftKeyMask, NSAlternateKeyMask, …).
    Step& mods(NSEventModifierFlags flags)
    {
        modifiers |= flags;
        return *this;
    }

    struct Parsed {
        std::vector<Step> steps;
        std::string error;  // empty when every step was read; else where the malformed one is
        bool ok() const { return error.empty(); }
    };
    // One step object or an array of them: {"do": "type", "target": …, "mods": ["shift"]}.
    static Parsed fromJson(std::string_view text);

    // "click okBtn" and the like, for failure messages.
    std::string describe() const;

    Kind kind = Kind::Click;
    std::string target;
    std::string text;  // type: the text; key: the key name; choose: the title; link: the href
    std::string then = "none";
    NSInteger rowIndex = 0, columnIndex = 0, index = -1, clicks = 1, from = 0, to = 0;
    bool on = false;
    bool byTitle = false;
    std::vector<double> values;
    Answer reply;
    std::function<void()> fn;
    NSEventModifierFlags modifiers = 0;
};

inline Step type(std::string target, std::string text, std::string then = "none")
{
    return Step::type(std::move(target), std::move(text), std::move(then));
}
inline Step key(std::string name) { return Step::key(std::move(name)); }
inline Step click(std::string target) { return Step::click(std::move(target)); }
inline Step cell(std::string target, NSInteger r, NSInteger c) { return Step::cell(std::move(target), r, c); }
inline Step choose(std::string target, NSInteger index) { return Step::choose(std::move(target), index); }
inline Step choose(std::string target, const char* title) { return Step::choose(std::move(target), std::string(title)); }
inline Step choose(std::string target, std::string title) { return Step::choose(std::move(target), std::move(title)); }
inline Step slide(std::string target, std::vector<double> v) { return Step::slide(std::move(target), std::move(v)); }
inline Step step(std::string target, NSInteger n) { return Step::step(std::move(target), n); }
inline Step row(std::string target, NSInteger r, NSInteger clicks = 1) { return Step::row(std::move(target), r, clicks); }
inline Step drag(std::string target, NSInteger from, NSInteger to, bool on = false)
{
    return Step::drag(std::move(target), from, to, on);
}
inline Step link(std::string target, std::string href) { return Step::link(std::move(target), std::move(href)); }
inline Step close(std::string window) { return Step::close(std::move(window)); }
inline Step answer(Answer a) { return Step::answer(std::move(a)); }
inline Step answer(std::string button, std::optional<std::string> text = std::nullopt)
{
    Answer a;
    a.button = std::move(button);
    a.text = std::move(text);
    return Step::answer(std::move(a));
}
inline Step inspect(std::function<void()> fn) { return Step::inspect(std::move(fn)); }

class APPKIT_API User {
public:
    static User& shared();

    // Runs a step now; false when it failed.
    bool perform(const Step& step);
    void queue(Step step);
    void queue(std::vector<Step> steps);
    // Queues the steps of a JSON text; false (with the reason) when it is malformed.
    bool queueJson(std::string_view text, std::string* error = nullptr);
    std::size_t pending() const { return queue_.size(); }
    const std::vector<std::string>& failures() const { return failures_; }
    void clearFailures() { failures_.clear(); }
    void clear();

    // For the host: the queued answer to this question, if one is at the head of the queue.
    std::optional<Answer> takeAnswer(const Question& question);

    // Used by the modal loops: runs the next queued step; false when none is left.
    bool runNext();
    // Records a failure and clears the queue.
    void fail(const std::string& reason);

private:
    std::deque<Step> queue_;
    std::vector<std::string> failures_;
};

inline bool perform(const Step& s) { return User::shared().perform(s); }
inline void queue(Step s) { User::shared().queue(std::move(s)); }

// The view a target names, or nullptr (with a failure).
APPKIT_API NSView* findView(const std::string& target);
template <class T>
T* find(const std::string& target)
{
    NSView* v = findView(target);
    if (!v) return nullptr;
    T* t = dynamic_cast<T*>(v);
    if (!t) User::shared().fail("'" + target + "' is a " + v->className() + ", not the kind asked for");
    return t;
}
// The visible window a window name matches, or nullptr (with a failure).
APPKIT_API NSWindow* findWindow(const std::string& name);

// ---- What tests observe ------------------------------------------------------------------------

// Living objects that are kind of the named class.
APPKIT_API NSInteger liveObjects(const std::string& className);
APPKIT_API NSInteger liveColors();
// Every row's value in that column, fetched from the data source as a redraw would ("" for nil).
APPKIT_API std::vector<std::string> displayedRows(NSTableView* table, const std::string& columnId);
APPKIT_API std::vector<NSWindow*> visibleWindows();
// "shown X", "hidden X", "modal X", "session X", "ended X <code>", by window identifier.
APPKIT_API const std::vector<std::string>& windowHistory();
APPKIT_API const std::vector<std::string>& log();
APPKIT_API void clearLog();
APPKIT_API const std::vector<std::string>& errors();
APPKIT_API void clearErrors();

struct PrintJob {
    NSPaperOrientation orientation = NSPaperOrientationPortrait;
    std::string url;
    std::string bytes;
};
APPKIT_API const std::vector<PrintJob>& printJobs();

APPKIT_API std::string pageBytes(WebView* view);
APPKIT_API std::vector<std::string> historyURLs(WebView* view);
APPKIT_API NSInteger historyIndex(WebView* view);
APPKIT_API std::string lastLoadError(WebView* view);
APPKIT_API NSInteger committedLoads(WebView* view);
APPKIT_API void runJavaScriptAlert(WebView* view, NSString* message);

APPKIT_API const std::vector<std::string>& pdfCalls(PDFView* view);
APPKIT_API void goToPage(PDFView* view, NSInteger page);

struct CursorState {
    bool set = false;
    std::uint64_t imageHash = 0;
    NSPoint hotSpot;
};
APPKIT_API CursorState currentCursor();

// ---- What tests and the host control -----------------------------------------------------------

APPKIT_API void setModifierFlags(NSEventModifierFlags flags);
APPKIT_API NSEventModifierFlags modifierFlags();
APPKIT_API void setMainScreen(NSRect frame, NSRect visibleFrame);
APPKIT_API void removeMainScreen();
APPKIT_API void setMainBundlePath(const std::string& path);
// One run-loop turn.
APPKIT_API void runPending();
// Closes the windows (no loop may be running), empties the queue, failures, log, errors, print
// jobs, pasteboards and window history, clears the modifier flags, restores the screen and the
// print info.
APPKIT_API void reset();

}  // namespace appkit::testing
