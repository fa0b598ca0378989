// The option panel of Oval Fillet, Reverse Oval Fillet and L-Chamfer: one controller class and
// one panel for the three tools, each tool with its own record (ovalCornerParams,
// revOvalCornerParams, rectCornerParams).
//
// The panel picks the anchor mode's drag style (free, snapped, fixed) in a matrix of three rows
// and takes the snap size, the fixed drag length and the segment mode's two lengths as length
// expressions in the document's ruler units, clamped to their limits and shown again with units.
// The readout text, beside the cursor while dragging and in the panel, is the two legs of the
// last step, "first,  second".
//
// Also here, for Chamfer's panel (BevelCornerCtrlr.h) too: a length field's setter, the two-leg
// readout, and the field action of a panel of these tools.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/RectCornerParams.h"
#include "ui/ZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

#include <string>

// Decimals of the panel's lengths and of the readout.
constexpr ai::int32 kRectCornerPrecision = 4;
constexpr char kRectCornerPanelNib[] = "RectCornerViewController_US";
// The matrix rows, one per drag style.
constexpr ai::int16 kRectCornerStyleRows = 3;
// Between the two values of the readout.
constexpr char kCornerReadoutSeparator[] = ",  ";

class RectCornerCtrlr : public ToolCtrlr {
public:
    // Binds the tool's record, opens the panel and shows the record in it.
    explicit RectCornerCtrlr(RectCornerParams* record);

    // The two legs of the last step in the document's ruler units with the unit label; a
    // formatting error of the host is answered and nothing appended.
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    // The style as the matrix gives it, stored without clamping.
    void set_dragStyle(ai::int16 style);
    // Evaluate the typed text as a length, clamp it to the field's limits and give back the text
    // to show; the record changes only when the text could be read (else the old value is shown
    // again). Answer the evaluation's code.
    AIErr set_snapSize(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedDrag(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedLen1(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedLen2(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);

    RectCornerParams* record() const { return fRecord; }

private:
    RectCornerParams* fRecord;
};

class Kelvara2_RectCornerViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_RectCornerViewController, Kelvara2_ToolViewController)

    // Takes the four fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    // Shows the record: the style's row, the four lengths, then the readout.
    void sendParameters() override;

    void dragStyleAction(NSObject* sender);
    void snapSizeAction(NSObject* sender);
    void fixedDragAction(NSObject* sender);
    void fixedLen1Action(NSObject* sender);
    void fixedLen2Action(NSObject* sender);

    // Outlets.
    NSMatrix* dragStyle = nullptr;
    NSTextField* snapSize = nullptr;
    NSTextField* fixedDrag = nullptr;
    NSTextField* fixedLen1 = nullptr;
    NSTextField* fixedLen2 = nullptr;
    NSStepper* snapSizeStepper = nullptr;
    NSStepper* fixedDragStepper = nullptr;
    NSStepper* fixedLen1Stepper = nullptr;
    NSStepper* fixedLen2Stepper = nullptr;

private:
    RectCornerCtrlr* controller() const;
};

// ---- Shared by the leg-point tools' panels

// The setter of one length field: evaluates `text` at `precision` within min..max and stores the
// value only when the evaluation answers 0, whose code it answers.
AIErr setCornerLength(AIReal* field, double min, double max, const ai::UnicodeString& text, ai::uint32 precision,
                      ai::UnicodeString& shown);

// Appends "first,  second", each length formatted by the host in the document's ruler units.
// Both are formatted before anything is appended, so a failure leaves the text as it was.
AIErr appendCornerLegs(AIReal first, AIReal second, ai::int32 precision, ai::UnicodeString& text);

// A row of the style matrix for a stored style: the style itself, or no row (-1) for a style the
// matrix has none for.
NSInteger cornerStyleRow(ai::int16 style, ai::int16 rows);

// A field action: ends editing, runs the typed text (UTF-8, at most kMaxFieldTextBytes) through
// the controller's setter and shows in the field and its stepper what the setter gives back.
template <class Ctrlr>
void takeCornerLength(Kelvara2_ToolViewController* view, Ctrlr* tool, NSObject* sender,
                      AIErr (Ctrlr::*setter)(const ai::UnicodeString&, ai::uint32, ai::UnicodeString&),
                      ai::uint32 precision, NSTextField* field, NSStepper* stepper)
{
    view->killFocus();
    if (!tool)
        return;
    auto store = [&](const ai::UnicodeString& typed, ai::UnicodeString& shown) {
        (tool->*setter)(typed, precision, shown);
    };
    Kelvara2_ZLKUIUtils::takeTypedText(sender, store, field, stepper);
}
