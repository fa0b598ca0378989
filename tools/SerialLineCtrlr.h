// Multi-Line's option panel: the length mode (free, snapped, fixed) in a matrix of three rows, the
// snap and fixed lengths as length expressions in the document's ruler units, the direction snap
// on or off and its step in degrees. The readout, beside the cursor while dragging and in the
// panel, is the length and direction of the last step.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/SerialPathPanel.h"
#include "tools/params/SerialLineParams.h"

constexpr char kSerialLinePanelNib[] = "SerialLineViewController_US";
constexpr ai::int16 kSerialLineLengthRows = 3;

class SerialLineCtrlr : public ToolCtrlr {
public:
    // Binds the tool's record, opens the panel and shows the record in it.
    explicit SerialLineCtrlr(SerialLineParams* record);

    void sendParamsToUI() override;
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    // The mode as the matrix gives it, stored unchanged (any value but 1 and 2 acts as free).
    void set_opeLength(ai::int16 mode);
    // Evaluate the typed text as a length, clamp it to the field's limits and give back the text to
    // show; the record changes only when the text could be read. Answer the evaluation's code.
    AIErr set_snapLength(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedLength(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    void set_snapAngle_f(ai::uint8 on);
    // Degrees in, clamped to 0..360 and written back; the record keeps radians.
    void set_snapAngle(double* degrees);

    SerialLineParams* record() const { return fRecord; }

private:
    SerialLineParams* fRecord;
};

class Kelvara2_SerialLineViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_SerialLineViewController, Kelvara2_ToolViewController)

    // Takes the three fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    // Shows the record: the mode's row, the checkbox, both lengths and the angle step, then the
    // readout.
    void sendParameters() override;

    void opeLengthAction(NSObject* sender);
    void snapLengthAction(NSObject* sender);
    void fixedLengthAction(NSObject* sender);
    void snapAngle_fAction(NSObject* sender);
    void snapAngleAction(NSObject* sender);

    // Outlets.
    NSMatrix* opeLength = nullptr;
    NSTextField* snapLength = nullptr;
    NSStepper* snapLengthStepper = nullptr;
    NSTextField* fixedLength = nullptr;
    NSStepper* fixedLengthStepper = nullptr;
    NSButton* snapAngle_f = nullptr;
    NSTextField* snapAngle = nullptr;
    NSStepper* snapAngleStepper = nullptr;

private:
    SerialLineCtrlr* controller() const;
};
