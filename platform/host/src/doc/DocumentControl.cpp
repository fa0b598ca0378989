/*
 * Owns the one open document and passes the host's calls on to it. The depths of open undo
 * contexts and commands are counted here, outside the document, so they outlast it and a document
 * opened in the middle of them gets the same nesting in its journal. With no document open the
 * queries answer zero, false, empty or an error, and the depth counts still move. Opens and closes
 * must pair up, as must begins and ends.
 */
#include "doc/DocumentControl.h"

#include "AIMessages.h"
#include "core/HostServices.h"
#include "doc/HitTest.h"

#include <cmath>
#include <memory>

namespace khost::doc {
namespace {

struct State {
    std::unique_ptr<Document> document;
    int contexts = 0;
    int commands = 0;
};
State& state()
{
    static State s;
    return s;
}

AIErr currentRulerUnits(ai::int16* units)
{
    Document* d = current();
    if (!d)
        return kNoDocumentErr;
    if (!units)
        return kBadParameterErr;
    *units = d->rulerUnits();
    return kNoErr;
}

constexpr ai::int16 kLastRulerUnits = kPixelsUnits;

} // namespace

Document* current()
{
    return state().document.get();
}

Document& openDocument(const DocumentSetup& setup)
{
    // The old document is destroyed before the new one is built, so the two never exist together.
    closeDocument();
    State& s = state();
    s.document = std::make_unique<Document>(setup);
    // With two contexts and one command open, the new journal gets two marks and one command, so
    // the closing calls still to come find their partners.
    for (int i = 0; i < s.contexts; ++i)
        s.document->journal().openMark();
    for (int i = 0; i < s.commands; ++i)
        s.document->journal().beginCommand();
    // The source asks for current() at each call, so it can stay installed after a close and then
    // answers kNoDocumentErr.
    setRulerUnitsSource(&currentRulerUnits);
    return *s.document;
}

void closeDocument()
{
    // Hit references go first, while the document still exists.
    releaseHitRefs();
    state().document.reset();
}

void openContext()
{
    ++state().contexts;
    if (Document* d = current())
        d->journal().openMark();
}

void closeContext()
{
    State& s = state();
    // An unmatched close is logged and dropped before it can make the count negative or reach the
    // journal.
    if (s.contexts == 0) {
        logError("document: an undo context closed that was never opened");
        return;
    }
    --s.contexts;
    if (Document* d = current())
        d->journal().closeMark();
}

int contextDepth()
{
    return state().contexts;
}

void undoChanges()
{
    // Reverting does not change the context depth, so closeContext is still owed.
    if (Document* d = current())
        d->journal().revertToMark();
}

void beginCommand()
{
    ++state().commands;
    if (Document* d = current())
        d->journal().beginCommand();
}

void endCommand()
{
    State& s = state();
    if (s.commands == 0) {
        logError("document: a command ended that never began");
        return;
    }
    --s.commands;
    if (Document* d = current())
        d->journal().endCommand();
}

bool undoCommand()
{
    Document* d = current();
    return d && d->journal().undoCommand();
}

std::uint64_t selectionFingerprint()
{
    Document* d = current();
    return d ? d->selectionFingerprint() : 0;
}

std::uint64_t changeSerial()
{
    Document* d = current();
    return d ? d->changeSerial() : 0;
}

std::vector<std::string> takeNotifications()
{
    Document* d = current();
    return d ? d->takeNotifications() : std::vector<std::string>{};
}

int redrawCount()
{
    Document* d = current();
    return d ? d->redraws : 0;
}

void endOfMessage()
{
    releaseHitRefs();
}

void setZoom(double zoom)
{
    Document* d = current();
    // viewBounds and hitTolerance divide by the zoom, so zero, negative, infinite and NaN values
    // are ignored and the old zoom stays.
    if (d && std::isfinite(zoom) && zoom > 0)
        d->view().zoom = zoom;
}

AIErr setRulerUnits(ai::int16 units)
{
    Document* d = current();
    if (!d)
        return kNoDocumentErr;
    if (units < kPointsUnits || units > kLastRulerUnits)
        return kBadParameterErr;
    // Setting the units already in force succeeds with no journal entry and no notification.
    if (units != d->rulerUnits()) {
        d->setRulerUnits(units);
        d->queueNotification(kAIDocumentRulerUnitChangedNotifier);
    }
    return kNoErr;
}

void leavePatternEditing()
{
    Document* d = current();
    // A second call finds the mode off and returns, so leaving queues one notification.
    if (!d || !d->patternEditing)
        return;
    d->patternEditing = false;
    d->patternBeingEdited = 0;
    d->queueNotification(kAIArtPatternChangedNotifier);
}

} // namespace khost::doc
