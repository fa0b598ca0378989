// NSControl, NSTextField and the field editor NSTextView; NSColor's named colours.
#include "Internal.h"
#include "appkit/AppKit.h"

#include <climits>
#include <cmath>
#include <map>

using namespace appkit;
using appkit::detail::reportError;

// Provides the shared behaviour of controls, the text field and the text view that edits for it. A
// field under edit doesn't hold the live text: the window's field editor does, and currentEditor
// tells whether that editor is working for this field. Keys reach NSTextView::keyDown, which
// inserts text or issues a command; a field editor passes commands to its field, whose delegate
// may take them first. Values and actions otherwise go through NSControl, which clamps numbers and
// sends actions through NSApp.
NS_IMPLEMENT_CLASS(NSControl).action("performClick:", &NSControl::performClick);
NS_IMPLEMENT_CLASS(NSTextField);
NS_IMPLEMENT_CLASS(NSTextView);
NS_IMPLEMENT_CLASS(NSColor);

// ---- NSColor ---------------------------------------------------------------------------------

NSColor* NSColor::named(const std::string& name)
{
    // One colour object exists per name and it is never freed, so colours can be compared by
    // pointer and held without a reference.
    static auto* colours = new std::map<std::string, NSColor*>;
    auto it = colours->find(name);
    if (it != colours->end()) return it->second;
    NSColor* c = alloc();
    c->appkitMakeImmortal();
    c->name_ = NSString::interned(name);
    colours->emplace(name, c);
    return c;
}

NSColor* NSColor::controlTextColor() { return named("controlTextColor"); }
NSColor* NSColor::disabledControlTextColor() { return named("disabledControlTextColor"); }
NSColor* NSColor::textColor() { return named("textColor"); }
NSColor* NSColor::labelColor() { return named("labelColor"); }
Ref<NSString> NSColor::description() { return NSString::fromStd("NSColor " + name_->str()); }

// ---- NSControl -------------------------------------------------------------------------------

NSView* NSControl::initWithFrame(NSRect frame)
{
    super::initWithFrame(frame);
    return this;
}

// The string is kept in shownText_, which gives callers a pointer that outlives this call. It is
// replaced only when the text changes, so asking again for an unchanged value returns the same
// object.
NSString* NSControl::numberText(double value)
{
    std::string text = detail::formatNumber(value);
    if (!shownText_ || shownText_->str() != text) shownText_ = NSString::fromStd(std::move(text));
    return shownText_;
}

NSString* NSControl::stringValue() { return numberText(doubleValue()); }

void NSControl::setStringValue(NSString* text)
{
    if (!text) {
        reportError("setStringValue: nil on a " + className());
        return;
    }
    // A plain control stores a number, so text is parsed here and stringValue later shows the
    // formatted number, not the original characters.
    setDoubleValue(text->doubleValue());
}

