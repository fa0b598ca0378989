// "AI Plugin Group Suite": plugin-group registrations.
//
// AddAIPluginGroup records name, version, description and options (a used name answers 'PARM');
// SetPluginGroupDefaultArtName records the default name of the group's art. The plugin-art
// operations (UseAIPluginGroup, edit and result art, version and data) act on the document and are
// assigned by the document model (SharedSuiteTables.h); until then they answer a logged 'UNIM'.
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SharedSuiteTables.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

AIErr notServed(const char* op)
{
    if (AIErr e = injectedFault(op))
        return e;
    logError(std::string(op) + " is not served yet");
    return kNotImplementedErr;
}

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

AIErr UseAIPluginGroup(AIArtHandle, AIPluginGroupHandle)
{
    return notServed("AIPluginGroup.UseAIPluginGroup");
}
AIErr GetPluginArtPluginGroup(AIArtHandle, AIPluginGroupHandle*)
{
    return notServed("AIPluginGroup.GetPluginArtPluginGroup");
}
AIErr GetPluginArtEditArt(AIArtHandle, AIArtHandle*)
{
    return notServed("AIPluginGroup.GetPluginArtEditArt");
}
AIErr GetPluginArtResultArt(AIArtHandle, AIArtHandle*)
{
    return notServed("AIPluginGroup.GetPluginArtResultArt");
}
AIErr GetPluginArtVersion(AIArtHandle, ai::int32*, ai::int32*)
{
    return notServed("AIPluginGroup.GetPluginArtVersion");
}
AIErr SetPluginArtVersion(AIArtHandle, ai::int32, ai::int32)
{
    return notServed("AIPluginGroup.SetPluginArtVersion");
}
AIErr GetPluginArtDataCount(AIArtHandle, ai::uint32*)
{
    return notServed("AIPluginGroup.GetPluginArtDataCount");
}
AIErr SetPluginArtDataCount(AIArtHandle, ai::uint32)
{
    return notServed("AIPluginGroup.SetPluginArtDataCount");
}
AIErr GetPluginArtDataRange(AIArtHandle, void*, ai::uint32, ai::uint32)
{
    return notServed("AIPluginGroup.GetPluginArtDataRange");
}
AIErr SetPluginArtDataRange(AIArtHandle, const void*, ai::uint32, ai::uint32)
{
    return notServed("AIPluginGroup.SetPluginArtDataRange");
}
AIErr MarkPluginArtClean(AIArtHandle)
{
    return notServed("AIPluginGroup.MarkPluginArtClean");
}

} // namespace

AIPluginGroupSuite gPluginGroupSuite = {
    &AddAIPluginGroup,      &SetPluginGroupDefaultArtName, &UseAIPluginGroup,      &GetPluginArtPluginGroup,
    &GetPluginArtEditArt,   &GetPluginArtResultArt,        &GetPluginArtVersion,   &SetPluginArtVersion,
    &GetPluginArtDataCount, &SetPluginArtDataCount,        &GetPluginArtDataRange, &SetPluginArtDataRange,
    &MarkPluginArtClean,
};

KH_SUITE(kAIPluginGroupSuite, (SuiteVersions{1005, 1006, 1006, 1006}), &gPluginGroupSuite);

} // namespace khost
