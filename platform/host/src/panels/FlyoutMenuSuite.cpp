// "AI Panel Flyout Menu Suite": the items of a panel's flyout menu by id (see Panels.h).
#include "panels/Panels.h"

#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"
#include "services/Strings.h"

#include <algorithm>

namespace khost {

namespace {

// Keeps flyout menus in the shared panels state, each under a serial number that doubles as the
// reference given to the plugin. Every suite function first asks injectedFault(), so a test can
// make it fail before anything changes. An unknown menu or text answers kBadHandleErr, while a
// null out pointer or an unsuitable item id answers kBadParameterErr. The three functions that add
// items share insert(), which keeps ids unique within a menu.
constexpr char kSeparatorText[] = "-";

std::vector<FlyoutItem>::iterator itemWithID(FlyoutMenu& menu, ai::uint32 id)
{
    return std::find_if(menu.items.begin(), menu.items.end(), [id](const FlyoutItem& i) { return i.id == id; });
}

AIErr Create(AIPanelFlyoutMenuRef* menu)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.Create"))
        return e;
    if (!menu)
        return kBadParameterErr;
    PanelsState& s = panelsState();
    // Panels draw from the same counter, so a menu and a panel don't get the same number. The
    // reference is this number cast to a pointer and must never be dereferenced.
    const std::uint64_t serial = s.nextSerial++;
    s.menus.emplace(serial, FlyoutMenu{});
    *menu = reinterpret_cast<AIPanelFlyoutMenuRef>(static_cast<std::uintptr_t>(serial));
    return kNoErr;
}

AIErr Destroy(AIPanelFlyoutMenuRef menu)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.Destroy"))
        return e;
    PanelsState& s = panelsState();
    if (!s.menus.erase(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(menu))))
        return kBadHandleErr;
    // A panel whose menu is gone has no flyout any more.
    for (auto& [serial, p] : s.panels)
        if (p.flyout == menu)
            p.flyout = nullptr;
    return kNoErr;
}

// A null beforeID appends. A separator ignores the text but still needs an id of its own, by which
// it can be removed or used as an insertion point.
AIErr insert(AIPanelFlyoutMenuRef ref, const ai::uint32* beforeID, ai::uint32 id, AIUStr text, bool separator)
{
    FlyoutMenu* menu = findMenu(ref);
    if (!menu)
        return kBadHandleErr;
    const std::string* t = separator ? nullptr : unicodeText(text);
    if (!separator && !t)
        return kBadHandleErr;
    // Built in one go: assigning a literal to the member trips a false overlap warning of GCC 12.
    FlyoutItem item{id, separator ? std::string(kSeparatorText) : *t, separator, true};
    // Refuses a duplicate id before the list is touched, so a failed call leaves the menu as it
    // was.
    if (itemWithID(*menu, id) != menu->items.end())
        return kBadParameterErr;
    auto at = menu->items.end();
    if (beforeID) {
        // Inserting 9 before 2 in the items 1, 2, 3 gives 1, 9, 2, 3. An id that isn't there is an
        // error and does not fall back to appending.
        at = itemWithID(*menu, *beforeID);
        if (at == menu->items.end())
            return kBadParameterErr;
    }
    menu->items.insert(at, std::move(item));
    return kNoErr;
}

AIErr AppendItem(AIPanelFlyoutMenuRef menu, ai::uint32 id, AIUStr text)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.AppendItem"))
        return e;
    return insert(menu, nullptr, id, text, false);
}

AIErr AppendSeparator(AIPanelFlyoutMenuRef menu, ai::uint32 id)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.AppendSeparator"))
        return e;
    return insert(menu, nullptr, id, nullptr, true);
}

AIErr InsertItem(AIPanelFlyoutMenuRef menu, ai::uint32 beforeID, ai::uint32 id, AIUStr text)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.InsertItem"))
        return e;
    // Passing the address of the parameter is fine because insert() only reads it during the call.
    return insert(menu, &beforeID, id, text, false);
}

AIErr RemoveItem(AIPanelFlyoutMenuRef ref, ai::uint32 id)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.RemoveItem"))
        return e;
    FlyoutMenu* menu = findMenu(ref);
    if (!menu)
        return kBadHandleErr;
    auto it = itemWithID(*menu, id);
    if (it == menu->items.end())
        return kBadParameterErr;
    menu->items.erase(it);
    return kNoErr;
}

AIErr EnableItem(AIPanelFlyoutMenuRef ref, ai::uint32 id, AIBoolean enable)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.EnableItem"))
        return e;
    FlyoutMenu* menu = findMenu(ref);
    if (!menu)
        return kBadHandleErr;
    auto it = itemWithID(*menu, id);
    if (it == menu->items.end())
        return kBadParameterErr;
    // Any non-zero AIBoolean counts as true.
    it->enabled = enable != 0;
    return kNoErr;
}

AIErr GetItemCount(AIPanelFlyoutMenuRef ref, ai::uint32* count)
{
    if (AIErr e = injectedFault("AIPanelFlyoutMenu.GetItemCount"))
        return e;
    FlyoutMenu* menu = findMenu(ref);
    if (!menu)
        return kBadHandleErr;
    if (!count)
        return kBadParameterErr;
    *count = static_cast<ai::uint32>(menu->items.size());
    return kNoErr;
}

// Entries are matched by position, so they must keep the order of the suite's members.
const AIPanelFlyoutMenuSuite kFlyoutSuite = {Create,     Destroy,    AppendItem,  AppendSeparator,
                                             InsertItem, RemoveItem, EnableItem, GetItemCount};

KH_SUITE("AI Panel Flyout Menu Suite", (SuiteVersions{1001, 1002, 1002, 1002}), &kFlyoutSuite);

} // namespace

} // namespace khost
