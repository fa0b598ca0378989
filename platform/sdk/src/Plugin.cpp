/*
 * Runs the plug-in's life cycle and passes host messages on to handler methods. StartupPlugin
 * publishes the object in gPlugin, acquires the suites, sets the plug-in's name, registers a
 * notifier and takes the lock; ShutdownPlugin gives back the lock and then the suites. Between the
 * two, Message picks a handler by caller and selector and casts the untyped payload to the struct
 * that handler takes. fLockAccess and fSuites record what is still held, so that the failure path,
 * the shutdown and the destructor can each release it without doing so twice.
 */
#include "Plugin.h"

#include "KitSuites.h"
#include "SuiteLoader.h"

#include <cstdio>
#include <cstring>

// Non-null from the start of start-up; PluginMain takes that as "already started" and ignores a
// second start-up message.
Plugin* gPlugin = nullptr;

namespace {

// The notifier the kit registers for the application-started notification.
constexpr char kAppStartedNotifierFormat[] = "%s App Started Notifier";

// A null string matches nothing, not even another null, so a message without a caller or selector
// ends up unhandled.
bool same(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

} // namespace

// Makes no host call, because the suites arrive only with the start-up message.
Plugin::Plugin(SPPluginRef pluginRef)
    : fPluginRef(pluginRef), fPluginName{}, fLockAccess(nullptr), fAppStartedNotifier(nullptr),
      fStarted(false), fSuites(nullptr)
{
}

Plugin::~Plugin()
{
    // A start-up that failed after the kit's part leaves the lock and the suites here.
    if (fLockAccess)
        LockPlugin(false);
    // Must follow the unlock: releaseAll nulls the suite pointers it filled, and LockPlugin needs
    // sSPAccess. After a normal shutdown the list is empty and this just frees the loader.
    if (fSuites) {
        fSuites->releaseAll();
        delete fSuites;
    }
    // If the global already points to another object, it is left alone.
    if (gPlugin == this)
        gPlugin = nullptr;
}

ImportSuite* Plugin::BasicSuiteTable()
{
    return gBasicSuites;
}

ImportSuite* Plugin::ImportSuiteTable()
{
    return gImportSuites;
}

void Plugin::SetPluginName(const char* name)
{
    // A long name is cut to the buffer and still ends in NUL; null becomes an empty name.
    std::snprintf(fPluginName, sizeof fPluginName, "%s", name ? name : "");
}

ASErr Plugin::SetGlobal(Plugin* plugin)
{
    gPlugin = plugin;
    return kNoErr;
}

// The steps after the acquire run only while err is clear, so the first failure skips the rest and
// goes to the clean-up. A null plug-ins or notifier suite skips its step without an error, but a
// null access suite makes the lock step fail.
ASErr Plugin::StartupPlugin(SPInterfaceMessage* message)
{
    gPlugin = this;
    sSPBasic = message->d.basic;
    // Built on the basic suite, which therefore has to be stored first.
    if (fSuites == nullptr)
        fSuites = new SuiteLoader(sSPBasic);

    ASErr err = fSuites->acquire(BasicSuiteTable(), ImportSuiteTable());
    if (!err && sSPPlugins)
        err = sSPPlugins->SetPluginName(fPluginRef, fPluginName);
    if (!err && sAINotifier) {
        // The format's size counts its "%s" and the NUL. A name of n bytes gives n + 21 bytes of
        // text and a NUL, so n + 22 bytes, while the buffer has kMaxStringLength + 24.
        char name[kMaxStringLength + sizeof kAppStartedNotifierFormat];
        std::snprintf(name, sizeof name, kAppStartedNotifierFormat, fPluginName);
        err = sAINotifier->AddNotifier(fPluginRef, name, kAIApplicationStartedNotifier, &fAppStartedNotifier);
    }
    if (!err)
        err = LockPlugin(true);
    if (err) {
        // Give back what this start-up took; the registrations stay, as the host keeps them.
        if (fLockAccess)
            LockPlugin(false);
        // Comes after the unlock, which still goes through sSPAccess. It also empties the loader's
        // list, so the destructor's later call finds nothing to release.
        fSuites->releaseAll();
    }
    return err;
}

ASErr Plugin::PostStartupPlugin()
{
    return kNoErr;
}

ASErr Plugin::ShutdownPlugin(SPInterfaceMessage*)
{
    // The plug-in unlocks itself before calling here; a lock still held is the kit's to give back
    // while the access suite is still there.
    if (fLockAccess)
        LockPlugin(false);
    // The loader object stays until the destructor; only what it holds is given back here.
    if (fSuites)
        fSuites->releaseAll();
    return kNoErr;
}

ASErr Plugin::UnloadPlugin(SPInterfaceMessage*)
{
    return kNoErr;
}

ASErr Plugin::ReloadPlugin(SPInterfaceMessage*)
{
    return kNoErr;
}

// PluginMain calls this before it passes a message on, so a handler can find an optional suite
// that was missing at start-up. The loader skips the ones already filled.
void Plugin::AcquireOptionalSuites()
{
    if (fSuites)
        fSuites->acquireOptional();
}

// Asking for the state already in force answers kNoErr without a host call, so locks do not nest:
// two locks are undone by one unlock. The suite test comes first, so without sSPAccess even such a
// repeat fails.
ASErr Plugin::LockPlugin(ASBoolean lock)
{
    if (sSPAccess == nullptr)
        return kSuiteNotFoundErr;
    if (lock) {
        if (fLockAccess)
            return kNoErr;
        return sSPAccess->AcquirePlugin(fPluginRef, &fLockAccess);
    }
    if (fLockAccess == nullptr)
        return kNoErr;
    ASErr err = sSPAccess->ReleasePlugin(fLockAccess);
    // A failed release keeps the reference, so a later unlock can try again.
    if (!err)
        fLockAccess = nullptr;
    return err;
}

// These default handlers do nothing and answer kNoErr, so their messages count as handled and
// PluginMain prints no warning for them.
ASErr Plugin::Notify(AINotifierMessage*) { return kNoErr; }
ASErr Plugin::GoMenuItem(AIMenuMessage*) { return kNoErr; }
ASErr Plugin::UpdateMenuItem(AIMenuMessage*) { return kNoErr; }
ASErr Plugin::EditTool(AIToolMessage*) { return kNoErr; }
ASErr Plugin::TrackToolCursor(AIToolMessage*) { return kNoErr; }
ASErr Plugin::ToolMouseDown(AIToolMessage*) { return kNoErr; }
ASErr Plugin::ToolMouseDrag(AIToolMessage*) { return kNoErr; }
ASErr Plugin::ToolMouseUp(AIToolMessage*) { return kNoErr; }
ASErr Plugin::SelectTool(AIToolMessage*) { return kNoErr; }
ASErr Plugin::DeselectTool(AIToolMessage*) { return kNoErr; }
ASErr Plugin::ReselectTool(AIToolMessage*) { return kNoErr; }
ASErr Plugin::GetFilterParameters(AIFilterMessage*) { return kNoErr; }
ASErr Plugin::GoFilter(AIFilterMessage*) { return kNoErr; }
ASErr Plugin::EditLiveEffectParameters(AILiveEffectEditParamMessage*) { return kNoErr; }
ASErr Plugin::GoLiveEffect(AILiveEffectGoMessage*) { return kNoErr; }
ASErr Plugin::LiveEffectInterpolate(AILiveEffectInterpParamMessage*) { return kNoErr; }
ASErr Plugin::LiveEffectScaleParameters(AILiveEffectScaleParamMessage*) { return kNoErr; }
ASErr Plugin::LiveEffectGetInputType(SPMessageData*) { return kNoErr; }
ASErr Plugin::LiveEffectConvertColorSpace(SPMessageData*) { return kNoErr; }
ASErr Plugin::LiveEffectAdjustColors(SPMessageData*) { return kNoErr; }
ASErr Plugin::LiveEffectHandleMerge(SPMessageData*) { return kNoErr; }
ASErr Plugin::GoAction(DoActionMessage*) { return kNoErr; }
ASErr Plugin::PluginGroupNotify(AIPluginGroupMessage*) { return kNoErr; }
ASErr Plugin::PluginGroupUpdate(AIPluginGroupMessage*) { return kNoErr; }
ASErr Plugin::PluginGroupAdjustColors(AIPluginGroupMessage*) { return kNoErr; }

// The caller is compared first because it decides which struct the payload is; the selector then
// picks the handler. Start-up is not routed here, since PluginMain calls StartupPlugin itself.
ASErr Plugin::Message(char* caller, char* selector, void* message)
{
    auto* sp = static_cast<SPInterfaceMessage*>(message);
    if (same(caller, kSPInterfaceCaller)) {
        if (same(selector, kSPInterfaceShutdownSelector))
            return ShutdownPlugin(sp);
    } else if (same(caller, kSPAccessCaller)) {
        if (same(selector, kSPAccessReloadSelector))
            return ReloadPlugin(sp);
        if (same(selector, kSPAccessUnloadSelector))
            return UnloadPlugin(sp);
    } else if (same(caller, kCallerAINotify)) {
        if (same(selector, kSelectorAINotify)) {
            auto* m = static_cast<AINotifierMessage*>(message);
            // The application-started notification goes to PostStartupPlugin first and then on to
            // Notify like other notifications; an error from the first keeps Notify from running.
            if (same(m->type, kAIApplicationStartedNotifier))
                if (ASErr err = PostStartupPlugin())
                    return err;
            return Notify(m);
        }
    } else if (same(caller, kCallerAIMenu)) {
        auto* m = static_cast<AIMenuMessage*>(message);
        if (same(selector, kSelectorAIGoMenuItem))
            return GoMenuItem(m);
        if (same(selector, kSelectorAIUpdateMenuItem))
            return UpdateMenuItem(m);
    } else if (same(caller, kCallerAITool)) {
        auto* m = static_cast<AIToolMessage*>(message);
        if (same(selector, kSelectorAIEditToolOptions))
            return EditTool(m);
        if (same(selector, kSelectorAITrackToolCursor))
            return TrackToolCursor(m);
        if (same(selector, kSelectorAIToolMouseDown))
            return ToolMouseDown(m);
        if (same(selector, kSelectorAIToolMouseDrag))
            return ToolMouseDrag(m);
        if (same(selector, kSelectorAIToolMouseUp))
            return ToolMouseUp(m);
        if (same(selector, kSelectorAISelectTool))
            return SelectTool(m);
        if (same(selector, kSelectorAIDeselectTool))
            return DeselectTool(m);
        if (same(selector, kSelectorAIReselectTool))
            return ReselectTool(m);
    } else if (same(caller, kCallerAIFilter)) {
        auto* m = static_cast<AIFilterMessage*>(message);
        if (same(selector, kSelectorAIGetFilterParameters))
            return GetFilterParameters(m);
        if (same(selector, kSelectorAIGoFilter))
            return GoFilter(m);
    } else if (same(caller, kCallerAILiveEffect)) {
        // Live effect messages differ in struct by selector, so the specific casts wait until the
        // selector is known. This general pointer serves the four handlers that take
        // SPMessageData.
        auto* d = static_cast<SPMessageData*>(message);
        if (same(selector, kSelectorAIEditLiveEffectParameters))
            return EditLiveEffectParameters(static_cast<AILiveEffectEditParamMessage*>(message));
        if (same(selector, kSelectorAIGoLiveEffect))
            return GoLiveEffect(static_cast<AILiveEffectGoMessage*>(message));
        if (same(selector, kSelectorAILiveEffectInterpolate))
            return LiveEffectInterpolate(static_cast<AILiveEffectInterpParamMessage*>(message));
        if (same(selector, kSelectorAILiveEffectScaleParameters))
            return LiveEffectScaleParameters(static_cast<AILiveEffectScaleParamMessage*>(message));
        if (same(selector, kSelectorAILiveEffectInputType))
            return LiveEffectGetInputType(d);
        if (same(selector, kSelectorAILiveEffectConverColorSpace))
            return LiveEffectConvertColorSpace(d);
        if (same(selector, kSelectorAILiveEffectAdjustColors))
            return LiveEffectAdjustColors(d);
        if (same(selector, kSelectorAILiveEffectHandleMerge))
            return LiveEffectHandleMerge(d);
    } else if (same(caller, kActionCaller)) {
        if (same(selector, kDoActionSelector))
            return GoAction(static_cast<DoActionMessage*>(message));
    } else if (same(caller, kCallerAIPluginGroup)) {
        auto* m = static_cast<AIPluginGroupMessage*>(message);
        if (same(selector, kSelectorAINotifyEdits))
            return PluginGroupNotify(m);
        if (same(selector, kSelectorAIUpdateArt))
            return PluginGroupUpdate(m);
#if KV_HOST_GEN <= KV_GEN_CC
        // The older kits route the colour-adjustment message; the newer ones leave it unhandled.
        if (same(selector, kSelectorAIPluginGroupAdjustColors))
            return PluginGroupAdjustColors(m);
#endif
    }
    // Reached for an unknown caller and also for a known caller with an unknown selector, since
    // the branches above return only on a match.
    return kUnhandledMsgErr;
}
