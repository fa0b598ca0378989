// Multi-Curve's option panel (see the header).
#include "tools/SerialCurveCtrlr.h"

// Carries one checkbox between the panel and the tool's record. The constructor stores the record
// before it opens the panel, then has the view controller read it back through record() to set the
// button. A click travels the other way, from showAuxLine_fAction through set_showAuxLine_f into
// the record.
SerialCurveCtrlr::SerialCurveCtrlr(SerialCurveParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_SerialCurveViewController::alloc(), kSerialCurvePanelNib);
    sendParamsToUI();
}

void SerialCurveCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

void SerialCurveCtrlr::set_showAuxLine_f(ai::uint8 on)
{
    if (fRecord)
        fRecord->showAuxLine_f = on ? 1 : 0;
}

NS_IMPLEMENT_CLASS(Kelvara2_SerialCurveViewController)
    .outlet("showAuxLine_f", &Self::showAuxLine_f)
    .action("showAuxLine_fAction:", &Self::showAuxLine_fAction);

SerialCurveCtrlr* Kelvara2_SerialCurveViewController::controller() const
{
    // Gives null when fTool is unset or is another kind of tool, which is why both callers test
    // the result before using it.
    return dynamic_cast<SerialCurveCtrlr*>(fTool);
}

void Kelvara2_SerialCurveViewController::sendParameters()
{
    SerialCurveCtrlr* tool = controller();
    const SerialCurveParams* record = tool ? tool->record() : nullptr;
    if (record && showAuxLine_f)
        showAuxLine_f->setState(record->showAuxLine_f ? NSControlStateValueOn : NSControlStateValueOff);
}

void Kelvara2_SerialCurveViewController::showAuxLine_fAction(NSObject*)
{
    killFocus();
    if (SerialCurveCtrlr* tool = controller(); tool && showAuxLine_f)
        tool->set_showAuxLine_f(showAuxLine_f->state() == NSControlStateValueOn ? 1 : 0);
}
