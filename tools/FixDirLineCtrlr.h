// Numeric Edit's option panel: the handle length (a length expression in the document's ruler
// units, 0 to 4000 points) and the handle direction (degrees, -180 to 180, also set by a slider and
// mirrored left to right or top to bottom by two buttons), each with a checkbox that says whether
// a click applies it. The tool has no readout.
//
// The slider runs from -180 to 180 with its zero a quarter turn away from the direction's: slider
// value v stands for the direction -v - 90 (brought into -180..180), so that turning the slider
// one way turns the handle the other way round the dial the nib draws.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/FixDirLineParams.h"

constexpr char kFixDirLinePanelNib[] = "FixDirLineViewController_US";
// Decimals of the length and of the direction in the panel.
constexpr ai::int32 kFixDirLineLengthPrecision = 4;
constexpr ai::int32 kFixDirLineDirectionPrecision = 3;
// The slider's range and the step of its alternate (Option) increment, degrees.
constexpr double kFixDirSliderMin = -180.0;
constexpr double kFixDirSliderMax = 180.0;
constexpr double kFixDirSliderAltIncrement = 5.0;

// The direction a slider value stands for, and the slider value that shows a direction (degrees).
double fixDirSliderToDirection(double sliderValue);
double fixDirDirectionToSlider(double degrees);
// The two mirror buttons: left to right (x becomes 180 - x) and top to bottom (x becomes -x),
// both within -180..180.
double fixDirMirrorLeftRight(double degrees);
double fixDirMirrorTopBottom(double degrees);

class FixDirLineCtrlr : public ToolCtrlr {
public:
    // Binds the record, opens the panel and shows the record in it.
    explicit FixDirLineCtrlr(FixDirLineParams* record);

    void sendParamsToUI() override;

    // Stored as they come.
    void set_len_f(ai::uint8 on);
    void set_dir_f(ai::uint8 on);
    // Evaluates the typed text as a length within 0..4000 points and gives back the text to show;
    // the record changes only when the text could be read (else the old length is shown again).
    // Answers the evaluation's code.
    AIErr set_length(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);
    // Clamps the degrees to -180..180, writes the clamped value back and stores it in radians.
    // A number that is not finite stores nothing and gives back the stored direction. Answers 0.
    AIErr set_direction(double& degrees);

    FixDirLineParams* record() const { return fRecord; }

private:
    FixDirLineParams* fRecord;
};

class Kelvara2_FixDirLineViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_FixDirLineViewController, Kelvara2_ToolViewController)

    // Takes the fields' delegate, gives the steppers their unbounded range and sets up the slider.
    void awakeFromNib() override;
    // Shows the record: both checkboxes, the length, the direction and the slider.
    void sendParameters() override;

    void len_fAction(NSObject* sender);
    void dir_fAction(NSObject* sender);
    void lengthAction(NSObject* sender);
    void directionAction(NSObject* sender);
    void directionSliderAction(NSObject* sender);
    void reverseDirXBtnAction(NSObject* sender);
    void reverseDirYBtnAction(NSObject* sender);
    // Puts the slider where it shows the direction (degrees).
    void setDirSliderValue(double degrees);

    // Outlets.
    NSButton* len_f = nullptr;
    NSButton* dir_f = nullptr;
    NSTextField* length = nullptr;
    NSStepper* lengthStepper = nullptr;
    NSTextField* direction = nullptr;
    NSStepper* directionStepper = nullptr;
    NSSlider* directionSlider = nullptr;
    NSButton* reverseDirXBtn = nullptr;
    NSButton* reverseDirYBtn = nullptr;

private:
    FixDirLineCtrlr* controller() const;
    // The direction through the setter, then shown in the field (and, with `slider`, the slider).
    void takeDirection(double degrees, bool slider);
};
