// The base view controller of every tool's option panel: the readout label, the help button and
// the owning tool controller. A panel with parameters overrides sendParameters to copy its
// record into the controls.
#pragma once

#include "ui/KelvaraViewController.h"

class ToolCtrlr;

class Kelvara2_ToolViewController : public Kelvara2_KelvaraViewController {
    NS_CLASS(Kelvara2_ToolViewController, Kelvara2_KelvaraViewController)

    NSViewController* initWithNibName(NSString* name, NSBundle* bundle) override;
    // Takes the tool controller's panel and empties the readout label.
    void awakeFromNib() override;
    // Ends editing and shows the help panel at the current tool's topic.
    void helpBtnAction(NSObject* sender) override;

    // Given by the controller right after it made the view controller, before the view loads.
    void setToolCtrlr(ToolCtrlr* tool) { fTool = tool; }
    ToolCtrlr* getFTool() const { return fTool; }
    void setFTool(ToolCtrlr* tool) { fTool = tool; }

    // Shows the tool controller's readout text in the readout label.
    void setCurrentValuesInfo();
    // Copies the parameters into the controls; nothing here.
    virtual void sendParameters();

    ToolCtrlr* fTool = nullptr;
    NSTextField* currentValuesInfo = nullptr; // outlet
};
