// The host's panels and panel flyout menus, as the two suites, the test hooks and the session
// script share them.
//
// The real host docks panels in its own UI. Here a panel is an AppKit stand-in titled window (the
// content view plus a 22-point title bar) created hidden; its identifier is the panel's and its
// content view is the platform view. Choices where the plug-in left room:
// - Handles are ids never reused in a run, looked up on every call: an unknown or destroyed one
//   answers 'HND?'. A used identifier answers 'PARM'; so do ids of flyout items used twice or
//   unknown.
// - Sizes are panel units (khost/TestingPanels.h): content size = size x scale, within the
//   minimum and maximum; a resize keeps the window's top-left corner where it is.
// - Move places the window so that its saved location reads back as the point given:
//   x = p.h + 1 - (ww - vw) / 2 and y = sh - p.v - wh + 2 (window frame from the main screen's
//   bottom-left, sh the main screen's height, vw the content view's width).
// - SetMinimized is recorded only. The flyout proc is called by a scripted choice, never inside a
//   message.
// - Panels and menus left at shut-down are errors; a window left then is not released (its views
//   may belong to the unloaded bundle).
#pragma once

#include "AITypes.h"
#include "AIRegistrationSuites.h"

#include "appkit/AppKit.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace khost {

struct FlyoutItem {
    ai::uint32 id = 0;
    std::string text;
    bool separator = false;
    bool enabled = true;
};

struct FlyoutMenu {
    std::vector<FlyoutItem> items;
};

struct Panel {
    std::string id;
    std::string title;
    ai::int16 states = 0;
    AISize minimum{};
    AISize maximum{};
    AISize preferred{};
    AISize lastSize{};
    int setSizeCalls = 0;
    bool resizable = false;
    AIPanelFlyoutMenuRef flyout = nullptr;
    void* userData = nullptr;
    bool minimized = false;
    AIPanelFlyoutMenuProc flyoutProc = nullptr;
    appkit::Ref<NSWindow> window;
    std::uint64_t shownOrder = 0; // when it was last shown; 0 never
};

struct PanelsState {
    PanelsState() = default;
    ~PanelsState();
    std::map<std::uint64_t, Panel> panels; // by serial: creation order
    std::map<std::uint64_t, FlyoutMenu> menus;
    std::uint64_t nextSerial = 1;
    std::uint64_t showCounter = 0;
};

PanelsState& panelsState();
Panel* findPanel(AIPanelRef ref);
FlyoutMenu* findMenu(AIPanelFlyoutMenuRef ref);
AIPanelRef panelRef(std::uint64_t serial);
// The number of points of one panel unit in this generation.
AIReal panelUnitScale();

} // namespace khost
