// The base of every tool's option-panel controller.
//
// All tools share one host panel, the tool options panel, made by the first tool controller and
// kept by the plug-in object until shut-down; each controller puts its own Cocoa view into it,
// titles it after its tool and shows it. The plug-in object makes a controller when a tool is
// selected (KelvaraPlugin::CreateToolCtrlr), asks it for the readout text, refreshes it and
// deletes it when the tool is deselected or another tool's panel replaces it.
//
// gToolCtrlr is the controller constructed last, read by the panel's flyout handler. It is
// cleared when that controller is deleted, so a flyout choice made after the tool was deselected
// reaches no controller and is ignored.
#pragma once

#include "ui/KelvaraCtrlr.h"

namespace ai {
class UnicodeString;
}
class Kelvara2_ToolViewController;

// The tool options panel's identifier, also the preference prefix of its "Location".
constexpr char kToolPanelID[] = "__Zelk_Kelvara_v16_PrefsPrefix__";

class ToolCtrlr : public KelvaraPanelCtrlr {
public:
    // Takes the plug-in object's tool panel, making it first when there is none yet.
    ToolCtrlr();
    // Takes the view out of the panel and releases the view controller; the panel stays.
    ~ToolCtrlr() override;

    // Sends sendParameters to the view controller.
    void sendParamsToUI() override;
    // Appends the tool's readout text; none here. Answers 0 or the host's formatting error.
    virtual AIErr getCurrentValuesInfo(ai::UnicodeString& text);

    // Puts the view into the shared panel, titled after the current tool, and shows it.
    void startupPanel();
    // The panel's view controller, or null.
    Kelvara2_ToolViewController* toolView() const;

    // The tool panel's flyout handler: item 6 opens the About dialog; all else is ignored.
    static void _panelFlyoutMenuProc(AIPanelRef panel, ai::uint32 itemID);

protected:
    // The common construction of the panels: loads `controller` (a fresh alloc()) with the nib of
    // that name from the plug-in's bundle, makes it the view and runs startupPanel. Called by the
    // most derived constructor, so that the view controller sees the controller's own class.
    void openPanel(Kelvara2_ToolViewController* controller, const char* nibName);
};

extern ToolCtrlr* gToolCtrlr;
