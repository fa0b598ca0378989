// "AI Panel Suite": host panels as AppKit stand-in windows (see Panels.h).
#include "panels/Panels.h"

#include "HostServices.h"
#include "HostState.h"
#include "Preferences.h"
#include "SuiteRegistry.h"
#include "services/ServiceControls.h"
#include "services/Strings.h"

#include <algorithm>
#include <limits>

namespace khost {

namespace {

// Keeps host panels in the shared panels state, each entry holding its AppKit window, and serves
// the calls that create, show, size and move them. A panel reference is a serial number cast to a
// pointer, which findPanel() turns back into the entry; an unknown one answers kBadHandleErr.
// Sizes are stored in unscaled panel units and multiplied by panelUnitScale() only when a window
// frame is computed. Panels still present at shutdown are logged and their windows detached.
constexpr AIReal kNoMaximum = std::numeric_limits<AIReal>::max();
// Both the starting value and the lower limit of panelUnitScale().
constexpr double kMinUnitScale = 1.0;

// The inverse of panelRef(), also used for menu references.
template <class T>
std::uint64_t serialOf(T ref)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(ref));
}

NSWindowStyleMask styleFor(bool resizable)
{
    return NSWindowStyleMaskTitled | NSWindowStyleMaskClosable | (resizable ? NSWindowStyleMaskResizable : 0);
}

// Used to convert between distances from the top and AppKit's origin at the bottom left. It is 0
// when there is no main screen.
double screenHeight()
{
    NSScreen* screen = NSScreen::mainScreen();
    return screen ? screen->frame().size.height : 0;
}

// The upper limit is applied last and so wins if the limits cross: 5 between 10 and 8 gives 8.
// Crossed limits can occur, as the minimum and maximum are set independently.
AIReal clampTo(AIReal v, AIReal lo, AIReal hi)
{
    return std::min(std::max(v, lo), hi);
}

AIErr Create(SPPluginRef, AIUStr id, AIUStr title, ai::int16 states, AISize minSize, AIBoolean resizable,
             AIPanelFlyoutMenuRef flyout, void* userData, AIPanelRef* panel)
{
    if (AIErr e = injectedFault("AIPanel.Create"))
        return e;
    if (!panel)
        return kBadParameterErr;
    const std::string* idText = unicodeText(id);
    const std::string* titleText = unicodeText(title);
    if (!idText || !titleText)
        return kBadHandleErr;
    if (flyout && !findMenu(flyout))
        return kBadHandleErr;
    PanelsState& s = panelsState();
    // Panel ids are unique among living panels. The search walks all entries because they are
    // keyed by serial, not by id.
    for (const auto& [serial, p] : s.panels)
        if (p.id == *idText)
            return kBadParameterErr;

    Panel p;
    p.id = *idText;
    p.title = *titleText;
    p.states = states;
    p.minimum = minSize;
    p.maximum = {kNoMaximum, kNoMaximum};
    p.resizable = resizable != 0;
    p.flyout = flyout;
    p.userData = userData;
    const AIReal scale = panelUnitScale();
    // The panel opens at its minimum size: 200 by 100 at scale 2 gives a content area of 400 by
    // 200.
    const NSRect content = NSMakeRect(0, 0, minSize.width * scale, minSize.height * scale);
    p.window = appkit::adopt(
        NSWindow::alloc()->initWithContentRect(content, styleFor(p.resizable), NSBackingStoreBuffered, NO));
    // The entry owns the window through adopt(), so closing it must not release it a second time.
    p.window->setReleasedWhenClosed(NO);
    p.window->setIdentifier(NSString::fromStd(p.id));
    p.window->setTitle(NSString::fromStd(p.title));
    // Until it is moved the panel hangs from the screen's top-left corner.
    p.window->setFrameOrigin({0, screenHeight() - p.window->frame().size.height});

    const std::uint64_t serial = s.nextSerial++;
    s.panels.emplace(serial, std::move(p));
    *panel = panelRef(serial);
    return kNoErr;
}

