// "AI Hit Test Suite".
#include "AIArtSuites.h"
#include "doc/HitTest.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

namespace khost::doc {
namespace {

// A null art handle hands hitTest a null scope; a non-null handle that does not resolve is
// refused.
AIErr HitTest(AIArtHandle art, const AIRealPoint* point, ai::int32 request, AIHitRef* hit)
{
    KH_FAULT("AIHitTest.HitTest");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    if (!point || !hit)
        return kBadParameterErr;
    const Art* scope = nullptr;
    if (art && !(scope = doc->art(art)))
        return kBadArtErr;
    AIToolHitData data;
    // An unknown request returns here with *hit untouched. A miss is no error: it is stored like a
    // hit, and the caller learns of it through GetHitData.
    if (AIErr e = hitTest(*doc, scope, *point, request, data))
        return e;
    *hit = storeHitRef(data);
    return kNoErr;
}

AIErr GetHitData(AIHitRef hit, AIToolHitData* data)
{
    KH_FAULT("AIHitTest.GetHitData");
    // The reference is looked up before data is checked, so a stale one gives kBadHandleErr even
    // if data is null.
    const AIToolHitData* stored = hitRefData(hit);
    if (!stored)
        return kBadHandleErr;
    if (!data)
        return kBadParameterErr;
    *data = *stored;
    return kNoErr;
}

const AIHitTestSuite kHitTestSuite = {HitTest, GetHitData};

} // namespace

const AIHitTestSuite* hitTestSuite()
{
    return &kHitTestSuite;
}

KH_SUITE(kAIHitTestSuite, (khost::SuiteVersions{1005, 1006, 1006, 1006}), &kHitTestSuite);

} // namespace khost::doc
