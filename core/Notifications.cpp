// The panels' part of the notifications (see KelvaraPlugin::NotifyPanels): refreshes of the shown
// panels and the end of a Multi tool's path in progress when its path is no longer selected.
//
// Waiting for the live-object controller (PGCtrlr): its refresh with the same reasons, its
// update on selection changes (while no tool readout is active) and on document closing, and the
// end of Live Wallpaper's pattern editing on art-pattern changes.
#include "core/KelvaraGlobals.h"
#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "core/PanelManagement.h"
#include "geometry/Selection.h"
#include "tools/ToolCtrlr.h"
#include "tools/ToolDispatch.h"

#include <cstring>

namespace {

// The Multi tools, whose path in progress ends when it is deselected.
constexpr ai::int16 kMultiLineTool = 18;
constexpr ai::int16 kMultiArcTool = 19;
constexpr ai::int16 kMultiCurveTool = 20;

bool isMultiTool(ai::int16 toolIndex)
{
    return toolIndex == kMultiLineTool || toolIndex == kMultiArcTool || toolIndex == kMultiCurveTool;
}

// Answers 0 with a document, kNoDocumentErr without one, 'EPN ' for any other failure.
AIErr currentDocument()
{
    AIDocumentHandle document = nullptr;
    AIErr err = sAIDocument->GetDocument(&document);
    if (err == kNoErr || err == kNoDocumentErr)
        return err;
    return kStartupFailedErr;
}

} // namespace

ASErr KelvaraPlugin::RefreshShownPanels(ai::int32)
{
    if (toolCtrlr) {
        AIBoolean shown = false;
        if (toolCtrlr->IsShownPanel(&shown) == kNoErr && shown)
            toolCtrlr->sendParamsToUI();
    }
    return kNoErr;
}

ASErr KelvaraPlugin::NotifyPanels(AINotifierMessage* message)
{
    if (!g || !message)
        return kNoErr;
    const AINotifierHandle notifier = message->notifier;

    if (notifier == rulerUnitsNotifier || notifier == docChangedNotifier)
        return RefreshShownPanels(kRefreshForRulerUnits);

    if (notifier == internalNotifier) {
        const char* data = static_cast<const char*>(message->notifyData);
        if (data && std::strcmp(data, kToolSendData) == 0)
            return RefreshShownPanels(kRefreshForToolData);
        return kNoErr;
    }

    if (notifier && notifier == g->selectionNotifier) {
        if (toolCtrlr && isMultiTool(g->currentTool)) {
            AIBoolean shown = false;
            if (AIErr err = toolCtrlr->IsShownPanel(&shown))
                return err;
            if (shown) {
                const AIErr doc = currentDocument();
                if (doc == kStartupFailedErr)
                    return doc;
                if (doc == kNoErr && !checkTargetObject(g->pathInProgress)) {
                    g->pathInProgress = nullptr;
                    g->pathInProgressState = 0;
                }
            }
        }
        return kNoErr;
    }
    return kNoErr;
}
