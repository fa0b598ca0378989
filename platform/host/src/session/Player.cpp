/*
 * Plays the steps of a script against a running host and logs what each one causes. play() notes
 * the lengths of the host's record lists, passes the step through run() to its handler, and then
 * prints just the records added since. The handlers share lastAnswer, which a later expectation
 * can check, failure, which holds the reason behind a false result, and the state of an open
 * press. A press spans several steps, so its command is opened in one handler and closed in
 * another; shorter gestures use the scoped Command.
 */
#include "session/Player.h"

#include "session/Pick.h"
#include "svg/Svg.h"

#include "AIServiceSuites.h"
#include "appkit/Testing.h"
#include "core/CoreHandles.h"
#include "core/Delivery.h"
#include "core/DocumentDelivery.h"
#include "core/HostCommands.h"
#include "core/HostServices.h"
#include "core/HostState.h"
#include "doc/DocumentControl.h"
#include "doc/Selection.h"
#include "khost/Testing.h"
#include "panels/PanelScript.h"
#include "services/Memory.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace khost::session {
namespace {

// Menu auto-update: action 1 enables or dims the item; kind 2 is "a path is selected".
constexpr ai::int32 kAutoEnable = 1;
constexpr ai::int32 kSelectedPathKind = 2;

// A code whose four bytes are all printable ASCII is shown as a quoted tag, others as a decimal
// number. For example 0x5041524D gives 'PARM', while -1 has bytes of 0xFF and prints as -1. Zero
// is printed as 0.
std::string codeText(AIErr code)
{
    const auto u = static_cast<ai::uint32>(code);
    const char c[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    if (code != 0 && std::all_of(c, c + 4, [](char ch) { return ch >= 0x20 && ch < 0x7f; }))
        return "'" + std::string(c, 4) + "'";
    return std::to_string(code);
}

// Each modifier is translated on its own, so combinations add up; bits other than these four are
// dropped.
NSEventModifierFlags appkitFlags(ai::uint16 m)
{
    NSEventModifierFlags f = 0;
    if (m & aiEventModifiers_Shift)
        f |= NSShiftKeyMask;
    if (m & aiEventModifiers_Option)
        f |= NSAlternateKeyMask;
    if (m & aiEventModifiers_Command)
        f |= NSCommandKeyMask;
    if (m & aiEventModifiers_Control)
        f |= NSControlKeyMask;
    return f;
}

// A command for `undo`. The undo contexts are the host's own: message delivery opens one for every
// message, and one for a press from mouse-down to mouse-up (core/DocumentDelivery.h).
struct Command {
    // Opening and closing are tied to the scope, so the early returns in select() still close the
    // command. Copying is barred because a copy would end the same command a second time.
    Command() { doc::beginCommand(); }
    ~Command() { doc::endCommand(); }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
};

} // namespace

struct Player::Impl {
    Impl(Host& h, const Script& s, std::ostream& o, std::ostream& e) : host(h), script(s), out(o), err(e)
    {
        documentOpened(); // the drawing's own selection is where the script starts, not a change
    }

    // The host, the script and both streams are held by reference, so the caller must keep them
    // alive as long as the Player.
    Host& host;
    const Script& script;
    std::ostream& out;
    std::ostream& err;
    // Set by fail() and cleared by play() before each step, so it belongs to the current step.
    std::string failure;
    // What expectAnswer() compares. Steps such as select and undo, which get no code from the
    // plug-in, set it to kNoErr.
    AIErr lastAnswer = 0;
    // An index into host.alerts(): the alerts before it have been matched by expectAlert(). It
    // carries over from step to step, so an alert may be checked well after the step that raised
    // it.
    std::size_t checkedAlerts = 0;
    AIRealPoint last{0, 0}; // the pointer during a press
    // True from just before the mouse-down until endPress(). It tells abandonPress() that a
    // command is still open.
    bool pressing = false;
    ai::uint16 pressModifiers = 0;
    // Keyed by the filter's position in the registrations. An entry holds the handle the plug-in
    // last left in the message, which is offered again on the next run of that filter and disposed
    // of in releaseHeld().
    std::map<std::size_t, void**> filterParameters;

