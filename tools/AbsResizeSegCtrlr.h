// The option panel of Segment Resizing and Path Resizing: one controller class and one panel for
// both tools, each with its own record (absResizeSegParams, absResizePathsParams). The length is
// typed as a length expression in the document's ruler units, clamped to -4000..4000 points and
// shown again with units.
#pragma once

#include "tools/ToolCtrlr.h"
#include "tools/ToolPanel.h"
#include "tools/params/AbsResizeSegParams.h"

constexpr char kAbsResizeSegPanelNib[] = "AbsResizeSegViewController_US";
// Decimals of the length field.
constexpr ai::int32 kAbsResizeLengthPrecision = 4;

class AbsResizeSegCtrlr : public ToolCtrlr {
public:
    // Binds the tool's record, opens the panel and shows the record in it.
    explicit AbsResizeSegCtrlr(AbsResizeSegParams* record);

    void sendParamsToUI() override;

    // Evaluates the typed text as a length, clamps it and gives back the text to show; the
    // record changes only when the text could be read (else the old value is shown again).
    // Answers the evaluation's code.
    AIErr set_length(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown);

    AbsResizeSegParams* record() const { return fRecord; }

private:
    AbsResizeSegParams* fRecord;
};

class Kelvara2_AbsResizeSegViewController : public Kelvara2_ToolViewController {
    NS_CLASS(Kelvara2_AbsResizeSegViewController, Kelvara2_ToolViewController)

    // Takes the field's delegate and gives the stepper its unbounded range.
    void awakeFromNib() override;
    // The length in the document's ruler units.
    void sendParameters() override;

    void lengthAction(NSObject* sender);

    // Outlets.
    NSTextField* length = nullptr;
    NSStepper* lengthStepper = nullptr;

private:
    AbsResizeSegCtrlr* controller() const;
};
