// Multi-Arc's option panel (see the header).
#include "tools/SerialArcCtrlr.h"

#include "tools/params/ParamUnits.h"
#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIUnicodeString.h"

#include <cmath>

namespace {

// The slider reads directions turned by a quarter turn and mirrored, as a dial shows them.
constexpr double kSliderQuarter = 90.0;
constexpr double kHalfTurnDegrees = 180.0;
constexpr double kFullTurnDegrees = 360.0;

// The evaluator works on an AIReal copy because the record's field is a double. The copy is stored
// only after the evaluator succeeds, so on an error the early return leaves the field at its old
// value and hands the error to the caller.
AIErr setLength(double* field, double min, double max, const ai::UnicodeString& text, ai::uint32 precision,
                ai::UnicodeString& shown)
{
    AIReal value = AIReal(*field);
    if (AIErr err = cZLKUIUtils::evaluateExpression(text, AIReal(min), AIReal(max), precision, shown, value))
        return err;
    *field = value;
    return kNoErr;
}

// Clamps in place, so the caller's variable holds the accepted value afterwards and can be shown
// as it is. Values outside the range stop at the limit and do not wrap: with limits 0 and 360, 370
// becomes 360, not 10. A null `radians` means there is no record; the degrees are still clamped.
void setDegrees(double* degrees, double min, double max, double* radians)
{
    *degrees = clampSerial(*degrees, min, max);
    if (radians)
        *radians = toolparams::degreesToRadians(*degrees);
}

// A mode as the matrices show it: 0 free, 1 snapped, anything else fixed.
NSInteger modeRow(ai::int16 mode)
{
    // The mode actions store the selected row number directly as the mode, so this mapping and the
    // row order in the matrices must stay in step. A value other than free or snapped selects row
    // 2.
    return mode == kSerialArcFree ? 0 : mode == kSerialArcSnapped ? 1 : 2;
}

} // namespace

// The record is kept twice: `params` is the pointer inherited from the base, `fRecord` the typed
// one used here. The panel has to be opened before the values are sent, since sendParamsToUI does
// nothing while there is no view. Called from a constructor, sendParamsToUI resolves to this
// class's version, even for an object of a derived class.
SerialArcCtrlr::SerialArcCtrlr(SerialArcParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_SerialArcViewController::alloc(), kSerialArcPanelNib);
    sendParamsToUI();
}

void SerialArcCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

AIErr SerialArcCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    // Without a record the text stays untouched and the call still counts as a success.
    if (!fRecord)
        return kNoErr;
    return appendLengthAndAngle(fRecord->curRadius, fRecord->curAngle, text);
}

void SerialArcCtrlr::set_startDir_f(ai::uint8 on)
{
    // Any non-zero input is stored as exactly 1.
    if (fRecord)
        fRecord->startDir_f = on ? 1 : 0;
}

void SerialArcCtrlr::set_startDir(double* degrees)
{
    // The conditional passes a null target when there is no record, so the caller gets clamped
    // degrees back in either case.
    setDegrees(degrees, kSerialArcMinStartDirDegrees, kSerialArcMaxStartDirDegrees,
               fRecord ? &fRecord->startDir : nullptr);
}

void SerialArcCtrlr::set_opeRadius(ai::int16 mode)
{
    if (fRecord)
        fRecord->opeRadius = mode;
}

void SerialArcCtrlr::set_opeAngle(ai::int16 mode)
{
    if (fRecord)
        fRecord->opeAngle = mode;
}

AIErr SerialArcCtrlr::set_snapRadius(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    // With no record this reports success and leaves `shown` as the caller passed it.
    if (!fRecord)
        return kNoErr;
    return setLength(&fRecord->snapRadius, kSerialArcMinSnapRadius, kSerialArcMaxSnapRadius, text, precision, shown);
}

AIErr SerialArcCtrlr::set_fixedRadius(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setLength(&fRecord->fixedRadius, kSerialArcMinFixedRadius, kSerialArcMaxFixedRadius, text, precision,
                     shown);
}

void SerialArcCtrlr::set_snapAngle(double* degrees)
{
    setDegrees(degrees, kSerialArcMinAngleDegrees, kSerialArcMaxAngleDegrees, fRecord ? &fRecord->snapAngle : nullptr);
}

void SerialArcCtrlr::set_fixedAngle(double* degrees)
{
    setDegrees(degrees, kSerialArcMinAngleDegrees, kSerialArcMaxAngleDegrees,
               fRecord ? &fRecord->fixedAngle : nullptr);
}

// Adds a quarter turn and negates, then brings results past the half turn back by a full turn, so
// inputs of -180 to 180 land from -180 up to just under 180. Direction 0 gives -90, 90 gives -180,
// and 91 gives 360 - 181 = 179. Both -180 and 180 give 90, as they are the same direction.
double startDirSliderValue(double degrees)
{
    const double turned = degrees + kSliderQuarter;
    return turned <= kHalfTurnDegrees ? -turned : kFullTurnDegrees - turned;
}