    // Returning false lets a handler stop with a single return statement, and lets a condition be
    // written as ok || fail(...), where the reason is recorded only on failure.
    bool fail(const std::string& why)
    {
        failure = why;
        return false;
    }

    // ---- After every message

    // What follows any top-level message (plugin art, drawing, the document's notifications and
    // the selection notifier), also for steps that changed the document without one. After a
    // message it finds its work done.
    void afterMessage()
    {
        afterGesture();
    }

    // ---- Tools

    bool toolChosen(const Step& s)
    {
        if (state().selectedTool >= 0)
            return true;
        return fail(std::string(verbName(s.verb)) + ": no tool is chosen (choose one with tool TITLE first)");
    }

    AIErr tool(const char* selector, AIRealPoint p, ai::uint16 mods)
    {
        // The modifiers go out twice, as AppKit flags and in the message, so code that reads the
        // keyboard state sees the same keys as the tool. The flags are cleared afterwards so that
        // the next step does not inherit them.
        appkit::testing::setModifierFlags(appkitFlags(mods));
        const AIErr e = host.toolMessage(selector, p, mods);
        appkit::testing::setModifierFlags(0);
        return e;
    }

    bool chooseTool(const Step& s)
    {
        const auto& tools = state().registrations.tools;
        const std::string title = "Kelvara2: " + s.name + " tool";
        std::string found;
        // The full title wins over a bare one, wherever it stands in the list. With tools titled
        // "Pen" and then "Kelvara2: Pen tool", the name Pen first finds the bare title and then
        // replaces it with the full one; a bare title is taken only while nothing has been found.
        for (const ToolRecord& t : tools)
            if (t.title == title || (found.empty() && t.title == s.name))
                found = t.title;
        if (found.empty())
            return fail("tool: no tool titled \"" + title + "\"");
        {
            lastAnswer = host.selectTool(found); // the same tool again sends nothing and answers 0
        }
        afterMessage();
        return true;
    }

    bool press(const Step& s)
    {
        if (!toolChosen(s))
            return false;
        const AIRealPoint p = svg::userToArtwork(s.x, s.y);
        // The cursor message comes before the command opens, as it does when a pointer moves over
        // the page before the button goes down. Its answer is not kept, so lastAnswer ends up as
        // that of the mouse-down.
        tool(kSelectorAITrackToolCursor, p, s.modifiers);
        afterMessage();
        // A scoped Command would close when this method returns. The command has to last through
        // the drags, so it is opened by hand and endPress() closes it.
        doc::beginCommand();
        // The press state is complete before the mouse-down goes out, so abandonPress() has a
        // point and modifiers to release with.
        pressing = true;
        pressModifiers = s.modifiers;
        last = p;
        lastAnswer = tool(kSelectorAIToolMouseDown, p, s.modifiers);
        afterMessage();
        return true;
    }

    bool drag(const Step& s)
    {
        const AIRealPoint to = svg::userToArtwork(s.x, s.y);
        const AIRealPoint from = last;
        // Points are interpolated from the fixed start, not from the previous point, so rounding
        // does not build up. From (0,0) to (8,4) in 4 steps the tool gets (2,1), (4,2), (6,3) and
        // (8,4). The last point is the target itself, free of rounding. A count of zero sends
        // nothing.
        for (int i = 1; i <= s.steps; ++i) {
            const double t = double(i) / s.steps;
            const AIRealPoint p = i == s.steps ? to
                                                : AIRealPoint{AIReal(from.h + (double(to.h) - from.h) * t),
                                                              AIReal(from.v + (double(to.v) - from.v) * t)};
            lastAnswer = tool(kSelectorAIToolMouseDrag, p, s.modifiers);
            // Updated for each message so that a play which stops here releases the mouse at the
            // last point the tool was given, and the next drag starts from there.
            last = p;
            afterMessage();
        }
        return true;
    }

    // Called after the mouse-up message, so that what the tool changes on release still belongs to
    // the command that press() opened, and before afterMessage(), which then runs with that
    // command closed.
    void endPress()
    {
        pressing = false;
        doc::endCommand();
    }

