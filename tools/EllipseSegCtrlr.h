// Semi Ovalization's option panel: the style (free, snapped, fixed) in a matrix of three rows, the
// snap step and the fixed ratio as plain percentages clamped to their limits, and the readout,
// the ratio of the last step in percent, beside the cursor while dragging and in the panel.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/EllipseSegParams.h"

// Decimals of the panel's percentages and of the readout.
constexpr ai::int32 kEllipseSegPrecision = 3;
constexpr char kEllipseSegPanelNib[] = "EllipseSegViewController_US";
// The matrix rows, one per style.
constexpr ai::int16 kEllipseSegStyleRows = 3;

class EllipseSegCtrlr : public ToolCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit EllipseSegCtrlr(EllipseSegParams* record);

    // The last ratio in percent with three decimals and " %"; the host's formatting error is
    // answered and nothing appended.
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    // The style as the matrix gives it, stored without clamping (any value but 0 and 1 acts as
    // fixed).
    void set_opeStyle(ai::int16 style);
    // Take a percentage, clamp it to the field's limits, give the clamped value back and store it
    // as a fraction. A value that is no number keeps the record and gives back its value. Answer 0.
    AIErr set_snapHRaitio(double& percent);
    AIErr set_fixedHRaitio(double& percent);

    EllipseSegParams* record() const { return fRecord; }

private:
    EllipseSegParams* fRecord;
};

class Kelvara2_EllipseSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_EllipseSegViewController, Kelvara2_ToolViewController)

    // Takes the two fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    // Shows the record: the style's row, the snap step and the fixed ratio, then the readout.
    void sendParameters() override;

    void opeStyleAction(NSObject* sender);
    void snapHRaitioAction(NSObject* sender);
    void fixedHRaitioAction(NSObject* sender);

    // Outlets.
    NSMatrix* opeStyle = nullptr;
    NSTextField* snapHRaitio = nullptr;
    NSTextField* fixedHRaitio = nullptr;
    NSStepper* snapHRaitioStepper = nullptr;
    NSStepper* fixedHRaitioStepper = nullptr;

private:
    EllipseSegCtrlr* controller() const;
    // The sender's number through one of the controller's setters, shown again as it gives it.
    void takePercent(NSObject* sender, AIErr (EllipseSegCtrlr::*setter)(double&), NSTextField* field,
                     NSStepper* stepper);
};
