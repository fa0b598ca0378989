// Numeric Edit's option panel (see the header).
#include "tools/FixDirLineCtrlr.h"

#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Moves the handle length and direction between the option panel's controls and the
// FixDirLineParams record. An action on the view controller reads its control and calls a setter
// on FixDirLineCtrlr, which checks the value and stores it; sendParameters runs the other way and
// fills the controls from the record. The record keeps the direction in radians while field,
// stepper and slider work in degrees, so each crossing converts by kRadiansPerDegree. The free
// functions at the top hold the slider and mirror arithmetic in degrees and touch neither record
// nor controls.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kFullTurnDegrees = 360.0;
constexpr double kHalfTurnDegrees = 180.0;
// The slider's zero stands for the direction a quarter turn clockwise of the direction's zero.
constexpr double kSliderZeroDegrees = 90.0;

} // namespace

// The result is a whole number of degrees, because the slider value is rounded before the quarter
// turn is taken off.
double fixDirSliderToDirection(double sliderValue)
{
    // Halves round away from zero (std::round).
    double degrees = -std::round(sliderValue) - kSliderZeroDegrees;
    // Slider values of -180 to 180 give 90 down to -270, so only the low end can leave the range:
    // slider 100 gives -190, which becomes 170.
    if (degrees < kFixDirLineMinDirectionDegrees)
        degrees += kFullTurnDegrees;
    return degrees;
}

// Undoes fixDirSliderToDirection for whole degrees, except that 180 and -180 are the same
// direction and share slider position 90.
double fixDirDirectionToSlider(double degrees)
{
    const double turned = degrees + kSliderZeroDegrees;
    // Direction 45 turns to 135 and shows at -135; direction 170 turns to 260, past the half turn,
    // and shows at 100.
    return turned > kHalfTurnDegrees ? kFullTurnDegrees - turned : -turned;
}

double fixDirMirrorLeftRight(double degrees)
{
    double mirrored = kHalfTurnDegrees - degrees;
    // Directions within -180 to 180 give 0 to 360 here, so only the upper end needs bringing back:
    // 30 becomes 150, while -30 gives 210 and then -150.
    if (mirrored > kFixDirLineMaxDirectionDegrees)
        mirrored -= kFullTurnDegrees;
    return mirrored;
}

double fixDirMirrorTopBottom(double degrees)
{
    // 0 stays 0, not -0, so that the field never shows "-0".
    return degrees == 0 ? 0.0 : -degrees;
}

FixDirLineCtrlr::FixDirLineCtrlr(FixDirLineParams* record) : fRecord(record)
{
    // The record is bound before the panel opens because sendParameters reads it back through
    // record().
    params = record;
    openPanel(Kelvara2_FixDirLineViewController::alloc(), kFixDirLinePanelNib);
    sendParamsToUI();
}

