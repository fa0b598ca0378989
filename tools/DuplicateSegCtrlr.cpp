// Segment Duplication's option panel (see the header).
#include "tools/DuplicateSegCtrlr.h"

namespace {

ai::uint8 flag(ai::uint8 on)
{
    return on ? 1 : 0;
}

void showFlag(NSButton* box, ai::uint8 on)
{
    // Outlets start out null, so a box that is not connected is skipped.
    if (box)
        box->setState(on ? NSControlStateValueOn : NSControlStateValueOff);
}

// The box that sent the action; the outlet when the sender is no button.
bool isOn(NSObject* sender, NSButton* outlet)
{
    NSButton* box = appkit::cast<NSButton>(sender);
    if (!box)
        box = outlet;
    // With neither a button as sender nor an outlet, the answer is off, and the caller then stores
    // 0.
    return box && box->state() == NSControlStateValueOn;
}

} // namespace

DuplicateSegCtrlr::DuplicateSegCtrlr(DuplicateSegParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_DuplicateSegViewController::alloc(), kDuplicateSegPanelNib);
    // Has no effect without a view, so it has to come after openPanel.
    sendParamsToUI();
}

void DuplicateSegCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* view = toolView())
        view->sendParameters();
}

void DuplicateSegCtrlr::set_hrzReflect_f(ai::uint8 on)
{
    // duplicateSeg takes this field as mirrorY: a point 10 above the segment's start lands 10
    // below it, x unchanged.
    if (fRecord)
        fRecord->hrzReflect_f = flag(on);
}

void DuplicateSegCtrlr::set_vrtReflect_f(ai::uint8 on)
{
    if (fRecord)
        fRecord->vrtReflect_f = flag(on);
}

NS_IMPLEMENT_CLASS(Kelvara2_DuplicateSegViewController)
    .outlet("hrzReflect_f", &Self::hrzReflect_f)
    .outlet("vrtReflect_f", &Self::vrtReflect_f)
    .action("hrzReflect_fAction:", &Self::hrzReflect_fAction)
    .action("vrtReflect_fAction:", &Self::vrtReflect_fAction);

DuplicateSegCtrlr* Kelvara2_DuplicateSegViewController::controller() const
{
    // Null when fTool is null or is another kind of controller, so callers test the result.
    return dynamic_cast<DuplicateSegCtrlr*>(fTool);
}

void Kelvara2_DuplicateSegViewController::sendParameters()
{
    DuplicateSegCtrlr* tool = controller();
    const DuplicateSegParams* record = tool ? tool->record() : nullptr;
    // Without a controller or a record the boxes keep the state they have.
    if (!record)
        return;
    showFlag(hrzReflect_f, record->hrzReflect_f);
    showFlag(vrtReflect_f, record->vrtReflect_f);
}

void Kelvara2_DuplicateSegViewController::hrzReflect_fAction(NSObject* sender)
{
    killFocus();
    // AppKit flips a checkbox before it sends the action, so the state read here is already the
    // new one.
    if (DuplicateSegCtrlr* tool = controller())
        tool->set_hrzReflect_f(isOn(sender, hrzReflect_f) ? 1 : 0);
}

void Kelvara2_DuplicateSegViewController::vrtReflect_fAction(NSObject* sender)
{
    killFocus();
    if (DuplicateSegCtrlr* tool = controller())
        tool->set_vrtReflect_f(isOn(sender, vrtReflect_f) ? 1 : 0);
}
