// AppContext: makes the plug-in the host's current plug-in for the life of one scope.
//
// Code that runs outside a host message (Cocoa actions, a panel's flyout callback) must push an
// application context before calling suites that change the document; the host opens an edit
// cycle for the outermost push and updates dirty plugin art at the outermost pop. The push
// happens in the constructor, the pop in the destructor, so every path out of the scope pops.
// A failed push (the context suite missing or refusing) leaves nothing to pop; result() says so.
#pragma once

#include "AITypes.h"

class AppContext {
public:
    explicit AppContext(SPPluginRef pluginRef);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // 0 when the context was pushed, else the host's code.
    AIErr result() const { return fResult; }

private:
    AIAppContextHandle fContext = nullptr;
    AIErr fResult = kNoErr;
};
