/*
 * Pushes a host context on construction and pops it on destruction, with fResult recording whether
 * a pop is owed.
 */
#include "AppContext.h"

#include "KitSuites.h"

AppContext::AppContext(SPPluginRef pluginRef)
{
    if (sAIAppContext == nullptr) {
        fResult = kSuiteNotFoundErr;
        return;
    }
    fResult = sAIAppContext->PushAppContext(pluginRef, &fContext);
    if (fResult)
        fContext = nullptr;
}

AppContext::~AppContext()
{
    if (fResult == kNoErr && sAIAppContext)
        sAIAppContext->PopAppContext(fContext);
}
