// The text field of every numeric field in the plug-in's panels and dialogs.
//
// Paired with a stepper, the up and down arrow keys step the field's number by the stepper's
// increment within the stepper's limits and then send the field's action to its delegate, so the
// panel takes the new text as if it had been typed. The pairing is made in code (a nib pairs
// none), and the stepper is not retained: it lives in the same view.
#pragma once

#include "appkit/AppKit.h"

class ZelkKV2TextField : public NSTextField {
    NS_CLASS(ZelkKV2TextField, NSTextField)

    void awakeFromNib() override;
    // Arrow-key stepping; the event is not passed on.
    void keyUp(NSEvent* event) override;

    NSStepper* stepper() const { return stepper_; }
    void setStepper(NSStepper* stepper) { stepper_ = stepper; }

private:
    NSStepper* stepper_ = nullptr;
};
