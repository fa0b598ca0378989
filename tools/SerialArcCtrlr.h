// Multi-Arc's option panel: the start direction (on or off, in degrees, with a dial-like slider
// and two mirror buttons), the radius mode and the sweep mode in matrices of three rows, the snap
// and fixed radii as length expressions and the snap and fixed sweeps in degrees. The readout is
// the radius and sweep of the last arc, or the length and direction of the last straight step.
#pragma once

#include "tools/SerialPathPanel.h"
#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/SerialArcParams.h"

constexpr char kSerialArcPanelNib[] = "SerialArcViewController_US";
constexpr ai::int16 kSerialArcModeRows = 3;

class SerialArcCtrlr : public ToolCtrlr {
public:
    // Binds the tool's record, opens the panel and shows the record in it.
    explicit SerialArcCtrlr(SerialArcParams* record);

    void sendParamsToUI() override;
    AIErr getCurrentValuesInfo(ai::UnicodeString& text) override;

    void set_startDir_f(ai::uint8 on);
    // Degrees in, clamped to -180..180 and written back; the record keeps radians.
    void set_startDir(double* degrees);
    // The modes as the matrices give them, stored unchanged (0 free, 1 snapped, others fixed).
    void set_opeRadius(ai::int16 mode);
    void set_opeAngle(ai::int16 mode);
    // Typed lengths, evaluated and clamped; the record changes only when the text could be read.
    AIErr set_snapRadius(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    AIErr set_fixedRadius(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    // Degrees in, clamped to 0..360 and written back; the record keeps radians.
    void set_snapAngle(double* degrees);
    void set_fixedAngle(double* degrees);

    SerialArcParams* record() const { return fRecord; }

private:
    SerialArcParams* fRecord;
};

// The slider position of a start direction in degrees, and the direction of a slider position.
double startDirSliderValue(double degrees);
double startDirOfSlider(double sliderValue);

class Kelvara2_SerialArcViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_SerialArcViewController, Kelvara2_ToolViewController)

    // Takes the five fields' delegate and gives the steppers their unbounded range.
    void awakeFromNib() override;
    void sendParameters() override;
    // Puts the slider where the direction (degrees) is.
    void setDirSliderValue(double degrees);

    void startDir_fAction(NSObject* sender);
    void startDirAction(NSObject* sender);
    void startDirSliderAction(NSObject* sender);
    void reverseDirXBtnAction(NSObject* sender);
    void reverseDirYBtnAction(NSObject* sender);
    void opeRadiusAction(NSObject* sender);
    void snapRadiusAction(NSObject* sender);
    void fixedRadiusAction(NSObject* sender);
    void opeAngleAction(NSObject* sender);
    void snapAngleAction(NSObject* sender);
    void fixedAngleAction(NSObject* sender);

    // Outlets.
    NSButton* startDir_f = nullptr;
    NSTextField* startDir = nullptr;
    NSStepper* startDirStepper = nullptr;
    NSSlider* startDirSlider = nullptr;
    NSButton* reverseDirXBtn = nullptr;
    NSButton* reverseDirYBtn = nullptr;
    NSMatrix* opeRadius = nullptr;
    NSTextField* snapRadius = nullptr;
    NSStepper* snapRadiusStepper = nullptr;
    NSTextField* fixedRadius = nullptr;
    NSStepper* fixedRadiusStepper = nullptr;
    NSMatrix* opeAngle = nullptr;
    NSTextField* snapAngle = nullptr;
    NSStepper* snapAngleStepper = nullptr;
    NSTextField* fixedAngle = nullptr;
    NSStepper* fixedAngleStepper = nullptr;

private:
    SerialArcCtrlr* controller() const;
};