    // A play that stops inside a press lets go of the mouse where it was, so the tool can finish
    // what it holds and the press's context and command close.
    void abandonPress()
    {
        if (!pressing)
            return;
        out << "  (the play stops inside a press: the mouse is let go at the last point)\n";
        // play() has already printed the failed step's records, so counting starts afresh here and
        // just the messages of letting go are added.
        const std::size_t messages = host.messages().size();
        tool(kSelectorAIToolMouseUp, last, pressModifiers);
        endPress();
        afterMessage();
        printSince(messages, host.alerts().size(), host.errors().size());
    }

    bool release(const Step& s)
    {
        const AIRealPoint p = svg::userToArtwork(s.x, s.y);
        lastAnswer = tool(kSelectorAIToolMouseUp, p, s.modifiers);
        endPress();
        afterMessage();
        const AIErr up = lastAnswer;
        // The pointer is still over the page after the button comes up, so the tool is asked for
        // its cursor once more. An expectation after a release sees the mouse-up's answer, not
        // this one.
        tool(kSelectorAITrackToolCursor, p, s.modifiers);
        afterMessage();
        lastAnswer = up;
        return true;
    }

    // ---- Selection

    bool select(const Step& s)
    {
        doc::Document* d = doc::current();
        if (!d)
            return fail("select: no document is open");
        {
            // The inner scope closes the command before afterMessage() runs, and also when the id
            // lookup fails.
            Command c;
            switch (s.verb) {
            case Verb::SelectNone:
                doc::deselectAll(*d);
                break;
            case Verb::SelectAll:
                doc::deselectAll(*d);
                // Only direct children of the layers are set, and those that selectable() refuses
                // are passed over without failing the step.
                for (const auto& layer : d->layers())
                    for (doc::Art* a = layer->group->firstChild; a; a = a->next)
                        if (doc::selectable(*d, a) == kNoErr)
                            doc::setUserAttr(*d, a, doc::kAttrSelectionBits, doc::kAttrSelectionBits);
                break;
            case Verb::SelectAt: {
                doc::Art* hit = pickTopLevel(*d, svg::userToArtwork(s.x, s.y));
                // Read before deselectAll(), which would clear the very bit being asked about.
                // Without add, the hit becomes the whole selection and a miss leaves nothing
                // selected. With add, a fully selected hit is taken out, another hit is added, and
                // a miss changes nothing.
                const bool wasSelected = hit && (doc::userAttr(hit) & doc::kAttrFullySelected);
                if (!s.add)
                    doc::deselectAll(*d);
                if (hit && s.add && wasSelected)
                    doc::deselectSubtree(*d, hit);
                else if (hit)
                    doc::setUserAttr(*d, hit, doc::kAttrSelectionBits, doc::kAttrSelectionBits);
                break;
            }
            default: { // SelectId
                // Looked up before anything is deselected, so an unknown id leaves the selection
                // as it was.
                doc::Art* a = d->artByName(s.name);
                if (!a)
                    return fail("select id: no art has the id \"" + s.name + "\"");
                doc::deselectAll(*d);
                if (doc::setUserAttr(*d, a, doc::kAttrSelectionBits, doc::kAttrSelectionBits) != kNoErr)
                    return fail("select id: \"" + s.name + "\" is locked or hidden, or in a locked or hidden layer");
                break;
            }
            }
        }
        lastAnswer = kNoErr;
        afterMessage();
        return true;
    }

    // ---- Menus, filters, actions

    bool pathSelected() const
    {
        const doc::Document* d = doc::current();
        if (!d)
            return false;
        // The condition is about plain paths: selected text, images or groups do not meet it by
        // themselves.
        for (const doc::Art* a : doc::selectedArt(*d))
            if (a->type == kPathArt)
                return true;
        return false;
    }

    // An explicitly disabled item is dimmed whatever its conditions say. Otherwise only an
    // automatic update with the enable action matters: ifSelected dims the item while no path is
    // selected, ifNotSelected dims it while one is.
    bool dimmed(const MenuItemRecord& item) const
    {
        if (!item.enabled)
            return true;
        const MenuAutoUpdate& u = item.autoUpdate;
        if (!u.set || u.action != kAutoEnable)
            return false;
        if (u.ifSelected == kSelectedPathKind && !pathSelected())
            return true;
        if (u.ifNotSelected == kSelectedPathKind && pathSelected())
            return true;
        return false;
    }

