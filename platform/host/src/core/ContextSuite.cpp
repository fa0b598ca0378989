// "AI Context Suite": the plug-in's application contexts (the kit's AppContext).
//
// Pushes and pops are counted and must balance by the end of each message (Delivery checks) and
// by shut-down. The outermost push made outside any host message (a Cocoa action, a flyout
// callback) opens an edit cycle (EditContextOpen hooks: the undo journal) and its pop closes it
// (EditContextClose); every outermost pop runs the OutermostContextPop hooks (dirty plugin art is
// updated). A pop with nothing pushed, or of a
// context that is not the innermost, answers 'HND?' and changes nothing.
#include "AIServiceSuites.h"
#include "CoreHandles.h"
#include "Delivery.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

AIErr PushAppContext(SPPluginRef plugin, AIAppContextHandle* context)
{
    if (AIErr e = injectedFault("AIAppContext.PushAppContext"))
        return e;
    if (context == nullptr)
        return kBadParameterErr;
    HostState& s = state();
    if (plugin != s.pluginRef)
        return kBadHandleErr;
    const bool outermost = s.contextDepth == 0;
    ++s.contextDepth;
    *context = coreHandle<AIAppContextHandle>(CoreHandleKind::AppContext, std::uint64_t(s.contextDepth));
    if (outermost && !insideMessage()) {
        s.contextOpenedOutside = true;
        runHooks(HostEvent::EditContextOpen);
    }
    return kNoErr;
}

AIErr PopAppContext(AIAppContextHandle context)
{
    if (AIErr e = injectedFault("AIAppContext.PopAppContext"))
        return e;
    HostState& s = state();
    if (s.contextDepth == 0 || coreSerial(context, CoreHandleKind::AppContext) != std::uint64_t(s.contextDepth))
        return kBadHandleErr;
    --s.contextDepth;
    if (s.contextDepth == 0) {
        runHooks(HostEvent::OutermostContextPop);
        if (s.contextOpenedOutside) {
            s.contextOpenedOutside = false;
            runHooks(HostEvent::EditContextClose);
        }
    }
    return kNoErr;
}

const AIAppContextSuite kContextSuite = {&PushAppContext, &PopAppContext};

KH_SUITE(kAIContextSuite, (SuiteVersions{1006, 1007, 1009, 1010}), &kContextSuite);

void countContexts(Counts& c)
{
    if (state().contextDepth)
        c["contexts"] = state().contextDepth;
}
KH_COUNT_SOURCE(&countContexts);

void reportContexts()
{
    if (int n = state().contextDepth)
        logError(std::to_string(n) + " AppContext push(es) not popped");
}
KH_HOOK(HostEvent::ShutdownCheck, 130, &reportContexts);

} // namespace

} // namespace khost
