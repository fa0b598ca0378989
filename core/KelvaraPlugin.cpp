// The plug-in object's construction and its message routing with the gates.
//
// Not wired yet, because the objects they route to come with later work: the effect controllers
// (filter and live-effect messages), the Smart Rounding action object, the plugin-group handler,
// the readout drawing and the panels behind the menu commands. Until then those handlers apply
// their gates and answer 0 after the gate.
#include "core/KelvaraPlugin.h"

#include "core/ErrorReport.h"
#include "core/HostAlert.h"
#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "tools/ToolDispatch.h"

#include "AppContext.h"

#include <cstring>
#include <new>

Plugin* AllocatePlugin(SPPluginRef pluginRef)
{
    // A failure inside construction gives the memory back (operator new's own cleanup).
    try {
        auto* plugin = new KelvaraPlugin(pluginRef);
        plugin->SetPluginName(kKelvaraPluginName);
        return plugin;
    } catch (...) {
        return nullptr;
    }
}

void FixupReload(Plugin*)
{
    // The object stays in memory between "Unload" and "Reload" in this host, dispatch table
    // included, so there is nothing to put back.
}

KelvaraPlugin::KelvaraPlugin(SPPluginRef pluginRef) : Plugin(pluginRef) {}

// Everything the object owns is given back by ShutdownPlugin.
KelvaraPlugin::~KelvaraPlugin() = default;

ASErr KelvaraPlugin::SetGlobal(Plugin* plugin)
{
    gPlugin = plugin;
    return kNoErr;
}

