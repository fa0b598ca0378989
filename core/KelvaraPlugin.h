// The one plug-in object: start-up, shut-down and the routing of host messages.
//
// The kit's PluginMain makes it through AllocatePlugin and calls the handlers below through the
// Plugin base class. Each handler applies its gate (while the shipped support files are missing
// the plug-in stays loaded but refuses work) and hands the work on to the subsystem that owns it.
// The object owns the three host panels with their flyout menus, every long-lived controller,
// the action object, the plugin-group handler and its notifier registrations.
#pragma once

#include "Plugin.h"

class ToolCtrlr;
class PGCtrlr;
class PresetCtrlr;
class HelpCtrlr;
class SmartRoundEffectCtrlr;
class SmartRoundAction;
class BlowEffectCtrlr;
class PlugingroupHandler;
struct KelvaraGlobals;

// The name the plug-in gives the host.
constexpr char kKelvaraPluginName[] = "Kelvara2";

// The support-files alert, shown by every gated handler that refuses work with a message.
constexpr char kMissingSupportFilesAlert[] =
    "Unable to find a part of necessary files for Kelvara 2. Please refer the manual and re-install the plug-in.";

// Result codes of the plug-in object.
constexpr AIErr kStartupFailedErr = 'EPN ';     // start-up or notification handling failed
constexpr AIErr kSupportFilesMissingErr = 'InvI';

class KelvaraPlugin : public Plugin {
public:
    explicit KelvaraPlugin(SPPluginRef pluginRef);
    ~KelvaraPlugin() override;

    ASErr Message(char* caller, char* selector, void* message) override;

    ASErr SetGlobal(Plugin* plugin) override;
    ASErr StartupPlugin(SPInterfaceMessage* message) override;
    ASErr PostStartupPlugin() override;
    ASErr ShutdownPlugin(SPInterfaceMessage* message) override;

    ASErr Notify(AINotifierMessage* message) override;
    ASErr GoMenuItem(AIMenuMessage* message) override;
    ASErr UpdateMenuItem(AIMenuMessage* message) override;

    ASErr EditTool(AIToolMessage* message) override;
    ASErr TrackToolCursor(AIToolMessage* message) override;
    ASErr ToolMouseDown(AIToolMessage* message) override;
    ASErr ToolMouseDrag(AIToolMessage* message) override;
    ASErr ToolMouseUp(AIToolMessage* message) override;
    ASErr SelectTool(AIToolMessage* message) override;
    ASErr DeselectTool(AIToolMessage* message) override;

    ASErr GetFilterParameters(AIFilterMessage* message) override;
    ASErr GoFilter(AIFilterMessage* message) override;

    ASErr EditLiveEffectParameters(AILiveEffectEditParamMessage* message) override;
    ASErr GoLiveEffect(AILiveEffectGoMessage* message) override;
    ASErr LiveEffectInterpolate(AILiveEffectInterpParamMessage* message) override;
    ASErr LiveEffectScaleParameters(AILiveEffectScaleParamMessage* message) override;

    ASErr GoAction(DoActionMessage* message) override;

    ASErr PluginGroupNotify(AIPluginGroupMessage* message) override;
    ASErr PluginGroupUpdate(AIPluginGroupMessage* message) override;

    // Draws the tool readout with the message's drawer (core/Annotator.h); answers the first
    // failing drawer call, which Message does not pass on.
    ASErr DrawAnnotator(AIAnnotatorMessage* message);
    // Registers the annotator "Kelvara Annotator" and leaves it inactive.
    ASErr AddAnnotator(SPInterfaceMessage* message);
    // Registers the nine notifiers of the plug-in.
    ASErr AddNotifiers(SPInterfaceMessage* message);
    // The controller of a tool's option panel, or null for an index without one.
    ToolCtrlr* CreateToolCtrlr(ai::int16 toolIndex);

    // Panels (core/PanelManagement.cpp, core/Notifications.cpp).
    // Creates a hidden host panel with its flyout menu (About, and the preset items when asked)
    // into the two members, placed at its saved "Location" or the next default position.
    ASErr startupAIPanel(AIPanelRef* panel, AIPanelFlyoutMenuRef* flyout, bool presetItems, bool resizable,
                         const char* identifier);
    // After a tool of the plug-in was selected: keeps a shown panel of the same tool, else
    // replaces the tool controller by a new one for the index. Answers 0.
    ASErr ShowToolPanel(ai::int16 toolIndex);
    // Hides the tool panel, disables its flyout items and deletes the tool controller, if any.
    void DeleteToolCtrlr();
    // Shut-down: the panel controllers go (hidden, then deleted), then each panel that exists
    // saves its "Location", is hidden and is destroyed with its flyout menu.
    void ShutdownPanelCtrlrs();
    void ShutdownPanels();
    // The panel work of a notification (refreshes, the Multi tools' path in progress); answers a
    // host code. The plug-in object's Notify hands every notifier but shut-down and document
    // opened on to it.
    ASErr NotifyPanels(AINotifierMessage* message);
    // Refreshes the shown tool panel (and the shown live-object panel) for a reason.
    ASErr RefreshShownPanels(ai::int32 reason);

    // Host panels, created on first use and kept until shut-down.
    AIPanelRef toolPanel = nullptr;
    AIPanelFlyoutMenuRef toolFlyout = nullptr;
    AIPanelRef pgPanel = nullptr;
    AIPanelFlyoutMenuRef pgFlyout = nullptr;
    AIPanelRef helpPanel = nullptr;
    AIPanelFlyoutMenuRef helpFlyout = nullptr;
    // Owned controllers and handlers.
    ToolCtrlr* toolCtrlr = nullptr;
    PGCtrlr* pgCtrlr = nullptr;
    PresetCtrlr* presetCtrlr = nullptr;
    HelpCtrlr* helpCtrlr = nullptr;
    SmartRoundEffectCtrlr* smartRoundCtrlr = nullptr;
    SmartRoundAction* smartRoundAction = nullptr;
    BlowEffectCtrlr* blowCtrlr = nullptr;
    PlugingroupHandler* pgHandler = nullptr;
    KelvaraGlobals* globals = nullptr; // the same block as g
    AIRealPoint cursorPoint{};         // cursor of the last drag while the readout is active
    AIRect annotationRect{};           // what the readout drew last, view pixels
    AINotifierHandle appStartedNotifier = nullptr;
    AINotifierHandle rulerUnitsNotifier = nullptr;
    AINotifierHandle docOpenedNotifier = nullptr;
    AINotifierHandle docClosedNotifier = nullptr;
    AINotifierHandle docChangedNotifier = nullptr;
    AINotifierHandle patternChangedNotifier = nullptr;
    AINotifierHandle internalNotifier = nullptr;
    AINotifierHandle appShutdownNotifier = nullptr;

private:
    // Answers 0, or shows the support-files alert and answers 'InvI'.
    ASErr checkSupportFiles();
    // Invalidates the readout's last rectangle in the current view.
    ASErr invalidateAnnotation();
    // Gives back what a start-up that failed after the kit's own start-up took.
    void abandonStartup(SPInterfaceMessage* message);
};
