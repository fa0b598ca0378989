// The tool controller base (see the header).
#include "tools/ToolCtrlr.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "tools/ToolPanel.h"
#include "tools/ToolTable.h"
#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

ToolCtrlr* gToolCtrlr = nullptr;

namespace {

// Null when gPlugin is null, so callers test the result before using it.
KelvaraPlugin* plugin()
{
    return static_cast<KelvaraPlugin*>(gPlugin);
}

} // namespace

ToolCtrlr::ToolCtrlr()
{
    if (KelvaraPlugin* p = plugin()) {
        // The plug-in object keeps the panel, so later controllers skip this and share it.
        if (!p->toolPanel)
            p->startupAIPanel(&p->toolPanel, &p->toolFlyout, false, false, kToolPanelID);
        panel = p->toolPanel;
        flyout = p->toolFlyout;
    }
    gToolCtrlr = this;
}

ToolCtrlr::~ToolCtrlr()
{
    if (Kelvara2_ToolViewController* controller = toolView()) {
        // Asking for view() would load the nib just to take the view out again, so an unloaded
        // view is left alone.
        if (controller->isViewLoaded())
            controller->view()->removeFromSuperview();
        // Gives up the reference taken over in openPanel, after the last use of the controller.
        controller->release();
        view = nullptr;
    }
    // A newer controller may have registered itself before this one is deleted; its pointer must
    // then stay.
    if (gToolCtrlr == this)
        gToolCtrlr = nullptr;
}

Kelvara2_ToolViewController* ToolCtrlr::toolView() const
{
    return appkit::cast<Kelvara2_ToolViewController>(view);
}

void ToolCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

AIErr ToolCtrlr::getCurrentValuesInfo(ai::UnicodeString&)
{
    return kNoErr;
}

void ToolCtrlr::openPanel(Kelvara2_ToolViewController* controller, const char* nibName)
{
    if (!controller)
        return;
    NSBundle* bundle = nullptr;
    if (KelvaraPlugin* p = plugin())
        bundle = NSBundle::bundleWithIdentifier(
            Kelvara2_ZLKUIUtils::getThisPluginPanelNSBundleIdentifier(p->GetPluginRef()));
    // A failed initialisation has released the controller already.
    if (!controller->initWithNibName(NSString::stringWithUTF8String(nibName), bundle))
        return;
    // Has to precede startupPanel, where loading the nib wakes the view controller, which may then
    // need its tool controller.
    controller->setToolCtrlr(this);
    // From here on the destructor releases the controller; after a failed initialisation `view` is
    // never set to it.
    view = controller;
    startupPanel();
}

void ToolCtrlr::startupPanel()
{
    Kelvara2_ToolViewController* controller = toolView();
    // Without globals, a view controller or a host panel, nothing is touched.
    if (!g || !controller || !panel)
        return;
    const char* title = toolTitle(g->currentTool);
    try {
        sAIPanel->SetTitle(panel, ai::UnicodeString(title ? title : "").getInternal());
    } catch (const ai::Error&) {
        // The panel keeps its previous title.
    }
    // The handler is static and gets no controller from the host, so it finds the current one
    // through gToolCtrlr.
    sAIPanel->SetFlyoutMenuProc(panel, &ToolCtrlr::_panelFlyoutMenuProc);
    // The first view() loads the nib, which wakes the view controller.
    normalSize = cZLKUIUtils::attachTheView(controller->view(), panel);
    widenedSize = normalSize;
    // The size comes from attaching the view, so this cannot move above that step.
    sAIPanel->SetSize(panel, normalSize);
    sAIPanel->Show(panel, true);
    cZLKUIUtils::recalculateKeyViewLoopOfThePanel(panel);
}

void ToolCtrlr::_panelFlyoutMenuProc(AIPanelRef panel, ai::uint32 itemID)
{
    if (panel && itemID == kAboutItemID && gToolCtrlr)
        gToolCtrlr->ShowAbout();
}
