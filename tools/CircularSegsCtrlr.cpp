// Arc Edit's option panel (see the header).
#include "tools/CircularSegsCtrlr.h"

// Keeps a pop-up and the record's dirPtsState in step. On opening, the constructor binds the
// record before sendParamsToUI has the view select the matching item; a pick travels back through
// dirPtsStateAction to set_dirPtsState.
CircularSegsCtrlr::CircularSegsCtrlr(CircularSegsParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_CircularSegsViewController::alloc(), kCircularSegsPanelNib);
    sendParamsToUI();
}

void CircularSegsCtrlr::sendParamsToUI()
{
    if (Kelvara2_ToolViewController* controller = toolView())
        controller->sendParameters();
}

void CircularSegsCtrlr::set_dirPtsState(ai::int16 state)
{
    if (fRecord)
        fRecord->dirPtsState = state;
}

NS_IMPLEMENT_CLASS(Kelvara2_CircularSegsViewController)
    .outlet("dirPtsState", &Self::dirPtsState)
    .action("dirPtsStateAction:", &Self::dirPtsStateAction);

CircularSegsCtrlr* Kelvara2_CircularSegsViewController::controller() const
{
    // Gives null when fTool is unset or another kind of controller, which is why both callers test
    // the result.
    return dynamic_cast<CircularSegsCtrlr*>(fTool);
}

void Kelvara2_CircularSegsViewController::sendParameters()
{
    CircularSegsCtrlr* tool = controller();
    const CircularSegsParams* record = tool ? tool->record() : nullptr;
    if (!record || !dirPtsState)
        return;
    // A value without an item acts as every anchor at mouse-up, and shows so.
    const bool known = record->dirPtsState >= 0 && record->dirPtsState < dirPtsState->numberOfItems();
    // Only the display falls back: with three items a stored 7 shows as every anchor, and the
    // record keeps 7 until the user picks an item.
    dirPtsState->selectItemAtIndex(known ? record->dirPtsState : kDirPtsAllAnchors);
}

void Kelvara2_CircularSegsViewController::dirPtsStateAction(NSObject*)
{
    killFocus();
    if (CircularSegsCtrlr* tool = controller(); tool && dirPtsState)
        tool->set_dirPtsState(ai::int16(dirPtsState->indexOfSelectedItem()));
}
