// "AI Pattern Suite": patterns keep a copy of their art; pattern-editing mode is a flag.
#include "AIArtSuites.h"
#include "AIMessages.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

namespace khost::doc {
namespace {

AIErr NewPattern(AIPatternHandle* pattern)
{
    KH_FAULT("AIPattern.NewPattern");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    // Checked before newPattern, so that a null output does not leave behind a pattern whose
    // handle nobody received.
    if (!pattern)
        return kBadParameterErr;
    *pattern = Document::handleOf(doc->newPattern());
    return kNoErr;
}

AIErr SetPatternArt(AIPatternHandle handle, AIArtHandle artHandle)
{
    KH_FAULT("AIPattern.SetPatternArt");
    Document* doc;
    Art* art;
    // resolveArt also supplies the document used for the pattern lookup, so a bad art handle is
    // reported before a bad pattern handle.
    if (AIErr e = resolveArt(artHandle, doc, art))
        return e;
    Pattern* pattern = doc->pattern(handle);
    if (!pattern)
        return kBadHandleErr;
    doc->setPatternArt(pattern, art);
    return kNoErr;
}

AIErr EnterPatternEditMode(AIPatternHandle handle)
{
    KH_FAULT("AIPattern.EnterPatternEditMode");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    Pattern* pattern = doc->pattern(handle);
    if (!pattern)
        return kBadHandleErr;
    // Only the mode flag and the notification: the user (a test hook) leaves the mode.
    doc->patternEditing = true;
    // The pattern is kept by serial, not by pointer, so GetPatternEditMode looks it up afresh on
    // each call.
    doc->patternBeingEdited = pattern->serial;
    // Queued after both fields are set, so whoever receives it already finds the new mode.
    doc->queueNotification(kAIArtPatternChangedNotifier);
    return kNoErr;
}

AIErr GetPatternEditMode(AIBoolean* inMode, AIPatternHandle* pattern, AIArtHandle* editGroup)
{
    KH_FAULT("AIPattern.GetPatternEditMode");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    if (!inMode)
        return kBadParameterErr;
    *inMode = doc->patternEditing;
    // Outside the mode p is null and patternBeingEdited is not consulted, so a serial left from an
    // earlier edit does not show through.
    const Pattern* p = doc->patternEditing ? doc->pattern(makeHandle<AIPatternHandle>(HandleKind::Pattern,
                                                                                       doc->patternBeingEdited))
                                           : nullptr;
    // pattern and editGroup are optional outputs; inMode alone is required.
    if (pattern)
        *pattern = Document::handleOf(p);
    // The edit group reported is the pattern's own art, found by its serial.
    if (editGroup)
        *editGroup = Document::handleOf(p ? doc->artBySerial(p->art) : nullptr);
    return kNoErr;
}

const AIPatternSuite kPatternSuite = {NewPattern, SetPatternArt, EnterPatternEditMode, GetPatternEditMode};

} // namespace

const AIPatternSuite* patternSuite()
{
    return &kPatternSuite;
}

KH_SUITE(kAIPatternSuite, (khost::SuiteVersions{1009, 1010, 1010, 1010}), &kPatternSuite);

} // namespace khost::doc
