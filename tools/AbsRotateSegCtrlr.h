// The option panel of Segment Angling and Path Angling: one controller class and one panel for
// both tools, each with its own record (absRotateSegParams, absRotatePathsParams).
//
// The direction is typed in degrees (3 decimals), or set on a slider that runs clockwise from
// straight up, or mirrored left to right (180 - d) or top to bottom (-d) by two buttons. The
// record keeps radians.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/AbsRotateSegParams.h"

constexpr char kAbsRotateSegPanelNib[] = "AbsRotateSegViewController_US";
// Decimals of the direction field.
constexpr ai::int32 kAbsRotateDirectionPrecision = 3;

class AbsRotateSegCtrlr : public ToolCtrlr {
public:
    // Binds the tool's record, opens the panel and shows the record in it.
    explicit AbsRotateSegCtrlr(AbsRotateSegParams* record);

    void sendParamsToUI() override;

    // Clamps the degrees to -180..180, writes the clamped value back and stores it in radians. Not a
    // number stores nothing and is given back as the record's direction.
    void set_direction(double* degrees);

    AbsRotateSegParams* record() const { return fRecord; }

private:
    AbsRotateSegParams* fRecord;
};

class Kelvara2_AbsRotateSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_AbsRotateSegViewController, Kelvara2_ToolViewController)

    // Takes the field's delegate, gives the stepper its unbounded range and sets up the slider.
    void awakeFromNib() override;
    // The direction in degrees, in the field and on the slider.
    void sendParameters() override;

    void directionAction(NSObject* sender);
    void directionSliderAction(NSObject* sender);
    void reverseDirXBtnAction(NSObject* sender);
    void reverseDirYBtnAction(NSObject* sender);
    // The slider for a direction of `degrees`: -(d + 90), folded back into -180..180.
    void setDirSliderValue(double degrees);

    // Outlets.
    NSTextField* direction = nullptr;
    NSStepper* directionStepper = nullptr;
    NSSlider* directionSlider = nullptr;
    NSButton* reverseDirXBtn = nullptr;
    NSButton* reverseDirYBtn = nullptr;

private:
    AbsRotateSegCtrlr* controller() const;
    // The field shows the degrees, the slider follows.
    void showDirection(double degrees);
};
