// The common plug-in base class of the host SDK stand-in.
//
// PluginMain creates the one plug-in object through AllocatePlugin (which the plug-in defines),
// keeps it in gPlugin and turns every (caller, selector) pair into a call of one virtual handler
// below. A pair that no handler takes answers kUnhandledMsgErr ('!MSG'); PluginMain then writes
// "Warning: Unhandled plugin message: caller \"%s\" selector \"%s\"\n" to standard error and
// answers 0. Before start-up has succeeded, and after it failed, every message is answered 0.
//
// Start-up (Plugin::StartupPlugin) records the object in gPlugin, acquires gBasicSuites, then the
// required rows of gImportSuites in table order (the first missing one fails), then the optional
// rows after the 'OPTS' separator (missing ones stay null and are looked for again before every
// later message), gives the host the plug-in's name, registers "<name> App Started Notifier" for
// "AI Application Started Notifier" and locks the plug-in. Notify of that type first runs
// PostStartupPlugin; a non-zero answer there is answered without calling Notify.
// Shut-down (Plugin::ShutdownPlugin) releases every suite it acquired.
//
// Kit choices where the plug-in left room:
// - "SP Access"/"Reload" arrives before "Startup" in this host, when no object exists yet: it is
//   answered 0 like every message before start-up. With an object, FixupReload runs first and the
//   message then reaches ReloadPlugin.
// - After "SP Interface"/"Shutdown" only "SP Access"/"Unload" is routed (to UnloadPlugin, after
//   which the object is destroyed and gPlugin cleared); optional suites are no longer looked for,
//   so shut-down's releases stay final. Every other late message is answered 0.
// - The CC build, and only it, asks a missing "AI File Path Suite" 1005 again at 1004 and a
//   missing "AI Tool Suite" 1014 again at 1018, in whichever table the row sits.
// - A start-up that fails part-way, in the kit or after it in the plug-in, gives back what the
//   kit took: the destructor unlocks the plug-in and releases every suite still held. Likewise
//   Plugin::ShutdownPlugin unlocks a plug-in still locked before it releases the suites.
// - Routed pairs whose handler the plug-in does not override answer 0; only pairs with no handler
//   answer '!MSG' ("AI Plugin Group"/"AI Plugin Group Adjust Colors" has a handler in the CS6 and
//   CC builds only).
#pragma once

#include "AIMessages.h"

// One row of a suite table: name, version and the address of the global that receives the suite.
// The import table's required rows are followed by a separator row {nullptr, 'OPTS', nullptr},
// the optional rows, and an end row {nullptr, 0, nullptr}.
struct ImportSuite {
    const char* name;
    ai::int32 version;
    const void** suite;
};
constexpr ai::int32 kOptionalSuitesSeparator = 'OPTS';

// Defined by the plug-in.
extern ImportSuite gBasicSuites[];
extern ImportSuite gImportSuites[];

class Plugin;
class SuiteLoader;
extern Plugin* gPlugin;
extern SPBasicSuite* sSPBasic;

Plugin* AllocatePlugin(SPPluginRef pluginRef); // defined by the plug-in
void FixupReload(Plugin* plugin);              // defined by the plug-in

constexpr std::size_t kMaxStringLength = 256;

class Plugin {
public:
    explicit Plugin(SPPluginRef pluginRef);
    virtual ~Plugin();

    // Routes one message to a handler below; answers '!MSG' for a pair no handler takes.
    virtual ASErr Message(char* caller, char* selector, void* message);

    virtual ASErr SetGlobal(Plugin* plugin);
    virtual ASErr StartupPlugin(SPInterfaceMessage* message);
    virtual ASErr PostStartupPlugin();
    virtual ASErr ShutdownPlugin(SPInterfaceMessage* message);
    virtual ASErr UnloadPlugin(SPInterfaceMessage* message);
    virtual ASErr ReloadPlugin(SPInterfaceMessage* message);

    virtual ASErr Notify(AINotifierMessage* message);
    virtual ASErr GoMenuItem(AIMenuMessage* message);
    virtual ASErr UpdateMenuItem(AIMenuMessage* message);

    virtual ASErr EditTool(AIToolMessage* message);
    virtual ASErr TrackToolCursor(AIToolMessage* message);
    virtual ASErr ToolMouseDown(AIToolMessage* message);
    virtual ASErr ToolMouseDrag(AIToolMessage* message);
    virtual ASErr ToolMouseUp(AIToolMessage* message);
    virtual ASErr SelectTool(AIToolMessage* message);
    virtual ASErr DeselectTool(AIToolMessage* message);
    virtual ASErr ReselectTool(AIToolMessage* message);

    virtual ASErr GetFilterParameters(AIFilterMessage* message);
    virtual ASErr GoFilter(AIFilterMessage* message);

    virtual ASErr EditLiveEffectParameters(AILiveEffectEditParamMessage* message);
    virtual ASErr GoLiveEffect(AILiveEffectGoMessage* message);
    virtual ASErr LiveEffectInterpolate(AILiveEffectInterpParamMessage* message);
    virtual ASErr LiveEffectScaleParameters(AILiveEffectScaleParamMessage* message);
    virtual ASErr LiveEffectGetInputType(SPMessageData* message);
    virtual ASErr LiveEffectConvertColorSpace(SPMessageData* message);
    virtual ASErr LiveEffectAdjustColors(SPMessageData* message);
    virtual ASErr LiveEffectHandleMerge(SPMessageData* message);

    virtual ASErr GoAction(DoActionMessage* message);

    virtual ASErr PluginGroupNotify(AIPluginGroupMessage* message);
    virtual ASErr PluginGroupUpdate(AIPluginGroupMessage* message);
    virtual ASErr PluginGroupAdjustColors(AIPluginGroupMessage* message);

    // Acquires again the optional suites still missing (PluginMain calls it before each message).
    void AcquireOptionalSuites();

    SPPluginRef GetPluginRef() const { return fPluginRef; }
    const char* GetPluginName() const { return fPluginName; }
    void SetPluginName(const char* name);
    ASErr LockPlugin(ASBoolean lock);
    bool IsStarted() const { return fStarted; }
    void SetStarted(bool started) { fStarted = started; }

protected:
    // The tables the loader reads: the plug-in's gBasicSuites and gImportSuites by default (a
    // test's fake plug-in gives its own).
    virtual ImportSuite* BasicSuiteTable();
    virtual ImportSuite* ImportSuiteTable();

    SPPluginRef fPluginRef;
    char fPluginName[kMaxStringLength];
    SPAccessRef fLockAccess;
    AINotifierHandle fAppStartedNotifier;
    bool fStarted;

private:
    SuiteLoader* fSuites; // what the kit acquired, to give back exactly that
};

namespace kit {
// What PluginMain needs of the plug-in; PluginMain itself passes AllocatePlugin and FixupReload.
struct PluginHooks {
    Plugin* (*allocate)(SPPluginRef pluginRef);
    void (*fixupReload)(Plugin* plugin);
};
// PluginMain's work with the hooks given, so that a test can drive the kit with a plug-in of its
// own. Never throws: exceptions become result codes (ai::Error its code, bad_alloc '!MEM',
// anything else 'CANT').
SPErr HandleMessage(const PluginHooks& hooks, const char* caller, const char* selector, void* message);
} // namespace kit