int NSControl::intValue()
{
    // A text field converts its text directly to an integer instead of going through a double,
    // where large whole numbers would be rounded.
    if (dynamic_cast<NSTextField*>(this)) return stringValue()->intValue();
    double v = doubleValue();
    if (std::isnan(v)) return 0;
    if (v >= INT_MAX) return INT_MAX;
    if (v <= INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

NSInteger NSControl::integerValue()
{
    if (dynamic_cast<NSTextField*>(this)) return stringValue()->integerValue();
    double v = doubleValue();
    if (std::isnan(v)) return 0;
    // This is 2^63, which is already too large for NSInteger, hence >= and not >.
    if (v >= 9.2233720368547758e18) return NSIntegerMax;
    if (v <= -9.2233720368547758e18) return NSIntegerMin;
    return static_cast<NSInteger>(v);
}

BOOL NSControl::sendAction(SEL action, NSObject* to)
{
    if (!action) return NO;
    return NSApp->sendAction(action, to, this);
}

NSTextView* NSControl::currentEditor() const
{
    NSWindow* w = window();
    // The window has to be asked first: its editor may be working for another field, and its text
    // would then be mistaken for this control's.
    if (!w || w->appkitEditingField() != this) return nullptr;
    return w->fieldEditor(NO, nullptr);
}

BOOL NSControl::abortEditing()
{
    NSWindow* w = window();
    if (!w || w->appkitEditingField() != this) return NO;
    w->appkitAbortEditing();
    return YES;
}

void NSControl::performClick(NSObject*)
{
    if (!enabled_) return;
    // Keeps the control alive while its action runs, since the receiver may remove it from the
    // window.
    Ref<NSControl> keep(this);
    sendAction(action_, target_);
}

void NSControl::mouseDown(NSEvent*)
{
    if (enabled_) performClick(this);
}

// ---- NSTextField -----------------------------------------------------------------------------

NSTextFieldDelegate::~NSTextFieldDelegate() = default;
// NO means the delegate didn't handle the command, so the field carries on with its own behaviour.
BOOL NSTextFieldDelegate::control(NSControl*, NSTextView*, SEL) { return NO; }

NSView* NSTextField::initWithFrame(NSRect frame)
{
    super::initWithFrame(frame);
    sendsActionOnEndEditing_ = true;
    editable_ = true;
    selectable_ = true;
    textColor_ = NSColor::controlTextColor();
    text_ = ""_ns;
    return this;
}

NSString* NSTextField::stringValue()
{
    // During an edit this returns what has been typed so far, while text_ may still hold the
    // earlier value.
    if (NSTextView* editor = currentEditor()) return editor->string();
    if (!text_) text_ = ""_ns;
    return text_;
}

void NSTextField::setStringValue(NSString* text)
{
    if (!text) {
        reportError("setStringValue: nil on a " + className());
        return;
    }
    text_ = text;
    // The editor is updated as well, because stringValue would otherwise keep returning the old
    // text until the edit ends.
    if (NSTextView* editor = currentEditor()) editor->setString(text);
}

double NSTextField::doubleValue() { return stringValue()->doubleValue(); }

void NSTextField::setDoubleValue(double value) { setStringValue(NSString::fromStd(detail::formatNumber(value))); }

void NSTextField::setEnabled(BOOL enabled)
{
    // Aborted while the field is still enabled, so that no editor is left working on a disabled
    // field.
    if (!enabled) abortEditing();
    enabled_ = enabled;
}

// A field that can't be edited still takes focus if its text is selectable; insertText then blocks
// typing.
BOOL NSTextField::acceptsFirstResponder() { return enabled_ && (editable_ || selectable_); }

BOOL NSTextField::becomeFirstResponder()
{
    if (NSWindow* w = window()) w->appkitBeginEditing(this);
    return YES;
}

void NSTextField::mouseDown(NSEvent*)
{
    if (NSWindow* w = window()) w->makeFirstResponder(this);
}

void NSTextField::performClick(NSObject*)
{
    if (!enabled_) return;
    if (NSWindow* w = window()) w->makeFirstResponder(this);
}

namespace {
// Drops the last code point of UTF-8 text.
std::string dropLastCharacter(std::string s)
{
    if (s.empty()) return s;
    // Steps back over UTF-8 continuation bytes, whose top two bits are 10, to the start of the
    // character. For "aé", the bytes 61 C3 A9, it moves from A9 to C3 and erases both, leaving
    // "a". Cutting a single byte would leave broken text.
    std::size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
    return s;
}
}  // namespace

// Returns YES when the command counts as handled. The delegate is asked first, and its YES skips
// everything below, including the action on Return.
BOOL NSTextField::appkitEditorCommand(NSTextView* editor, SEL command)
{
    Ref<NSTextField> keep(this);
    if (auto* d = dynamic_cast<NSTextFieldDelegate*>(delegate_))
        if (d->control(this, editor, command)) return YES;
    // Read only after the delegate has run, as it may have moved the field or taken it out of its
    // window.
    NSWindow* w = window();
    std::string name = command.name();
    if (name == "insertNewline:") {
        // Copied before the action goes out, so that text_ is current for the receiver. The edit
        // isn't ended here, and a read-only field sends no action but still takes the command.
        text_ = editor->string();
        if (editable_) sendAction(action_, target_);
        return YES;
    }
    if (name == "insertTab:" || name == "insertBacktab:") {
        if (!w) return YES;
        Ref<NSWindow> keepWindow(w);
        // The edit ends before focus moves on. The check skips this if the delegate has already
        // switched editing elsewhere.
        if (w->appkitEditingField() == this) w->appkitEndEditing();
        if (name == "insertTab:") w->selectKeyViewFollowingView(this);
        else w->selectKeyViewPrecedingView(this);
        return YES;
    }
    if (name == "cancelOperation:") {
        detail::clickEscapeButton(w);
        return YES;
    }
    if (name == "deleteBackward:") {
        if (editable_) editor->setString(NSString::fromStd(dropLastCharacter(editor->string()->str())));
        return YES;
    }
    // Arrow commands count as handled but do nothing, since text is added and removed only at the
    // end. Other commands give NO.
    return name == "moveUp:" || name == "moveDown:" || name == "moveLeft:" || name == "moveRight:";
}

// ---- NSTextView ------------------------------------------------------------------------------

NSView* NSTextView::initWithFrame(NSRect frame)
{
    super::initWithFrame(frame);
    string_ = ""_ns;
    return this;
}

void NSTextView::setString(NSString* text) { string_ = text ? text : ""_ns; }

void NSTextView::insertText(NSString* text)
{
    if (!text) return;
    // Applies only to a field editor; a standalone text view accepts text whatever its delegate
    // is.
    if (auto* field = dynamic_cast<NSTextField*>(delegate_); fieldEditor_ && field && !field->isEditable()) return;
    string_ = NSString::fromStd((string_ ? string_->str() : std::string()) + text->str());
}

void NSTextView::doCommandBySelector(SEL command)
{
    // A field editor leaves the meaning of commands to its field, so Tab moves focus there,
    // whereas in a standalone view it inserts a tab character.
    if (auto* field = dynamic_cast<NSTextField*>(delegate_); field && fieldEditor_) {
        field->appkitEditorCommand(this, command);
        return;
    }
    std::string name = command.name();
    std::string text = string_ ? string_->str() : std::string();
    if (name == "insertNewline:") setString(NSString::fromStd(text + "\n"));
    else if (name == "insertTab:") setString(NSString::fromStd(text + "\t"));
    else if (name == "deleteBackward:") setString(NSString::fromStd(dropLastCharacter(text)));
}

void NSTextView::keyDown(NSEvent* event)
{
    std::string chars = event && event->charactersIgnoringModifiers() ? event->charactersIgnoringModifiers()->str() : "";
    static const std::map<std::string, const char*> kCommands = {
        {"\r", "insertNewline:"},
        {"\x03", "insertNewline:"},
        {"\t", "insertTab:"},
        {"\x19", "insertBacktab:"},
        {"\x1b", "cancelOperation:"},
        {"\x7f", "deleteBackward:"},
        {"\xEF\x9C\x80", "moveUp:"},
        {"\xEF\x9C\x81", "moveDown:"},
        {"\xEF\x9C\x82", "moveLeft:"},
        {"\xEF\x9C\x83", "moveRight:"},
    };
    // The whole string has to match: "\r" becomes insertNewline:, while "a" or a longer string
    // that merely contains "\r" is inserted as text.
    auto it = kCommands.find(chars);
    if (it != kCommands.end()) doCommandBySelector(SEL(it->second));
    else if (!chars.empty()) insertText(NSString::fromStd(chars));
}

BOOL NSTextView::resignFirstResponder()
{
    // Ends the edit only while this view is still the window's first responder and a field is
    // being edited, so a late call doesn't close an edit that has moved on.
    if (fieldEditor_ && ownerWindow_ && ownerWindow_->appkitEditingField() && ownerWindow_->firstResponder() == this)
        ownerWindow_->appkitEndEditing();
    return YES;
}