    bool menu(const Step& s)
    {
        const auto& items = state().registrations.menuItems;
        // A step may name an item by its visible text or by its key; the first plain,
        // non-separator match is used.
        auto it = std::find_if(items.begin(), items.end(), [&](const MenuItemRecord& m) {
            return m.kind == MenuItemKind::Plain && !m.separator && (m.text == s.name || m.key == s.name);
        });
        if (it == items.end())
            return fail("menu: no menu item \"" + s.name + "\"");
        if (dimmed(*it))
            return fail("menu: \"" + s.name + "\" is dimmed");
        // Kept as an index because the list can change while the plug-in handles the command,
        // which could leave the iterator dangling.
        const std::size_t index = std::size_t(it - items.begin());
        AIErr e = kNoErr;
        {
            Command c;
            e = host.menu(s.name);
        }
        // An item the updates dimmed is not sent.
        if (!state().registrations.menuItems[index].enabled) {
            // The plug-in may have had messages while its items were updated, so their
            // consequences are dealt with before the step fails.
            afterMessage();
            return fail("menu: \"" + s.name + "\" is dimmed");
        }
        lastAnswer = e;
        afterMessage();
        return true;
    }

    bool filter(const Step& s)
    {
        const auto& filters = state().registrations.filters;
        auto it = std::find_if(filters.begin(), filters.end(),
                               [&](const FilterRecord& f) { return f.title == s.name || f.name == s.name; });
        if (it == filters.end())
            return fail("filter: no filter titled or named \"" + s.name + "\"");
        const std::size_t index = std::size_t(it - filters.begin());
        // A filter's menuItem may lie outside the list, in which case there is no item whose
        // dimming could stop it.
        if (it->menuItem < state().registrations.menuItems.size() &&
            dimmed(state().registrations.menuItems[it->menuItem]))
            return fail("filter: \"" + s.name + "\" is dimmed");
        // This command lasts to the end of the method, so asking for parameters and running the
        // filter are undone together. The afterMessage() calls below therefore run while it is
        // open.
        Command c;
        AIFilterMessage m{};
        m.filter = indexHandle<AIFilterHandle>(CoreHandleKind::Filter, index);
        // A filter that has not run yet gets a null entry from the map, so the plug-in starts
        // without parameters; later runs get back what it left last time.
        m.parameters = filterParameters[index];
        AIErr e = kNoErr;
        {
            e = host.send(kCallerAIFilter, kSelectorAIGetFilterParameters, &m.d);
        }
        // Stored even when the plug-in answers with an error, since it may have made or replaced
        // the handle before it gave up.
        filterParameters[index] = m.parameters;
        // The filter goes ahead only if the parameters were obtained. A cancelled dialog, for
        // instance, ends here and its code becomes the step's answer, without failing the step.
        if (e == kNoErr) {
            afterMessage();
            e = host.send(kCallerAIFilter, kSelectorAIGoFilter, &m.d);
            filterParameters[index] = m.parameters;
        }
        lastAnswer = e;
        afterMessage();
        return true;
    }

    bool action(const Step& s)
    {
        HostState& st = state();
        const auto& events = st.registrations.actionEvents;
        if (std::none_of(events.begin(), events.end(), [&](const ActionEventRecord& a) { return a.event == s.name; }))
            return fail("action: no action event \"" + s.name + "\" is registered");
        ActionValue value;
        bool recorded = false;
        // Searched from the newest record back, so the value recorded last for the event is used.
        for (auto r = st.recordedActions.rbegin(); r != st.recordedActions.rend(); ++r)
            if (r->event == s.name) {
                value = r->value;
                recorded = true;
                break;
            }
        if (!recorded)
            out << "  (no value recorded for \"" << s.name << "\": an empty one)\n";
        // The message carries a handle made from this serial, not the value itself. The value must
        // be in actionValues before the send and is erased right after it, so the handle is good
        // only during the message.
        const std::uint64_t serial = st.nextActionSerial++;
        st.actionValues[serial] = value;
        DoActionMessage m{};
        m.eventName = s.name.c_str();
        m.showDialog = s.dialog;
        m.param = coreHandle<AIActionParamValueRef>(CoreHandleKind::ActionValue, serial);
        AIErr e = kNoErr;
        {
            Command c;
            e = host.send(kActionCaller, kDoActionSelector, &m.d);
        }
        state().actionValues.erase(serial);
        lastAnswer = e;
        afterMessage();
        return true;
    }

