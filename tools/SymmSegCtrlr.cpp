// Symmetric Edit's option panel (see the header).
#include "tools/SymmSegCtrlr.h"

#include "ui/ZLKUIUtils.h"

#include "IAIError.h"
#include "IAINumberFormat.h"
#include "IAIUnicodeString.h"

#include <algorithm>
#include <cmath>

namespace {

// The record keeps radians and fractions, while the panel and readout show degrees and percent.
// These two factors convert on the way out; the setters convert on the way in.
constexpr double kDegreesPerRadian = 180.0 / toolparams::kPi;
constexpr double kPercentPerFraction = 100.0;
constexpr char kRatioUnit[] = " %,  ";
constexpr char kAngleUnit[] = " \xC2\xB0"; // a blank and the degree sign

// Clamps `value` into [min, max] for the record; a value that is no number is replaced by the
// record's `current` one, which is shown again.
double clampedOr(double value, double min, double max, double current)
{
    // isfinite rejects infinities as well as NaN, so an infinite entry brings back the current
    // value instead of jumping to a limit.
    return std::isfinite(value) ? std::clamp(value, min, max) : current;
}

} // namespace

// The record is bound before the panel opens, so a view that asks for it finds it. The class's own
// constructor body is running by then, so the virtual sendParamsToUI and the view's dynamic_cast
// to SymmSegCtrlr both resolve to this class.
SymmSegCtrlr::SymmSegCtrlr(SymmSegParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_SymmSegViewController::alloc(), kSymmSegPanelNib);
    sendParamsToUI();
}

void SymmSegCtrlr::sendParamsToUI()
{
    // There may be no view to fill; the record stays the source and is shown at the next call that
    // finds one.
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

AIErr SymmSegCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    // With no record the text stays untouched and the answer is still success.
    if (!fRecord)
        return kNoErr;
    try {
        // Both numbers formatted first, so that a failure leaves the caller's text as it was.
        const ai::NumberFormat format;
        // The values of the last shaping step, not the typed settings: curLenRatio 0.5 and
        // curAngle pi / 6 give the numbers 50 and 30.
        const ai::UnicodeString ratio =
            format.toString(AIReal(fRecord->curLenRatio * kPercentPerFraction), kSymmSegPrecision, true);
        const ai::UnicodeString angle =
            format.toString(AIReal(fRecord->curAngle * kDegreesPerRadian), kSymmSegPrecision, true);
        text.append(ratio).append(ai::UnicodeString(kRatioUnit)).append(angle).append(ai::UnicodeString(kAngleUnit));
        return kNoErr;
    } catch (const ai::Error& e) {
        return e.code();
    }
}

// No range check is made here. An index without a menu item is dealt with where it is used, as in
// sendParameters.
void SymmSegCtrlr::set_dirPtsState(ai::int16 state)
{
    if (fRecord)
        fRecord->dirPtsState = state;
}

void SymmSegCtrlr::set_showAuxLine_f(ai::uint8 show)
{
    if (fRecord)
        fRecord->showAuxLine_f = show;
}

// symmSeg and symmInOut read the record afresh at each step, so a changed checkbox takes effect at
// the next one without further notice.
void SymmSegCtrlr::set_len_f(ai::uint8 fixed)
{
    if (fRecord)
        fRecord->len_f = fixed;
}

void SymmSegCtrlr::set_angle_f(ai::uint8 fixed)
{
    if (fRecord)
        fRecord->angle_f = fixed;
}

// The argument is both input and output: 5000 comes back as 4000 and is stored as 40. The clamp
// works in percent, before the conversion, because the limits are in percent.
AIErr SymmSegCtrlr::set_lenRatio(double& percent)
{
    if (!fRecord)
        return kNoErr;
    // The fallback is the stored fraction turned back into percent, so with 0.55 in the record a
    // NaN comes back as 55.
    percent = clampedOr(percent, kSymmSegMinLenRatioPercent, kSymmSegMaxLenRatioPercent,
                        fRecord->lenRatio * kPercentPerFraction);
    fRecord->lenRatio = toolparams::percentToFraction(percent);
    return kNoErr;
}

AIErr SymmSegCtrlr::set_angle(double& degrees)
{
    if (!fRecord)
        return kNoErr;
    // Typed angles have no sign: -30 becomes 0 and 270 becomes 180. This agrees with the pick,
    // which stores the absolute value of the measured angle.
    degrees = clampedOr(degrees, kSymmSegMinAngleDegrees, kSymmSegMaxAngleDegrees, fRecord->angle * kDegreesPerRadian);
    fRecord->angle = toolparams::degreesToRadians(degrees);
    return kNoErr;
}

// Outlets and actions are found by these strings, so a renamed member must keep its string or the
// nib must change too. The colon marks an action that takes the sender.
NS_IMPLEMENT_CLASS(Kelvara2_SymmSegViewController)
    .outlet("len_f", &Self::len_f)
    .outlet("angle_f", &Self::angle_f)
    .outlet("lenRatio", &Self::lenRatio)
    .outlet("angle", &Self::angle)
    .outlet("lenRatioStepper", &Self::lenRatioStepper)
    .outlet("angleStepper", &Self::angleStepper)
    .outlet("dirPtsState", &Self::dirPtsState)
    .outlet("showAuxLine_f", &Self::showAuxLine_f)
    .action("len_fAction:", &Self::len_fAction)
    .action("angle_fAction:", &Self::angle_fAction)
    .action("showAuxLine_fAction:", &Self::showAuxLine_fAction)
    .action("dirPtsStateAction:", &Self::dirPtsStateAction)
    .action("lenRatioAction:", &Self::lenRatioAction)
    .action("angleAction:", &Self::angleAction);

