// The option panel of the oval fillets and L-Chamfer, and what Chamfer's panel shares with it
// (see the header).
#include "tools/RectCornerCtrlr.h"

#include "core/KelvaraSuites.h"
#include "ui/cZLKUIUtils.h"

#include <initializer_list>

// Works on a copy: evaluateExpression receives the field's present value in `value` and may
// overwrite it, and the record is written back only after the code has been checked. The panel's
// four setters pass through here and differ only in the field and its limits.
AIErr setCornerLength(AIReal* field, double min, double max, const ai::UnicodeString& text, ai::uint32 precision,
                      ai::UnicodeString& shown)
{
    // Seeded from the field, so the evaluation starts from the old length and not from an
    // uninitialised one.
    AIReal value = *field;
    if (AIErr err = cZLKUIUtils::evaluateExpression(text, AIReal(min), AIReal(max), precision, shown, value))
        return err;
    *field = value;
    return kNoErr;
}

// Formats into two local strings and touches `text` only when both are ready.
AIErr appendCornerLegs(AIReal first, AIReal second, ai::int32 precision, ai::UnicodeString& text)
{
    // The string operations can throw ai::Error; it is turned into its code here, so callers have
    // one kind of failure to handle.
    try {
        ai::UnicodeString one, two;
        if (AIErr err = sAIUser->IUAIRealToStringUnits(first, precision, one.getInternal()))
            return err;
        if (AIErr err = sAIUser->IUAIRealToStringUnits(second, precision, two.getInternal()))
            return err;
        text.append(one);
        text.append(ai::UnicodeString(kCornerReadoutSeparator));
        text.append(two);
        return kNoErr;
    } catch (const ai::Error& e) {
        return e.code();
    }
}

// With three rows, style 2 gives row 2, while 3 and -1 both give -1. The result is for display
// only; the stored style keeps its value.
NSInteger cornerStyleRow(ai::int16 style, ai::int16 rows)
{
    return style >= 0 && style < rows ? NSInteger(style) : NSInteger(-1);
}

// The record is bound before the panel opens, since sendParameters reads it through record().
// Opening belongs in this body and not in a base constructor: controller() finds this object by
// dynamic_cast, which can succeed only once the base part is built.
RectCornerCtrlr::RectCornerCtrlr(RectCornerParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_RectCornerViewController::alloc(), kRectCornerPanelNib);
    sendParamsToUI();
}

// Reads the lengths that shapeRectCorner stored at the last step, signs included, and not the
// fixed lengths typed in the panel. Without a record the text stays as it is and the answer is
// still kNoErr.
AIErr RectCornerCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    if (!fRecord)
        return kNoErr;
    return appendCornerLegs(fRecord->curLen1, fRecord->curLen2, kRectCornerPrecision, text);
}

// An out-of-range style is legal here: cornerStyleRow shows it as no row, and rectCornerRule
// decides whether a step may use it.
void RectCornerCtrlr::set_dragStyle(ai::int16 style)
{
    if (fRecord)
        fRecord->dragStyle = style;
}

AIErr RectCornerCtrlr::set_snapSize(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setCornerLength(&fRecord->snapSize, kRectCornerMinSnapSize, kRectCornerMaxSnapSize, text, precision, shown);
}

// keepRectCornerLengths clamps to these same limits, so a length taken over from a drag is one
// that could also have been typed. Change the limits for both through the constants.
AIErr RectCornerCtrlr::set_fixedDrag(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setCornerLength(&fRecord->fixedDrag, kRectCornerMinFixedDrag, kRectCornerMaxFixedDrag, text, precision,
                           shown);
}

// Shares its limits with fixedLen2, because settleCornerLegs swaps the two lengths on a reversed
// site and either may end up on either leg.
AIErr RectCornerCtrlr::set_fixedLen1(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setCornerLength(&fRecord->fixedLen1, kRectCornerMinFixedLen, kRectCornerMaxFixedLen, text, precision, shown);
}

AIErr RectCornerCtrlr::set_fixedLen2(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setCornerLength(&fRecord->fixedLen2, kRectCornerMinFixedLen, kRectCornerMaxFixedLen, text, precision, shown);
}

