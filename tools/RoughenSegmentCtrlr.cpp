// Stretch's option panel (see the header).
#include "tools/RoughenSegmentCtrlr.h"

#include "core/KelvaraSuites.h"
#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

#include <string>

namespace {

// Evaluates into a local copy that starts at the field's present value, so text that can't be read
// leaves the record untouched. Width and increment both pass through here and so share the same
// limits.
AIErr setLength(AIReal* field, const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    AIReal value = *field;
    if (AIErr err = cZLKUIUtils::evaluateExpression(text, AIReal(kRoughenSegMinLength), AIReal(kRoughenSegMaxLength),
                                                    precision, shown, value))
        return err;
    *field = value;
    return kNoErr;
}

} // namespace

// The record is held by pointer, not copied: every setter writes straight into it, so it must
// outlive this object. The panel has to be open before the first send, which reaches it through
// toolView().
RoughenSegCtrlr::RoughenSegCtrlr(RoughenSegParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_RoughenSegViewController::alloc(), kRoughenSegPanelNib);
    sendParamsToUI();
}

void RoughenSegCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

// Adds to the caller's text rather than replacing it. With no record it answers success and adds
// nothing.
AIErr RoughenSegCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    if (!fRecord)
        return kNoErr;
    // An ai::Error thrown while the string is built is turned into its code here, so callers see
    // one kind of failure.
    try {
        // Formatted apart first, so that a failure leaves the caller's text as it was.
        ai::UnicodeString width;
        if (AIErr err = sAIUser->IUAIRealToStringUnits(fRecord->curWidth, kRoughenSegPrecision, width.getInternal()))
            return err;
        text.append(width);
        return kNoErr;
    } catch (const ai::Error& e) {
        return e.code();
    }
}

void RoughenSegCtrlr::set_opeStyle(ai::int16 style)
{
    if (fRecord)
        fRecord->opeStyle = style;
}

AIErr RoughenSegCtrlr::set_width(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    if (AIErr err = setLength(&fRecord->width, text, precision, shown))
        return err;
    // The drag takes its stretch from curWidth, so a new width must reach it too. Otherwise, with
    // curWidth at 12 and 20 typed, the next drag would start from 12, and its mouse-up, with
    // tempWidth_f off, would write 12 back over the 20.
    fRecord->curWidth = fRecord->width;
    return kNoErr;
}

// An increment of 0 is accepted; Shift and Option then leave the width as it is during a drag.
AIErr RoughenSegCtrlr::set_increment(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setLength(&fRecord->increment, text, precision, shown);
}

void RoughenSegCtrlr::set_tempWidth_f(ai::uint8 on)
{
    if (fRecord)
        fRecord->tempWidth_f = on ? 1 : 0;
}

// These names tie the members to the nib's connections, so renaming one here needs the same change
// in the nib.
NS_IMPLEMENT_CLASS(Kelvara2_RoughenSegViewController)
    .outlet("opeStyle", &Self::opeStyle)
    .outlet("width", &Self::width)
    .outlet("increment", &Self::increment)
    .outlet("widthStepper", &Self::widthStepper)
    .outlet("incrementStepper", &Self::incrementStepper)
    .outlet("tempWidth_f", &Self::tempWidth_f)
    .action("opeStyleAction:", &Self::opeStyleAction)
    .action("widthAction:", &Self::widthAction)
    .action("incrementAction:", &Self::incrementAction)
    .action("tempWidth_fAction:", &Self::tempWidth_fAction);

// Null when no tool is attached or it is of another type, so each caller tests the result before
// using it.
RoughenSegCtrlr* Kelvara2_RoughenSegViewController::controller() const
{
    return dynamic_cast<RoughenSegCtrlr*>(fTool);
}

void Kelvara2_RoughenSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (width)
        width->setDelegate(this);
    if (increment)
        increment->setDelegate(this);
    // The length limits are not kept by the steppers but applied in setLength, when a value is
    // stored.
    Kelvara2_ZLKUIUtils::validateStepper(widthStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
    Kelvara2_ZLKUIUtils::validateStepper(incrementStepper, -kStepperLimit, kStepperLimit, kRoughenSegIncrementStep);
}

// The field shows width while the readout shows curWidth, so the two can differ during a drag. A
// style of 3, say, selects column 1, but the record keeps 3 until the user picks a column.
void Kelvara2_RoughenSegViewController::sendParameters()
{
    RoughenSegCtrlr* tool = controller();
    const RoughenSegParams* record = tool ? tool->record() : nullptr;
    if (!record)
        return;
    // Any style but smooth draws straight lines, and shows so.
    if (opeStyle)
        opeStyle->selectCellAtRow(0, record->opeStyle == 0 ? 0 : kRoughenSegStraightColumn);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->width, kRoughenSegPrecision, width, widthStepper);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->increment, kRoughenSegPrecision, increment,
                                                     incrementStepper);
    if (tempWidth_f)
        tempWidth_f->setState(record->tempWidth_f ? NSControlStateValueOn : NSControlStateValueOff);
    setCurrentValuesInfo();
}

// A matrix with no selection reports column -1, which is stored as it is and draws straight, since
// only 0 is smooth.
void Kelvara2_RoughenSegViewController::opeStyleAction(NSObject*)
{
    killFocus();
    if (RoughenSegCtrlr* tool = controller(); tool && opeStyle)
        tool->set_opeStyle(ai::int16(opeStyle->selectedColumn()));
}

void Kelvara2_RoughenSegViewController::widthAction(NSObject* sender)
{
    takeLength(sender, &RoughenSegCtrlr::set_width, width, widthStepper);
}

void Kelvara2_RoughenSegViewController::incrementAction(NSObject* sender)
{
    takeLength(sender, &RoughenSegCtrlr::set_increment, increment, incrementStepper);
}

void Kelvara2_RoughenSegViewController::tempWidth_fAction(NSObject*)
{
    killFocus();
    if (RoughenSegCtrlr* tool = controller(); tool && tempWidth_f)
        tool->set_tempWidth_f(tempWidth_f->state() == NSControlStateValueOn ? 1 : 0);
}

// The setter comes as a member pointer so that both lengths share one path from typed text to
// record and back to the field.
void Kelvara2_RoughenSegViewController::takeLength(
    NSObject* sender, AIErr (RoughenSegCtrlr::*setter)(const ai::UnicodeString&, ai::uint32, ai::UnicodeString&),
    NSTextField* field, NSStepper* stepper)
{
    killFocus();
    RoughenSegCtrlr* tool = controller();
    if (!tool)
        return;
    // Fixes the precision at the one sendParameters uses, so an edited value and a refreshed one
    // show the same decimals. It captures locals by reference and is valid only during this call.
    auto store = [&](const ai::UnicodeString& typed, ai::UnicodeString& shown) {
        (tool->*setter)(typed, kRoughenSegPrecision, shown);
    };
    Kelvara2_ZLKUIUtils::takeTypedText(sender, store, field, stepper);
}
