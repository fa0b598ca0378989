// Semi Ovalization's option panel (see the header).
#include "tools/EllipseSegCtrlr.h"

#include "ui/ZLKUIUtils.h"

#include "IAIError.h"
#include "IAINumberFormat.h"
#include "IAIUnicodeString.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts between the fractions a parameter record keeps and the percentages its panel shows. An
// edit goes from an action method through takePercent to a setter, which clamps the number, stores
// it as a fraction and hands the stored percentage back for the field and stepper to show.
// sendParameters fills the controls from the same record, and getCurrentValuesInfo formats the
// last computed ratio as text. The record is shared by pointer, so it must outlive the controller.
constexpr double kPercent = 100.0;

// Clamps a typed percentage into the record as a fraction; the caller sees what was stored.
void storePercent(AIReal* field, double min, double max, double& percent)
{
    // Both comparisons in std::clamp are false for NaN, which would pass through into the record,
    // so it is caught before the clamp.
    if (std::isnan(percent)) {
        percent = double(*field) * kPercent;
        return;
    }
    // A typed 25 that lies within the limits is stored as 0.25; a value beyond a limit becomes
    // that limit, in the record and in percent alike.
    percent = std::clamp(percent, min, max);
    *field = AIReal(percent / kPercent);
}

} // namespace

EllipseSegCtrlr::EllipseSegCtrlr(EllipseSegParams* record) : fRecord(record)
{
    // The record is bound before the panel is filled, because the view returns early from
    // sendParameters when record() is null.
    params = record;
    openPanel(Kelvara2_EllipseSegViewController::alloc(), kEllipseSegPanelNib);
    sendParamsToUI();
}

AIErr EllipseSegCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    if (!fRecord)
        return kNoErr;
    try {
        // Formatted apart first, so that a failure leaves the caller's text as it was.
        ai::UnicodeString ratio;
        // A ratio of 0.5 is formatted as the number 50, and the percent sign follows as separate
        // text.
        ai::NumberFormat().toString(AIReal(double(fRecord->curHRaitio) * kPercent), kEllipseSegPrecision, ratio, true);
        ratio.append(ai::UnicodeString(" %"));
        text.append(ratio);
        return kNoErr;
    } catch (const ai::Error& e) {
        // The host string classes report failure by throwing; callers here expect an AIErr, so the
        // exception is turned into its code.
        return e.code();
    }
}

void EllipseSegCtrlr::set_opeStyle(ai::int16 style)
{
    if (fRecord)
        fRecord->opeStyle = style;
}

AIErr EllipseSegCtrlr::set_snapHRaitio(double& percent)
{
    // Without a record, percent goes back exactly as it came, unclamped.
    if (fRecord)
        storePercent(&fRecord->snapHRaitio, kEllipseSegMinSnapPercent, kEllipseSegMaxSnapPercent, percent);
    return kNoErr;
}

AIErr EllipseSegCtrlr::set_fixedHRaitio(double& percent)
{
    if (fRecord)
        storePercent(&fRecord->fixedHRaitio, kEllipseSegMinFixedPercent, kEllipseSegMaxFixedPercent, percent);
    return kNoErr;
}

// The nib connects by these strings, so a changed string has to be changed in the nib as well.
NS_IMPLEMENT_CLASS(Kelvara2_EllipseSegViewController)
    .outlet("opeStyle", &Self::opeStyle)
    .outlet("snapHRaitio", &Self::snapHRaitio)
    .outlet("fixedHRaitio", &Self::fixedHRaitio)
    .outlet("snapHRaitioStepper", &Self::snapHRaitioStepper)
    .outlet("fixedHRaitioStepper", &Self::fixedHRaitioStepper)
    .action("opeStyleAction:", &Self::opeStyleAction)
    .action("snapHRaitioAction:", &Self::snapHRaitioAction)
    .action("fixedHRaitioAction:", &Self::fixedHRaitioAction);

EllipseSegCtrlr* Kelvara2_EllipseSegViewController::controller() const
{
    return dynamic_cast<EllipseSegCtrlr*>(fTool);
}

void Kelvara2_EllipseSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (snapHRaitio)
        snapHRaitio->setDelegate(this);
    if (fixedHRaitio)
        fixedHRaitio->setDelegate(this);
    // The stepper range is not the limit of the value: a step may go past it, and storePercent
    // then clamps the result.
    Kelvara2_ZLKUIUtils::validateStepper(snapHRaitioStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
    Kelvara2_ZLKUIUtils::validateStepper(fixedHRaitioStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

void Kelvara2_EllipseSegViewController::sendParameters()
{
    EllipseSegCtrlr* tool = controller();
    const EllipseSegParams* record = tool ? tool->record() : nullptr;
    if (!record)
        return;
    // A style the matrix has no row for acts as fixed, and shows so.
    const ai::int16 row = record->opeStyle == kEllipseSegFree || record->opeStyle == kEllipseSegSnapped
                              ? record->opeStyle
                              : kEllipseSegFixed;
    // Only the row falls back: a stored style of 7 selects the fixed row and stays 7 in the
    // record.
    if (opeStyle)
        opeStyle->selectCellAtRow(row, 0);
    Kelvara2_ZLKUIUtils::storeNoUintsValue(double(record->snapHRaitio) * kPercent, kEllipseSegPrecision, snapHRaitio,
                                           snapHRaitioStepper);
    Kelvara2_ZLKUIUtils::storeNoUintsValue(double(record->fixedHRaitio) * kPercent, kEllipseSegPrecision,
                                           fixedHRaitio, fixedHRaitioStepper);
    setCurrentValuesInfo();
}

void Kelvara2_EllipseSegViewController::opeStyleAction(NSObject*)
{
    killFocus();
    // With no row selected selectedRow answers -1, which heightRatio handles as the fixed style.
    if (EllipseSegCtrlr* tool = controller(); tool && opeStyle)
        tool->set_opeStyle(ai::int16(opeStyle->selectedRow()));
}

void Kelvara2_EllipseSegViewController::snapHRaitioAction(NSObject* sender)
{
    takePercent(sender, &EllipseSegCtrlr::set_snapHRaitio, snapHRaitio, snapHRaitioStepper);
}

void Kelvara2_EllipseSegViewController::fixedHRaitioAction(NSObject* sender)
{
    takePercent(sender, &EllipseSegCtrlr::set_fixedHRaitio, fixedHRaitio, fixedHRaitioStepper);
}

// Reads the number from the sender and not from the field, so the text field and its stepper can
// share one action.
void Kelvara2_EllipseSegViewController::takePercent(NSObject* sender, AIErr (EllipseSegCtrlr::*setter)(double&),
                                                    NSTextField* field, NSStepper* stepper)
{
    killFocus();
    EllipseSegCtrlr* tool = controller();
    auto* control = appkit::cast<NSControl>(sender);
    if (!tool || !control)
        return;
    // The setter overwrites percent with what the record now holds, so the field and stepper below
    // show the stored value and not the typed one.
    double percent = control->doubleValue();
    (tool->*setter)(percent);
    Kelvara2_ZLKUIUtils::storeNoUintsValue(percent, kEllipseSegPrecision, field, stepper);
}
