// The round fillets' option panel (see the header).
#include "tools/RoundCornerCtrlr.h"

#include "core/KelvaraSuites.h"
#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

#include <string>

// Links the option panel to the parameter record of whichever tool the controller was made for.
// Values travel to the panel through sendParamsToUI and the view's sendParameters, and come back
// through the view's actions, which call the controller's setters. A typed length passes from
// takeLength through a setter to setLength, where it is evaluated and clamped before it reaches
// the record. Controller and view both tolerate a missing record. The panel is opened before the
// first values are sent, since they go to the view that toolView() answers.
RoundCornerCtrlr::RoundCornerCtrlr(RoundCornerParams* record) : fRecord(record)
{
    params = record;
    openPanel(RoundCornerViewController::alloc(), kRoundCornerPanelNib);
    sendParamsToUI();
}

void RoundCornerCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

AIErr RoundCornerCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    if (!fRecord)
        return kNoErr;
    try {
        // Formatted apart first, so that a failure leaves the caller's text as it was.
        ai::UnicodeString radius;
        if (AIErr err = sAIUser->IUAIRealToStringUnits(fRecord->curRadius, kRoundCornerPrecision,
                                                       radius.getInternal()))
            return err;
        text.append(radius);
        return kNoErr;
    } catch (const ai::Error& e) {
        // String work can throw ai::Error; it is turned into a plain error code here, as callers
        // expect an AIErr.
        return e.code();
    }
}

void RoundCornerCtrlr::set_opeStyle(ai::int16 style)
{
    if (fRecord)
        fRecord->opeStyle = style;
}

namespace {

// Shared by both length setters. The evaluator works on a local copy that starts as the field's
// present value, so an error return leaves the record untouched while `shown` still carries the
// text to display.
AIErr setLength(AIReal* field, AIReal min, AIReal max, const ai::UnicodeString& text, ai::uint32 precision,
                ai::UnicodeString& shown)
{
    AIReal value = *field;
    if (AIErr err = cZLKUIUtils::evaluateExpression(text, min, max, precision, shown, value))
        return err;
    *field = value;
    return kNoErr;
}

} // namespace

AIErr RoundCornerCtrlr::set_snapSize(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setLength(&fRecord->snapSize, AIReal(kRoundCornerMinSnapSize), AIReal(kRoundCornerMaxSnapSize), text,
                     precision, shown);
}

AIErr RoundCornerCtrlr::set_fixedRadius(const ai::UnicodeString& text, ai::uint32 precision,
                                        ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setLength(&fRecord->fixedRadius, AIReal(kRoundCornerMinFixedRadius), AIReal(kRoundCornerMaxFixedRadius),
                     text, precision, shown);
}

// The strings are the names the outlets and actions are registered under. They are separate from
// the C++ members, so the compiler does not notice when a string no longer matches its counterpart
// in the panel.
NS_IMPLEMENT_CLASS(RoundCornerViewController)
    .outlet("opeStyle", &Self::opeStyle)
    .outlet("snapSize", &Self::snapSize)
    .outlet("fixedRadius", &Self::fixedRadius)
    .outlet("snapSizeStepper", &Self::snapSizeStepper)
    .outlet("fixedRadiusStepper", &Self::fixedRadiusStepper)
    .action("opeStyleAction:", &Self::opeStyleAction)
    .action("snapSizeAction:", &Self::snapSizeAction)
    .action("fixedRadiusAction:", &Self::fixedRadiusAction);

// Null when fTool is null or is another kind of controller; callers check for it before using the
// result.
RoundCornerCtrlr* RoundCornerViewController::controller() const
{
    return dynamic_cast<RoundCornerCtrlr*>(fTool);
}

void RoundCornerViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (snapSize)
        snapSize->setDelegate(this);
    if (fixedRadius)
        fixedRadius->setDelegate(this);
    // This range belongs to the stepper alone. The record's own limits are applied later, when the
    // setter passes them to setLength.
    Kelvara2_ZLKUIUtils::validateStepper(snapSizeStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
    Kelvara2_ZLKUIUtils::validateStepper(fixedRadiusStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

void RoundCornerViewController::sendParameters()
{
    RoundCornerCtrlr* tool = controller();
    const RoundCornerParams* record = tool ? tool->record() : nullptr;
    if (!record)
        return;
    // A style the matrix has no row for acts as free, and shows so.
    const ai::int16 row = record->opeStyle >= 0 && record->opeStyle < kRoundCornerStyleRows ? record->opeStyle
                                                                                            : kRoundCornerFree;
    if (opeStyle)
        opeStyle->selectCellAtRow(row, 0);
    // Field and stepper are filled from the same record value, so that a later stepper click
    // starts from the length on display.
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->snapSize, kRoundCornerPrecision, snapSize,
                                                     snapSizeStepper);
    Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->fixedRadius, kRoundCornerPrecision, fixedRadius,
                                                     fixedRadiusStepper);
    setCurrentValuesInfo();
}

void RoundCornerViewController::opeStyleAction(NSObject*)
{
    killFocus();
    // Changes the style in the record and nothing else: curRadius and the path keep their state
    // until the next drag step.
    if (RoundCornerCtrlr* tool = controller(); tool && opeStyle)
        tool->set_opeStyle(ai::int16(opeStyle->selectedRow()));
}

void RoundCornerViewController::snapSizeAction(NSObject* sender)
{
    takeLength(sender, &RoundCornerCtrlr::set_snapSize, snapSize, snapSizeStepper);
}

void RoundCornerViewController::fixedRadiusAction(NSObject* sender)
{
    takeLength(sender, &RoundCornerCtrlr::set_fixedRadius, fixedRadius, fixedRadiusStepper);
}

void RoundCornerViewController::takeLength(NSObject* sender,
                                           AIErr (RoundCornerCtrlr::*setter)(const ai::UnicodeString&, ai::uint32,
                                                                             ai::UnicodeString&),
                                           NSTextField* field, NSStepper* stepper)
{
    killFocus();
    RoundCornerCtrlr* tool = controller();
    if (!tool)
        return;
    // The pointer to member lets one routine serve both fields. The setter's error code is not
    // needed here, because `shown` already holds what the field must display in either case.
    auto store = [&](const ai::UnicodeString& typed, ai::UnicodeString& shown) {
        (tool->*setter)(typed, kRoundCornerPrecision, shown);
    };
    Kelvara2_ZLKUIUtils::takeTypedText(sender, store, field, stepper);
}
