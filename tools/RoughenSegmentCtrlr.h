// Stretch's option panel: the joint style (smooth or straight) in a matrix of one row and two
// columns, the stretch width and its per-event increment as length expressions in the document's
// ruler units, clamped to their limits and shown again with units, and whether a press's width
// changes end with it. The readout, beside the cursor while dragging and in the panel, is the
// width in use.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/RoughenSegParams.h"

// Decimals of the panel's lengths and of the readout.
constexpr ai::int32 kRoughenSegPrecision = 4;
constexpr char kRoughenSegPanelNib[] = "RoughenSegViewController_US";
// The matrix columns: 0 smooth, 1 straight.
constexpr ai::int16 kRoughenSegStraightColumn = 1;
// The increment's stepper moves in tenths.
constexpr double kRoughenSegIncrementStep = 0.1;

class RoughenSegCtrlr : public ToolCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit RoughenSegCtrlr(RoughenSegParams* record);

    void sendParamsToUI() override;
    // curWidth in the document's ruler units with the unit label; the host's formatting error is
    // answered and nothing appended.
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    // The style as the matrix gives it, stored without clamping (any value but 0 is straight).
    void set_opeStyle(ai::int16 style);
    // Evaluate the typed text as a length, clamp it to 0..4000 pt and give back the text to show;
    // the record changes only when the text could be read. set_width sets width and curWidth.
    AIErr set_width(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_increment(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    // Any non-zero value is on (1), 0 off.
    void set_tempWidth_f(ai::uint8 on);

    RoughenSegParams* record() const { return fRecord; }

private:
    RoughenSegParams* fRecord;
};

class Kelvara2_RoughenSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_RoughenSegViewController, Kelvara2_ToolViewController)

    // Takes the two fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    // Shows the record: the style's column, width, increment, the checkbox, then the readout.
    void sendParameters() override;

    void opeStyleAction(NSObject* sender);
    void widthAction(NSObject* sender);
    void incrementAction(NSObject* sender);
    void tempWidth_fAction(NSObject* sender);

    // Outlets.
    NSMatrix* opeStyle = nullptr;
    NSTextField* width = nullptr;
    NSTextField* increment = nullptr;
    NSStepper* widthStepper = nullptr;
    NSStepper* incrementStepper = nullptr;
    NSButton* tempWidth_f = nullptr;

private:
    RoughenSegCtrlr* controller() const;
    void takeLength(NSObject* sender,
                    AIErr (RoughenSegCtrlr::*setter)(const ai::UnicodeString&, ai::uint32, ai::UnicodeString&),
                    NSTextField* field, NSStepper* stepper);
};
