// Multi-Line's option panel (see the header).
#include "tools/SerialLineCtrlr.h"

#include "tools/params/ParamUnits.h"
#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIUnicodeString.h"

// Connects the Multi-Line panel with the tool's record. Showing runs from sendParamsToUI to the
// view controller's sendParameters, which reads the record and fills the controls. Editing runs
// back from an action method to a setter here, which limits lengths and angles before it stores
// them. The record holds the angle step in radians while the panel shows degrees, so the
// conversion happens at this border.
SerialLineCtrlr::SerialLineCtrlr(SerialLineParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_SerialLineViewController::alloc(), kSerialLinePanelNib);
    sendParamsToUI();
}

void SerialLineCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

// Without a record the text is left as it came and the call still succeeds.
AIErr SerialLineCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    if (!fRecord)
        return kNoErr;
    return appendLengthAndAngle(fRecord->curLength, fRecord->curAngle, text);
}

void SerialLineCtrlr::set_opeLength(ai::int16 mode)
{
    if (fRecord)
        fRecord->opeLength = mode;
}

namespace {

// Shared by both length setters. The value is worked out in a local copy that starts from the
// current length, so a text that cannot be evaluated leaves the field as it was and the error goes
// to the caller.
AIErr setLength(double* field, double min, double max, const ai::UnicodeString& text, ai::uint32 precision,
                ai::UnicodeString& shown)
{
    AIReal value = AIReal(*field);
    if (AIErr err = cZLKUIUtils::evaluateExpression(text, AIReal(min), AIReal(max), precision, shown, value))
        return err;
    *field = value;
    return kNoErr;
}

} // namespace

AIErr SerialLineCtrlr::set_snapLength(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setLength(&fRecord->snapLength, kSerialLineMinSnapLength, kSerialLineMaxSnapLength, text, precision,
                     shown);
}

AIErr SerialLineCtrlr::set_fixedLength(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setLength(&fRecord->fixedLength, kSerialLineMinFixedLength, kSerialLineMaxFixedLength, text, precision,
                     shown);
}

void SerialLineCtrlr::set_snapAngle_f(ai::uint8 on)
{
    if (fRecord)
        fRecord->snapAngle_f = on ? 1 : 0;
}

// The caller's number is corrected even when no record is bound, so the panel can show what was
// accepted: 400 comes back as 360, and the record then holds 2π.
void SerialLineCtrlr::set_snapAngle(double* degrees)
{
    *degrees = clampSerial(*degrees, kSerialLineMinSnapAngleDegrees, kSerialLineMaxSnapAngleDegrees);
    if (fRecord)
        fRecord->snapAngle = toolparams::degreesToRadians(*degrees);
}

NS_IMPLEMENT_CLASS(Kelvara2_SerialLineViewController)
    .outlet("opeLength", &Self::opeLength)
    .outlet("snapLength", &Self::snapLength)
    .outlet("snapLengthStepper", &Self::snapLengthStepper)
    .outlet("fixedLength", &Self::fixedLength)
    .outlet("fixedLengthStepper", &Self::fixedLengthStepper)
    .outlet("snapAngle_f", &Self::snapAngle_f)
    .outlet("snapAngle", &Self::snapAngle)
    .outlet("snapAngleStepper", &Self::snapAngleStepper)
    .action("opeLengthAction:", &Self::opeLengthAction)
    .action("snapLengthAction:", &Self::snapLengthAction)
    .action("fixedLengthAction:", &Self::fixedLengthAction)
    .action("snapAngle_fAction:", &Self::snapAngle_fAction)
    .action("snapAngleAction:", &Self::snapAngleAction);

// Gives null when fTool is unset or belongs to another tool; the callers then leave record and
// controls alone.
SerialLineCtrlr* Kelvara2_SerialLineViewController::controller() const
{
    return dynamic_cast<SerialLineCtrlr*>(fTool);
}

void Kelvara2_SerialLineViewController::awakeFromNib()
{
    super::awakeFromNib();
    // Outlets may be null, so each field is tested before it gets its delegate.
    for (NSTextField* field : {snapLength, fixedLength, snapAngle})
        if (field)
            field->setDelegate(this);
    for (NSStepper* stepper : {snapLengthStepper, fixedLengthStepper, snapAngleStepper})
        Kelvara2_ZLKUIUtils::validateStepper(stepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

void Kelvara2_SerialLineViewController::sendParameters()
{
    SerialLineCtrlr* tool = controller();
    const SerialLineParams* record = tool ? tool->record() : nullptr;
    // With no record the controls keep what they show.
    if (!record)
        return;
    // A mode the matrix has no row for acts as free, and shows so.
    const ai::int16 row = record->opeLength >= 0 && record->opeLength < kSerialLineLengthRows ? record->opeLength
                                                                                              : kSerialLineFree;
    if (opeLength)
        opeLength->selectCellAtRow(row, 0);
    if (snapAngle_f)
        snapAngle_f->setState(record->snapAngle_f ? NSControlStateValueOn : NSControlStateValueOff);
    // Field and stepper are filled in one call from the same value, so the two stay in step.
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->snapLength, kSerialLengthPrecision, snapLength,
                                                     snapLengthStepper);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->fixedLength, kSerialLengthPrecision, fixedLength,
                                                     fixedLengthStepper);
    showSerialDegrees(serialDegrees(record->snapAngle), snapAngle, snapAngleStepper);
    // Comes last and refreshes the readout from the step lengths and angles kept in the record,
    // not from the controls set above.
    setCurrentValuesInfo();
}

void Kelvara2_SerialLineViewController::opeLengthAction(NSObject*)
{
    killFocus();
    // The row number is the mode. A matrix with no selected cell reports -1, which is stored as it
    // is, acts as free and is shown as row 0 or whichever row free has.
    if (SerialLineCtrlr* tool = controller(); tool && opeLength)
        tool->set_opeLength(ai::int16(opeLength->selectedRow()));
}

void Kelvara2_SerialLineViewController::snapLengthAction(NSObject* sender)
{
    killFocus();
    // The setter is handed over as a function, so the text reaches the record only through
    // set_snapLength and its limits. The sender goes along with both controls, since this action
    // has no other way to tell which of them was used.
    if (SerialLineCtrlr* tool = controller())
        takeSerialLength(
            sender, [tool](const auto& t, ai::uint32 p, auto& s) { return tool->set_snapLength(t, p, s); },
            snapLength, snapLengthStepper);
}

void Kelvara2_SerialLineViewController::fixedLengthAction(NSObject* sender)
{
    killFocus();
    if (SerialLineCtrlr* tool = controller())
        takeSerialLength(
            sender, [tool](const auto& t, ai::uint32 p, auto& s) { return tool->set_fixedLength(t, p, s); },
            fixedLength, fixedLengthStepper);
}

void Kelvara2_SerialLineViewController::snapAngle_fAction(NSObject*)
{
    killFocus();
    // The state is turned into exactly 1 or 0, so a mixed state counts as off.
    if (SerialLineCtrlr* tool = controller(); tool && snapAngle_f)
        tool->set_snapAngle_f(snapAngle_f->state() == NSControlStateValueOn ? 1 : 0);
}

void Kelvara2_SerialLineViewController::snapAngleAction(NSObject* sender)
{
    killFocus();
    // The setter writes the clamped degrees back through the pointer, which lets takeSerialDegrees
    // see the accepted value.
    if (SerialLineCtrlr* tool = controller())
        takeSerialDegrees(
            sender, [tool](double* d) { tool->set_snapAngle(d); }, snapAngle, snapAngleStepper);
}
