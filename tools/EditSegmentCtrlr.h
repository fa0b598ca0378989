// The option panel of Segment Edit: which points stay selected after an edit (a pop-up in the
// order of the record's values: every anchor, the edited point, every anchor with its handles)
// and whether guide lines are drawn while dragging, with a tip. The tool has no readout.
//
// EditSegCtrlr keeps the record and its setters; EditSeg2Ctrlr, the class made for the tool,
// opens the panel.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/EditSegParams.h"

constexpr char kEditSegPanelNib[] = "EditSegViewController_US";

class EditSegCtrlr : public ToolCtrlr {
public:
    explicit EditSegCtrlr(EditSegParams* record);

    void sendParamsToUI() override;

    // Stored as they come: a selection value the pop-up has no item for acts as every anchor
    // at mouse-up.
    void set_dirPtsState(ai::int16 state);
    void set_showAuxLine_f(ai::uint8 show);

    EditSegParams* record() const { return fRecord; }

private:
    EditSegParams* fRecord;
};

class EditSeg2Ctrlr : public EditSegCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit EditSeg2Ctrlr(EditSegParams* record);
};

class Kelvara2_EditSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_EditSegViewController, Kelvara2_ToolViewController)

    // Shows the tip picture and text.
    void awakeFromNib() override;
    // The checkbox and the pop-up from the record.
    void sendParameters() override;

    void dirPtsStateAction(NSObject* sender);
    void showAuxLine_fAction(NSObject* sender);

    // Outlets.
    NSPopUpButton* dirPtsState = nullptr;
    NSButton* showAuxLine_f = nullptr;
    NSImageView* tips3Image = nullptr;
    NSTextField* tips3Text = nullptr;

private:
    EditSegCtrlr* controller() const;
};
