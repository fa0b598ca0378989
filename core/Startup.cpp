// Start-up, post-start-up and shut-down of the plug-in object, the globals block and the tool set.
#include "core/Startup.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "core/Registrations.h"
#include "effects/SmartRoundActionRegistration.h"
#include "presets/PresetCtrlr.h"
#include "presets/PresetFolders.h"
#include "tools/ToolTable.h"

#include "IAIError.h"
#include "IAIFilePath.h"

#include <cstring>
#include <memory>

KelvaraGlobals* g = nullptr;

namespace {

constexpr char kGlobalsBlockName[] = "KelvaraGlobals";
constexpr char kBufferBlockName[] = "Buffer";
// The plug-in option bit that start-up clears.
constexpr ai::int32 kClearedPluginOption = 2;

// Throws a step's non-zero code, so that the steps of start-up read as a list.
void step(AIErr err)
{
    ai::check_ai_error(err);
}

} // namespace

void setGlobalsStartValues(KelvaraGlobals* globals)
{
    globals->supportFiles_f = 1;
    globals->pgPanelKind = kNoPGKind;
    globals->pgProcessingKind = kNoPGKind;
    globals->currentTool = kNoToolIndex;
    globals->helpTopic = kNoHelpTopic;
    globals->blowKeepSeed_f = 1;
}

AIErr initGlobals(SPInterfaceMessage* message, KelvaraGlobals** slot)
{
    void* block = nullptr;
    if (AIErr err = sSPBlocks->AllocateBlock(sizeof(KelvaraGlobals), kGlobalsBlockName, &block))
        return err;
    // Every field starts zeroed: some are read before any owner writes them.
    std::memset(block, 0, sizeof(KelvaraGlobals));
    g = static_cast<KelvaraGlobals*>(block);
    *slot = g;

    setGlobalsStartValues(g);
    void* buffer = nullptr;
    if (AIErr err = sSPBlocks->AllocateBlock(kBufferBlockSize, kBufferBlockName, &buffer))
        return err;
    g->buffer = static_cast<char*>(buffer);

    char shippedFolder[kMaxPresetPathBytes + 1] = "";
    if (getPresetDefaultSettingsFolderPath(message->d.self, kDefaultSettingsFolderName, shippedFolder) != kNoErr) {
        // Without the shipped settings the plug-in still loads, but refuses the work that
        // needs them.
        g->supportFiles_f = 0;
        return kNoErr;
    }
    ai::uint8 created = 0;
    if (AIErr err = getPresetFolderPath(message->d.self, kUserSettingsFolderName, nullptr, 0, &created))
        return err;
    setupPresetFolder(message->d.self, shippedFolder, g->userSettingsPath);

    auto hostFolder = std::make_unique<ai::FilePath>();
    if (AIErr err = sAIFolders->FindFolder(kAIUserSettingsFolderType, false, hostFolder->GetInternal()))
        return err;
    auto importExport = std::make_unique<ai::FilePath>(*hostFolder);
    g->hostFolder = hostFolder.release();
    g->importExportFolder = importExport.release();
    return kNoErr;
}

AIErr releaseGlobals(SPInterfaceMessage*)
{
    if (!g)
        return kNoErr;
    delete g->importExportFolder;
    g->importExportFolder = nullptr;
    delete g->hostFolder;
    g->hostFolder = nullptr;
    if (g->buffer) {
        sSPBlocks->FreeBlock(g->buffer);
        g->buffer = nullptr;
    }
    if (AIErr err = sSPBlocks->FreeBlock(g))
        return err;
    g = nullptr;
    return kNoErr;
}

