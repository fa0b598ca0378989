// NSControl, NSTextField with its delegate protocol, and the field editor NSTextView.
//
// Real controls are cell-based and drawn. These hold a value:
// - Text fields hold text, so setDoubleValue stores the formatted number. Steppers, sliders,
//   buttons and matrices hold a number, so setStringValue takes the leading number.
//   setStringValue(nil) is an error and changes nothing.
// - Programmatic setters never consult delegates and never send actions; user gestures,
//   performClick and sendAction do. The sender of an action is the control.
// - NSControl::mouseDown does the whole click (there is no mouseUp); performClick is an
//   event-less click and does nothing while the control is disabled.
// Text fields (sendsActionOnEndEditing on, editable and selectable, controlTextColor by default;
// disabling leaves the colour as it is) are edited through their window's field editor:
// - Editing begins when the field becomes first responder: the editor takes the field's text, the
//   field becomes its delegate and next responder, the window's first responder is the editor and
//   currentEditor() answers it. stringValue and doubleValue read the editor; setStringValue
//   updates both.
// - Editor keys: Return and Enter → insertNewline:, Tab/Backtab → insertTab:/insertBacktab:,
//   Escape → cancelOperation:, the arrows → moveUp: and its siblings, Delete → deleteBackward:;
//   other characters are appended (there is no caret). The field's delegate is asked first
//   (control(field, editor, sel); YES ends it). Then insertNewline: commits the text and sends the
//   action once, whatever sendsActionOnEndEditing says, and editing goes on; the tab commands end
//   editing and move to the next or previous valid key view; cancelOperation: clicks the window's
//   Escape button; deleteBackward: drops the last character; moves do nothing.
// - keyUp goes on from the editor to the field.
// - End of editing (another first responder, nil, a tab command, endEditingFor): the field takes
//   the editor's text, the editor detaches and the window becomes first responder, then, with
//   sendsActionOnEndEditing on, the field sends its action, changed or not. A field that is not
//   editable sends nothing. Abort (the field disabled, removed or hidden, its window closed or
//   ordered out) drops the typed text and sends nothing.
#pragma once

#include "appkit/NSColor.h"
#include "appkit/NSView.h"

class NSTextView;

class APPKIT_API NSControl : public NSView {
    NS_CLASS(NSControl, NSView)

    NSView* initWithFrame(NSRect frame) override;

    NSObject* target() const { return target_; }
    void setTarget(NSObject* target) { target_ = target; }
    SEL action() const { return action_; }
    void setAction(SEL action) { action_ = action; }
    NSInteger tag() const { return tag_; }
    void setTag(NSInteger tag) { tag_ = tag; }
    BOOL isEnabled() const { return enabled_; }
    virtual void setEnabled(BOOL enabled) { enabled_ = enabled; }

    virtual NSString* stringValue();
    virtual void setStringValue(NSString* text);
    virtual double doubleValue() { return value_; }
    virtual void setDoubleValue(double value) { value_ = value; }
    int intValue();
    void setIntValue(int value) { setDoubleValue(value); }
    NSInteger integerValue();
    void setIntegerValue(NSInteger value) { setDoubleValue(static_cast<double>(value)); }

    BOOL sendAction(SEL action, NSObject* to);
    BOOL sendsActionOnEndEditing() const { return sendsActionOnEndEditing_; }
    void setSendsActionOnEndEditing(BOOL sends) { sendsActionOnEndEditing_ = sends; }
    NSTextView* currentEditor() const;
    BOOL abortEditing();
    virtual void performClick(NSObject* sender);
    void mouseDown(NSEvent* event) override;

protected:
    // Keeps the text of a number until it changes, so that the answer of stringValue() lives on.
    NSString* numberText(double value);

    NSObject* target_ = nullptr;
    SEL action_;
    NSInteger tag_ = 0;
    bool enabled_ = true;
    bool sendsActionOnEndEditing_ = false;
    double value_ = 0;
    appkit::Ref<NSString> shownText_;
};

class APPKIT_API NSTextFieldDelegate {
public:
    virtual ~NSTextFieldDelegate();
    // -control:textView:doCommandBySelector:; YES when the delegate handled the command.
    virtual BOOL control(NSControl* control, NSTextView* textView, SEL command);
};

class APPKIT_API NSTextField : public NSControl {
    NS_CLASS(NSTextField, NSControl)

    NSView* initWithFrame(NSRect frame) override;

    NSObject* delegate() const { return delegate_; }
    void setDelegate(NSObject* delegate) { delegate_ = delegate; }
    BOOL isEditable() const { return editable_; }
    void setEditable(BOOL editable) { editable_ = editable; }
    BOOL isSelectable() const { return selectable_; }
    void setSelectable(BOOL selectable) { selectable_ = selectable; }
    NSColor* textColor() const { return textColor_; }
    void setTextColor(NSColor* color) { textColor_ = color; }

    NSString* stringValue() override;
    void setStringValue(NSString* text) override;
    double doubleValue() override;
    void setDoubleValue(double value) override;
    void setEnabled(BOOL enabled) override;

    BOOL acceptsFirstResponder() override;
    BOOL becomeFirstResponder() override;
    void mouseDown(NSEvent* event) override;
    void performClick(NSObject* sender) override;

    // Stand-in internals.
    void appkitTakeText(NSString* text) { text_ = text; }
    // The editor's command, after the delegate (answers YES when it was handled).
    BOOL appkitEditorCommand(NSTextView* editor, SEL command);
    bool appkitIsKeyViewCandidate() override { return editable_ || selectable_; }

protected:
    appkit::Ref<NSString> text_;
    NSObject* delegate_ = nullptr;
    bool editable_ = true;
    bool selectable_ = true;
    NSColor* textColor_ = nullptr;
};

class APPKIT_API NSTextView : public NSView {
    NS_CLASS(NSTextView, NSView)

    NSView* initWithFrame(NSRect frame) override;
    NSString* string() const { return string_; }
    void setString(NSString* text);
    void insertText(NSString* text);
    void doCommandBySelector(SEL command);
    NSObject* delegate() const { return delegate_; }
    void setDelegate(NSObject* delegate) { delegate_ = delegate; }
    BOOL isFieldEditor() const { return fieldEditor_; }
    void setFieldEditor(BOOL fieldEditor) { fieldEditor_ = fieldEditor; }

    void keyDown(NSEvent* event) override;
    BOOL acceptsFirstResponder() override { return YES; }
    BOOL resignFirstResponder() override;

    // Stand-in internals: the window this editor belongs to.
    void appkitSetOwnerWindow(NSWindow* w) { ownerWindow_ = w; }
    NSWindow* appkitOwnerWindow() const { return ownerWindow_; }

private:
    appkit::Ref<NSString> string_;
    NSObject* delegate_ = nullptr;
    bool fieldEditor_ = false;
    NSWindow* ownerWindow_ = nullptr;
};
