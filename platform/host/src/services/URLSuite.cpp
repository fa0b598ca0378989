// "AI URL Suite": no browser is started; URLs asked for are recorded for tests.
#include "services/ServiceControls.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

namespace khost {
namespace {

// The suite calls and the test controls at the end share this one record: a test sets `browser`
// and reads what OpenURL put in `opened`.
struct URLState {
    bool browser = true;
    std::vector<std::string> opened;
};

URLState& urls() { return state().ext<URLState>(); }

AIErr IsBrowserAvailable(AIBoolean* available)
{
    if (AIErr e = injectedFault("AIURL.IsBrowserAvailable"))
        return e;
    if (!available)
        return kBadParameterErr;
    *available = urls().browser;
    return kNoErr;
}

AIErr OpenURL(const char* url)
{
    if (AIErr e = injectedFault("AIURL.OpenURL"))
        return e;
    if (!url)
        return kBadParameterErr;
    // The text is copied, so the caller may free its buffer. Duplicates and empty strings are
    // kept, in call order, whatever the browser flag says.
    urls().opened.emplace_back(url);
    return kNoErr;
}

const AIURLSuite kSuite = {IsBrowserAvailable, OpenURL};

} // namespace

KH_SUITE(kAIURLSuite, (SuiteVersions{1002, 1003, 1003, 1003}), &kSuite);

void setBrowserAvailable(bool available) { urls().browser = available; }
// This is the live list: a later OpenURL can move its elements, so keep no references to them.
const std::vector<std::string>& openedURLs() { return urls().opened; }

} // namespace khost
