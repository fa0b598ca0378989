// "AI Menu Suite": menu groups and items, recorded.
//
// Groups are found by name: adding an existing name answers 0 with that group and takes the new
// options. An item goes into an existing group (else 'PARM') under a key no other item has (else
// 'PARM'); its text "-" makes a separator; options 1 asks for "AI Menu"/"AI Update" before the
// menu shows (Host::menu). A submenu group hangs under an item. UpdateMenuItemAutomatically,
// CheckItem, Enable/DisableItem and SetItemText change the record only; the enabling rules are
// applied by whoever shows the menu. Filter and live-effect items are made by their suites.
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

constexpr char kSeparatorText[] = "-";

// A null name stops the loop at once and answers nullopt, so callers need no null check of their
// own. Test the result for presence, not for its value: the first group has index 0. An index is
// answered because it stays right when groups are appended.
std::optional<std::size_t> groupIndex(const char* name)
{
    const auto& groups = state().registrations.menuGroups;
    for (std::size_t i = 0; name && i < groups.size(); ++i)
        if (groups[i].name == name)
            return i;
    return std::nullopt;
}

// Answers null for a handle that handleIndex refuses, which callers turn into kBadHandleErr. The
// pointer leads into menuItems, so use it before anything is appended to that list.
MenuItemRecord* item(AIMenuItemHandle handle)
{
    auto& items = state().registrations.menuItems;
    auto i = handleIndex(handle, CoreHandleKind::MenuItem, items.size());
    return i ? &items[*i] : nullptr;
}

AIErr AddMenuGroup(const char* name, ai::int32 options, const char* nearGroup, AIMenuGroup* group)
{
    if (AIErr e = injectedFault("AIMenu.AddMenuGroup"))
        return e;
    if (name == nullptr || group == nullptr)
        return kBadParameterErr;
    auto& groups = state().registrations.menuGroups;
    std::size_t i;
    if (auto found = groupIndex(name)) {
        i = *found;
        // Only the options change for a known name: nearGroup is ignored, and a group made by
        // AddMenuGroupAsSubMenu stays under its parent item.
        groups[i].options = options;
    } else {
        groups.push_back({name, options, nearGroup ? nearGroup : "", ""});
        i = groups.size() - 1;
    }
    *group = indexHandle<AIMenuGroup>(CoreHandleKind::MenuGroup, i);
    return kNoErr;
}

AIErr AddMenuItem(SPPluginRef self, const char* inKey, const AIPlatformAddMenuItemDataUS* data, ai::int32 options,
                  AIMenuItemHandle* out)
{
    if (AIErr e = injectedFault("AIMenu.AddMenuItem"))
        return e;
    // The group must have been added before the item; a null groupName fails here too, since
    // groupIndex finds nothing for it.
    if (inKey == nullptr || data == nullptr || out == nullptr || !groupIndex(data->groupName))
        return kBadParameterErr;
    if (self != state().pluginRef)
        return kBadHandleErr;
    auto& items = state().registrations.menuItems;
    // Only Plain items are compared, so the same key on an item of another kind does not refuse
    // this one.
    for (const auto& it : items)
        if (it.kind == MenuItemKind::Plain && it.key == inKey)
            return kBadParameterErr;
    MenuItemRecord rec;
    rec.key = inKey;
    rec.group = data->groupName;
    rec.text = ustrToUtf8(data->itemText);
    rec.options = options;
    // Compared after conversion and as a whole: "-" makes a separator, "--" an ordinary item.
    rec.separator = rec.text == kSeparatorText;
    items.push_back(rec);
    *out = indexHandle<AIMenuItemHandle>(CoreHandleKind::MenuItem, items.size() - 1);
    return kNoErr;
}

// Unlike AddMenuGroup, this refuses a name already in use, so it never moves an existing group
// under another item. The name is checked before the parent handle.
AIErr AddMenuGroupAsSubMenu(const char* name, ai::int32 options, AIMenuItemHandle parent, AIMenuGroup* group)
{
    if (AIErr e = injectedFault("AIMenu.AddMenuGroupAsSubMenu"))
        return e;
    if (name == nullptr || group == nullptr || groupIndex(name))
        return kBadParameterErr;
    const MenuItemRecord* p = item(parent);
    if (p == nullptr)
        return kBadHandleErr;
    auto& groups = state().registrations.menuGroups;
    // The parent is stored by its key, not its handle; the empty third field means no neighbouring
    // group was named.
    groups.push_back({name, options, "", p->key});
    *group = indexHandle<AIMenuGroup>(CoreHandleKind::MenuGroup, groups.size() - 1);
    return kNoErr;
}

AIErr UpdateMenuItemAutomatically(AIMenuItemHandle handle, ai::int32 action, ai::int32 ifInArtwork,
                                  ai::int32 ifNotInArtwork, ai::int32 ifSelected, ai::int32 ifNotSelected,
                                  ai::int32 ifTrue, ai::int32 ifNotTrue)
{
    if (AIErr e = injectedFault("AIMenu.UpdateMenuItemAutomatically"))
        return e;
    MenuItemRecord* it = item(handle);
    if (it == nullptr)
        return kBadHandleErr;
    // The whole rule is replaced, so nothing of an earlier call's conditions survives.
    it->autoUpdate = {true, action, ifInArtwork, ifNotInArtwork, ifSelected, ifNotSelected, ifTrue, ifNotTrue};
    return kNoErr;
}

AIErr CheckItem(AIMenuItemHandle handle, AIBoolean checked)
{
    if (AIErr e = injectedFault("AIMenu.CheckItem"))
        return e;
    MenuItemRecord* it = item(handle);
    if (it == nullptr)
        return kBadHandleErr;
    it->checked = checked != 0;
    return kNoErr;
}

// The caller passes op so that a fault can be injected into EnableItem and DisableItem separately.
AIErr setEnabled(const char* op, AIMenuItemHandle handle, bool enabled)
{
    if (AIErr e = injectedFault(op))
        return e;
    MenuItemRecord* it = item(handle);
    if (it == nullptr)
        return kBadHandleErr;
    it->enabled = enabled;
    return kNoErr;
}

AIErr EnableItem(AIMenuItemHandle handle)
{
    return setEnabled("AIMenu.EnableItem", handle, true);
}

AIErr DisableItem(AIMenuItemHandle handle)
{
    return setEnabled("AIMenu.DisableItem", handle, false);
}

AIErr SetItemText(AIMenuItemHandle handle, AIUStr text)
{
    if (AIErr e = injectedFault("AIMenu.SetItemText"))
        return e;
    MenuItemRecord* it = item(handle);
    if (it == nullptr)
        return kBadHandleErr;
    if (text == nullptr)
        return kBadParameterErr;
    it->text = ustrToUtf8(text);
    // Worked out again so the flag follows the text: going from "-" to "Open" clears it.
    it->separator = it->text == kSeparatorText;
    return kNoErr;
}

// Entries are matched by position. EnableItem and DisableItem share a signature, so swapping them
// would still compile.
const AIMenuSuite kMenuSuite = {&AddMenuGroup, &AddMenuItem, &AddMenuGroupAsSubMenu, &UpdateMenuItemAutomatically,
                                &CheckItem,    &EnableItem,  &DisableItem,           &SetItemText};

KH_SUITE(kAIMenuSuite, (SuiteVersions{1010, 1011, 1011, 1011}), &kMenuSuite);

} // namespace

} // namespace khost
