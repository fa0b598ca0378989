// Chamfer's option panel (see the header).
#include "tools/BevelCornerCtrlr.h"

#include <initializer_list>

// Carries a drag style and five lengths between an options record and its panel. The constructor
// binds the record, opens the panel and then fills it through the view's sendParameters, in that
// order because the view must exist first. Each length edit goes from its action through
// takeCornerLength to a setter here, which leaves the evaluation and the limits to
// setCornerLength. The record also holds the lengths last measured by the shape routine, which the
// panel reads for its current-values text but does not edit.
BevelCornerCtrlr::BevelCornerCtrlr(BevelCornerParams* record) : fRecord(record)
{
    params = record;
    openPanel(Kelvara2_BevelCornerViewController::alloc(), kBevelCornerPanelNib);
    sendParamsToUI();
}

AIErr BevelCornerCtrlr::getCurrentValuesInfo(ai::UnicodeString& text)
{
    if (!fRecord)
        return kNoErr;
    // The two values are those of the latest cut. bevelCorner stores them before it changes the
    // path, and with equal legs the second is the cut's length, not a second leg.
    return appendCornerLegs(fRecord->curLen1, fRecord->curLen2, kBevelCornerPrecision, text);
}

// Stores the style without checking it. sendParameters copes with a style that has no row by
// showing none selected.
void BevelCornerCtrlr::set_dragStyle(ai::int16 style)
{
    if (fRecord)
        fRecord->dragStyle = style;
}

AIErr BevelCornerCtrlr::set_snapSize(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    // The address of the record's own field is passed, so the accepted length is written straight
    // into the record.
    return setCornerLength(&fRecord->snapSize, kBevelCornerMinLength, kBevelCornerMaxLength, text, precision, shown);
}

AIErr BevelCornerCtrlr::set_fixedSidesDrag(const ai::UnicodeString& text, ai::uint32 precision,
                                           ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    // The same limits as in keepBevelCornerLengths, so a length taken over from a drag and one
    // typed here obey one range.
    return setCornerLength(&fRecord->fixedSidesDrag, kBevelCornerMinLength, kBevelCornerMaxLength, text, precision,
                           shown);
}

AIErr BevelCornerCtrlr::set_fixedFaceDrag(const ai::UnicodeString& text, ai::uint32 precision,
                                          ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setCornerLength(&fRecord->fixedFaceDrag, kBevelCornerMinLength, kBevelCornerMaxLength, text, precision,
                           shown);
}

// The first of the two segment-mode lengths, laid along the pressed segment's leg. It has limits
// of its own, separate from those of the drag lengths, and keepBevelCornerLengths clamps to the
// same pair.
AIErr BevelCornerCtrlr::set_fixedLen1(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setCornerLength(&fRecord->fixedLen1, kBevelCornerMinFixedLen, kBevelCornerMaxFixedLen, text, precision,
                           shown);
}

// The length along the other leg, the one the drag goes to; its limits are those of fixedLen1.
AIErr BevelCornerCtrlr::set_fixedLen2(const ai::UnicodeString& text, ai::uint32 precision, ai::UnicodeString& shown)
{
    if (!fRecord)
        return kNoErr;
    return setCornerLength(&fRecord->fixedLen2, kBevelCornerMinFixedLen, kBevelCornerMaxFixedLen, text, precision,
                           shown);
}

// Ties the names used in the nib to members of this class. The strings have to match the nib
// exactly, and an action's name ends in a colon because it takes the sender.
NS_IMPLEMENT_CLASS(Kelvara2_BevelCornerViewController)
    .outlet("dragStyle", &Self::dragStyle)
    .outlet("snapSize", &Self::snapSize)
    .outlet("fixedSidesDrag", &Self::fixedSidesDrag)
    .outlet("fixedFaceDrag", &Self::fixedFaceDrag)
    .outlet("fixedLen1", &Self::fixedLen1)
    .outlet("fixedLen2", &Self::fixedLen2)
    .outlet("snapSizeStepper", &Self::snapSizeStepper)
    .outlet("fixedSidesDragStepper", &Self::fixedSidesDragStepper)
    .outlet("fixedFaceDragStepper", &Self::fixedFaceDragStepper)
    .outlet("fixedLen1Stepper", &Self::fixedLen1Stepper)
    .outlet("fixedLen2Stepper", &Self::fixedLen2Stepper)
    .action("dragStyleAction:", &Self::dragStyleAction)
    .action("snapSizeAction:", &Self::snapSizeAction)
    .action("fixedSidesDragAction:", &Self::fixedSidesDragAction)
    .action("fixedFaceDragAction:", &Self::fixedFaceDragAction)
    .action("fixedLen1Action:", &Self::fixedLen1Action)
    .action("fixedLen2Action:", &Self::fixedLen2Action);