namespace {

bool same(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

bool supportFiles()
{
    return g && g->supportFiles_f;
}

// The current document's ruler units, 0 when the host cannot tell them.
ai::int16 readRulerUnits(SPPluginRef plugin)
{
    AppContext context(plugin);
    ai::int16 units = kPointsUnits;
    if (sAIDocument->GetDocumentRulerUnits(&units) != kNoErr)
        units = kPointsUnits;
    return units;
}

} // namespace

ASErr KelvaraPlugin::checkSupportFiles()
{
    if (supportFiles())
        return kNoErr;
    kv::showMessageAlert(kMissingSupportFilesAlert);
    return kSupportFilesMissingErr;
}

ASErr KelvaraPlugin::invalidateAnnotation()
{
    return sAIAnnotator->InvalAnnotationRect(nullptr, &annotationRect);
}

ASErr KelvaraPlugin::Message(char* caller, char* selector, void* message)
{
    ASErr result = Plugin::Message(caller, selector, message);
    if (!same(caller, kCallerAIAnnotation))
        return result;
    // Annotator messages are answered 0 whatever happened: a failed readout must not disturb
    // the host's drawing.
    if (same(selector, kSelectorAIDrawAnnotation))
        DrawAnnotator(static_cast<AIAnnotatorMessage*>(message));
    else if (same(selector, kSelectorAIInvalAnnotation))
        invalidateAnnotation();
    return kNoErr;
}

ASErr KelvaraPlugin::Notify(AINotifierMessage* message)
{
    try {
        const AINotifierHandle notifier = message->notifier;
        if (notifier == appShutdownNotifier) {
            if (!g || !g->cursorResourceMgr)
                return kNoErr;
            AIErr err = sAIUser->DisposeCursorResourceMgr(g->cursorResourceMgr);
            g->cursorResourceMgr = nullptr;
            return err;
        }
        if (notifier == docOpenedNotifier) {
            if (g)
                g->rulerUnits = readRulerUnits(fPluginRef);
            return checkSupportFiles() == kNoErr ? kNoErr : kStartupFailedErr;
        }
        if (notifier == rulerUnitsNotifier || notifier == docChangedNotifier) {
            if (g)
                g->rulerUnits = readRulerUnits(fPluginRef);
        }
        // Refreshes of the shown panels and the other panel work (core/Notifications.cpp).
        return NotifyPanels(message);
    } catch (...) {
        return kStartupFailedErr;
    }
}

ASErr KelvaraPlugin::GoMenuItem(AIMenuMessage*)
{
    if (checkSupportFiles() != kNoErr)
        return kCanceledErr;
    return kNoErr;
}

ASErr KelvaraPlugin::UpdateMenuItem(AIMenuMessage*)
{
    if (!g)
        return kNoErr;
    AIBoolean pgShown = false, helpShown = false;
    if (pgPanel)
        sAIPanel->IsShown(pgPanel, &pgShown);
    if (helpPanel)
        sAIPanel->IsShown(helpPanel, &helpShown);
    constexpr int kHelpItem = 5;
    for (ai::int16 kind = 0; kind < kPluginGroupCount; ++kind)
        if (g->menuItems[kind])
            sAIMenu->CheckItem(g->menuItems[kind], pgShown && g->pgPanelKind == kind);
    if (g->menuItems[kHelpItem])
        sAIMenu->CheckItem(g->menuItems[kHelpItem], helpShown);
    return kNoErr;
}

ASErr KelvaraPlugin::EditTool(AIToolMessage* message)
{
    if (!supportFiles())
        return kNoErr;
    ASErr err = DeselectTool(message);
    if (err == kNoErr)
        err = SelectTool(message);
    if (toolPanel)
        sAIPanel->Move(toolPanel, AIPoint{0, 0});
    return err;
}

ASErr KelvaraPlugin::TrackToolCursor(AIToolMessage* message)
{
    if (!supportFiles())
        return kNoErr;
    return toolTrackCursor(message);
}

ASErr KelvaraPlugin::ToolMouseDown(AIToolMessage* message)
{
    if (!supportFiles())
        return kNoErr;
    g->annotation_f = 0;
    // A refused press ('fLtP', a tool not built yet, a host failure) ends here and is shown.
    if (ASErr err = toolMouseDown(message)) {
        zlk::report_error(err);
        return err;
    }
    // A tool with a readout sets annotation_f in its mouse-down; its first box shows at the
    // pressed point, not where the previous press's last drag left it.
    if (g->annotation_f) {
        cursorPoint = message->cursor;
        return sAIAnnotator->SetAnnotatorActive(g->annotator, true);
    }
    return kNoErr;
}

ASErr KelvaraPlugin::ToolMouseDrag(AIToolMessage* message)
{
    if (!supportFiles())
        return kNoErr;
    if (g->annotation_f) {
        cursorPoint = message->cursor;
        // A readout that cannot be invalidated only misses one redraw: the drag goes on.
        invalidateAnnotation();
    }
    return toolMouseDrag(message);
}

ASErr KelvaraPlugin::ToolMouseUp(AIToolMessage* message)
{
    if (!supportFiles())
        return kNoErr;
    invalidateAnnotation();
    if (g->annotation_f) {
        sAIAnnotator->SetAnnotatorActive(g->annotator, false);
        g->annotation_f = 0;
    }
    return toolMouseUp(message);
}

ASErr KelvaraPlugin::SelectTool(AIToolMessage* message)
{
    if (checkSupportFiles() != kNoErr)
        return kCanceledErr;
    const ai::int16 toolIndex = toolSelect(message);
    if (toolIndex != -1)
        return ShowToolPanel(toolIndex);
    return kNoErr;
}

ASErr KelvaraPlugin::DeselectTool(AIToolMessage* message)
{
    if (g && g->annotation_f) {
        sAIAnnotator->SetAnnotatorActive(g->annotator, false);
        g->annotation_f = 0;
    }
    if (AIErr err = toolDeselect(message))
        return err;
    DeleteToolCtrlr();
    return kNoErr;
}

ASErr KelvaraPlugin::GetFilterParameters(AIFilterMessage*)
{
    if (checkSupportFiles() != kNoErr)
        return kCanceledErr;
    return kNoErr;
}

ASErr KelvaraPlugin::GoFilter(AIFilterMessage*)
{
    return kNoErr;
}

ASErr KelvaraPlugin::EditLiveEffectParameters(AILiveEffectEditParamMessage*)
{
    if (checkSupportFiles() != kNoErr)
        return kCanceledErr;
    return kNoErr;
}

ASErr KelvaraPlugin::GoLiveEffect(AILiveEffectGoMessage*)
{
    return kNoErr;
}

ASErr KelvaraPlugin::LiveEffectInterpolate(AILiveEffectInterpParamMessage*)
{
    return kNoErr;
}

ASErr KelvaraPlugin::LiveEffectScaleParameters(AILiveEffectScaleParamMessage*)
{
    // Scaling is answered here and never handed to the effect controllers.
    return kNoErr;
}

ASErr KelvaraPlugin::GoAction(DoActionMessage*)
{
    if (checkSupportFiles() != kNoErr)
        return kCanceledErr;
    return kNoErr;
}

ASErr KelvaraPlugin::PluginGroupNotify(AIPluginGroupMessage*)
{
    return kNoErr;
}

ASErr KelvaraPlugin::PluginGroupUpdate(AIPluginGroupMessage*)
{
    return kNoErr;
}
