// "AI Plugin Group Suite": plugin-group registrations.
//
// AddAIPluginGroup records name, version, description and options (a used name answers 'PARM');
// SetPluginGroupDefaultArtName records the default name of the group's art. The plugin-art
// operations (UseAIPluginGroup, edit and result art, version and data) act on the document: their
// slots are the document model's own functions (doc/PluginArt.h), which accept only the plugin
// groups registered in this run (the validator installed here; a stale or foreign handle is 'HND?').
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SharedSuiteTables.h"
#include "doc/PluginArt.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

AIErr AddAIPluginGroup(SPPluginRef self, const char* name, const AIAddPluginGroupData* data, ai::int32 options,
                       AIPluginGroupHandle* group)
{
    if (AIErr e = injectedFault("AIPluginGroup.AddAIPluginGroup"))
        return e;
    if (name == nullptr || data == nullptr || group == nullptr)
        return kBadParameterErr;
    if (self != state().pluginRef)
        return kBadHandleErr;
    auto& groups = state().registrations.pluginGroups;
    for (const auto& g : groups)
        if (g.name == name)
            return kBadParameterErr;
    PluginGroupRecord rec;
    rec.name = name;
    rec.description = data->desc ? data->desc : "";
    rec.majorVersion = data->major;
    rec.minorVersion = data->minor;
    rec.options = options;
    groups.push_back(rec);
    *group = indexHandle<AIPluginGroupHandle>(CoreHandleKind::PluginGroup, groups.size() - 1);
    return kNoErr;
}

AIErr SetPluginGroupDefaultArtName(AIPluginGroupHandle group, AIUStr name)
{
    if (AIErr e = injectedFault("AIPluginGroup.SetPluginGroupDefaultArtName"))
        return e;
    auto& groups = state().registrations.pluginGroups;
    auto i = handleIndex(group, CoreHandleKind::PluginGroup, groups.size());
    if (!i)
        return kBadHandleErr;
    if (name == nullptr)
        return kBadParameterErr;
    groups[*i].defaultArtName = ustrToUtf8(name);
    return kNoErr;
}

// UseAIPluginGroup accepts only the groups registered in this run.
bool registeredGroup(AIPluginGroupHandle group)
{
    return handleIndex(group, CoreHandleKind::PluginGroup, state().registrations.pluginGroups.size()).has_value();
}

const bool kValidatorInstalled = [] {
    doc::setPluginGroupValidator(&registeredGroup);
    return true;
}();

} // namespace

AIPluginGroupSuite gPluginGroupSuite = {
    &AddAIPluginGroup,
    &SetPluginGroupDefaultArtName,
    &doc::UseAIPluginGroup,
    &doc::GetPluginArtPluginGroup,
    &doc::GetPluginArtEditArt,
    &doc::GetPluginArtResultArt,
    &doc::GetPluginArtVersion,
    &doc::SetPluginArtVersion,
    &doc::GetPluginArtDataCount,
    &doc::SetPluginArtDataCount,
    &doc::GetPluginArtDataRange,
    &doc::SetPluginArtDataRange,
    &doc::MarkPluginArtClean,
};

KH_SUITE(kAIPluginGroupSuite, (SuiteVersions{1005, 1006, 1006, 1006}), &gPluginGroupSuite);

} // namespace khost
