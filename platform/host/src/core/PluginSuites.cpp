// "SP Access Suite", "SP Plug-ins Suite" and "AI Plugin Suite": what the host knows of the plug-in.
//
// There is one plug-in, named by the run's plug-in reference; another reference answers 'HND?'.
// - Access: AcquirePlugin locks the plug-in in memory (counted), ReleasePlugin unlocks; a lock
//   left at shut-down is reported.
// - Plug-ins: SetPluginName is recorded; GetPluginFileSpecification answers the loaded bundle
//   folder (…/Plug-ins/Kelvara2-<BUILD>/Kelvara2-<BUILD>.bundle), whose parent holds the shipped
//   settings and help folders. In host-only mode, where nothing is loaded, it answers the built
//   bundle (defaultBundlePath()), so in-process plug-in code finds the shipped folders too.
// - Plugin: the options word is stored, starting at 2; it has no other effect.
#include "AIServiceSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "SPSuites.h"
#include "SuiteRegistry.h"

#include <cstdio>
#include <cstring>

namespace khost {

namespace {

bool isPlugin(SPPluginRef plugin)
{
    return plugin != nullptr && plugin == state().pluginRef;
}

SPErr AcquirePlugin(SPPluginRef plugin, SPAccessRef* access)
{
    if (AIErr e = injectedFault("SPAccess.AcquirePlugin"))
        return e;
    if (access == nullptr)
        return kBadParameterErr;
    if (!isPlugin(plugin))
        return kBadHandleErr;
    ++state().locks;
    *access = coreHandle<SPAccessRef>(CoreHandleKind::Access, 1);
    return kNoErr;
}

SPErr ReleasePlugin(SPAccessRef access)
{
    if (AIErr e = injectedFault("SPAccess.ReleasePlugin"))
        return e;
    if (coreSerial(access, CoreHandleKind::Access) != 1 || state().locks == 0)
        return kBadHandleErr;
    --state().locks;
    return kNoErr;
}

SPErr SetPluginName(SPPluginRef plugin, const char* name)
{
    if (AIErr e = injectedFault("SPPlugins.SetPluginName"))
        return e;
    if (name == nullptr)
        return kBadParameterErr;
    if (!isPlugin(plugin))
        return kBadHandleErr;
    state().pluginNames.push_back(name);
    return kNoErr;
}

SPErr GetPluginFileSpecification(SPPluginRef plugin, SPPlatformFileSpec* file)
{
    if (AIErr e = injectedFault("SPPlugins.GetPluginFileSpecification"))
        return e;
    if (file == nullptr)
        return kBadParameterErr;
    if (!isPlugin(plugin))
        return kBadHandleErr;
    const std::string path = state().bundle.empty() ? defaultBundlePath() : state().bundle.string();
    if (path.size() >= sizeof file->path)
        return kBadParameterErr;
    std::memcpy(file->path, path.c_str(), path.size() + 1);
    return kNoErr;
}

AIErr GetPluginOptions(SPPluginRef plugin, ai::int32* options)
{
    if (AIErr e = injectedFault("AIPlugin.GetPluginOptions"))
        return e;
    if (options == nullptr)
        return kBadParameterErr;
    if (!isPlugin(plugin))
        return kBadHandleErr;
    *options = state().pluginOptions;
    return kNoErr;
}

AIErr SetPluginOptions(SPPluginRef plugin, ai::int32 options)
{
    if (AIErr e = injectedFault("AIPlugin.SetPluginOptions"))
        return e;
    if (!isPlugin(plugin))
        return kBadHandleErr;
    state().pluginOptions = options;
    return kNoErr;
}

const SPAccessSuite kAccessSuite = {&AcquirePlugin, &ReleasePlugin};
const SPPluginsSuite kPluginsSuite = {&SetPluginName, &GetPluginFileSpecification};
const AIPluginSuite kPluginSuite = {&GetPluginOptions, &SetPluginOptions};

KH_SUITE(kSPAccessSuite, (SuiteVersions{3, 3, 3, 3}), &kAccessSuite);
KH_SUITE(kSPPluginsSuite, (SuiteVersions{4, 4, 4, 4}), &kPluginsSuite);
KH_SUITE(kAIPluginSuite, (SuiteVersions{1004, 1005, 1005, 1005}), &kPluginSuite);

void reportLocks()
{
    if (long n = state().locks)
        logError("the plug-in is still locked (" + std::to_string(n) + " SP Access lock(s) not released)");
}
KH_HOOK(HostEvent::ShutdownCheck, 120, &reportLocks);

} // namespace

} // namespace khost