    // ---- The user interface

    bool perform(appkit::testing::Step step)
    {
        bool ok = false;
        {
            Command c;
            ok = appkit::testing::User::shared().perform(step);
        }
        // Work that AppKit put off until later runs here, after the command has closed and before
        // its effects are looked at.
        appkit::testing::runPending();
        afterMessage();
        lastAnswer = kNoErr;
        return ok || fail(std::string(step.describe()) + " failed");
    }

    // A gesture of the panels' own: a command for undo, then what follows any message.
    template <class Gesture>
    bool panelGesture(const char* verb, Gesture gesture)
    {
        // A gesture returns an empty string on success and otherwise the reason. What follows a
        // message runs in both cases, because a failed gesture may still have changed something.
        std::string why;
        {
            Command c;
            why = gesture();
        }
        afterMessage();
        lastAnswer = kNoErr;
        return why.empty() || fail(std::string(verb) + ": " + why);
    }

    bool ui(const Step& s)
    {
        auto& user = appkit::testing::User::shared();
        std::string why;
        if (!user.queueJson(s.ui, &why))
            return fail("ui: " + why);
        // Queued together, so a step that opens a dialog finds the ones meant for it.
        while (user.pending() > 0) {
            {
                // Each ui step that runs from this loop gets its own command, so undo takes them
                // back one at a time. Steps taken by a dialog that opens inside runNext() fall
                // under the command of the step that opened it.
                Command c;
                // A failing ui step does not end the loop; play() notices it by comparing the
                // length of user.failures() before and after.
                user.runNext();
            }
            appkit::testing::runPending();
            afterMessage();
        }
        lastAnswer = kNoErr;
        return true;
    }

    bool answer(const Step& s)
    {
        // This only queues the answer for a question still to come. Nothing is sent, so lastAnswer
        // keeps its value. Text and path are set only when the script gives them, which keeps an
        // empty text distinct from none.
        appkit::testing::Answer a;
        a.button = s.name;
        if (s.hasText)
            a.text = s.text;
        if (s.hasPath)
            a.path = s.path;
        appkit::testing::User::shared().queue(appkit::testing::Step::answer(a));
        return true;
    }

    // ---- Document gestures

    bool units(const Step& s)
    {
        AIErr e = kNoErr;
        {
            Command c;
            e = doc::setRulerUnits(s.units);
        }
        if (e)
            return fail("units: " + codeText(e));
        lastAnswer = kNoErr;
        afterMessage();
        return true;
    }

    bool zoom(const Step& s)
    {
        doc::setZoom(s.zoom);
        const doc::Document* d = doc::current();
        const auto& annotators = state().registrations.annotators;
        AIErr e = kNoErr;
        // Every active annotator is told that the view changed, even after one answers with an
        // error. The first error is kept: answers of 0, 5 and 7 leave lastAnswer at 5.
        for (std::size_t i = 0; i < annotators.size(); ++i) {
            if (!annotators[i].active)
                continue;
            AIAnnotatorMessage m{};
            m.annotator = indexHandle<AIAnnotatorHandle>(CoreHandleKind::Annotator, i);
            m.view = d ? d->viewHandle() : nullptr;
            if (AIErr a = host.send(kCallerAIAnnotation, kSelectorAIInvalAnnotation, &m.d); a && !e)
                e = a;
        }
        lastAnswer = e;
        afterMessage();
        return true;
    }

    bool idle()
    {
        const auto* user = static_cast<const AIUserSuite*>(findSuiteTable(kAIUserSuite));
        // Without a user suite there is nobody to tell, and the step counts as answered with
        // kNoErr.
        lastAnswer = user ? user->AppIdle() : kNoErr;
        afterMessage();
        return true;
    }

