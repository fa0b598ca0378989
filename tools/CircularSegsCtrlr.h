// Arc Edit's option panel: which points stay selected after an edit, a pop-up in the order of the
// record's values (every anchor, the edited point, every anchor with its handles). The tool has no
// readout.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/CircularSegsParams.h"

constexpr char kCircularSegsPanelNib[] = "CircularSegsViewController_US";

class CircularSegsCtrlr : public ToolCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit CircularSegsCtrlr(CircularSegsParams* record);

    void sendParamsToUI() override;

    // Stored as it comes: a value the pop-up has no item for acts as every anchor at mouse-up.
    void set_dirPtsState(ai::int16 state);

    CircularSegsParams* record() const { return fRecord; }

private:
    CircularSegsParams* fRecord;
};

class Kelvara2_CircularSegsViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_CircularSegsViewController, Kelvara2_ToolViewController)

    // The pop-up from the record.
    void sendParameters() override;

    void dirPtsStateAction(NSObject* sender);

    // Outlet.
    NSPopUpButton* dirPtsState = nullptr;

private:
    CircularSegsCtrlr* controller() const;
};
