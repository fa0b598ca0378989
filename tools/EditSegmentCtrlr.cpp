// Segment Edit's option panel (see the header).
#include "tools/EditSegmentCtrlr.h"

// Ties the pop-up and checkbox of a tool panel to one parameter record. A user's choice runs from
// an action method through controller() to a setter that writes the record; the display runs the
// other way, from sendParamsToUI to sendParameters, which reads the record into the controls. The
// record is held by pointer and not copied, so it must outlive the controller.
EditSegCtrlr::EditSegCtrlr(EditSegParams* record) : fRecord(record)
{
    params = record;
}

void EditSegCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

void EditSegCtrlr::set_dirPtsState(ai::int16 state)
{
    if (fRecord)
        fRecord->dirPtsState = state;
}

void EditSegCtrlr::set_showAuxLine_f(ai::uint8 show)
{
    if (fRecord)
        fRecord->showAuxLine_f = show;
}

EditSeg2Ctrlr::EditSeg2Ctrlr(EditSegParams* record) : EditSegCtrlr(record)
{
    openPanel(Kelvara2_EditSegViewController::alloc(), kEditSegPanelNib);
    // Needs the panel opened first: without a view from toolView() this call does nothing.
    sendParamsToUI();
}

NS_IMPLEMENT_CLASS(Kelvara2_EditSegViewController)
    .outlet("dirPtsState", &Self::dirPtsState)
    .outlet("showAuxLine_f", &Self::showAuxLine_f)
    .outlet("tips3Image", &Self::tips3Image)
    .outlet("tips3Text", &Self::tips3Text)
    .action("dirPtsStateAction:", &Self::dirPtsStateAction)
    .action("showAuxLine_fAction:", &Self::showAuxLine_fAction);

EditSegCtrlr* Kelvara2_EditSegViewController::controller() const
{
    // Null when fTool is unset or a controller of another class; the callers here test for it.
    return dynamic_cast<EditSegCtrlr*>(fTool);
}

void Kelvara2_EditSegViewController::awakeFromNib()
{
    super::awakeFromNib();
    if (tips3Image)
        tips3Image->setHidden(NO);
    if (tips3Text)
        tips3Text->setHidden(NO);
}

void Kelvara2_EditSegViewController::sendParameters()
{
    EditSegCtrlr* tool = controller();
    const EditSegParams* record = tool ? tool->record() : nullptr;
    if (!record)
        return;
    if (showAuxLine_f)
        showAuxLine_f->setState(record->showAuxLine_f ? NSOnState : NSOffState);
    if (dirPtsState) {
        // A value without an item acts as every anchor at mouse-up, and shows so.
        const bool known = record->dirPtsState >= 0 && record->dirPtsState < dirPtsState->numberOfItems();
        // Only the display falls back: with three items a stored 5 shows as kDirPtsAllAnchors,
        // while the record keeps 5.
        dirPtsState->selectItemAtIndex(known ? record->dirPtsState : kDirPtsAllAnchors);
    }
}

void Kelvara2_EditSegViewController::dirPtsStateAction(NSObject*)
{
    killFocus();
    // indexOfSelectedItem answers -1 when nothing is selected, and sendParameters accepts that
    // value too.
    if (EditSegCtrlr* tool = controller(); tool && dirPtsState)
        tool->set_dirPtsState(ai::int16(dirPtsState->indexOfSelectedItem()));
}

void Kelvara2_EditSegViewController::showAuxLine_fAction(NSObject*)
{
    killFocus();
    if (EditSegCtrlr* tool = controller(); tool && showAuxLine_f)
        tool->set_showAuxLine_f(showAuxLine_f->state() == NSOnState ? 1 : 0);
}
