// The angling tools' option panel (see the header).
#include "tools/AbsRotateSegCtrlr.h"

#include "ui/ZLKUIUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Shows a direction in a field, a stepper and a slider and keeps it in the tool's record. The
// record holds radians while the controls work in degrees, so values are converted on the way out
// in sendParameters and on the way in by set_direction. Field, stepper and mirror buttons all pass
// through directionAction, which stores the value and then shows it everywhere; the slider has its
// own path because its zero and its sense of turning differ.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
// The slider's scale and its arrow-key step.
constexpr double kSliderMin = -180.0;
constexpr double kSliderMax = 180.0;
constexpr double kSliderAltIncrement = 5.0;
// The slider shows 0 degrees (to the right) a quarter turn from its own 0 (straight up).
constexpr double kSliderQuarterTurn = 90.0;
constexpr double kFullTurn = 360.0;
constexpr double kHalfTurn = 180.0;

} // namespace

AbsRotateSegCtrlr::AbsRotateSegCtrlr(AbsRotateSegParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_AbsRotateSegViewController::alloc(), kAbsRotateSegPanelNib);
    sendParamsToUI();
}

void AbsRotateSegCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* view = toolView())
        view->sendParameters();
}

void AbsRotateSegCtrlr::set_direction(double* degrees)
{
    // The pointer is both input and output: callers show what it holds afterwards, not what was
    // entered.
    if (!fRecord || !degrees)
        return;
    // Not a number passes any clamp unchanged and would reach the edits as is.
    if (std::isnan(*degrees)) {
        *degrees = fRecord->direction * kDegreesPerRadian;
        // The record is left alone, and the caller now shows its present direction again.
        return;
    }
    *degrees = std::clamp(*degrees, kAbsRotateMinDirectionDegrees, kAbsRotateMaxDirectionDegrees);
    // Out-of-range input is clamped, not wrapped: 270 is stored as 180, not as -90.
    fRecord->direction = *degrees / kDegreesPerRadian;
}

NS_IMPLEMENT_CLASS(Kelvara2_AbsRotateSegViewController)
    .outlet("direction", &Self::direction)
    .outlet("directionStepper", &Self::directionStepper)
    .outlet("directionSlider", &Self::directionSlider)
    .outlet("reverseDirXBtn", &Self::reverseDirXBtn)
    .outlet("reverseDirYBtn", &Self::reverseDirYBtn)
    .action("directionAction:", &Self::directionAction)
    .action("directionSliderAction:", &Self::directionSliderAction)
    .action("reverseDirXBtnAction:", &Self::reverseDirXBtnAction)
    .action("reverseDirYBtnAction:", &Self::reverseDirYBtnAction);

AbsRotateSegCtrlr* Kelvara2_AbsRotateSegViewController::controller() const
{
    return dynamic_cast<AbsRotateSegCtrlr*>(fTool);
}

void Kelvara2_AbsRotateSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (direction)
        direction->setDelegate(this);
    Kelvara2_ZLKUIUtils::validateStepper(directionStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
    if (directionSlider) {
        // Makes the slider send its action while it is dragged, not only on release.
        directionSlider->setContinuous(YES);
        directionSlider->setNumberOfTickMarks(0);
        directionSlider->setMinValue(kSliderMin);
        directionSlider->setMaxValue(kSliderMax);
        directionSlider->setAltIncrementValue(kSliderAltIncrement);
    }
}

void Kelvara2_AbsRotateSegViewController::sendParameters()
{
    AbsRotateSegCtrlr* tool = controller();
    const AbsRotateSegParams* record = tool ? tool->record() : nullptr;
    if (record)
        showDirection(record->direction * kDegreesPerRadian);
}

void Kelvara2_AbsRotateSegViewController::showDirection(double degrees)
{
    // Sets the controls only and leaves the record alone, so it can be called with a value that
    // was just read from it.
    Kelvara2_ZLKUIUtils::storeNoUintsValue(degrees, kAbsRotateDirectionPrecision, direction, directionStepper);
    setDirSliderValue(degrees);
}

void Kelvara2_AbsRotateSegViewController::setDirSliderValue(double degrees)
{
    if (!directionSlider)
        return;
    const double turned = degrees + kSliderQuarterTurn;
    // A direction of 0 gives turned = 90 and slider -90; 180 gives 270 and slider 90. Without the
    // second case 180 would ask for -270, below the slider's minimum. A direction of -180 also
    // lands on 90, being the same way round.
    directionSlider->setDoubleValue(turned <= kHalfTurn ? -turned : kFullTurn - turned);
}

void Kelvara2_AbsRotateSegViewController::directionAction(NSObject* sender)
{
    killFocus();
    AbsRotateSegCtrlr* tool = controller();
    auto* control = appkit::cast<NSControl>(sender);
    if (!tool || !control)
        return;
    // The sender may be the field or the stepper; both answer doubleValue, and afterwards both are
    // set to the clamped result.
    double degrees = control->doubleValue();
    tool->set_direction(&degrees);
    showDirection(degrees);
}

void Kelvara2_AbsRotateSegViewController::directionSliderAction(NSObject* sender)
{
    killFocus();
    AbsRotateSegCtrlr* tool = controller();
    auto* slider = appkit::cast<NSControl>(sender);
    if (!tool || !slider)
        return;
    // The inverse of setDirSliderValue, rounded to whole degrees. Slider -90 gives 0, while slider
    // 120 gives -210, which the next step folds to 150.
    double degrees = std::round(-slider->doubleValue()) - kSliderQuarterTurn;
    if (degrees < -kHalfTurn)
        degrees += kFullTurn;
    tool->set_direction(&degrees);
    // The slider is not set again here, so the rounding does not shift it while it is being
    // dragged.
    Kelvara2_ZLKUIUtils::storeNoUintsValue(degrees, kAbsRotateDirectionPrecision, direction, directionStepper);
}

void Kelvara2_AbsRotateSegViewController::reverseDirXBtnAction(NSObject*)
{
    killFocus();
    if (!direction)
        return;
    // 30 becomes 150; -30 becomes 210, which is folded to -150. Without the fold set_direction
    // would clamp 210 to 180.
    double mirrored = kHalfTurn - direction->doubleValue();
    if (mirrored > kHalfTurn)
        mirrored -= kFullTurn;
    Kelvara2_ZLKUIUtils::storeNoUintsValue(mirrored, kAbsRotateDirectionPrecision, direction, nullptr);
    // Passing the field as the sender makes the mirrored value go the way of a typed one. This
    // stores it and updates the stepper, which was left out above, and the slider.
    directionAction(direction);
}

void Kelvara2_AbsRotateSegViewController::reverseDirYBtnAction(NSObject*)
{
    killFocus();
    if (!direction)
        return;
    // 0 stays 0 rather than showing as -0.
    const double value = direction->doubleValue();
    // No fold is needed, as a change of sign keeps the value within -180..180: 45 becomes -45.
    const double mirrored = value == 0 ? 0.0 : -value;
    Kelvara2_ZLKUIUtils::storeNoUintsValue(mirrored, kAbsRotateDirectionPrecision, direction, nullptr);
    // Reads the field just written, so the field has to be set first.
    directionAction(direction);
}