    bool undo()
    {
        // An empty undo history is noted in the log and does not fail the step.
        if (!doc::undoCommand())
            out << "  (nothing to undo)\n";
        lastAnswer = kNoErr;
        afterMessage();
        return true;
    }

    // ---- Expectations

    bool expectAlert(const Step& s)
    {
        const auto& alerts = host.alerts();
        // Alerts are matched strictly in order of arrival: the first expectation looks at
        // alerts[0], the next at alerts[1]. The wanted text may be any part of the message or the
        // title. A mismatch leaves the index where it is.
        if (checkedAlerts >= alerts.size())
            return fail("expect alert: no alert came (expected one containing \"" + s.text + "\")");
        const Question& q = alerts[checkedAlerts].question;
        if (q.text.find(s.text) == std::string::npos && q.title.find(s.text) == std::string::npos)
            return fail("expect alert: the next alert says \"" + q.text + "\", not \"" + s.text + "\"");
        ++checkedAlerts;
        return true;
    }

    bool expectNoAlert()
    {
        // Alerts already matched by expectAlert() do not count, so this means that none is left
        // unclaimed since the start of the play.
        const auto& alerts = host.alerts();
        if (checkedAlerts < alerts.size())
            return fail("expect no alert: an alert came: \"" + alerts[checkedAlerts].question.text + "\"");
        return true;
    }

    bool expectAnswer(const Step& s)
    {
        if (lastAnswer != s.code)
            return fail("expect answer: the last event answered " + codeText(lastAnswer) + ", not " +
                        codeText(s.code));
        return true;
    }

    // ---- One step

    bool run(const Step& s)
    {
        switch (s.verb) {
        case Verb::Tool:
            return chooseTool(s);
        case Verb::ToolOptions:
            if (!toolChosen(s))
                return false;
            {
                lastAnswer = tool(kSelectorAIEditToolOptions, {0, 0}, 0);
            }
            afterMessage();
            return true;
        case Verb::Hover:
            if (!toolChosen(s))
                return false;
            {
                lastAnswer = tool(kSelectorAITrackToolCursor, svg::userToArtwork(s.x, s.y), s.modifiers);
            }
            afterMessage();
            return true;
        case Verb::Press:
            return press(s);
        case Verb::Drag:
            return drag(s);
        case Verb::Release:
            return release(s);
        case Verb::Click:
            // If no tool is chosen the press fails before it sends anything, and the short circuit
            // keeps the release from going out alone.
            return press(s) && release(s);
        case Verb::SelectAll:
        case Verb::SelectNone:
        case Verb::SelectAt:
        case Verb::SelectId:
            return select(s);
        case Verb::Menu:
            return menu(s);
        case Verb::Flyout:
            return panelGesture("flyout", [&] { return scriptFlyout(s.name); });
        case Verb::Field:
            return panelGesture("field", [&] { return typeIntoField(s.name, s.text, s.then); });
        case Verb::Button:
            return panelGesture("button", [&] { return pressButton(s.name, appkitFlags(s.modifiers)); });
        case Verb::Choose:
            return perform(appkit::testing::Step::choose(s.name, s.text));
        case Verb::Cell:
            return perform(appkit::testing::Step::cell(s.name, NSInteger(s.row), NSInteger(s.column)));
        case Verb::Ui:
            return ui(s);
        case Verb::Answer:
            return answer(s);
        case Verb::Filter:
            return filter(s);
        case Verb::Effect:
            return fail("effect: live effects are not in this host yet (documents hold no effect instances)");
        case Verb::Action:
            return action(s);
        case Verb::Units:
            return units(s);
        case Verb::Zoom:
            return zoom(s);
        case Verb::Idle:
            return idle();
        case Verb::LeavePatternEditing:
            doc::leavePatternEditing();
            afterMessage();
            return true;
        case Verb::Undo:
            return undo();
        case Verb::ExpectAlert:
            return expectAlert(s);
        case Verb::ExpectNoAlert:
            return expectNoAlert();
        case Verb::ExpectAnswer:
            return expectAnswer(s);
        }
        // Every case above returns, so only a verb without a case gets here.
        return fail("unknown step");
    }

