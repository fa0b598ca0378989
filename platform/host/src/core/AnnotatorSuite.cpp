// "AI Annotator Suite": annotator registrations and invalidations.
//
// AddAnnotator records the annotator, active from the start. SetAnnotatorActive is recorded; an
// annotator the plug-in switched on and left on at shut-down is reported (one it never touched
// is not: it started that way). InvalAnnotationRect records the rectangle; drawing ("AI Draw" to
// active annotators at the next flush) is the annotator drawer's part of the host.
#include "AIRegistrationSuites.h"
#include "CoreHandles.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

AIErr AddAnnotator(SPPluginRef self, const char* name, AIAnnotatorHandle* annotator)
{
    if (AIErr e = injectedFault("AIAnnotator.AddAnnotator"))
        return e;
    if (name == nullptr || annotator == nullptr)
        return kBadParameterErr;
    HostState& s = state();
    if (self != s.pluginRef)
        return kBadHandleErr;
    s.registrations.annotators.push_back({name, true});
    s.annotatorActivated.push_back(false);
    *annotator = indexHandle<AIAnnotatorHandle>(CoreHandleKind::Annotator, s.registrations.annotators.size() - 1);
    return kNoErr;
}

AIErr SetAnnotatorActive(AIAnnotatorHandle annotator, AIBoolean active)
{
    if (AIErr e = injectedFault("AIAnnotator.SetAnnotatorActive"))
        return e;
    HostState& s = state();
    auto i = handleIndex(annotator, CoreHandleKind::Annotator, s.registrations.annotators.size());
    if (!i)
        return kBadHandleErr;
    s.registrations.annotators[*i].active = active != 0;
    s.annotatorActivated[*i] = active != 0;
    return kNoErr;
}

AIErr InvalAnnotationRect(AIDocumentViewHandle, const AIRect* rect)
{
    if (AIErr e = injectedFault("AIAnnotator.InvalAnnotationRect"))
        return e;
    if (rect == nullptr)
        return kBadParameterErr;
    state().invalidations.push_back(*rect);
    return kNoErr;
}

const AIAnnotatorSuite kAnnotatorSuite = {&AddAnnotator, &SetAnnotatorActive, &InvalAnnotationRect};

KH_SUITE(kAIAnnotatorSuite, (SuiteVersions{1005, 1006, 1006, 1006}), &kAnnotatorSuite);

void reportActiveAnnotators()
{
    const HostState& s = state();
    for (std::size_t i = 0; i < s.annotatorActivated.size(); ++i)
        if (s.annotatorActivated[i] && s.registrations.annotators[i].active)
            logError("annotator \"" + s.registrations.annotators[i].name + "\" was activated and left active");
}
KH_HOOK(HostEvent::ShutdownCheck, 140, &reportActiveAnnotators);

} // namespace

} // namespace khost