// The inverse of startDirSliderValue, rounded to whole degrees so that dragging yields no
// fractions. Slider -90.4 gives 90 - 90 = 0; slider 179 gives -269, which the added full turn
// makes 91. Slider 90 gives exactly -180, which is not below the limit and stays, so a direction
// of 180 comes back as -180.
double startDirOfSlider(double sliderValue)
{
    double direction = std::round(-sliderValue) - kSliderQuarter;
    if (direction < -kHalfTurnDegrees)
        direction += kFullTurnDegrees;
    return direction;
}

// The strings are the names by which the nib connects its outlets and actions, so they must match
// the nib exactly, including the colon that ends each action. The compiler cannot check them:
// renaming a member here does not rename its connection.
NS_IMPLEMENT_CLASS(Kelvara2_SerialArcViewController)
    .outlet("startDir_f", &Self::startDir_f)
    .outlet("startDir", &Self::startDir)
    .outlet("startDirStepper", &Self::startDirStepper)
    .outlet("startDirSlider", &Self::startDirSlider)
    .outlet("reverseDirXBtn", &Self::reverseDirXBtn)
    .outlet("reverseDirYBtn", &Self::reverseDirYBtn)
    .outlet("opeRadius", &Self::opeRadius)
    .outlet("snapRadius", &Self::snapRadius)
    .outlet("snapRadiusStepper", &Self::snapRadiusStepper)
    .outlet("fixedRadius", &Self::fixedRadius)
    .outlet("fixedRadiusStepper", &Self::fixedRadiusStepper)
    .outlet("opeAngle", &Self::opeAngle)
    .outlet("snapAngle", &Self::snapAngle)
    .outlet("snapAngleStepper", &Self::snapAngleStepper)
    .outlet("fixedAngle", &Self::fixedAngle)
    .outlet("fixedAngleStepper", &Self::fixedAngleStepper)
    .action("startDir_fAction:", &Self::startDir_fAction)
    .action("startDirAction:", &Self::startDirAction)
    .action("startDirSliderAction:", &Self::startDirSliderAction)
    .action("reverseDirXBtnAction:", &Self::reverseDirXBtnAction)
    .action("reverseDirYBtnAction:", &Self::reverseDirYBtnAction)
    .action("opeRadiusAction:", &Self::opeRadiusAction)
    .action("snapRadiusAction:", &Self::snapRadiusAction)
    .action("fixedRadiusAction:", &Self::fixedRadiusAction)
    .action("opeAngleAction:", &Self::opeAngleAction)
    .action("snapAngleAction:", &Self::snapAngleAction)
    .action("fixedAngleAction:", &Self::fixedAngleAction);

SerialArcCtrlr* Kelvara2_SerialArcViewController::controller() const
{
    // The cast gives null when `fTool` is null or is another kind of controller, which is why
    // callers test the result before using it.
    return dynamic_cast<SerialArcCtrlr*>(fTool);
}

void Kelvara2_SerialArcViewController::awakeFromNib()
{
    super::awakeFromNib();
    for (NSTextField* field : {startDir, snapRadius, fixedRadius, snapAngle, fixedAngle})
        if (field)
            field->setDelegate(this);
    // The steppers get limits symmetric about zero, the same for angles and lengths. The real
    // range of each value is applied by the tool's setters, so a changed range belongs there.
    for (NSStepper* stepper :
         {startDirStepper, snapRadiusStepper, fixedRadiusStepper, snapAngleStepper, fixedAngleStepper})
        Kelvara2_ZLKUIUtils::validateStepper(stepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

void Kelvara2_SerialArcViewController::sendParameters()
{
    SerialArcCtrlr* tool = controller();
    const SerialArcParams* record = tool ? tool->record() : nullptr;
    // Without a record the controls keep what they show.
    if (!record)
        return;
    if (startDir_f)
        startDir_f->setState(record->startDir_f ? NSControlStateValueOn : NSControlStateValueOff);
    // The record holds radians. The direction is converted once, so field, stepper and slider show
    // the same number.
    const double direction = serialDegrees(record->startDir);
    showSerialDegrees(direction, startDir, startDirStepper);
    setDirSliderValue(direction);
    if (opeRadius)
        opeRadius->selectCellAtRow(modeRow(record->opeRadius), 0);
    if (opeAngle)
        opeAngle->selectCellAtRow(modeRow(record->opeAngle), 0);
    // Lengths are shown in the document's ruler units, unlike the angles, which are always in
    // degrees.
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->snapRadius, kSerialLengthPrecision, snapRadius,
                                                     snapRadiusStepper);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->fixedRadius, kSerialLengthPrecision, fixedRadius,
                                                     fixedRadiusStepper);
    showSerialDegrees(serialDegrees(record->snapAngle), snapAngle, snapAngleStepper);
    showSerialDegrees(serialDegrees(record->fixedAngle), fixedAngle, fixedAngleStepper);
    setCurrentValuesInfo();
}

