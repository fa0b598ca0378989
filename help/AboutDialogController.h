// The About dialog's window: the version label, a link button whose title is the web address it
// opens, and OK. Loaded from the nib "AboutDialogController_US" and run modally by AboutDialog.
#pragma once

#include "appkit/AppKit.h"

class Kelvara2_AboutDialogController : public NSWindowController {
    NS_CLASS(Kelvara2_AboutDialogController, NSWindowController)

    NSWindowController* initWithWindow(NSWindow* window) override;
    // Sets the version label once the window is loaded.
    void windowDidLoad() override;

    // Opens the sender's title in the browser, when the host has one.
    void openURLAction(NSButton* sender);
    // Ends the modal loop with 0.
    void okAction(NSObject* sender);

    NSTextField* versionLabel = nullptr; // outlet
    void setVersionLabel(NSTextField* label) { versionLabel = label; }
};
