#include "DocumentDelivery.h"

#include "AIMessages.h"
#include "Delivery.h"
#include "HostServices.h"
#include "HostState.h"
#include "doc/DocumentControl.h"
#include "doc/PluginArt.h"
#include "services/ServiceControls.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace khost {

namespace {

// The document's notifications join the host queue just before it is sent.
constexpr int kFlushDocumentNotifications = kFlushNotifications - 10;

struct DeliveryState {
    bool pressOpen = false;    // the press context of a top-level mouse-down
    bool mouseUpEnded = false; // a top-level mouse-up returned: the document-changed notifier is due
    bool updating = false;     // updateDirtyPluginArt runs and holds the flush
    AIDocumentHandle document = nullptr; // whose selection `notified` describes
    std::uint64_t notified = 0;          // the selection fingerprint last notified
};

DeliveryState& run()
{
    return state().ext<DeliveryState>();
}

enum class PressRole { None, Down, Step };

// Only top-level tool messages make a press; a nested one is an ordinary message.
PressRole pressRole(const char* caller, const char* selector, bool topLevel)
{
    if (!topLevel || std::strcmp(caller, kCallerAITool) != 0)
        return PressRole::None;
    if (std::strcmp(selector, kSelectorAIToolMouseDown) == 0)
        return PressRole::Down;
    if (std::strcmp(selector, kSelectorAIToolMouseDrag) == 0 || std::strcmp(selector, kSelectorAIToolMouseUp) == 0)
        return PressRole::Step;
    return PressRole::None;
}

bool isMouseUp(const char* caller, const char* selector)
{
    return std::strcmp(caller, kCallerAITool) == 0 && std::strcmp(selector, kSelectorAIToolMouseUp) == 0;
}

AIDocumentHandle currentDocument()
{
    const doc::Document* d = doc::current();
    return d ? d->handle() : nullptr;
}

// A document opened (or closed) since the last look starts from its own selection.
void adoptDocument(DeliveryState& ds)
{
    if (currentDocument() != ds.document)
        documentOpened();
}

void endPress()
{
    DeliveryState& ds = run();
    if (!ds.pressOpen)
        return;
    ds.pressOpen = false;
    doc::closeContext();
}

// The art is still live plugin art with a mark; `edit` says which.
bool stillMarked(AIArtHandle art, bool& edit)
{
    const doc::Document* d = doc::current();
    const doc::Art* a = d ? d->art(art) : nullptr;
    if (a == nullptr || !a->plugin)
        return false;
    edit = a->plugin->editDirty;
    return a->plugin->editDirty || a->plugin->dataDirty;
}

// One object: its messages, then clean whatever it answered.
void updateOne(const doc::DirtyPluginArt& target)
{
    // An earlier update of this round may have removed or rebuilt it.
    bool edit = false;
    if (!stillMarked(target.art, edit))
        return;
    AIPluginGroupMessage m{};
    m.entry = target.group;
    m.art = target.art;
    doc::beginPluginArtUpdate(target.art);
    AIErr answer = kNoErr;
    if (edit)
        answer = deliver(kCallerAIPluginGroup, kSelectorAINotifyEdits, &m.d);
    if (answer == kNoErr) {
        m.entry = target.group; // the plug-in may have written into the record
        m.art = target.art;
        deliver(kCallerAIPluginGroup, kSelectorAIUpdateArt, &m.d);
    }
    doc::endPluginArtUpdate(target.art);
    doc::markPluginArtUpdated(target.art);
}

void flushPluginArt()
{
    updateDirtyPluginArt();
}

void queueDocumentNotifications()
{
    DeliveryState& ds = run();
    for (const std::string& type : doc::takeNotifications())
        queueNotification(type);
    const AIDocumentHandle d = currentDocument();
    const std::uint64_t fingerprint = doc::selectionFingerprint();
    if (d != ds.document) {
        adoptDocument(ds);
    } else if (fingerprint != ds.notified) {
        ds.notified = fingerprint;
        queueNotification(kAIArtSelectionChangedNotifier);
    }
    if (ds.mouseUpEnded) {
        ds.mouseUpEnded = false;
        queueNotification(kAIDocumentChangedNotifier);
    }
}

void openEditContext()
{
    doc::openContext();
}

void closeEditContext()
{
    doc::closeContext();
}

// The idle hook lives beyond a run (a test may replace it), so each run installs it again.
void installIdleDuty()
{
    setAppIdleHook([]() -> AIErr {
        updateDirtyPluginArt();
        return kNoErr;
    });
}

KH_HOOK(HostEvent::RunStart, 0, &installIdleDuty);
KH_HOOK(HostEvent::AfterTopLevelMessage, kFlushPluginArt, &flushPluginArt);
KH_HOOK(HostEvent::AfterTopLevelMessage, kFlushDocumentNotifications, &queueDocumentNotifications);
KH_HOOK(HostEvent::EditContextOpen, 0, &openEditContext);
KH_HOOK(HostEvent::EditContextClose, 0, &closeEditContext);
KH_HOOK(HostEvent::OutermostContextPop, 0, &flushPluginArt);
// Every run ends here, started or not: no press context may reach the next one.
KH_HOOK(HostEvent::ShutdownCheck, 0, &endPress);

} // namespace

void messageStarts(const char* caller, const char* selector, bool topLevel)
{
    DeliveryState& ds = run();
    if (topLevel)
        adoptDocument(ds);
    switch (pressRole(caller, selector, topLevel)) {
    case PressRole::Down:
        endPress(); // the last press never saw its mouse-up
        doc::openContext();
        ds.pressOpen = true;
        break;
    case PressRole::Step:
        break;
    case PressRole::None:
        doc::openContext();
        break;
    }
}

void messageReturned(const char* caller, const char* selector, bool topLevel)
{
    if (pressRole(caller, selector, topLevel) == PressRole::None)
        doc::closeContext();
    if (!topLevel)
        return;
    if (isMouseUp(caller, selector)) {
        endPress();
        run().mouseUpEnded = true;
    }
    doc::endOfMessage();
}

bool flushHeld()
{
    return run().updating;
}

void updateDirtyPluginArt()
{
    DeliveryState& ds = run();
    if (ds.updating)
        return; // an update's own AppContext pop, or AppIdle inside an update
    ds.updating = true;
    for (int round = 0;; ++round) {
        const std::vector<doc::DirtyPluginArt> dirty = doc::dirtyPluginArt();
        if (dirty.empty())
            break;
        if (round == kMaxPluginArtRounds) {
            logError("plugin art still marked after " + std::to_string(kMaxPluginArtRounds) + " update rounds: " +
                     std::to_string(dirty.size()) + " object(s) left unupdated and cleared");
            for (const doc::DirtyPluginArt& d : dirty)
                doc::markPluginArtUpdated(d.art);
            break;
        }
        for (const doc::DirtyPluginArt& d : dirty)
            updateOne(d);
    }
    ds.updating = false;
}

void documentOpened()
{
    DeliveryState& ds = run();
    ds.document = currentDocument();
    ds.notified = doc::selectionFingerprint();
}

void afterGesture()
{
    if (!insideMessage())
        runHooks(HostEvent::AfterTopLevelMessage);
}

} // namespace khost
