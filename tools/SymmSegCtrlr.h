// The option panel of Symmetric Edit: the handle length tied to a share of the chord (typed as a
// percentage, 0..4000) and the handle angle fixed (typed in degrees, 0..180), each with its
// checkbox; the selection after an edit; whether the handle polygon is drawn while dragging; and
// the readout of the last step, "<ratio> %,  <angle> °" with three decimals each.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/SymmSegParams.h"

constexpr char kSymmSegPanelNib[] = "SymmSegViewController_US";
// Decimals of the panel's ratio and angle and of the readout.
constexpr ai::int32 kSymmSegPrecision = 3;

class SymmSegCtrlr : public ToolCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit SymmSegCtrlr(SymmSegParams* record);

    void sendParamsToUI() override;
    // The last step's ratio in percent and angle in degrees; the host's formatting error is
    // answered and nothing appended.
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    // Stored as they come.
    void set_dirPtsState(ai::int16 state);
    void set_showAuxLine_f(ai::uint8 show);
    void set_len_f(ai::uint8 fixed);
    void set_angle_f(ai::uint8 fixed);
    // Clamp the typed percentage (0..4000) or degrees (0..180), give the clamped value back and
    // store it as a fraction or in radians. A value that is no number keeps the record's and
    // gives that back. Answer 0.
    AIErr set_lenRatio(double& percent);
    AIErr set_angle(double& degrees);

    SymmSegParams* record() const { return fRecord; }

private:
    SymmSegParams* fRecord;
};

class Kelvara2_SymmSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_SymmSegViewController, Kelvara2_ToolViewController)

    // Takes the two fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    // Shows the record, then the readout.
    void sendParameters() override;

    void len_fAction(NSObject* sender);
    void angle_fAction(NSObject* sender);
    void showAuxLine_fAction(NSObject* sender);
    void dirPtsStateAction(NSObject* sender);
    void lenRatioAction(NSObject* sender);
    void angleAction(NSObject* sender);

    // Outlets.
    NSButton* len_f = nullptr;
    NSButton* angle_f = nullptr;
    NSTextField* lenRatio = nullptr;
    NSTextField* angle = nullptr;
    NSStepper* lenRatioStepper = nullptr;
    NSStepper* angleStepper = nullptr;
    NSPopUpButton* dirPtsState = nullptr;
    NSButton* showAuxLine_f = nullptr;

private:
    SymmSegCtrlr* controller() const;
    // The sender's number through one of the setters, the clamped value shown again.
    void takeNumber(NSObject* sender, AIErr (SymmSegCtrlr::*setter)(double&), NSTextField* field,
                    NSStepper* stepper);
};
