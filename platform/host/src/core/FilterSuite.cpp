// "AI Filter Suite": filter registrations.
//
// AddFilter takes the menu category and title as length-prefixed strings and makes the filter's
// menu item (kind Filter, key = the registered name, group = the category); a used name answers
// 'PARM'. GetFilterMenuItem answers that item, whose enabling the plug-in may then tie to the
// selection (AIMenuSuite::UpdateMenuItemAutomatically).
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

AIErr AddFilter(SPPluginRef self, const char* name, const PlatformAddFilterData* data, ai::int32 options,
                AIFilterHandle* filter)
{
    if (AIErr e = injectedFault("AIFilter.AddFilter"))
        return e;
    if (name == nullptr || data == nullptr || filter == nullptr)
        return kBadParameterErr;
    if (self != state().pluginRef)
        return kBadHandleErr;
    auto& regs = state().registrations;
    for (const auto& f : regs.filters)
        if (f.name == name)
            return kBadParameterErr;
    FilterRecord rec;
    rec.name = name;
    rec.category = pascalToString(data->category);
    rec.title = pascalToString(data->title);
    rec.options = options;
    MenuItemRecord item;
    item.kind = MenuItemKind::Filter;
    item.key = rec.name;
    item.group = rec.category;
    item.text = rec.title;
    regs.menuItems.push_back(item);
    rec.menuItem = regs.menuItems.size() - 1;
    regs.filters.push_back(rec);
    *filter = indexHandle<AIFilterHandle>(CoreHandleKind::Filter, regs.filters.size() - 1);
    return kNoErr;
}

AIErr GetFilterMenuItem(AIFilterHandle filter, AIMenuItemHandle* item)
{
    if (AIErr e = injectedFault("AIFilter.GetFilterMenuItem"))
        return e;
    if (item == nullptr)
        return kBadParameterErr;
    const auto& filters = state().registrations.filters;
    auto i = handleIndex(filter, CoreHandleKind::Filter, filters.size());
    if (!i)
        return kBadHandleErr;
    *item = indexHandle<AIMenuItemHandle>(CoreHandleKind::MenuItem, filters[*i].menuItem);
    return kNoErr;
}

const AIFilterSuite kFilterSuite = {&AddFilter, &GetFilterMenuItem};

KH_SUITE(kAIFilterSuite, (SuiteVersions{1003, 1004, 1004, 1004}), &kFilterSuite);

} // namespace

} // namespace khost