void Kelvara2_SerialArcViewController::setDirSliderValue(double degrees)
{
    if (startDirSlider)
        startDirSlider->setDoubleValue(startDirSliderValue(degrees));
}

void Kelvara2_SerialArcViewController::startDir_fAction(NSObject*)
{
    killFocus();
    if (SerialArcCtrlr* tool = controller(); tool && startDir_f)
        tool->set_startDir_f(startDir_f->state() == NSControlStateValueOn ? 1 : 0);
}

void Kelvara2_SerialArcViewController::startDirAction(NSObject* sender)
{
    killFocus();
    // The value passes through set_startDir, and the slider then follows the number the helper
    // returns. The lambda takes the double by pointer so that the setter's clamping reaches the
    // helper.
    if (SerialArcCtrlr* tool = controller())
        setDirSliderValue(takeSerialDegrees(
            sender, [tool](double* d) { tool->set_startDir(d); }, startDir, startDirStepper));
}

void Kelvara2_SerialArcViewController::startDirSliderAction(NSObject*)
{
    killFocus();
    SerialArcCtrlr* tool = controller();
    if (!tool || !startDirSlider)
        return;
    // The direction needs to be a variable because set_startDir clamps it in place; the field and
    // stepper then show that result. The slider itself is not set again.
    double direction = startDirOfSlider(startDirSlider->doubleValue());
    tool->set_startDir(&direction);
    showSerialDegrees(direction, startDir, startDirStepper);
}

void Kelvara2_SerialArcViewController::reverseDirXBtnAction(NSObject*)
{
    killFocus();
    if (!startDir)
        return;
    // Mirrors left and right: the horizontal part of the direction flips and the vertical part
    // stays. 30 becomes 150; -30 becomes 210, which is brought back into range as -150.
    double mirrored = kHalfTurnDegrees - startDir->doubleValue();
    if (mirrored > kHalfTurnDegrees)
        mirrored -= kFullTurnDegrees;
    // Only the field is written here. Passing it on as the sender sends the mirrored number down
    // the same route as a typed one, which updates the record and the slider.
    showSerialDegrees(mirrored, startDir, nullptr);
    startDirAction(startDir);
}

void Kelvara2_SerialArcViewController::reverseDirYBtnAction(NSObject*)
{
    killFocus();
    if (!startDir)
        return;
    const double value = startDir->doubleValue();
    // Negating mirrors up and down: 30 becomes -30. Zero is handled apart because negating 0.0
    // gives a negative zero, which could be displayed with a minus sign.
    showSerialDegrees(value == 0 ? 0.0 : -value, startDir, nullptr);
    startDirAction(startDir);
}

void Kelvara2_SerialArcViewController::opeRadiusAction(NSObject*)
{
    killFocus();
    if (SerialArcCtrlr* tool = controller(); tool && opeRadius)
        tool->set_opeRadius(ai::int16(opeRadius->selectedRow()));
}

void Kelvara2_SerialArcViewController::opeAngleAction(NSObject*)
{
    killFocus();
    if (SerialArcCtrlr* tool = controller(); tool && opeAngle)
        tool->set_opeAngle(ai::int16(opeAngle->selectedRow()));
}

void Kelvara2_SerialArcViewController::snapRadiusAction(NSObject* sender)
{
    killFocus();
    // The lambda adapts the setter to the helper's text, precision and shown-text arguments, and
    // its return passes the evaluator's error back to the helper.
    if (SerialArcCtrlr* tool = controller())
        takeSerialLength(
            sender, [tool](const auto& t, ai::uint32 p, auto& s) { return tool->set_snapRadius(t, p, s); },
            snapRadius, snapRadiusStepper);
}

void Kelvara2_SerialArcViewController::fixedRadiusAction(NSObject* sender)
{
    killFocus();
    if (SerialArcCtrlr* tool = controller())
        takeSerialLength(
            sender, [tool](const auto& t, ai::uint32 p, auto& s) { return tool->set_fixedRadius(t, p, s); },
            fixedRadius, fixedRadiusStepper);
}

void Kelvara2_SerialArcViewController::snapAngleAction(NSObject* sender)
{
    killFocus();
    // The helper's returned value is not needed here, since no slider follows this angle as one
    // does the start direction.
    if (SerialArcCtrlr* tool = controller())
        takeSerialDegrees(
            sender, [tool](double* d) { tool->set_snapAngle(d); }, snapAngle, snapAngleStepper);
}

void Kelvara2_SerialArcViewController::fixedAngleAction(NSObject* sender)
{
    killFocus();
    if (SerialArcCtrlr* tool = controller())
        takeSerialDegrees(
            sender, [tool](double* d) { tool->set_fixedAngle(d); }, fixedAngle, fixedAngleStepper);
}