    // ---- The log

    void printSince(std::size_t messages, std::size_t alerts, std::size_t errors)
    {
        const auto& ms = host.messages();
        const auto& ns = host.notifications();
        // The arguments are list lengths taken before the step. With 12 messages before and 15
        // after, entries 12 to 14 are printed. Messages sent while another was being handled have
        // a depth above 0 and are left out.
        for (std::size_t i = messages; i < ms.size(); ++i) {
            const MessageRecord& m = ms[i];
            if (m.depth != 0)
                continue;
            if (m.caller == kCallerAINotify) {
                // A notification's type and receiver are kept in a separate list and joined to the
                // message by its index; a message with no such record is shown with a question
                // mark.
                auto n = std::find_if(ns.begin(), ns.end(), [&](const NotificationRecord& r) { return r.messageIndex == i; });
                out << "  notify \"" << (n == ns.end() ? std::string("?") : n->type) << "\"";
                if (n != ns.end())
                    out << " to " << n->receiver;
                out << " -> " << codeText(m.answer) << "\n";
            } else {
                out << "  " << m.caller << " / " << m.selector << " -> " << codeText(m.answer) << "\n";
            }
        }
        const auto& as = host.alerts();
        for (std::size_t i = alerts; i < as.size(); ++i)
            out << "  alert \"" << as[i].question.text << "\" -> " << as[i].answer.button << "\n";
        const auto& es = host.errors();
        for (std::size_t i = errors; i < es.size(); ++i)
            out << "  error: " << es[i] << "\n";
    }

    int play()
    {
        auto& user = appkit::testing::User::shared();
        for (const Step& s : script.steps) {
            // Taken before the step's own ui entries are queued, so that everything the step
            // brings about falls after these marks.
            const std::size_t messages = host.messages().size(), alerts = host.alerts().size(),
                              errors = host.errors().size(), uiFailures = user.failures().size();
            out << script.fileName << ":" << s.line << ": " << s.source << "\n";
            failure.clear();
            bool ok = true;
            // Steps attached to another command must be queued before it runs, because a dialog it
            // opens will look for them at once. The ui verb queues its own, and doing it here as
            // well would play them twice.
            if (!s.ui.empty() && s.verb != Verb::Ui) {
                std::string why;
                ok = user.queueJson(s.ui, &why) || fail("ui: " + why);
            }
            ok = ok && run(s);
            // A handler can succeed while a scripted dialog step inside it went wrong. Such
            // failures are joined into one reason and fail the step too.
            if (ok && user.failures().size() > uiFailures) {
                std::string why = "ui step failed:";
                for (std::size_t i = uiFailures; i < user.failures().size(); ++i)
                    why += " " + user.failures()[i] + (i + 1 < user.failures().size() ? ";" : "");
                ok = fail(why);
            }
            // Printed before a failed press is abandoned, so the log keeps the order in which
            // things happened.
            printSince(messages, alerts, errors);
            if (!ok) {
                abandonPress();
                err << script.fileName << ":" << s.line << ": " << failure << "\n";
                return kExitStepFailed;
            }
        }
        if (user.pending() > 0) {
            err << script.fileName << ": expected every ui step to be used, found " << user.pending()
                << " left that no dialog or question took\n";
            // The scripted user is shared by the process, so leftovers are removed or they would
            // answer dialogs of a later run.
            user.clear();
            return kExitStepFailed;
        }
        return kExitDone;
    }

    void releaseHeld()
    {
        for (auto& [index, handle] : filterParameters)
            if (handle)
                disposeMemoryHandle(handle); // one the plug-in disposed itself is simply not live
        // Emptying the map makes a second call harmless, as no handle is left to dispose of.
        filterParameters.clear();
    }
};

Player::Player(Host& host, const Script& script, std::ostream& out, std::ostream& err)
    : impl_(std::make_unique<Impl>(host, script, out, err))
{
}

// Defined here because the unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
Player::~Player() = default;

int Player::play()
{
    return impl_->play();
}

void Player::release()
{
    impl_->releaseHeld();
}

} // namespace khost::session
