/*
 * Receives host messages at the exported PluginMain, drives one plug-in object from start-up to
 * unload, and turns C++ exceptions into error codes before they can reach the host. Start-up
 * creates the object, later messages go to its Message method, and after shutdown only the unload
 * is let through, which deletes it. gPlugin and gShutDown carry this state from call to call.
 */
#include "IAIError.h"
#include "Plugin.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool same(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

// Set between "Shutdown" and "Unload": nothing but the unload is routed any more.
bool gShutDown = false;

SPErr route(const kit::PluginHooks& hooks, const char* caller, const char* selector, void* message)
{
    if (same(caller, kSPInterfaceCaller) && same(selector, kSPInterfaceStartupSelector)) {
        if (gPlugin)
            return kNoErr; // already started: the host asks once
        auto* m = static_cast<SPInterfaceMessage*>(message);
        Plugin* plugin = hooks.allocate(m->d.self);
        if (plugin == nullptr)
            return kOutOfMemoryErr;
        gShutDown = false;
        SPErr err = kNoErr;
        try {
            err = plugin->SetGlobal(plugin);
            if (!err)
                err = plugin->StartupPlugin(m);
        } catch (...) {
            // The destructor gives back a lock and suites already taken; the exception then goes
            // on to HandleMessage, which makes a code of it.
            delete plugin;
            gPlugin = nullptr;
            throw;
        }
        if (err) {
            delete plugin;
            gPlugin = nullptr;
            return err;
        }
        // Until this is set, the test below drops other messages, even though gPlugin is already
        // non-null during start-up.
        plugin->SetStarted(true);
        return kNoErr;
    }

    if (gPlugin == nullptr || !gPlugin->IsStarted())
        return kNoErr;

    if (gShutDown) {
        if (!(same(caller, kSPAccessCaller) && same(selector, kSPAccessUnloadSelector)))
            return kNoErr;
        Plugin* plugin = gPlugin;
        SPErr err = plugin->Message(const_cast<char*>(caller), const_cast<char*>(selector), message);
        // The object goes whatever the unload answered, and clearing both globals lets a new
        // start-up begin afresh.
        delete plugin;
        gPlugin = nullptr;
        gShutDown = false;
        return err;
    }

    gPlugin->AcquireOptionalSuites();
    if (same(caller, kSPAccessCaller) && same(selector, kSPAccessReloadSelector) && hooks.fixupReload)
        hooks.fixupReload(gPlugin);
    // Worked out before the call but applied after it, so the shutdown message itself is still
    // routed. The flag is set even when the shutdown answers an error.
    const bool shutdown = same(caller, kSPInterfaceCaller) && same(selector, kSPInterfaceShutdownSelector);
    SPErr err = gPlugin->Message(const_cast<char*>(caller), const_cast<char*>(selector), message);
    if (shutdown)
        gShutDown = true;
    // An unhandled message is only logged; the host gets kNoErr.
    if (err == kUnhandledMsgErr) {
        std::fprintf(stderr, "Warning: Unhandled plugin message: caller \"%s\" selector \"%s\"\n", caller,
                     selector);
        err = kNoErr;
    }
    return err;
}

} // namespace

namespace kit {

SPErr HandleMessage(const PluginHooks& hooks, const char* caller, const char* selector, void* message)
{
    try {
        return route(hooks, caller, selector, message);
    } catch (const ai::Error& e) {
        return e.code();
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryErr;
    } catch (...) {
        return kCantHappenErr;
    }
}

} // namespace kit

extern "C" __attribute__((visibility("default"))) SPErr PluginMain(const char* caller, const char* selector,
                                                                 void* message)
{
    static const kit::PluginHooks hooks{&AllocatePlugin, &FixupReload};
    return kit::HandleMessage(hooks, caller, selector, message);
}