// The strings are the names under which outlets and actions are registered, so they must stay in
// step with the panel's nib. An action name keeps its trailing colon, the mark of a selector with
// one argument.
NS_IMPLEMENT_CLASS(Kelvara2_RectCornerViewController)
    .outlet("dragStyle", &Self::dragStyle)
    .outlet("snapSize", &Self::snapSize)
    .outlet("fixedDrag", &Self::fixedDrag)
    .outlet("fixedLen1", &Self::fixedLen1)
    .outlet("fixedLen2", &Self::fixedLen2)
    .outlet("snapSizeStepper", &Self::snapSizeStepper)
    .outlet("fixedDragStepper", &Self::fixedDragStepper)
    .outlet("fixedLen1Stepper", &Self::fixedLen1Stepper)
    .outlet("fixedLen2Stepper", &Self::fixedLen2Stepper)
    .action("dragStyleAction:", &Self::dragStyleAction)
    .action("snapSizeAction:", &Self::snapSizeAction)
    .action("fixedDragAction:", &Self::fixedDragAction)
    .action("fixedLen1Action:", &Self::fixedLen1Action)
    .action("fixedLen2Action:", &Self::fixedLen2Action);

// Null when no tool is attached or the tool is of another class; callers have to test it.
RectCornerCtrlr* Kelvara2_RectCornerViewController::controller() const
{
    return dynamic_cast<RectCornerCtrlr*>(fTool);
}

void Kelvara2_RectCornerViewController::awakeFromNib()
{
    super::awakeFromNib();
    for (NSTextField* field : {snapSize, fixedDrag, fixedLen1, fixedLen2})
        if (field)
            field->setDelegate(this);
    // The wide range is deliberate: a stepper does not hold the field's own limits, which are
    // applied when its value passes through the controller's setter.
    for (NSStepper* stepper : {snapSizeStepper, fixedDragStepper, fixedLen1Stepper, fixedLen2Stepper})
        Kelvara2_ZLKUIUtils::validateStepper(stepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

// Copies from record to panel only. Without a controller or record the panel keeps what it shows.
void Kelvara2_RectCornerViewController::sendParameters()
{
    RectCornerCtrlr* tool = controller();
    const RectCornerParams* record = tool ? tool->record() : nullptr;
    if (!record)
        return;
    // A style the matrix has no row for leaves corners unchanged: no row shows selected.
    const NSInteger row = cornerStyleRow(record->dragStyle, kRectCornerStyleRows);
    // Row and column go to -1 together, so an unknown style clears the selection; a known one
    // selects column 0 of its row.
    if (dragStyle)
        dragStyle->selectCellAtRow(row, row < 0 ? -1 : 0);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->snapSize, kRectCornerPrecision, snapSize,
                                                     snapSizeStepper);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->fixedDrag, kRectCornerPrecision, fixedDrag,
                                                     fixedDragStepper);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->fixedLen1, kRectCornerPrecision, fixedLen1,
                                                     fixedLen1Stepper);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->fixedLen2, kRectCornerPrecision, fixedLen2,
                                                     fixedLen2Stepper);
    setCurrentValuesInfo();
}

// Ends any open edit before the style is stored. The lengths are not shown again, since a change
// of style leaves them alone.
void Kelvara2_RectCornerViewController::dragStyleAction(NSObject*)
{
    killFocus();
    if (RectCornerCtrlr* tool = controller(); tool && dragStyle)
        tool->set_dragStyle(ai::int16(dragStyle->selectedRow()));
}

// takeCornerLength does the whole round trip: end editing, evaluate, store, show the result. The
// setter, field and stepper passed here must belong to the same length, otherwise one length is
// stored and another shown.
void Kelvara2_RectCornerViewController::snapSizeAction(NSObject* sender)
{
    takeCornerLength(this, controller(), sender, &RectCornerCtrlr::set_snapSize, kRectCornerPrecision, snapSize,
                     snapSizeStepper);
}

void Kelvara2_RectCornerViewController::fixedDragAction(NSObject* sender)
{
    takeCornerLength(this, controller(), sender, &RectCornerCtrlr::set_fixedDrag, kRectCornerPrecision, fixedDrag,
                     fixedDragStepper);
}

// Sets the length for the pressed segment's leg, whichever side of the corner that leg is on.
void Kelvara2_RectCornerViewController::fixedLen1Action(NSObject* sender)
{
    takeCornerLength(this, controller(), sender, &RectCornerCtrlr::set_fixedLen1, kRectCornerPrecision, fixedLen1,
                     fixedLen1Stepper);
}

void Kelvara2_RectCornerViewController::fixedLen2Action(NSObject* sender)
{
    takeCornerLength(this, controller(), sender, &RectCornerCtrlr::set_fixedLen2, kRectCornerPrecision, fixedLen2,
                     fixedLen2Stepper);
}
