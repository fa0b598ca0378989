// Chamfer's option panel (tool 14, record bevelCornerParams).
//
// The panel picks the anchor mode's drag style (free, snapped, fixed sides, fixed face) in a
// matrix of four rows and takes the snap size, the fixed sides, the fixed face and the segment
// mode's two lengths as length expressions in the document's ruler units, clamped to their
// limits and shown again with units. The readout text, beside the cursor while dragging and in
// the panel, is the two legs of the last step, "first,  second"; with Shift the second is the
// length of the cut.
#pragma once

#include "tools/RectCornerCtrlr.h"
#include "tools/params/BevelCornerParams.h"

// Decimals of the panel's lengths and of the readout.
constexpr ai::int32 kBevelCornerPrecision = 4;
constexpr char kBevelCornerPanelNib[] = "BevelCornerViewController_US";
// The matrix rows, one per drag style.
constexpr ai::int16 kBevelCornerStyleRows = 4;

class BevelCornerCtrlr : public ToolCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit BevelCornerCtrlr(BevelCornerParams* record);

    // The two values of the last step in the document's ruler units with the unit label; a
    // formatting error of the host is answered and nothing appended.
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    // The style as the matrix gives it, stored without clamping.
    void set_dragStyle(ai::int16 style);
    // Evaluate the typed text as a length, clamp it to the field's limits and give back the text
    // to show; the record changes only when the text could be read. Answer the evaluation's code.
    AIErr set_snapSize(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedSidesDrag(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedFaceDrag(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedLen1(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedLen2(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);

    BevelCornerParams* record() const { return fRecord; }

private:
    BevelCornerParams* fRecord;
};

class Kelvara2_BevelCornerViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_BevelCornerViewController, Kelvara2_ToolViewController)

    // Takes the five fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    // Shows the record: the style's row, the five lengths, then the readout.
    void sendParameters() override;

    void dragStyleAction(NSObject* sender);
    void snapSizeAction(NSObject* sender);
    void fixedSidesDragAction(NSObject* sender);
    void fixedFaceDragAction(NSObject* sender);
    void fixedLen1Action(NSObject* sender);
    void fixedLen2Action(NSObject* sender);

    // Outlets.
    NSMatrix* dragStyle = nullptr;
    NSTextField* snapSize = nullptr;
    NSTextField* fixedSidesDrag = nullptr;
    NSTextField* fixedFaceDrag = nullptr;
    NSTextField* fixedLen1 = nullptr;
    NSTextField* fixedLen2 = nullptr;
    NSStepper* snapSizeStepper = nullptr;
    NSStepper* fixedSidesDragStepper = nullptr;
    NSStepper* fixedFaceDragStepper = nullptr;
    NSStepper* fixedLen1Stepper = nullptr;
    NSStepper* fixedLen2Stepper = nullptr;

private:
    BevelCornerCtrlr* controller() const;
};
