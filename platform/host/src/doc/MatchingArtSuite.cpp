// "AI Matching Art Suite": the selected-art list, matching art, deselect all.
#include "AIArtSuites.h"
#include "doc/ArtLists.h"
#include "doc/Selection.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

namespace khost::doc {
namespace {

AIErr GetSelectedArt(AIArtHandle*** matches, ai::int32* count)
{
    KH_FAULT("AIMatchingArt.GetSelectedArt");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    // Both outputs are checked before the selection is gathered, because the result comes back as
    // an array and its length together.
    if (!matches || !count)
        return kBadParameterErr;
    return newArtList(selectedArt(*doc), matches, count);
}

AIErr GetMatchingArt(const AIMatchingArtSpec* specs, ai::int16 numSpecs, AIArtHandle*** matches, ai::int32* count)
{
    KH_FAULT("AIMatchingArt.GetMatchingArt");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    // Zero specs may come with a null pointer, but a positive count needs the array, and a
    // negative count never reaches matchingArt.
    if (!matches || !count || numSpecs < 0 || (numSpecs > 0 && !specs))
        return kBadParameterErr;
    return newArtList(matchingArt(*doc, specs, numSpecs), matches, count);
}

AIErr DeselectAll()
{
    KH_FAULT("AIMatchingArt.DeselectAll");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    deselectAll(*doc);
    return kNoErr;
}

// The table is filled by position, so the entries must stay in the member order of
// AIMatchingArtSuite.
const AIMatchingArtSuite kMatchingArtSuite = {GetSelectedArt, GetMatchingArt, DeselectAll};

} // namespace

const AIMatchingArtSuite* matchingArtSuite()
{
    return &kMatchingArtSuite;
}

KH_SUITE(kAIMatchingArtSuite, (khost::SuiteVersions{1006, 1007, 1007, 1007}), &kMatchingArtSuite);

} // namespace khost::doc