AIErr initQuorvel(SPInterfaceMessage*)
{
    initEditSeg2Param(g->editSegParams);
    initSymmSegParam(g->symmSegParams);
    initCircularSegsParam(g->circularSegsParams);
    initFixDirLineParam(g->fixDirLineParams);
    initRectCornerParam(g->rectCornerParams);
    initSerialArcParam(g->serialArcParams);
    initSerialLineParam(g->serialLineParams);
    initSerialCurveParam(g->serialCurveParams);
    initOvalCornerParam(g->ovalCornerParams);
    initRevOvalCornerParam(g->revOvalCornerParams);
    initRoundCornerParam(g->roundCornerParams);
    initRevRoundCornerParam(g->revRoundCornerParams);
    initBevelCornerParam(g->bevelCornerParams);
    initEllipseSegParam(g->ellipseSegParams);
    initRoughenSegParam(g->roughenSegParams);
    initDuplicateSegParam(g->duplicateSegParams);
    initParallelSegsParam();
    initAbsRotateSegParam(g->absRotateSegParams);
    initAbsResizeSegParam(g->absResizeSegParams);
    initAbsRotatePathsParam(g->absRotatePathsParams);
    initAbsResizePathsParam(g->absResizePathsParams);

    g->pathInProgress = nullptr;
    g->showTips_f = 1;
    // A missing preference leaves tips on.
    AIBoolean showTips = 1;
    if (sAIPreference->GetBooleanPreference(kQuorvelPrefsPrefix, kShowTipsPref, &showTips) == kNoErr)
        g->showTips_f = showTips ? 1 : 0;
    return kNoErr;
}

AIErr finishQuorvel(SPInterfaceMessage*)
{
    if (!g)
        return kNoErr;
    return sAIPreference->PutBooleanPreference(kQuorvelPrefsPrefix, kShowTipsPref, g->showTips_f);
}

ASErr KelvaraPlugin::StartupPlugin(SPInterfaceMessage* message)
{
    bool kitStarted = false;
    try {
        step(Plugin::StartupPlugin(message));
        kitStarted = true;
        step(initGlobals(message, &globals));
        step(initPluginGroups(message));
        presetCtrlr = new PresetCtrlr;
        step(addMenu(message));
        step(addFilters(message));
        step(addLiveEffects(message));
        step(registerSmartRoundAction(message));
        ai::int32 options = 0;
        step(sAIPlugin->GetPluginOptions(message->d.self, &options));
        step(sAIPlugin->SetPluginOptions(message->d.self, options & ~kClearedPluginOption));
        step(addTool(message));
        step(AddAnnotator(message));
        step(AddNotifiers(message));
        step(initQuorvel(message));
        return kNoErr;
    } catch (...) {
        if (kitStarted)
            abandonStartup(message);
        return kStartupFailedErr;
    }
}

void KelvaraPlugin::abandonStartup(SPInterfaceMessage* message)
{
    // Nothing the failed start-up allocated may outlive it: the kit will not call shut-down.
    delete presetCtrlr;
    presetCtrlr = nullptr;
    releaseGlobals(message);
    globals = nullptr;
}

ASErr KelvaraPlugin::PostStartupPlugin()
{
    AIErr result = kNoErr;
    if (g && !g->cursorResourceMgr)
        result = sAIUser->CreateCursorResourceMgr(fPluginRef, &g->cursorResourceMgr);
    // The effect controllers, the action object and the plugin-group handler are made here once
    // their classes exist; a second notification finds everything made.
    return result;
}

ASErr KelvaraPlugin::ShutdownPlugin(SPInterfaceMessage* message)
{
    // No step stops the others, and nothing is reported.
    finishQuorvel(message);

    // The help, tool and live-object controllers (core/PanelManagement.cpp).
    ShutdownPanelCtrlrs();
    // The effect controllers, the action object and the plugin-group handler are given back
    // here, each saving its parameters as it goes, once their classes exist; until then none is
    // ever made. The preset controller goes after them.
    delete presetCtrlr;
    presetCtrlr = nullptr;

    // Each panel that exists saves its "Location" and goes with its flyout menu.
    ShutdownPanels();

    if (releaseGlobals(message) == kNoErr)
        globals = nullptr;
    LockPlugin(false);
    return Plugin::ShutdownPlugin(message);
}
