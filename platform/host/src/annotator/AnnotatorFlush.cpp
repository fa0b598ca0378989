// The annotators' round of the flush: "AI Draw" after a message that invalidated or redrew.
//
// After each top-level message (KH_HOOK order kFlushAnnotators, after plugin art and before the
// queued notifications) the invalidations the annotator suite collected are taken into the run's
// records. When any were made, or the document was redrawn, and an annotator is active, each
// active annotator gets "AI Annotation"/"AI Draw" with view 0 and a drawer of its own that is
// valid for that message only. Nothing is drawn without a document. A draw does not start another
// round: what an annotator invalidates while it draws waits for the next message's flush.
#include "AIMessages.h"
#include "AIRegistrationSuites.h"
#include "AnnotatorRecords.h"
#include "CoreHandles.h"
#include "Delivery.h"
#include "HostState.h"
#include "doc/DocumentControl.h"

namespace khost::annotator {

namespace {

std::size_t lastTopLevelMessage(const HostState& s)
{
    for (std::size_t i = s.messages.size(); i-- > 0;)
        if (s.messages[i].depth == 0)
            return i;
    return 0;
}

void drawAnnotations()
{
    HostState& s = state();
    Records& r = records();
    if (r.liveDrawer != 0)
        return; // a message sent from inside a draw: its flush waits for the outer one
    const std::size_t top = lastTopLevelMessage(s);
    const bool invalidated = !s.invalidations.empty();
    for (const AIRect& rect : s.invalidations)
        r.invalidations.push_back({rect, top});
    s.invalidations.clear();
    const int redraws = doc::redrawCount();
    const bool redrawn = redraws != r.redrawsSeen;
    r.redrawsSeen = redraws;
    doc::Document* document = doc::current();
    if (!(invalidated || redrawn) || document == nullptr)
        return;

    static std::uint64_t drawerSerial = 0; // drawers are never reused, across runs too
    for (std::size_t i = 0; i < s.registrations.annotators.size(); ++i) {
        if (!state().registrations.annotators[i].active)
            continue;
        AIAnnotatorMessage message{};
        message.annotator = indexHandle<AIAnnotatorHandle>(CoreHandleKind::Annotator, i);
        message.view = document->viewHandle();
        message.drawer = coreHandle<AIAnnotatorDrawer>(CoreHandleKind::AnnotatorDrawer, ++drawerSerial);
        r.liveDrawer = drawerSerial;
        r.draws.push_back({i, state().messages.size(), top, message.drawer});
        deliver(kCallerAIAnnotation, kSelectorAIDrawAnnotation, &message.d);
        records().liveDrawer = 0;
    }
}

KH_HOOK(HostEvent::AfterTopLevelMessage, kFlushAnnotators, &drawAnnotations);

} // namespace

std::vector<Invalidation> invalidations()
{
    const HostState& s = state();
    std::vector<Invalidation> all = records().invalidations;
    const std::size_t top = lastTopLevelMessage(s);
    for (const AIRect& rect : s.invalidations)
        all.push_back({rect, top});
    return all;
}

bool active(std::size_t annotator)
{
    const auto& list = state().registrations.annotators;
    return annotator < list.size() && list[annotator].active;
}

} // namespace khost::annotator
