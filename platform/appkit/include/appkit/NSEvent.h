// NSEvent: the mouse and key events that scripted steps deliver.
//
// Real events come from the window server. These are made by the scripted user (or by code with
// keyEventWithType/mouseEventWithType). characters and charactersIgnoringModifiers are the same
// text. currentModifierFlags() answers the running step's modifiers joined with the flags a test
// or the host set with testing::setModifierFlags().
#pragma once

#include "appkit/NSString.h"

// Describes one mouse or key event as an object that is filled once and then only read. A static
// factory takes the type, place, modifier flags and key or click details and returns the event in
// a Ref; views then receive it in handlers such as mouseDown and keyDown and read it through the
// getters. There are no public setters, so one handler can pass the same event on to another
// unchanged. The constants supply the values for the type, the flags and the arrow key characters.
class NSWindow;

using NSEventType = NSUInteger;
constexpr NSEventType NSEventTypeLeftMouseDown = 1;
constexpr NSEventType NSEventTypeLeftMouseUp = 2;
constexpr NSEventType NSEventTypeKeyDown = 10;
constexpr NSEventType NSEventTypeKeyUp = 11;
// The older names equal the newer ones, so a switch that lists both as cases does not compile.
constexpr NSEventType NSLeftMouseDown = NSEventTypeLeftMouseDown;
constexpr NSEventType NSLeftMouseUp = NSEventTypeLeftMouseUp;
constexpr NSEventType NSKeyDown = NSEventTypeKeyDown;
constexpr NSEventType NSKeyUp = NSEventTypeKeyUp;

using NSEventModifierFlags = NSUInteger;
// Each flag is a single bit, so flags are joined with | and tested with &: Shift and Command
// together are 0x20000 | 0x100000 = 0x120000, which equals neither mask alone.
constexpr NSEventModifierFlags NSAlphaShiftKeyMask = 1u << 16;
constexpr NSEventModifierFlags NSShiftKeyMask = 1u << 17;
constexpr NSEventModifierFlags NSControlKeyMask = 1u << 18;
constexpr NSEventModifierFlags NSAlternateKeyMask = 1u << 19;
constexpr NSEventModifierFlags NSCommandKeyMask = 1u << 20;
constexpr NSEventModifierFlags NSNumericPadKeyMask = 1u << 21;
constexpr NSEventModifierFlags NSFunctionKeyMask = 1u << 23;
constexpr NSEventModifierFlags NSEventModifierFlagCapsLock = NSAlphaShiftKeyMask;
constexpr NSEventModifierFlags NSEventModifierFlagShift = NSShiftKeyMask;
constexpr NSEventModifierFlags NSEventModifierFlagControl = NSControlKeyMask;
constexpr NSEventModifierFlags NSEventModifierFlagOption = NSAlternateKeyMask;
constexpr NSEventModifierFlags NSEventModifierFlagCommand = NSCommandKeyMask;
constexpr NSEventModifierFlags NSEventModifierFlagNumericPad = NSNumericPadKeyMask;
constexpr NSEventModifierFlags NSEventModifierFlagFunction = NSFunctionKeyMask;

// Characters of the arrow keys.
constexpr char32_t NSUpArrowFunctionKey = 0xF700;
// These code points lie in Unicode's private use area. In the UTF-8 text of an NSString each takes
// three bytes (0xF701 is EF 9C 81), so comparing a single char never finds an arrow key.
constexpr char32_t NSDownArrowFunctionKey = 0xF701;
constexpr char32_t NSLeftArrowFunctionKey = 0xF702;
constexpr char32_t NSRightArrowFunctionKey = 0xF703;

class APPKIT_API NSEvent : public NSObject {
    NS_CLASS(NSEvent, NSObject)

    static appkit::Ref<NSEvent> keyEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                                 NSTimeInterval time, NSInteger windowNumber, NSObject* context,
                                                 NSString* characters, NSString* charactersIgnoringModifiers,
                                                 BOOL isARepeat, unsigned short keyCode);
    static appkit::Ref<NSEvent> mouseEventWithType(NSEventType type, NSPoint location, NSEventModifierFlags flags,
                                                   NSTimeInterval time, NSInteger windowNumber, NSObject* context,
                                                   NSInteger eventNumber, NSInteger clickCount, float pressure);
    // +[NSEvent modifierFlags]
    static NSEventModifierFlags currentModifierFlags();

    NSEventType type() const { return type_; }
    // The flags stored in this event. The static counterpart needs another name because C++ cannot
    // overload a static and a non-static method on the same parameters.
    NSEventModifierFlags modifierFlags() const { return flags_; }
    NSString* characters() const { return characters_; }
    NSString* charactersIgnoringModifiers() const { return charactersIgnoring_; }
    unsigned short keyCode() const { return keyCode_; }
    NSInteger clickCount() const { return clickCount_; }
    NSPoint locationInWindow() const { return location_; }
    NSInteger windowNumber() const { return windowNumber_; }
    NSWindow* window() const;

private:
    // Zero matches none of the NSEventType constants above.
    NSEventType type_ = 0;
    NSEventModifierFlags flags_ = 0;
    appkit::Ref<NSString> characters_;
    appkit::Ref<NSString> charactersIgnoring_;
    unsigned short keyCode_ = 0;
    NSInteger clickCount_ = 0;
    NSPoint location_;
    // A number rather than a pointer, so an event neither keeps its window alive nor holds a
    // dangling pointer to it.
    NSInteger windowNumber_ = 0;
};