// Null when the view has no tool or one of another class, so each caller tests the result before
// using it.
SymmSegCtrlr* Kelvara2_SymmSegViewController::controller() const
{
    return dynamic_cast<SymmSegCtrlr*>(fTool);
}

void Kelvara2_SymmSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (lenRatio)
        lenRatio->setDelegate(this);
    if (angle)
        angle->setDelegate(this);
    // The steppers get one wide symmetric range for both quantities. The real limits are enforced
    // by set_lenRatio and set_angle, so a step past them is brought back there.
    Kelvara2_ZLKUIUtils::validateStepper(lenRatioStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
    Kelvara2_ZLKUIUtils::validateStepper(angleStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

void Kelvara2_SymmSegViewController::sendParameters()
{
    SymmSegCtrlr* tool = controller();
    // Covers both a missing controller and a controller bound to no record; the panel then stays
    // as it is.
    const SymmSegParams* record = tool ? tool->record() : nullptr;
    if (!record)
        return;
    if (len_f)
        len_f->setState(record->len_f ? NSOnState : NSOffState);
    if (angle_f)
        angle_f->setState(record->angle_f ? NSOnState : NSOffState);
    // The field and its stepper are set together, so that the next step starts from the number
    // shown.
    Kelvara2_ZLKUIUtils::storeNoUintsValue(record->lenRatio * kPercentPerFraction, kSymmSegPrecision, lenRatio,
                                           lenRatioStepper);
    Kelvara2_ZLKUIUtils::storeNoUintsValue(record->angle * kDegreesPerRadian, kSymmSegPrecision, angle,
                                           angleStepper);
    if (showAuxLine_f)
        showAuxLine_f->setState(record->showAuxLine_f ? NSOnState : NSOffState);
    if (dirPtsState) {
        // A value without an item acts as every anchor at mouse-up, and shows so.
        const bool known = record->dirPtsState >= 0 && record->dirPtsState < dirPtsState->numberOfItems();
        // With three items, -1 or 3 selects kDirPtsAllAnchors. Only the menu changes; the record
        // keeps its odd value.
        dirPtsState->selectItemAtIndex(known ? record->dirPtsState : kDirPtsAllAnchors);
    }
    setCurrentValuesInfo();
}

void Kelvara2_SymmSegViewController::len_fAction(NSObject*)
{
    killFocus();
    // Only the fully on state counts as 1; a mixed state would be stored as 0.
    if (SymmSegCtrlr* tool = controller(); tool && len_f)
        tool->set_len_f(len_f->state() == NSOnState ? 1 : 0);
}

void Kelvara2_SymmSegViewController::angle_fAction(NSObject*)
{
    killFocus();
    if (SymmSegCtrlr* tool = controller(); tool && angle_f)
        tool->set_angle_f(angle_f->state() == NSOnState ? 1 : 0);
}

void Kelvara2_SymmSegViewController::showAuxLine_fAction(NSObject*)
{
    killFocus();
    if (SymmSegCtrlr* tool = controller(); tool && showAuxLine_f)
        tool->set_showAuxLine_f(showAuxLine_f->state() == NSOnState ? 1 : 0);
}

void Kelvara2_SymmSegViewController::dirPtsStateAction(NSObject*)
{
    killFocus();
    // With nothing selected the index is -1. It is stored as such, and sendParameters later shows
    // it as all anchors.
    if (SymmSegCtrlr* tool = controller(); tool && dirPtsState)
        tool->set_dirPtsState(ai::int16(dirPtsState->indexOfSelectedItem()));
}

void Kelvara2_SymmSegViewController::lenRatioAction(NSObject* sender)
{
    takeNumber(sender, &SymmSegCtrlr::set_lenRatio, lenRatio, lenRatioStepper);
}

void Kelvara2_SymmSegViewController::angleAction(NSObject* sender)
{
    takeNumber(sender, &SymmSegCtrlr::set_angle, angle, angleStepper);
}

// Shared by the ratio and the angle, the member pointer choosing the setter. Typing 200 as the
// angle reads 200, set_angle cuts it to 180 and stores pi, and the field and stepper then show 180
// with three decimals.
void Kelvara2_SymmSegViewController::takeNumber(NSObject* sender, AIErr (SymmSegCtrlr::*setter)(double&),
                                                NSTextField* field, NSStepper* stepper)
{
    killFocus();
    SymmSegCtrlr* tool = controller();
    auto* control = appkit::cast<NSControl>(sender);
    if (!tool || !control)
        return;
    // Read from the sender and not from `field`, so whichever control sent the action, its number
    // is taken and both controls receive the result. The setter then rewrites this local in place.
    double value = control->doubleValue();
    (tool->*setter)(value);
    try {
        // Shown again padded to the panel's decimals, so the clamp is plain to see.
        const ai::NumberFormat format;
        Kelvara2_ZLKUIUtils::storeAIUnicodeString(format.toString(AIReal(value), kSymmSegPrecision, true), field,
                                                  stepper);
    } catch (const ai::Error&) {
        // No host number to show: the field keeps what was typed; the record holds the value.
    }
}
