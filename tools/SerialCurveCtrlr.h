// Multi-Curve's option panel: one checkbox, whether the auxiliary line is built while shaping.
// The tool has no readout.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/SerialCurveParams.h"

constexpr char kSerialCurvePanelNib[] = "SerialCurveViewController_US";

class SerialCurveCtrlr : public ToolCtrlr {
public:
    // Binds the tool's record, opens the panel and shows the record in it.
    explicit SerialCurveCtrlr(SerialCurveParams* record);

    void sendParamsToUI() override;
    void set_showAuxLine_f(ai::uint8 on);

    SerialCurveParams* record() const { return fRecord; }

private:
    SerialCurveParams* fRecord;
};

class Kelvara2_SerialCurveViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_SerialCurveViewController, Kelvara2_ToolViewController)

    void sendParameters() override;
    void showAuxLine_fAction(NSObject* sender);

    NSButton* showAuxLine_f = nullptr; // outlet

private:
    SerialCurveCtrlr* controller() const;
};
