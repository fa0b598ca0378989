// "AI Notifier Suite": notifier registrations and the plug-in's own broadcasts.
//
// AddNotifier accepts any type (the plug-in's "Zelk Kelvara Internal Notifier" as well as the
// host's) and records owner and type; handles name the registration. Notify delivers "AI Notify"
// at once, inside the call, to every registration of the type (re-entrant: a mouse-up receives its
// own broadcast), with the sender's data; host notifications go through the queue (Delivery.h).
#include "AIServiceSuites.h"
#include "CoreHandles.h"
#include "Delivery.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

AIErr AddNotifier(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier)
{
    if (AIErr e = injectedFault("AINotifier.AddNotifier"))
        return e;
    if (name == nullptr || type == nullptr || notifier == nullptr)
        return kBadParameterErr;
    if (self != state().pluginRef)
        return kBadHandleErr;
    auto& list = state().registrations.notifiers;
    list.push_back({name, type});
    *notifier = indexHandle<AINotifierHandle>(CoreHandleKind::Notifier, list.size() - 1);
    return kNoErr;
}

AIErr Notify(const char* type, void* notifyData)
{
    if (AIErr e = injectedFault("AINotifier.Notify"))
        return e;
    return broadcast(type, notifyData);
}

const AINotifierSuite kNotifierSuite = {&AddNotifier, &Notify};

KH_SUITE(kAINotifierSuite, (SuiteVersions{1003, 1004, 1004, 1004}), &kNotifierSuite);

} // namespace

} // namespace khost
