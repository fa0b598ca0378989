// Segment Duplication's option panel: two checkboxes that mirror the copy top to bottom
// (hrzReflect_f) and left to right (vrtReflect_f).
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/DuplicateSegParams.h"

constexpr char kDuplicateSegPanelNib[] = "DuplicateSegViewController_US";

class DuplicateSegCtrlr : public ToolCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit DuplicateSegCtrlr(DuplicateSegParams* record);

    void sendParamsToUI() override;

    // Any non-zero value is on and is stored as 1.
    void set_hrzReflect_f(ai::uint8 on);
    void set_vrtReflect_f(ai::uint8 on);

    DuplicateSegParams* record() const { return fRecord; }

private:
    DuplicateSegParams* fRecord;
};

class Kelvara2_DuplicateSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_DuplicateSegViewController, Kelvara2_ToolViewController)

    // Both boxes from the record.
    void sendParameters() override;

    void hrzReflect_fAction(NSObject* sender);
    void vrtReflect_fAction(NSObject* sender);

    // Outlets.
    NSButton* hrzReflect_f = nullptr;
    NSButton* vrtReflect_f = nullptr;

private:
    DuplicateSegCtrlr* controller() const;
};