AIErr Destroy(AIPanelRef ref)
{
    if (AIErr e = injectedFault("AIPanel.Destroy"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    // The window is taken off the screen while the entry still exists; the erase below ends the
    // entry and leaves p dangling.
    if (p->window->isVisible())
        p->window->orderOut(nullptr);
    panelsState().panels.erase(serialOf(ref));
    return kNoErr;
}

AIErr Show(AIPanelRef ref, AIBoolean show)
{
    if (AIErr e = injectedFault("AIPanel.Show"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    if (show) {
        if (!p->window->isVisible())
            p->window->makeKeyAndOrderFront(nullptr);
        // Counts up even when the window was already visible, so showing a panel again makes it
        // the most recently shown one.
        p->shownOrder = ++panelsState().showCounter;
    } else if (p->window->isVisible()) {
        p->window->orderOut(nullptr);
    }
    return kNoErr;
}

AIErr IsShown(AIPanelRef ref, AIBoolean* shown)
{
    if (AIErr e = injectedFault("AIPanel.IsShown"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    if (!shown)
        return kBadParameterErr;
    *shown = p->window->isVisible();
    return kNoErr;
}

AIErr SetTitle(AIPanelRef ref, AIUStr title)
{
    if (AIErr e = injectedFault("AIPanel.SetTitle"))
        return e;
    Panel* p = findPanel(ref);
    const std::string* text = unicodeText(title);
    if (!p || !text)
        return kBadHandleErr;
    // The entry keeps its own copy, which GetTitle() answers from.
    p->title = *text;
    p->window->setTitle(NSString::fromStd(p->title));
    return kNoErr;
}

AIErr GetTitle(AIPanelRef ref, AIUStr title)
{
    if (AIErr e = injectedFault("AIPanel.GetTitle"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    return setUnicodeText(title, p->title);
}

AIErr GetPlatformWindow(AIPanelRef ref, AIPanelPlatformWindow* view)
{
    if (AIErr e = injectedFault("AIPanel.GetPlatformWindow"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    if (!view)
        return kBadParameterErr;
    *view = p->window->contentView();
    return kNoErr;
}

AIErr SetSize(AIPanelRef ref, AISize size)
{
    if (AIErr e = injectedFault("AIPanel.SetSize"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    // A size outside the limits is adjusted, not refused.
    size.width = clampTo(size.width, p->minimum.width, p->maximum.width);
    size.height = clampTo(size.height, p->minimum.height, p->maximum.height);
    // Records the size after limiting but before scaling.
    p->lastSize = size;
    ++p->setSizeCalls;
    const AIReal scale = panelUnitScale();
    NSWindow* w = p->window;
    const NSRect old = w->frame();
    NSRect frame = w->frameRectForContentRect(NSMakeRect(0, 0, size.width * scale, size.height * scale));
    // Keeps the top edge in place, as the origin is the bottom left corner. A frame at y = 500 and
    // 300 high has its top at 800, so a new height of 200 moves y to 600.
    frame.origin = {old.origin.x, old.origin.y + old.size.height - frame.size.height};
    w->setFrame(frame);
    return kNoErr;
}

AIErr SetMinimumSize(AIPanelRef ref, AISize size)
{
    if (AIErr e = injectedFault("AIPanel.SetMinimumSize"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    // Only stored: the window keeps its present size until the next SetSize(). The maximum works
    // the same way.
    p->minimum = size;
    return kNoErr;
}

AIErr SetMaximumSize(AIPanelRef ref, AISize size)
{
    if (AIErr e = injectedFault("AIPanel.SetMaximumSize"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    p->maximum = size;
    return kNoErr;
}

AIErr SetPreferredSize(AIPanelRef ref, AISize size)
{
    if (AIErr e = injectedFault("AIPanel.SetPreferredSize"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    // Kept for reference; neither the window nor the limits change.
    p->preferred = size;
    return kNoErr;
}

AIErr Move(AIPanelRef ref, AIPoint location)
{
    if (AIErr e = injectedFault("AIPanel.Move"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    NSWindow* w = p->window;
    const NSRect frame = w->frame();
    const double viewWidth = w->contentView() ? w->contentView()->frame().size.width : 0;
    // Takes off the left border, half the difference between frame and content width. For h = 100,
    // a frame 224 wide and content 220 wide, x is 100 + 1 - 2 = 99.
    const double x = location.h + 1.0 - (frame.size.width - viewWidth) / 2;
    // The location counts down from the top of the screen while the window origin counts up from
    // the bottom. With a screen height of 900, v = 50 and a frame 320 high, y is 900 - 50 - 320 +
    // 2 = 532.
    const double y = screenHeight() - location.v - frame.size.height + 2.0;
    w->setFrameOrigin({x, y});
    return kNoErr;
}

AIErr SetMinimized(AIPanelRef ref, AIBoolean minimized)
{
    if (AIErr e = injectedFault("AIPanel.SetMinimized"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    // Records the state only; the window is neither resized nor hidden.
    p->minimized = minimized != 0;
    return kNoErr;
}

AIErr SetFlyoutMenuProc(AIPanelRef ref, AIPanelFlyoutMenuProc proc)
{
    if (AIErr e = injectedFault("AIPanel.SetFlyoutMenuProc"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    p->flyoutProc = proc;
    return kNoErr;
}

AIErr GetUserData(AIPanelRef ref, void** userData)
{
    if (AIErr e = injectedFault("AIPanel.GetUserData"))
        return e;
    Panel* p = findPanel(ref);
    if (!p)
        return kBadHandleErr;
    if (!userData)
        return kBadParameterErr;
    *userData = p->userData;
    return kNoErr;
}

const AIPanelSuite kPanelSuite = {Create,  Destroy,           Show,           IsShown,        SetTitle,
                                  GetTitle, GetPlatformWindow, SetSize,        SetMinimumSize, SetMaximumSize,
                                  SetPreferredSize, Move,      SetMinimized,   SetFlyoutMenuProc, GetUserData};

KH_SUITE("AI Panel Suite", (SuiteVersions{1001, 1002, 1004, 1004}), &kPanelSuite);

// Adds to the counters instead of setting them, so amounts already under these names are kept.
void countPanels(Counts& c)
{
    c["panels"] += static_cast<long long>(panelsState().panels.size());
    c["panelFlyoutMenus"] += static_cast<long long>(panelsState().menus.size());
}
KH_COUNT_SOURCE(&countPanels);

void checkPanelsAtShutdown()
{
    PanelsState& s = panelsState();
    for (auto& [serial, p] : s.panels) {
        logError("panel '" + p.id + "' was not destroyed");
        // Its views may belong to the bundle just unloaded: the window is left alone.
        p.window.detach();
    }
    // Cleared only after the loop has detached each window, since destroying an entry that still
    // held one would release it.
    s.panels.clear();
    if (!s.menus.empty())
        logError(std::to_string(s.menus.size()) + " panel flyout menu(s) were not destroyed");
    s.menus.clear();
}
KH_HOOK(HostEvent::ShutdownCheck, 0, &checkPanelsAtShutdown);

} // namespace

// Covers panels that are still there when the state itself is destroyed, for instance if the
// shutdown check did not run; their windows are let go in the same way.
PanelsState::~PanelsState()
{
    for (auto& [serial, p] : panels)
        p.window.detach();
}

PanelsState& panelsState()
{
    return state().ext<PanelsState>();
}

AIPanelRef panelRef(std::uint64_t serial)
{
    return reinterpret_cast<AIPanelRef>(static_cast<std::uintptr_t>(serial));
}

// Points into the stored entry, so the result must not be used after that panel is destroyed.
Panel* findPanel(AIPanelRef ref)
{
    auto& panels = panelsState().panels;
    auto it = panels.find(serialOf(ref));
    return it == panels.end() ? nullptr : &it->second;
}

FlyoutMenu* findMenu(AIPanelFlyoutMenuRef ref)
{
    auto& menus = panelsState().menus;
    auto it = menus.find(serialOf(ref));
    return it == menus.end() ? nullptr : &it->second;
}

// The factor from panel units to window units depends on the host generation: the display scale
// for CC2020, a preference for CC2019, and 1 for the others.
AIReal panelUnitScale()
{
    double scale = kMinUnitScale;
#if KV_HOST_GEN == KV_GEN_CC2020
    scale = displayScale();
#elif KV_HOST_GEN == KV_GEN_CC2019
    const auto& prefs = state().prefs;
    auto it = prefs.find(preferenceKey(nullptr, "UIPreferences/appScaleFactor"));
    // A preference that is missing or not stored as a real leaves the scale at 1.
    if (it != prefs.end() && it->second.type == PrefValue::Type::Real)
        scale = it->second.real;
#endif
    // Anything below 1 is raised to 1, so 0.5 gives 1 while 1.5 stays. The comparison is written
    // so that a NaN also ends up as 1.
    return static_cast<AIReal>(scale >= kMinUnitScale ? scale : kMinUnitScale);
}

} // namespace khost
