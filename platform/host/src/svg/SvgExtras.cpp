#include "svg/SvgExtras.h"

#include "core/CoreHandles.h"
#include "core/HostState.h"
#include "doc/PluginArt.h"

namespace khost::svg {
namespace {

// Stand-in handles sit far above the plugin group numbers tests use for their own.
constexpr int kStandInBase = 20000;

} // namespace

RunState& runState()
{
    return state().ext<RunState>();
}

AIPluginGroupHandle pluginGroupNamed(const std::string& name, bool& registered)
{
    const auto& groups = state().registrations.pluginGroups;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name) {
            registered = true;
            return indexHandle<AIPluginGroupHandle>(CoreHandleKind::PluginGroup, i);
        }
    registered = false;
    auto& standIns = runState().unregisteredGroups;
    std::size_t i = 0;
    while (i < standIns.size() && standIns[i] != name)
        ++i;
    // The position becomes part of the handle: the first unknown name gets number 20000, the next
    // 20001. Entries must not be removed or reordered while such handles are in use.
    if (i == standIns.size())
        standIns.push_back(name);
    return doc::testPluginGroupHandle(kStandInBase + int(i));
}

std::string pluginGroupName(AIPluginGroupHandle group)
{
    const auto& groups = state().registrations.pluginGroups;
    if (auto i = handleIndex(group, CoreHandleKind::PluginGroup, groups.size()))
        return groups[*i].name;
    const auto& standIns = runState().unregisteredGroups;
    for (std::size_t i = 0; i < standIns.size(); ++i)
        if (doc::testPluginGroupHandle(kStandInBase + int(i)) == group)
            return standIns[i];
    return {};
}

} // namespace khost::svg
