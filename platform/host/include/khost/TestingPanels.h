// What tests (and the session script) see and do with the plug-in's host panels.
//
// A panel is an AppKit stand-in titled window whose identifier is the panel's identifier, whose
// title is the panel title and whose content view is the panel's platform view; it is shown while
// the window is visible. Panel sizes given to the host are in panel units: one unit is the display
// scale factor in points in the CC 2019 (the "UIPreferences/appScaleFactor" preference) and 2020
// (the user suite's display scale factor) builds, and one point in the others, so that a view
// attached with its size divided by that factor fills the panel.
#pragma once

#include "AITypes.h"

#include <string>
#include <vector>

class NSControl;
class NSWindow;
class NSView;

namespace khost {

struct FlyoutItemInfo {
    ai::uint32 id = 0;
    std::string text; // "-" for a separator
    bool separator = false;
    bool enabled = true;
};

struct PanelInfo {
    AIPanelRef ref = nullptr;
    std::string id;
    std::string title;
    bool shown = false;
    bool minimized = false;
    bool resizable = false;
    bool hasFlyoutProc = false;
    AISize minimumSize{};
    AISize lastSize{}; // the last SetSize, in panel units (zero before any)
    int setSizeCalls = 0;
    NSWindow* window = nullptr;
    NSView* platformView = nullptr; // the content view
    std::vector<FlyoutItemInfo> flyout;
};

// Every panel the plug-in created and has not destroyed, in creation order.
std::vector<PanelInfo> panels();
// The panel of that identifier; false when there is none.
bool panelInfo(const std::string& id, PanelInfo* info);
// Identifiers of the shown panels, in creation order.
std::vector<std::string> shownPanels();
// Panels and flyout menus made and not yet destroyed.
std::size_t livePanels();
std::size_t liveFlyoutMenus();

// The user closes a panel (its window is ordered out); false for an unknown or hidden panel.
bool userClosePanel(const std::string& id);
// The user chooses a flyout item of a shown panel by its text: the panel of that identifier, or
// with an empty id the most recently shown panel that has an enabled item of that text. The
// panel's flyout proc is called outside any message. Answers "" or why nothing was chosen.
std::string chooseFlyoutItem(const std::string& panelID, const std::string& text);

// The host calls a panel's flyout proc with an item id, shown or not, as a menu event that
// arrives late would; outside any message. Answers "" or why it could not.
std::string deliverFlyoutItem(const std::string& panelID, ai::uint32 itemID);

// A control of a shown window by "[windowID:]outlet" (the panel's identifier, then the view
// identifier, normally the outlet name), or null.
NSControl* panelControl(const std::string& target);
// The user types into a field, then presses "return", "tab" or nothing ("none"); then the host
// runs a run-loop turn. Answers "" or why the step failed.
std::string typeIntoField(const std::string& target, const std::string& text, const std::string& then = "return");
// The user clicks a button holding the modifier keys (AppKit's NSEventModifierFlags).
std::string pressButton(const std::string& target, unsigned long modifiers = 0);

// The display scale factor the user suite answers (CC 2020 builds read it).
void setDisplayScaleFactor(AIReal factor);

} // namespace khost
