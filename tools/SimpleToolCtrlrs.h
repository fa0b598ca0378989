// The tips-only option panel of the tools without parameters (Intersection, Unlock,
// Parallelization, Segment Insertion, Path Insertion) and their controllers.
//
// Each controller only opens the shared "SimpleViewController_US" panel; the panel picks its two
// lines of tips by the class of its controller.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"

class Kelvara2_SimpleViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_SimpleViewController, Kelvara2_ToolViewController)

    // Sets the tips of the controller's class (others leave the nib's texts).
    void awakeFromNib() override;

    NSTextField* tips1 = nullptr; // outlets
    NSTextField* tips2 = nullptr;
};

constexpr char kSimplePanelNib[] = "SimpleViewController_US";

// Intersection.
class ReduceSegsCtrlr : public ToolCtrlr {
public:
    ReduceSegsCtrlr();
};

// Unlock.
class UnlockEachCtrlr : public ToolCtrlr {
public:
    UnlockEachCtrlr();
};

// Parallelization.
class ParallelSegsCtrlr : public ToolCtrlr {
public:
    ParallelSegsCtrlr();
};

// Segment Insertion.
class InsertSegCtrlr : public ToolCtrlr {
public:
    InsertSegCtrlr();
};

// Path Insertion.
class InsertPathCtrlr : public ToolCtrlr {
public:
    InsertPathCtrlr();
};
