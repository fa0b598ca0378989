// The resizing tools' option panel (see the header).
#include "tools/AbsResizeSegCtrlr.h"

#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

#include <string>

AbsResizeSegCtrlr::AbsResizeSegCtrlr(AbsResizeSegParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_AbsResizeSegViewController::alloc(), kAbsResizeSegPanelNib);
    sendParamsToUI();
}

void AbsResizeSegCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* view = toolView())
        view->sendParameters();
}

AIErr AbsResizeSegCtrlr::set_length(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    AIReal value = AIReal(fRecord->length);
    if (AIErr err = cZLKUIUtils::evaluateExpression(text, AIReal(kAbsResizeMinLength), AIReal(kAbsResizeMaxLength),
                                                    precision, shown, value))
        return err;
    fRecord->length = double(value);
    return kNoErr;
}

NS_IMPLEMENT_CLASS(Kelvara2_AbsResizeSegViewController)
    .outlet("length", &Self::length)
    .outlet("lengthStepper", &Self::lengthStepper)
    .action("lengthAction:", &Self::lengthAction);

AbsResizeSegCtrlr* Kelvara2_AbsResizeSegViewController::controller() const
{
    return dynamic_cast<AbsResizeSegCtrlr*>(fTool);
}

void Kelvara2_AbsResizeSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (length)
        length->setDelegate(this);
    Kelvara2_ZLKUIUtils::validateStepper(lengthStepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

void Kelvara2_AbsResizeSegViewController::sendParameters()
{
    AbsResizeSegCtrlr* tool = controller();
    const AbsResizeSegParams* record = tool ? tool->record() : nullptr;
    if (record)
        Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(record->length, kAbsResizeLengthPrecision, length,
                                                         lengthStepper);
}

void Kelvara2_AbsResizeSegViewController::lengthAction(NSObject* sender)
{
    killFocus();
    AbsResizeSegCtrlr* tool = controller();
    auto* control = appkit::cast<NSControl>(sender);
    if (!tool || !control)
        return;
    NSString* typed = control->stringValue();
    const std::string text = utf8Head(typed ? typed->UTF8String() : "", kMaxFieldTextBytes);
    try {
        ai::UnicodeString shown;
        // Text that cannot be read stores nothing; the setter gives back the old value to show.
        tool->set_length(ai::UnicodeString(text), kAbsResizeLengthPrecision, shown);
        Kelvara2_ZLKUIUtils::storeAIUnicodeString(shown, length, lengthStepper);
    } catch (const ai::Error&) {
        // No host string to read or show: the field keeps what was typed, the record is unchanged.
    }
}