// Null when the attached tool is missing or of another class; sendParameters and dragStyleAction
// test for that.
BevelCornerCtrlr* Kelvara2_BevelCornerViewController::controller() const
{
    return dynamic_cast<BevelCornerCtrlr*>(fTool);
}

void Kelvara2_BevelCornerViewController::awakeFromNib()
{
    super::awakeFromNib();
    // An outlet the nib does not connect stays null and is skipped.
    for (NSTextField* field : {snapSize, fixedSidesDrag, fixedFaceDrag, fixedLen1, fixedLen2})
        if (field)
            field->setDelegate(this);
    // One wide range, symmetric about 0, for all five steppers; the real limits of each length are
    // applied by its setter.
    for (NSStepper* stepper :
         {snapSizeStepper, fixedSidesDragStepper, fixedFaceDragStepper, fixedLen1Stepper, fixedLen2Stepper})
        Kelvara2_ZLKUIUtils::validateStepper(stepper, -kStepperLimit, kStepperLimit, kStepperIncrement);
}

void Kelvara2_BevelCornerViewController::sendParameters()
{
    BevelCornerCtrlr* tool = controller();
    const BevelCornerParams* record = tool ? tool->record() : nullptr;
    if (!record)
        return;
    // A style the matrix has no row for leaves corners unchanged: no row shows selected.
    const NSInteger row = cornerStyleRow(record->dragStyle, kBevelCornerStyleRows);
    // In an NSMatrix a row and column of -1 clear the selection, so the column goes to -1 together
    // with the row.
    if (dragStyle)
        dragStyle->selectCellAtRow(row, row < 0 ? -1 : 0);
    // Each row keeps a value together with its own field and stepper, so a new length needs one
    // more entry here besides its outlets and action.
    const struct {
        AIReal value;
        NSTextField* field;
        NSStepper* stepper;
    } lengths[] = {
        {record->snapSize, snapSize, snapSizeStepper},
        {record->fixedSidesDrag, fixedSidesDrag, fixedSidesDragStepper},
        {record->fixedFaceDrag, fixedFaceDrag, fixedFaceDragStepper},
        {record->fixedLen1, fixedLen1, fixedLen1Stepper},
        {record->fixedLen2, fixedLen2, fixedLen2Stepper},
    };
    // The record's values are converted to the document's ruler units for display only; the record
    // itself is not changed.
    for (const auto& length : lengths)
        Kelvara2_ZLKUIUtils::storeValueWithDocRulerUnits(length.value, kBevelCornerPrecision, length.field,
                                                         length.stepper);
    // Refreshes the measured lengths too, so they do not lag behind the settings just shown.
    setCurrentValuesInfo();
}

void Kelvara2_BevelCornerViewController::dragStyleAction(NSObject*)
{
    killFocus();
    // The index of the selected row is stored as the style, so the order of the matrix's rows
    // matters.
    if (BevelCornerCtrlr* tool = controller(); tool && dragStyle)
        tool->set_dragStyle(ai::int16(dragStyle->selectedRow()));
}

void Kelvara2_BevelCornerViewController::snapSizeAction(NSObject* sender)
{
    // The setter goes along as a member pointer. The five length actions share this one path and
    // differ only in the setter, field and stepper they name, which must belong to the same
    // length.
    takeCornerLength(this, controller(), sender, &BevelCornerCtrlr::set_snapSize, kBevelCornerPrecision, snapSize,
                     snapSizeStepper);
}

void Kelvara2_BevelCornerViewController::fixedSidesDragAction(NSObject* sender)
{
    takeCornerLength(this, controller(), sender, &BevelCornerCtrlr::set_fixedSidesDrag, kBevelCornerPrecision,
                     fixedSidesDrag, fixedSidesDragStepper);
}

void Kelvara2_BevelCornerViewController::fixedFaceDragAction(NSObject* sender)
{
    // Sets the length of the cut itself, where fixedSidesDrag sets that of the legs.
    takeCornerLength(this, controller(), sender, &BevelCornerCtrlr::set_fixedFaceDrag, kBevelCornerPrecision,
                     fixedFaceDrag, fixedFaceDragStepper);
}

void Kelvara2_BevelCornerViewController::fixedLen1Action(NSObject* sender)
{
    takeCornerLength(this, controller(), sender, &BevelCornerCtrlr::set_fixedLen1, kBevelCornerPrecision, fixedLen1,
                     fixedLen1Stepper);
}

void Kelvara2_BevelCornerViewController::fixedLen2Action(NSObject* sender)
{
    // Independent of fixedLen1: changing one leg's length leaves the other as it is.
    takeCornerLength(this, controller(), sender, &BevelCornerCtrlr::set_fixedLen2, kBevelCornerPrecision, fixedLen2,
                     fixedLen2Stepper);
}
