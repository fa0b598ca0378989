// The shared tips panel of the three tools without parameters of the straightening family:
// Horizontal Straightener (LinerizeHSegCtrlr), Convert-to-Arc (OvalizeSeg1Ctrlr) and
// Parallelogram Ovalization (OvalizeSeg2Ctrlr), all on IzeSegCtrlr.
//
// Each controller only opens "IzeSegViewController_US"; the panel picks its second tip line and
// picture by the class of its controller, and Parallelogram Ovalization, which has no Option
// gestures, hides the first line and picture.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"

constexpr char kIzeSegPanelNib[] = "IzeSegViewController_US";

class IzeSegCtrlr : public ToolCtrlr {
protected:
    IzeSegCtrlr() = default;
};

// Horizontal Straightener.
class LinerizeHSegCtrlr : public IzeSegCtrlr {
public:
    LinerizeHSegCtrlr();
};

// Convert-to-Arc.
class OvalizeSeg1Ctrlr : public IzeSegCtrlr {
public:
    OvalizeSeg1Ctrlr();
};

// Parallelogram Ovalization.
class OvalizeSeg2Ctrlr : public IzeSegCtrlr {
public:
    OvalizeSeg2Ctrlr();
};

class Kelvara2_IzeSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_IzeSegViewController, Kelvara2_ToolViewController)

    // Sets the tips of the controller's class (others leave the nib's contents).
    void awakeFromNib() override;

    NSImageView* tips1Image = nullptr; // outlets
    NSImageView* tips2Image = nullptr;
    NSTextField* tips1Text = nullptr;
    NSTextField* tips2Text = nullptr;
};
