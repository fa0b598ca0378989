// The option panel of Round Fillet and Reverse Round Fillet: one controller class and one panel
// for both tools, each tool with its own record (roundCornerParams, revRoundCornerParams).
//
// The panel picks the style (free, snapped, fixed) in a matrix of three rows and takes the snap
// size and the fixed radius as length expressions in the document's ruler units, clamped to
// their limits and shown again with units. The readout text, beside the cursor while dragging
// and in the panel, is the radius of the last successful step.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/RoundCornerParams.h"

// Decimals of the panel's lengths and of the readout.
constexpr ai::int32 kRoundCornerPrecision = 4;
constexpr char kRoundCornerPanelNib[] = "RoundCornerViewController_US";
// The matrix rows, one per style.
constexpr ai::int16 kRoundCornerStyleRows = 3;

class RoundCornerCtrlr : public ToolCtrlr {
public:
    // Binds the tool's record, opens the panel and shows the record in it.
    explicit RoundCornerCtrlr(RoundCornerParams* record);

    void sendParamsToUI() override;
    // The last radius in the document's ruler units with the unit label; the host's formatting
    // error is answered and nothing appended.
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    // The style as the matrix gives it, stored without clamping (any value but 1 and 2 acts as
    // free).
    void set_opeStyle(ai::int16 style);
    // Evaluate the typed text as a length, clamp it to the field's limits and give back the text
    // to show; the record changes only when the text could be read (else the old value is shown
    // again). Answer the evaluation's code.
    AIErr set_snapSize(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedRadius(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);

    RoundCornerParams* record() const { return fRecord; }

private:
    RoundCornerParams* fRecord;
};

class RoundCornerViewController : public Kelvara2_ToolViewController {
    NS_CLASS(RoundCornerViewController, Kelvara2_ToolViewController)

    // Takes the two fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    // Shows the record: the style's row, the snap size and the fixed radius, then the readout.
    void sendParameters() override;

    void opeStyleAction(NSObject* sender);
    void snapSizeAction(NSObject* sender);
    void fixedRadiusAction(NSObject* sender);

    // Outlets.
    NSMatrix* opeStyle = nullptr;
    NSTextField* snapSize = nullptr;
    NSTextField* fixedRadius = nullptr;
    NSStepper* snapSizeStepper = nullptr;
    NSStepper* fixedRadiusStepper = nullptr;

private:
    RoundCornerCtrlr* controller() const;
    // The typed text of a field through one of the controller's setters, shown again as it gives it.
    void takeLength(NSObject* sender, AIErr (RoundCornerCtrlr::*setter)(const ai::UnicodeString&, ai::uint32,
                                                                         ai::UnicodeString&),
                    NSTextField* field, NSStepper* stepper);
};