void FixDirLineCtrlr::sendParamsToUI()
{
    // Without a view there is nothing to fill, and the record keeps its values.
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

void FixDirLineCtrlr::set_len_f(ai::uint8 on)
{
    if (fRecord)
        fRecord->len_f = on;
}

void FixDirLineCtrlr::set_dir_f(ai::uint8 on)
{
    if (fRecord)
        fRecord->dir_f = on;
}

AIErr FixDirLineCtrlr::set_length(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    // The evaluation works on a local copy that starts as the stored length, so an error return
    // leaves the record untouched.
    AIReal value = AIReal(fRecord->length);
    if (AIErr err = cZLKUIUtils::evaluateExpression(text, AIReal(kFixDirLineMinLength), AIReal(kFixDirLineMaxLength),
                                                    precision, shown, value))
        return err;
    fRecord->length = double(value);
    return kNoErr;
}

// The argument goes both ways: on return it holds the degrees that are really stored, and the
// caller shows that number rather than the one typed.
AIErr FixDirLineCtrlr::set_direction(double& degrees)
{
    if (!fRecord)
        return kNoErr;
    // A number that is no number (an overflowed field, say) must not become the direction a
    // click then writes into a handle.
    if (!std::isfinite(degrees)) {
        degrees = fRecord->direction / kRadiansPerDegree;
        return kNoErr;
    }
    // Out-of-range numbers stop at the nearer limit and are not turned round the dial: 270 becomes
    // 180, not -90.
    degrees = std::clamp(degrees, kFixDirLineMinDirectionDegrees, kFixDirLineMaxDirectionDegrees);
    fRecord->direction = degrees * kRadiansPerDegree;
    return kNoErr;
}

// The strings are the names the nib connects by, so they must agree with it whatever the members
// are called. The steppers have no actions of their own here; lengthAction and directionAction
// work from whichever sender calls them.
NS_IMPLEMENT_CLASS(Kelvara2_FixDirLineViewController)
    .outlet("len_f", &Self::len_f)
    .outlet("dir_f", &Self::dir_f)
    .outlet("length", &Self::length)
    .outlet("lengthStepper", &Self::lengthStepper)
    .outlet("direction", &Self::direction)
    .outlet("directionStepper", &Self::directionStepper)
    .outlet("directionSlider", &Self::directionSlider)
    .outlet("reverseDirXBtn", &Self::reverseDirXBtn)
    .outlet("reverseDirYBtn", &Self::reverseDirYBtn)
    .action("len_fAction:", &Self::len_fAction)
    .action("dir_fAction:", &Self::dir_fAction)
    .action("lengthAction:", &Self::lengthAction)
    .action("directionAction:", &Self::directionAction)
    .action("directionSliderAction:", &Self::directionSliderAction)
    .action("reverseDirXBtnAction:", &Self::reverseDirXBtnAction)
    .action("reverseDirYBtnAction:", &Self::reverseDirYBtnAction);

FixDirLineCtrlr* Kelvara2_FixDirLineViewController::controller() const
{
    // Gives null when fTool is null or another kind of tool, which is why the callers test the
    // result.
    return dynamic_cast<FixDirLineCtrlr*>(fTool);
}

void Kelvara2_FixDirLineViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (length)
        length->setDelegate(this);
    if (direction)
        direction->setDelegate(this);
    Kelvara2_ZLKUIUtils::validateStepper(lengthStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
    Kelvara2_ZLKUIUtils::validateStepper(directionStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
    if (directionSlider) {
        // A continuous slider sends its action throughout the drag, so the field and the record
        // follow the knob before it is let go.
        directionSlider->setContinuous(YES);
        directionSlider->setNumberOfTickMarks(0);
        directionSlider->setMinValue(kFixDirSliderMin);
        directionSlider->setMaxValue(kFixDirSliderMax);
        directionSlider->setAltIncrementValue(kFixDirSliderAltIncrement);
    }
}

void Kelvara2_FixDirLineViewController::sendParameters()
{
    FixDirLineCtrlr* tool = controller();
    const FixDirLineParams* record = tool ? tool->record() : nullptr;
    // With no tool or no record the controls stay as they are.
    if (!record)
        return;
    // AppKit sends no action for a state set from code, so filling the checkboxes does not run
    // their actions.
    if (len_f)
        len_f->setState(record->len_f ? NSOnState : NSOffState);
    if (dir_f)
        dir_f->setState(record->dir_f ? NSOnState : NSOffState);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->length, kFixDirLineLengthPrecision, length,
                                                     lengthStepper);
    const double degrees = record->direction / kRadiansPerDegree;
    Kelvara2_ZLKUIUtils::storeNoUintsValue(degrees, kFixDirLineDirectionPrecision, direction, directionStepper);
    setDirSliderValue(degrees);
}

void Kelvara2_FixDirLineViewController::len_fAction(NSObject*)
{
    killFocus();
    if (FixDirLineCtrlr* tool = controller(); tool && len_f)
        tool->set_len_f(len_f->state() == NSOnState ? 1 : 0);
}

void Kelvara2_FixDirLineViewController::dir_fAction(NSObject*)
{
    killFocus();
    if (FixDirLineCtrlr* tool = controller(); tool && dir_f)
        tool->set_dir_f(dir_f->state() == NSOnState ? 1 : 0);
}

void Kelvara2_FixDirLineViewController::lengthAction(NSObject* sender)
{
    killFocus();
    FixDirLineCtrlr* tool = controller();
    if (!tool)
        return;
    // The setter's error code is not used here; its outcome comes back through the shown text.
    auto store = [&](const ai::UnicodeString& typed, ai::UnicodeString& shown) {
        tool->set_length(typed, kFixDirLineLengthPrecision, shown);
    };
    Kelvara2_ZLKUIUtils::takeTypedText(sender, store, length, lengthStepper);
}

void Kelvara2_FixDirLineViewController::directionAction(NSObject* sender)
{
    killFocus();
    auto* control = appkit::cast<NSControl>(sender);
    if (!control)
        return;
    // The number comes from the sender itself, which lets the mirror buttons pass the field in.
    // The slider is moved too, since the change did not come from it.
    takeDirection(control->doubleValue(), true);
}

void Kelvara2_FixDirLineViewController::directionSliderAction(NSObject*)
{
    // The slider stays where the user left it: only the field follows.
    if (directionSlider)
        takeDirection(fixDirSliderToDirection(directionSlider->doubleValue()), false);
}

void Kelvara2_FixDirLineViewController::reverseDirXBtnAction(NSObject*)
{
    if (!direction)
        return;
    // Mirroring starts from the number in the field, not from the record. Setting the field from
    // code sends no action, so directionAction is called by hand to check, store and show the
    // result.
    direction->setDoubleValue(fixDirMirrorLeftRight(direction->doubleValue()));
    directionAction(direction);
}

void Kelvara2_FixDirLineViewController::reverseDirYBtnAction(NSObject*)
{
    if (!direction)
        return;
    direction->setDoubleValue(fixDirMirrorTopBottom(direction->doubleValue()));
    directionAction(direction);
}

void Kelvara2_FixDirLineViewController::setDirSliderValue(double degrees)
{
    if (directionSlider)
        directionSlider->setDoubleValue(fixDirDirectionToSlider(degrees));
}

void Kelvara2_FixDirLineViewController::takeDirection(double degrees, bool slider)
{
    FixDirLineCtrlr* tool = controller();
    if (!tool)
        return;
    // The setter must run before the controls are written, because it replaces degrees with the
    // accepted value: 400 typed into the field is stored and shown as 180.
    tool->set_direction(degrees);
    Kelvara2_ZLKUIUtils::storeNoUintsValue(degrees, kFixDirLineDirectionPrecision, direction, directionStepper);
    if (slider)
        setDirSliderValue(degrees);
}
