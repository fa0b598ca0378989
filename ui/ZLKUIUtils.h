// The Cocoa helpers every panel and dialog shares: the plug-in's bundle for nibs, a view put into
// a host panel, panel positions on the screen, numbers written into text fields and their
// steppers, labels enabled and dimmed, the key-view loop of a panel and a clock seed.
//
// Kelvara2_ZLKUIUtils is never instantiated: every operation is a class method. The controllers
// that are not Cocoa classes reach it through cZLKUIUtils (ui/cZLKUIUtils.h). No operation
// reports an error: nil views, fields and steppers are skipped, a missing main screen or window
// counts as a zero rectangle, and the host's answers are not looked at.
#pragma once

#include "AITypes.h"

#include "appkit/AppKit.h"

#include <functional>
#include <string>

namespace ai {
class UnicodeString;
}

// The factor panel sizes handed to the host are divided by (at least 1); set whenever a host
// panel is created (cZLKUIUtils::setupDisplayScaling).
extern double gDisplayScaling;
// The cascade offset of default panel positions: 0, 64, ... 320, then 0 again.
extern ai::int32 gPanelPosOffset;

// Steppers never limit a value: the fields' setters clamp. These are the range every panel gives
// its steppers (the largest real divided by 10, so that a step past it cannot overflow).
#if KV_HOST_GEN == KV_GEN_CS6
constexpr double kStepperLimit = 3.4028234663852886e37;
#else
constexpr double kStepperLimit = 1.7976931348623158e307;
#endif
constexpr double kStepperIncrement = 1.0;

// Text written into a field or stepper is cut to this many bytes of UTF-8 (never inside a
// character).
constexpr std::size_t kMaxFieldTextBytes = 127;

// The leading bytes of a UTF-8 text, at most maxBytes, never ending inside a character.
std::string utf8Head(std::string text, std::size_t maxBytes);

class Kelvara2_ZLKUIUtils : public NSObject {
    NS_CLASS(Kelvara2_ZLKUIUtils, NSObject)

    // The identifier of the plug-in's bundle: the host's prefix of plug-in bundle identifiers and
    // the plug-in file's name less its extension. Panels load their nibs from
    // NSBundle::bundleWithIdentifier of it.
    static appkit::Ref<NSString> getThisPluginPanelNSBundleIdentifier(SPPluginRef plugin);
    // Sets the stepper's limits and increment and switches autorepeat on.
    static void validateStepper(NSStepper* stepper, double min, double max, double inc);
    // Puts the view (on a light grey layer) into the panel's platform view; answers the view's
    // size divided by gDisplayScaling.
    static NSSize attachTheView(NSView* view, AIPanelRef panel);

    // The four store methods write one text into the field and the stepper (each when not nil).
    static void storeLongValue(long value, NSTextField* field, NSStepper* stepper);
    // The host's number formatting without units, `precision` decimals.
    static void storeNoUintsValue(double value, ai::int32 precision, NSTextField* field, NSStepper* stepper);
    // A length in points, formatted with units in the document's ruler units.
    static void storeValueWithDocRulerUnits(double points, ai::int32 precision, NSTextField* field,
                                            NSStepper* stepper);
    static void storeAIUnicodeString(const ai::UnicodeString& text, NSTextField* field, NSStepper* stepper);

    // A typed value through a controller's setter: the sender's text (cut to kMaxFieldTextBytes)
    // goes to `setter`, which stores what the host can read and gives back the text to show in
    // the field and the stepper. Without a host string to read or show the field keeps what was
    // typed and nothing is stored; a sender that is no control does nothing.
    using TypedTextSetter = std::function<void(const ai::UnicodeString& typed, ai::UnicodeString& shown)>;
    static void takeTypedText(NSObject* sender, const TypedTextSetter& setter, NSTextField* field,
                              NSStepper* stepper);

    // Where a panel is on the screen (from the main screen's top-left, y down). With a side panel
    // the point beside it; without one, a panel too far off the screen gets the next default
    // position.
    static AIPoint getLocationOfPanel(AIPanelRef panel, AIPanelRef sidePanel);
    // The next default position: a ninth of the screen in from its top-left, plus the cascade.
    static AIPoint getScreenCenterOfPanel(AIPanelRef panel);
    // Enables or dims a label.
    static void setEnabledLabel(NSTextField* label, BOOL enabled);
    static void recalculateKeyViewLoopOfThePanel(AIPanelRef panel);
    // The sub-second part of the current time since 1970, in nanoseconds: 0 to 999,999,999.
    static ai::int32 getSeedByTime();
};
