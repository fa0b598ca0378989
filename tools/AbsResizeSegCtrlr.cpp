// The resizing tools' option panel (see the header).
#include "tools/AbsResizeSegCtrlr.h"

#include "ui/ZLKUIUtils.h"
#include "ui/cZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

#include <string>

// Connects an options record to its panel: the constructor hands the record to the base class,
// opens the panel and only then sends the values, since there is no view to fill before that. From
// then on the record is the one shared state. Values go out through sendParamsToUI to the view's
// sendParameters, and come back through lengthAction to set_length, which evaluates the typed text
// and writes the record.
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
    // Starts from the stored length, so the evaluation has the current value at hand.
    AIReal value = AIReal(fRecord->length);
    // A non-zero code leaves before the assignment below, so a failed evaluation never reaches the
    // record.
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
    // Gives null when no tool is attached or it is of another controller class, so callers test
    // the result before use.
    return dynamic_cast<AbsResizeSegCtrlr*>(fTool);
}

void Kelvara2_AbsResizeSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (length)
        length->setDelegate(this);
    // These limits are not the length's range; that is enforced when set_length evaluates the
    // text.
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
    if (!tool)
        return;
    // The evaluation's code is dropped here: what the user gets to see is the text left in
    // `shown`.
    auto store = [&](const ai::UnicodeString& typed, ai::UnicodeString& shown) {
        tool->set_length(typed, kAbsResizeLengthPrecision, shown);
    };
    Kelvara2_ZLKUIUtils::takeTypedText(sender, store, length, lengthStepper);
}
