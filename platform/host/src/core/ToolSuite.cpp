// "AI Tool Suite": tool registrations, with their tool groups and toolsets.
//
// Tools are numbered from 0 in order of addition. In the add-tool record, sameGroupAs and
// sameToolsetAs name an earlier tool's number (its group, its toolset) or -2 to start a new one; a
// toolset lies inside one group, so a toolset anchor in another group than the tool's answers
// 'PARM', as does an unknown number or a used name. A toolset shows its first tool. Icon ids are
// recorded (the icon type in CC 2019 and 2020); an id with no image among the bundle's resources
// ("<id>.png" or "<id>@2x.png" under Contents/Resources) is logged as a warning. Tool handles last
// to shut-down. The CC host also serves this table at 1018, the CC build's fallback version.
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

#include <filesystem>
#include <system_error>

namespace khost {

namespace {

const ToolRecord* toolNumbered(ai::int16 number)
{
    const auto& tools = state().registrations.tools;
    if (number < 0 || std::size_t(number) >= tools.size())
        return nullptr;
    return &tools[std::size_t(number)];
}

bool hasImage(ai::int32 id)
{
    const std::filesystem::path res = state().bundle / "Contents" / "Resources";
    std::error_code ec;
    const std::string stem = std::to_string(id);
    return std::filesystem::exists(res / (stem + ".png"), ec) || std::filesystem::exists(res / (stem + "@2x.png"), ec);
}

// One warning a tool, naming the ids whose image is missing.
void checkIcons(const ToolRecord& tool)
{
    if (state().bundle.empty())
        return; // host-only mode: no bundle to look in
    std::string missing;
    for (ai::int32 id : {tool.lightIconID, tool.darkIconID})
        if (!hasImage(id))
            missing += (missing.empty() ? "" : ", ") + std::to_string(id);
    if (!missing.empty())
        logWarning("tool \"" + tool.name + "\": no image in the bundle for icon " + missing);
}

AIErr AddTool(SPPluginRef self, const char* name, const AIAddToolData* data, ai::int32 options, AIToolHandle* tool)
{
    if (AIErr e = injectedFault("AITool.AddTool"))
        return e;
    if (name == nullptr || data == nullptr || tool == nullptr)
        return kBadParameterErr;
    if (self != state().pluginRef)
        return kBadHandleErr;
    auto& tools = state().registrations.tools;
    for (const auto& t : tools)
        if (t.name == name)
            return kBadParameterErr;

    int group = 0, toolset = 0;
    int groups = 0, toolsets = 0;
    for (const auto& t : tools) {
        groups = std::max(groups, t.group + 1);
        toolsets = std::max(toolsets, t.toolset + 1);
    }
    if (data->sameGroupAs == kNoTool) {
        group = groups;
    } else if (const ToolRecord* anchor = toolNumbered(data->sameGroupAs)) {
        group = anchor->group;
    } else {
        return kBadParameterErr;
    }
    if (data->sameToolsetAs == kNoTool) {
        toolset = toolsets;
    } else if (const ToolRecord* anchor = toolNumbered(data->sameToolsetAs)) {
        if (anchor->group != group)
            return kBadParameterErr;
        toolset = anchor->toolset;
    } else {
        return kBadParameterErr;
    }

    ToolRecord rec;
    rec.number = ai::int16(tools.size());
    rec.name = name;
    rec.title = data->title ? data->title : "";
    rec.tooltip = data->tooltip ? data->tooltip : "";
    rec.helpID = data->helpID;
    rec.lightIconID = data->normalIconResID;
    rec.darkIconID = data->darkIconResID;
    rec.sameGroupAs = data->sameGroupAs;
    rec.sameToolsetAs = data->sameToolsetAs;
#if KV_HOST_GEN >= KV_GEN_CC2019
    rec.iconType = data->iconType;
#endif
    rec.options = options;
    rec.group = group;
    rec.toolset = toolset;
    tools.push_back(rec);
    checkIcons(rec);
    *tool = indexHandle<AIToolHandle>(CoreHandleKind::Tool, tools.size() - 1);
    return kNoErr;
}

AIErr GetToolNumberFromName(const char* name, ai::int16* toolNum)
{
    if (AIErr e = injectedFault("AITool.GetToolNumberFromName"))
        return e;
    if (name == nullptr || toolNum == nullptr)
        return kBadParameterErr;
    for (const auto& t : state().registrations.tools)
        if (t.name == name) {
            *toolNum = t.number;
            return kNoErr;
        }
    return kBadParameterErr;
}

const AIToolSuite kToolSuite = {&AddTool, &GetToolNumberFromName};

KH_SUITE(kAIToolSuite, (SuiteVersions{1012, 1014, 1018, 1019}), &kToolSuite);

#if KV_HOST_GEN == KV_GEN_CC
// The CC build asks 1018 when 1014 is missing; a test withholds 1014 to see it taken.
constexpr ai::int32 kToolSuiteFallbackVersion = 1018;
const bool kFallbackRegistered = [] {
    registerExtraVersion(kAIToolSuite, kToolSuiteFallbackVersion, &kToolSuite);
    return true;
}();
#endif

} // namespace

} // namespace khost
