// The panels' test hooks (khost/TestingPanels.h).
#include "khost/TestingPanels.h"

#include "core/Delivery.h"
#include "panels/Panels.h"
#include "services/ServiceControls.h"

#include "appkit/Testing.h"

namespace khost {

namespace {

// Takes a snapshot of one panel record. The window is dereferenced without a check, so a record
// must have one. The flyout rows are copied one by one and do not follow later changes of the
// menu; when findMenu gives null the list gets no rows.
PanelInfo describe(std::uint64_t serial, const Panel& p)
{
    PanelInfo info;
    info.ref = panelRef(serial);
    info.id = p.id;
    info.title = p.title;
    info.shown = p.window->isVisible();
    info.minimized = p.minimized;
    info.resizable = p.resizable;
    info.hasFlyoutProc = p.flyoutProc != nullptr;
    info.minimumSize = p.minimum;
    info.lastSize = p.lastSize;
    info.setSizeCalls = p.setSizeCalls;
    info.window = p.window;
    info.platformView = p.window->contentView();
    if (FlyoutMenu* menu = findMenu(p.flyout))
        for (const FlyoutItem& item : menu->items)
            info.flyout.push_back({item.id, item.text, item.separator, item.enabled});
    return info;
}

// After a user gesture outside a message: notifications it queued go out, then a run-loop turn.
void afterGesture()
{
    deliverQueuedNotifications();
    appkit::testing::runPending();
}

// Compares the number of recorded failures with the count taken before the gesture, so an old
// failure is not reported again: with 2 before and 3 now the third text is returned, with 2 and 2
// an empty string.
std::string lastFailure(std::size_t before)
{
    const auto& failures = appkit::testing::User::shared().failures();
    if (failures.size() > before)
        return failures.back();
    return {};
}

} // namespace

std::vector<PanelInfo> panels()
{
    std::vector<PanelInfo> all;
    for (const auto& [serial, p] : panelsState().panels)
        all.push_back(describe(serial, p));
    return all;
}

bool panelInfo(const std::string& id, PanelInfo* info)
{
    for (const auto& [serial, p] : panelsState().panels) {
        if (p.id == id) {
            // A null info turns the call into a plain test for existence; when no panel matches,
            // *info is left untouched.
            if (info)
                *info = describe(serial, p);
            return true;
        }
    }
    return false;
}

std::vector<std::string> shownPanels()
{
    std::vector<std::string> shown;
    for (const auto& [serial, p] : panelsState().panels)
        if (p.window->isVisible())
            shown.push_back(p.id);
    return shown;
}

std::size_t livePanels()
{
    return panelsState().panels.size();
}

std::size_t liveFlyoutMenus()
{
    return panelsState().menus.size();
}

bool userClosePanel(const std::string& id)
{
    for (auto& [serial, p] : panelsState().panels) {
        // A hidden panel with this identifier does not count, so closing the same panel twice
        // answers false the second time.
        if (p.id == id && p.window->isVisible()) {
            p.window->orderOut(nullptr);
            afterGesture();
            // Returns at once: the notifications sent by afterGesture may change the panel map, so
            // the loop must not go on.
            return true;
        }
    }
    return false;
}

// Searches first and calls the handler only after the loop, so the handler is free to change the
// panels. An empty panelID accepts any visible panel; an empty answer means the handler was
// called, any other text is the reason it was not.
std::string chooseFlyoutItem(const std::string& panelID, const std::string& text)
{
    if (insideMessage())
        return "a flyout item cannot be chosen inside a message";
    // 0 can stand for "none found" because serials start at 1.
    std::uint64_t chosen = 0;
    ai::uint32 itemID = 0;
    std::uint64_t latest = 0;
    for (const auto& [serial, p] : panelsState().panels) {
        if (!p.window->isVisible() || (!panelID.empty() && p.id != panelID))
            continue;
        FlyoutMenu* menu = findMenu(p.flyout);
        if (!menu)
            continue;
        for (const FlyoutItem& item : menu->items) {
            if (item.separator || !item.enabled || item.text != text)
                continue;
            // The panel shown last wins: with orders 3 and 5 both offering the text, 5 is taken
            // whichever comes first in the map. Because equal orders also pass, a visible panel
            // whose order is still 0 can be chosen, and of two matching items in one menu the
            // later one is used.
            if (p.shownOrder >= latest) {
                latest = p.shownOrder;
                chosen = serial;
                itemID = item.id;
            }
        }
    }
    if (!chosen)
        return "no shown panel" + (panelID.empty() ? std::string() : " '" + panelID + "'") +
               " has an enabled flyout item \"" + text + "\"";
    // The lookup cannot miss, since the serial was read from the map just above and no foreign
    // code has run since.
    AIPanelFlyoutMenuProc proc = findPanel(panelRef(chosen))->flyoutProc;
    if (!proc)
        return "the panel has no flyout handler";
    proc(panelRef(chosen), itemID);
    afterGesture();
    return {};
}

// Unlike chooseFlyoutItem this hands the raw item id to the handler: neither the panel's
// visibility nor the item's presence or enabled state is checked, and an empty panelID is no
// wildcard.
std::string deliverFlyoutItem(const std::string& panelID, ai::uint32 itemID)
{
    if (insideMessage())
        return "a flyout item cannot be chosen inside a message";
    for (const auto& [serial, p] : panelsState().panels) {
        if (p.id != panelID)
            continue;
        AIPanelFlyoutMenuProc proc = p.flyoutProc;
        const AIPanelRef ref = panelRef(serial);
        if (!proc)
            return "the panel has no flyout handler";
        // The proc may change the panels: nothing of the loop is used after it.
        proc(ref, itemID);
        afterGesture();
        return {};
    }
    return "no panel '" + panelID + "'";
}

NSControl* panelControl(const std::string& target)
{
    return appkit::testing::find<NSControl>(target);
}

std::string typeIntoField(const std::string& target, const std::string& text, const std::string& then)
{
    appkit::testing::User& user = appkit::testing::User::shared();
    // Must be read before perform, or lastFailure could not tell this gesture's failure from
    // earlier ones.
    const std::size_t before = user.failures().size();
    const bool done = user.perform(appkit::testing::type(target, text, then));
    afterGesture();
    return done ? std::string() : lastFailure(before);
}

std::string pressButton(const std::string& target, unsigned long modifiers)
{
    appkit::testing::User& user = appkit::testing::User::shared();
    const std::size_t before = user.failures().size();
    appkit::testing::Step step = appkit::testing::click(target);
    step.mods(modifiers);
    const bool done = user.perform(step);
    // Runs after a failed step too, so that notifications the attempt queued do not wait for a
    // later gesture.
    afterGesture();
    return done ? std::string() : lastFailure(before);
}

void setDisplayScaleFactor(AIReal factor)
{
    setDisplayScale(factor);
}

} // namespace khost
