// NSButton, NSButtonCell and NSMatrix.
//
// Real buttons track the mouse and draw. Here a button holds a title, a type, a state (0 off,
// 1 on, -1 mixed), a key equivalent ("\r" Return, "\x1b" Escape) and an image; its number value is
// its state. A click toggles switch, toggle and push-on-push-off buttons (mixed turns on), sets a
// radio button on, then sends the action.
// A matrix is a grid of button cells in radio mode only: selecting a cell turns it on and the others
// off; (-1, -1) clears the selection, which then reads -1. Cells are laid out evenly in the frame,
// row 0 at the top; a click on an enabled cell selects it and sends the matrix's action.
// setEnabled on a matrix sets every cell too.
#pragma once

#include "appkit/NSControl.h"
#include "appkit/NSImage.h"

using NSButtonType = NSUInteger;
constexpr NSButtonType NSButtonTypeMomentaryLight = 0;
constexpr NSButtonType NSButtonTypePushOnPushOff = 1;
constexpr NSButtonType NSButtonTypeToggle = 2;
constexpr NSButtonType NSButtonTypeSwitch = 3;
constexpr NSButtonType NSButtonTypeRadio = 4;
constexpr NSButtonType NSButtonTypeMomentaryChange = 5;
constexpr NSButtonType NSButtonTypeOnOff = 6;
constexpr NSButtonType NSButtonTypeMomentaryPushIn = 7;
constexpr NSButtonType NSMomentaryLightButton = NSButtonTypeMomentaryLight;
constexpr NSButtonType NSPushOnPushOffButton = NSButtonTypePushOnPushOff;
constexpr NSButtonType NSToggleButton = NSButtonTypeToggle;
constexpr NSButtonType NSSwitchButton = NSButtonTypeSwitch;
constexpr NSButtonType NSRadioButton = NSButtonTypeRadio;
constexpr NSButtonType NSMomentaryChangeButton = NSButtonTypeMomentaryChange;
constexpr NSButtonType NSOnOffButton = NSButtonTypeOnOff;
constexpr NSButtonType NSMomentaryPushInButton = NSButtonTypeMomentaryPushIn;

using NSControlStateValue = NSInteger;
constexpr NSControlStateValue NSControlStateValueMixed = -1;
constexpr NSControlStateValue NSControlStateValueOff = 0;
constexpr NSControlStateValue NSControlStateValueOn = 1;
constexpr NSControlStateValue NSMixedState = NSControlStateValueMixed;
constexpr NSControlStateValue NSOffState = NSControlStateValueOff;
constexpr NSControlStateValue NSOnState = NSControlStateValueOn;

class APPKIT_API NSButton : public NSControl {
    NS_CLASS(NSButton, NSControl)

    NSView* initWithFrame(NSRect frame) override;
    NSString* title() const { return title_; }
    void setTitle(NSString* title) { title_ = title; }
    NSInteger state() const { return state_; }
    void setState(NSInteger state);
    void setButtonType(NSButtonType type) { type_ = type; }
    NSString* keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(NSString* key) { keyEquivalent_ = key; }
    NSImage* image() const { return image_; }
    void setImage(NSImage* image) { image_ = image; }

    double doubleValue() override { return static_cast<double>(state_); }
    void setDoubleValue(double value) override { setState(static_cast<NSInteger>(value)); }
    void performClick(NSObject* sender) override;

    // Stand-in internals.
    NSButtonType appkitButtonType() const { return type_; }

protected:
    appkit::Ref<NSString> title_;
    NSInteger state_ = NSOffState;
    NSButtonType type_ = NSButtonTypeMomentaryPushIn;
    appkit::Ref<NSString> keyEquivalent_;
    appkit::Ref<NSImage> image_;
};

class APPKIT_API NSButtonCell : public NSObject {
    NS_CLASS(NSButtonCell, NSObject)

    NSButtonCell* initTextCell(NSString* title);
    NSString* title() const { return title_; }
    void setTitle(NSString* title) { title_ = title; }
    NSInteger tag() const { return tag_; }
    void setTag(NSInteger tag) { tag_ = tag; }
    NSInteger state() const { return state_; }
    void setState(NSInteger state) { state_ = state; }
    BOOL isEnabled() const { return enabled_; }
    void setEnabled(BOOL enabled) { enabled_ = enabled; }

private:
    appkit::Ref<NSString> title_;
    NSInteger tag_ = 0;
    NSInteger state_ = NSOffState;
    bool enabled_ = true;
};

using NSMatrixMode = NSUInteger;
constexpr NSMatrixMode NSRadioModeMatrix = 0;
constexpr NSMatrixMode NSHighlightModeMatrix = 1;
constexpr NSMatrixMode NSListModeMatrix = 2;
constexpr NSMatrixMode NSTrackModeMatrix = 3;

class APPKIT_API NSMatrix : public NSControl {
    NS_CLASS(NSMatrix, NSControl)

    // Only radio mode is modelled; another mode is recorded as an error and runs as radio.
    NSMatrix* initWithFrame(NSRect frame, NSMatrixMode mode, appkit::Class* cellClass, NSInteger rows, NSInteger columns);
    NSView* initWithFrame(NSRect frame) override;
    // Replaces the cells with rows × columns fresh, untitled cells.
    void renewRows(NSInteger rows, NSInteger columns);

    NSInteger numberOfRows() const { return rows_; }
    NSInteger numberOfColumns() const { return columns_; }
    NSArray* cells() const { return cells_; }
    NSButtonCell* cellAtRow(NSInteger row, NSInteger column) const;
    void selectCellAtRow(NSInteger row, NSInteger column);
    NSInteger selectedRow() const { return selectedRow_; }
    NSInteger selectedColumn() const { return selectedColumn_; }
    NSButtonCell* selectedCell() const;
    NSInteger selectedTag() const;
    void setEnabled(BOOL enabled) override;
    void mouseDown(NSEvent* event) override;

private:
    NSInteger rows_ = 0;
    NSInteger columns_ = 0;
    appkit::Ref<NSMutableArray> cells_;
    NSInteger selectedRow_ = -1;
    NSInteger selectedColumn_ = -1;
};
